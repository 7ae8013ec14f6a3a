#include "books/shell/BookChoice.h"

#include "books/shell/AppShell.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Time.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "story/flow/FlowContext.h"
#include "ui/IInterfaceElement.h"
#include "ui/ReadingSettings.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

std::string GoToBookButton::BookToLoad;

namespace {
// The book's save game; the library continues it.
constexpr std::string_view kBookSlot = "1";

// The panel the last cover showed, where no interface scene has one.
host::Weak<host::Object>& ShownPanel() {
    static host::Weak<host::Object> panel;
    return panel;
}

void ShowLibraryPanel(host::Object* own, bool show) {
    if (IInterfaceElement* element = UserInterface::GetElement("LibraryUI")) {
        show ? element->Show(false) : element->Hide(false);
        return;
    }
    if (own) ShownPanel() = host::Weak<host::Object>(own);
    if (host::Object* panel = ShownPanel().Get()) panel->SetActive(show);
}

void ReadTogether(BookLoadType type) {
    const bool together = type == BookLoadType::Together;
    ReadingSettings::Set(ReadingSetting::Tandem, together);
    if (SavedVariable* multiplayer = SavedVariable::FromName("Settings_Multiplayer")) multiplayer->Boolean(together);
}

void Refuse(const std::string& title, const std::string& why) {
    host::Log::Warning("The book '" + title + "' does not open: " + why);
}
}  // namespace

void ResetBookChoice() {
    GoToBookButton::BookToLoad.clear();
    ShownPanel() = {};
}

bool OpenBookFromLibrary(const BookRow& book, LibraryOpening how) {
    const std::string title(book.title);
    if (!BookScenesExist(book)) {
        Refuse(title, "its scene '" + std::string(book.scene) + "' does not exist yet");
        return false;
    }
    const bool jumpAndRun = how.type == BookLoadType::JumpNRun;
    if (jumpAndRun && book.jumpAndRunContext.empty()) {
        Refuse(title, "it has no jump-and-run");
        return false;
    }
    if (!how.fromStart) ReadTogether(how.type);
    ShowLibraryPanel(nullptr, false);
    if (jumpAndRun) {
        OpenGame(book.scene, {}, book.jumpAndRunContext);
        return true;
    }
    OpenGame(book.scene, kBookSlot, {});
    // The facade reads the start parameters in its start step, after the scene has loaded.
    if (how.fromStart) Content::GameSettings::StartNewGame = true;
    return true;
}

// ---- the cover

bool SelectBook::Available() const {
    const BookRow* book = FindBook(BookToLoad);
    return book && BookScenesExist(*book);
}

void SelectBook::OnStart() {
    host::Button* button = ShellButton(*this);
    if (!button) return;
    button->interactable = Available();
    if (!button->interactable)
        if (host::Image* cover = GetObject()->GetComponent<host::Image>()) cover->color.a = 0.35f;
    SubscribeClick(*this, &SelectBook::HandleEntityClick);
}

void SelectBook::OnDestroy() {
    // A cover that goes in mid-zoom must not keep the game's gates shut.
    if (!zooming_) return;
    Content::InteractionLock().Unblock(*this);
    Content::FlowLock().Unblock(*this);
}

void SelectBook::HandleEntityClick() {
    if (zooming_ || Content::InteractionLock().IsLocked() || Content::FlowLock().IsLocked()) return;
    StartRoutine(ZoomAndShow());
}

host::Routine SelectBook::ZoomAndShow() {
    zooming_ = true;
    Content::InteractionLock().Block(*this);
    Content::FlowLock().Block(*this);
    host::Object* book = GetObject();
    auto* rect = book->GetComponent<host::RectTransform>();
    const int siblingIndex = book->SiblingIndex();
    book->SetAsLastSibling();  // drawn over the other covers
    // On a canvas the cover moves in its anchored position, in the world in its position.
    const host::Vec2 start = rect ? rect->AnchoredPosition() : book->Position().xy();
    host::Vec2 end = start;
    if (host::Camera* camera = host::Camera::Main()) {
        const host::Vec3 eye = camera->GetObject()->Position();
        const host::Vec2 target{eye.x, eye.y - 1};
        end = rect ? start + (camera->WorldToScreenPoint({target.x, target.y, 0}).xy() - rect->ScreenRect().center())
                   : target;
    }
    auto place = [&](host::Vec2 at, float scale) {
        if (rect) rect->SetAnchoredPosition(at);
        else book->SetPosition({at.x, at.y, 0});
        book->SetLocalScale({scale, scale, scale});
    };
    for (float t = 0; t < 1;) {
        t += host::Time::DeltaTime() * zoomSpeed;
        const float c = host::Clamp01(animationCurve.Evaluate(t));
        place(start + (end - start) * c, 1 + (zoomScale - 1) * c);
        co_await host::NextFrame{};
    }
    place(end, zoomScale);
    co_await host::Seconds(waitTime);
    ShowPanel();
    place(start, 1);
    book->SetSiblingIndex(siblingIndex);
    Content::InteractionLock().Unblock(*this);
    Content::FlowLock().Unblock(*this);
    zooming_ = false;
}

void SelectBook::ShowPanel() {
    GoToBookButton::BookToLoad = BookToLoad;
    host::Text* title = BookTitleText.Get();
    if (!title)
        if (IInterfaceElement* element = UserInterface::GetElement("BookTitleText"); element && element->gameObject())
            title = element->gameObject()->GetComponent<host::Text>();
    if (title) title->text = BookToLoad;
    ShowLibraryPanel(LibraryUI.Get(), true);
}

// ---- opening

void GoToBookButton::OnStart() { SubscribeClick(*this, &GoToBookButton::GoToBook); }

void GoToBookButton::GoToBook() {
    if (BookToLoad.empty() || wasClicked) return;
    const BookRow* book = FindBook(BookToLoad);
    if (!book) {
        Refuse(BookToLoad, "there is no such book");
        return;
    }
    Content* game = Content::Instance();
    if (!game) {
        wasClicked = OpenBookFromLibrary(*book, {.type = loadType});
        return;
    }
    const std::string* resume = ResumeField(game, *book);
    const std::string name = ChooseBookContext(*book, loadType, resume ? *resume : std::string(),
                                               [](std::string_view n) { return FlowContext::FromName(n) != nullptr; });
    FlowContext* context = FlowContext::FromName(name);
    if (!context) {
        Refuse(BookToLoad, "there is no flow context '" + name + "'");
        return;
    }
    // Its room refused after the fade would leave the screen black.
    if (!context->Location.empty() && !RoomContent::FromName(context->Location)) {
        Refuse(BookToLoad, "the room '" + context->Location + "' of '" + name + "' is not registered");
        return;
    }
    ReadTogether(loadType);
    ShowLibraryPanel(nullptr, false);
    wasClicked = true;
    host::Weak<GoToBookButton> self(this);
    context->ActivateAndPlay([self] {
        if (GoToBookButton* button = self.Get()) button->wasClicked = false;
    });
}

void GoToStartOfBookButton::OnStart() { SubscribeClick(*this, &GoToStartOfBookButton::HandleClick); }

void GoToStartOfBookButton::HandleClick() {
    Content* game = Content::Instance();
    if (!game) {
        if (const BookRow* book = FindBook(GoToBookButton::BookToLoad)) OpenBookFromLibrary(*book, {.fromStart = true});
        return;
    }
    FlowContext* active = FlowContext::Active();
    if (Content::inRoomChange() || !active) return;
    host::Object* parent = active->GetObject()->Parent();
    const BookRow* book = parent ? FindBookOfFlowParent(parent->Name()) : nullptr;
    if (!book) return;
    FlowContext* first = FlowContext::FromName(book->firstContext);
    if (!first) {
        Refuse(std::string(book->title), "there is no flow context '" + std::string(book->firstContext) + "'");
        return;
    }
    if (std::string* bookmark = ResumeField(game, *book)) *bookmark = book->firstContext;
    first->SkipTo({}, true);
}

}  // namespace OrbelSystem
