#pragma once
// The library's character choice (the covers and the book choice are in books/shell/BookChoice.h).
// - AssignOtherCharacters: the buttons under it, each named after a skin. The chosen skin goes to the
//   player, the others in order to characterNames; then the panel hides and LoadSceneWhenDone opens.
//   A missing record or player is skipped with a warning; a room that is not registered is refused before
//   the screen is blacked.
#include <string>
#include <vector>

#include "host/Component.h"

namespace OrbelSystem {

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
