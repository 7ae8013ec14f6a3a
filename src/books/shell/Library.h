#pragma once
// The library: the covers of the books and the character choice.
// - BookCover: a cover button that opens its book's game scene (Scene) in slot Slot, so a book read
//   before continues where it was left. A cover whose scene does not exist yet stays on the shelf,
//   greyed out.
// - AssignOtherCharacters: the buttons under it, each named after a skin. The chosen skin goes to the
//   player, the others in order to characterNames; then the panel hides and LoadSceneWhenDone opens.
//   A missing record or player is skipped with a warning; a room that is not registered is refused before
//   the screen is blacked.
#include <string>
#include <vector>

#include "host/Component.h"

namespace OrbelSystem {

class BookCover : public host::Component {
public:
    std::string BookToLoad;  // the title
    std::string Scene = "MasterScene";
    std::string Slot = "1";
    std::string JumpTo;
    template <class V>
    void VisitFields(V& v) {
        v("BookToLoad", BookToLoad);
        v("Scene", Scene);
        v("Slot", Slot);
        v("JumpTo", JumpTo);
    }
    bool Available() const;
    void Open();

protected:
    void OnStart() override;
};

class AssignOtherCharacters : public host::Component {
public:
    std::vector<std::string> characterNames;
    std::vector<std::string> characterSkins;
    std::string LoadSceneWhenDone = "GirlRoom";
    template <class V>
    void VisitFields(V& v) {
        v("characterNames", characterNames);
        v("characterSkins", characterSkins);
        v("LoadSceneWhenDone", LoadSceneWhenDone);
    }
    void AssignRandomSkin(const std::string& chosen);
    void Choose(const std::string& chosen);

protected:
    void OnStart() override;
};

}  // namespace OrbelSystem
