#pragma once
// Choosing a book in the library and opening it (books/shell/BookTable.h holds the books).
// - SelectBook: a tap on the cover (its entity's click on the library room's shelf, else its button), while neither the interaction gate nor the flow gate is
//   held, zooms the cover towards the camera (one unit below its centre) along animationCurve at
//   zoomSpeed up to zoomScale, waits waitTime, makes it the selected book (GoToBookButton::BookToLoad),
//   writes its title and shows the library panel. Both gates are held with the cover meanwhile. The cover
//   stays zoomed, drawn over the panel where it is the panel's sibling, while the panel shows, and goes
//   back to its place when the panel hides or another cover zooms. A cover whose book cannot open (its
//   game's scenes are missing) is grey and answers a tap with a short wiggle and its SoonHint ("Bald!");
//   a cover whose book was read to its end shows its ReadMark (BookProgress.h).
// - BookContinueCaption: on the panel's reading button, "Weiterlesen" when the selected book has
//   something to continue, else "Lesen" (the button then opens the book at its first chapter).
// - GoToBookButton: opens the selected book. In a running game it activates and plays the book's context
//   (ChooseBookContext), reading together (Multiplayer and Tandem) for Together; repeated clicks wait
//   until the activation is done. In the library, where no game runs, it opens the book's game scene in
//   the book's slot: the five books share one game and one save, continued with every bookmark, and the
//   chosen book's chapter is opened once the game is in (OpenChosenBook); the sample continues its own.
//   A book of the other game tears the running one down first. A book that cannot open (unknown title, no context, a context whose room is
//   not registered, scenes still to come) is one warning and leaves the library showing.
// - GoToStartOfBookButton: in a game, skips to the first context of the book whose chapter is active
//   (by the parent of its context, with forced loading) and starts its bookmark over; in the library room,
//   and in the library where no game runs, the selected book starts over.
// The library panel and the title are the interface elements "LibraryUI" and "BookTitleText", or the
// objects a cover names where no interface scene runs (the library).
#include <string>

#include "books/shell/BookTable.h"
#include "host/Component.h"
#include "host/Curve.h"
#include "host/Fields.h"
#include "host/Object.h"
#include "host/Routine.h"

namespace host {
class Text;
}

namespace OrbelSystem {

HOST_ENUM(BookLoadType, Alone, Together, JumpNRun);

struct LibraryOpening {
    BookLoadType type = BookLoadType::Alone;
    bool fromStart = false;
};
// Opens the book's game scene from the library; false (one warning) when the book cannot open.
bool OpenBookFromLibrary(const BookRow& book, LibraryOpening how = {});
// The selection forgotten (for the tests' reset of the statics).
void ResetBookChoice();
// The book the library chose for the books' game, opened as soon as that game has started or loaded
// and no room change runs: its bookmark (or first chapter, or jump-and-run), or its start for "Von vorn".
void OpenPendingBook();

// In the books' game scene: opens the book the library chose once the game is in.
class OpenChosenBook : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

protected:
    void OnFrame() override;
};

class SelectBook : public host::Component {
public:
    std::string BookToLoad;  // the title
    host::Curve animationCurve = host::Curve::EaseInOut(0, 0, 1, 1);
    float zoomSpeed = 3;
    float zoomScale = 4;
    float waitTime = 1;
    host::Weak<host::Object> LibraryUI;
    host::Weak<host::Text> BookTitleText;
    host::Weak<host::Object> SoonHint;  // shown a moment when a grey cover is tapped
    host::Weak<host::Object> ReadMark;  // shown while the book was read to its end
    template <class V>
    void VisitFields(V& v) {
        v("BookToLoad", BookToLoad);
        v("animationCurve", animationCurve);
        v("zoomSpeed", zoomSpeed);
        v("zoomScale", zoomScale);
        v("waitTime", waitTime);
        v("LibraryUI", LibraryUI);
        v("BookTitleText", BookTitleText);
        v("SoonHint", SoonHint);
        v("ReadMark", ReadMark);
    }
    bool Available() const;
    void HandleEntityClick();
    // Zoomed, with its panel showing.
    bool Shown() const { return shown_; }
    bool Wiggling() const { return wiggle_.IsRunning(); }

    static constexpr float kWiggleSeconds = 0.5f;
    static constexpr float kSoonSeconds = 1.5f;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    host::Routine ZoomAndShow();
    host::Routine Wiggle();
    void ShowPanel();
    void PutBack();
    void Place(host::Vec2 at, float scale);
    host::Vec2 At() const;
    bool zooming_ = false;  // the gates held
    bool shown_ = false;
    host::Vec2 start_{};
    int siblingIndex_ = 0;
    host::RoutineHandle zoom_, wiggle_;
};

class BookContinueCaption : public host::Component {
public:
    std::string continueText = "Weiterlesen";
    std::string beginText = "Lesen";
    template <class V>
    void VisitFields(V& v) {
        v("continueText", continueText);
        v("beginText", beginText);
    }
    // The caption for the selected book.
    void Refresh();
    // Every caption under the panel.
    static void RefreshAll(host::Object& panel);

protected:
    void OnEnable() override { Refresh(); }
};

class GoToBookButton : public host::Component {
public:
    static std::string BookToLoad;  // the selected title, the same for every button
    BookLoadType loadType = BookLoadType::Alone;
    bool wasClicked = false;
    template <class V>
    void VisitFields(V& v) {
        v("loadType", loadType);
    }
    void GoToBook();

protected:
    void OnStart() override;
};

class GoToStartOfBookButton : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}
    void HandleClick();

protected:
    void OnStart() override;
};

}  // namespace OrbelSystem
