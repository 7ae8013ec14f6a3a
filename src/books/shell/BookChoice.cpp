#include "books/shell/BookChoice.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "books/shell/AppShell.h"
#include "books/content/BooksContent.h"
#include "books/content/scripts/ScriptTables.h"
#include "books/shell/BookProgress.h"
#include "core/AbstractEntityContent.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "core/save/SavingContent.h"
#include "host/Storage.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/SceneManager.h"
#include "host/Time.h"
#include "host/World.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scene/Entity.h"
#include "story/flow/Flow.h"
#include "story/flow/FlowContext.h"
#include "ui/IInterfaceElement.h"
#include "ui/ReadingSettings.h"
#include "ui/UserInterface.h"
#include "world/GlobalEntities.h"

namespace OrbelSystem {

std::string GoToBookButton::BookToLoad;

namespace {
// The book's save game; the library continues it.
constexpr std::string_view kBookSlot = "1";

// The cover zoomed over its panel; a cover that zooms next puts it back first.
host::Weak<SelectBook>& ShownCover() {
    static host::Weak<SelectBook> cover;
    return cover;
}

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

// The book the library chose, opened in the books' game once that has started or loaded.
struct PendingOpening {
    std::string title;
    LibraryOpening how;
};
PendingOpening& PendingBook() {
    static PendingOpening pending;
    return pending;
}

bool HasSaveGame(std::string_view slot) { return host::Storage::FileExists(SaveGameFiles::ForSlot(slot).state); }

// The book's first chapter, its bookmark set back to it.
void StartBookOver(Content& game, const BookRow& book) {
    FlowContext* first = FlowContext::FromName(book.firstContext);
    if (!first) {
        Refuse(std::string(book.title), "there is no flow context '" + std::string(book.firstContext) + "'");
        return;
    }
    if (std::string* bookmark = ResumeField(&game, book)) *bookmark = book.firstContext;
    first->SkipTo({}, true);
}

// The book a chapter belongs to, by its flow parent.
const BookRow* BookOf(const FlowContext& context) {
    host::Object* parent = context.GetObject()->Parent();
    return parent ? FindBookOfFlowParent(parent->Name()) : nullptr;
}

// The scenes a game scene loads as it starts, in that order: the sample's game loads its flow and interface,
// the books' scene carries its own.
std::span<const std::string_view> StartScenesOf(std::string_view gameScene) {
    static constexpr std::string_view kSample[] = {Flow::kScene, UserInterface::kScene, GlobalEntities::kScene};
    static constexpr std::string_view kBooks[] = {GlobalEntities::kScene};
    if (gameScene == kBooksScene) return kBooks;
    return kSample;
}

// The game scene a chosen book opens in, and the scenes it loads as it starts, are read and made while its
// cover zooms, the books' scripts compiled meanwhile, so the frames that open it only start them.
void PrepareGameOf(std::string_view title) {
    const BookRow* book = FindBook(title);
    host::World* world = host::World::CurrentOrNull();
    if (!book || !world) return;
    if (Content* game = Content::Instance(); game && PlaysIn(*game, *book)) return;
    world->Scenes_().Prepare(book->scene);
    for (std::string_view scene : StartScenesOf(book->scene)) world->Scenes_().Prepare(scene);
    if (book->scene == kBooksScene) BookScripts::PrepareScriptTables(BooksContent::ScriptNames());
}

// The running game left for the one that plays the book.
bool SwitchGame(const BookRow& book, LibraryOpening how) {
    TearDownGame();
    return OpenBookFromLibrary(book, how);
}
}  // namespace

void ResetBookChoice() {
    GoToBookButton::BookToLoad.clear();
    PendingBook() = {};
    ShownPanel() = {};
    ShownCover() = {};
    ForgetSavedProgress();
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
    if (book.scene != kBooksScene) {
        if (jumpAndRun) {
            OpenGame(book.scene, {}, book.jumpAndRunContext);
            return true;
        }
        OpenGame(book.scene, book.slot, {});
        // The facade reads the start parameters in its start step, after the scene has loaded.
        if (how.fromStart) Content::GameSettings::StartNewGame = true;
        return true;
    }
    // The five books share one save: it is continued, keeping every book's bookmark, and the chosen
    // book's chapter opened once it is in; without a save the game starts at that chapter.
    PendingBook() = {title, how};
    if (HasSaveGame(book.slot)) {
        OpenGame(book.scene, book.slot, {});
        return true;
    }
    OpenGame(book.scene, book.slot, jumpAndRun ? book.jumpAndRunContext : book.firstContext);
    return true;
}

void OpenPendingBook() {
    PendingOpening& pending = PendingBook();
    const BookRow* book = pending.title.empty() ? nullptr : FindBook(pending.title);
    if (!book) return;
    Content* game = Content::Instance();
    if (!game || !game->CurrentRoom() || game->inMemoryOperation() || Content::inRoomChange() ||
        Content::InteractionLock().IsLocked())
        return;
    const PendingOpening how = pending;
    pending = {};
    if (how.how.fromStart) {
        StartBookOver(*game, *book);
        return;
    }
    const std::string* resume = ResumeField(game, *book);
    std::string bookmark = resume ? *resume : std::string();
    // The continued game's chapter, when it is one of this book's, is where the book was left, bookmarked
    // or not (a chapter skipped to before its set-up wrote the bookmark, say).
    if (FlowContext* active = FlowContext::Active(); active && BookOf(*active) == book)
        bookmark = FlowContext::NameOf(active);
    const std::string name = ChooseBookContext(*book, how.how.type, bookmark,
                                               [](std::string_view n) { return FlowContext::FromName(n) != nullptr; });
    ReadTogether(how.how.type);
    FlowContext* context = FlowContext::FromName(name);
    if (!context) {
        Refuse(how.title, "there is no flow context '" + name + "'");
        return;
    }
    if (context != FlowContext::Active()) context->ActivateAndPlay({});
}

void OpenChosenBook::OnFrame() { OpenPendingBook(); }

// ---- the cover

namespace {
bool LibraryPanelShowing() {
    if (IInterfaceElement* element = UserInterface::GetElement("LibraryUI")) return element->visible();
    host::Object* panel = ShownPanel().Get();
    return panel && panel->ActiveInHierarchy();
}

host::Color Grey(host::Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float g = 0.35f + 0.3f * l;  // pale, so the title still reads on it
    return {g, g, g, c.a};
}
}  // namespace

bool SelectBook::Available() const {
    const BookRow* book = FindBook(BookToLoad);
    return book && BookScenesExist(*book);
}

void SelectBook::OnStart() {
    const BookRow* book = FindBook(BookToLoad);
    const bool read = book && ProgressOf(*book).read;
    if (read) host::Log::Info("The library shows '" + BookToLoad + "' read to its end");
    if (host::Object* mark = ReadMark.Get()) mark->SetActive(read);
    if (host::Object* hint = SoonHint.Get()) hint->SetActive(false);
    // A cover on the library room's shelf is an entity: its tap is the entity's click.
    if (auto* entity = GetObject()->GetComponent<Entity>()) {
        host::Weak<SelectBook> self(this);
        entity->Clicked.Remove(*this);
        entity->Clicked.Add(*this, [self](Entity&) {
            if (SelectBook* cover = self.Get()) cover->HandleEntityClick();
        });
        return;
    }
    if (!ShellButton(*this)) return;
    // A book still to come looks grey, and its tap still answers.
    if (!Available())
        if (host::Image* cover = GetObject()->GetComponent<host::Image>()) cover->color = Grey(cover->color);
    SubscribeClick(*this, &SelectBook::HandleEntityClick);
}

void SelectBook::OnDestroy() {
    // A cover that goes in mid-zoom must not keep the game's gates shut.
    if (!zooming_) return;
    Content::InteractionLock().Unblock(*this);
    Content::FlowLock().Unblock(*this);
}

void SelectBook::HandleEntityClick() {
    if (zooming_ || shown_ || Content::InteractionLock().IsLocked() || Content::FlowLock().IsLocked()) return;
    if (!Available()) {
        if (wiggle_.IsRunning()) StopRoutine(wiggle_);
        else start_ = At();
        wiggle_ = StartRoutine(Wiggle());
        return;
    }
    if (SelectBook* other = ShownCover().Get(); other && other != this) other->PutBack();
    PrepareGameOf(BookToLoad);
    zoom_ = StartRoutine(ZoomAndShow());
}

host::Vec2 SelectBook::At() const {
    // On a canvas the cover moves in its anchored position, in the world in its position.
    if (auto* rect = GetObject()->GetComponent<host::RectTransform>()) return rect->AnchoredPosition();
    return GetObject()->Position().xy();
}

void SelectBook::Place(host::Vec2 at, float scale) {
    host::Object* book = GetObject();
    if (auto* rect = book->GetComponent<host::RectTransform>()) rect->SetAnchoredPosition(at);
    else book->SetPosition({at.x, at.y, 0});
    book->SetLocalScale({scale, scale, scale});
}

host::Routine SelectBook::Wiggle() {
    // A few quick swings to each side, dying away, and the hint that the book is still to come.
    if (host::Object* hint = SoonHint.Get()) hint->SetActive(true);
    auto* rect = GetObject()->GetComponent<host::RectTransform>();
    const float swing = rect ? 14.0f : 0.14f;
    for (float t = 0; t < kWiggleSeconds;) {
        t += host::Time::DeltaTime();
        const float f = std::min(t / kWiggleSeconds, 1.0f);
        Place(start_ + host::Vec2{swing * (1 - f) * std::sin(f * 6.2831853f * 4), 0}, 1);
        co_await host::NextFrame{};
    }
    Place(start_, 1);
    co_await host::Seconds(kSoonSeconds - kWiggleSeconds);
    if (host::Object* hint = SoonHint.Get()) hint->SetActive(false);
}

host::Routine SelectBook::ZoomAndShow() {
    zooming_ = true;
    Content::InteractionLock().Block(*this);
    Content::FlowLock().Block(*this);
    host::Object* book = GetObject();
    auto* rect = book->GetComponent<host::RectTransform>();
    siblingIndex_ = book->SiblingIndex();
    book->SetAsLastSibling();  // drawn over the other covers, and over the panel beside them
    AbstractEntityContent* record = Entity::ToRecord(book->GetComponent<Entity>());
    if (record) record->SetSortingOrder(2000);
    start_ = At();
    host::Vec2 end = start_;
    if (host::Camera* camera = host::Camera::Main()) {
        const host::Vec3 eye = camera->GetObject()->Position();
        const host::Vec2 target{eye.x, eye.y - 1};
        end = target;
        // On a canvas: the screen point below the camera, in the units of the cover's parent.
        host::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
        host::Vec2 there, here;
        if (rect && parent &&
            parent->ScreenPointToLocalPoint(camera->WorldToScreenPoint({target.x, target.y, 0}).xy(), there) &&
            parent->ScreenPointToLocalPoint(rect->ScreenRect().center(), here))
            end = start_ + (there - here);
        else if (rect)
            end = start_;
    }
    for (float t = 0; t < 1;) {
        t += host::Time::DeltaTime() * zoomSpeed;
        const float c = host::Clamp01(animationCurve.Evaluate(t));
        Place(start_ + (end - start_) * c, 1 + (zoomScale - 1) * c);
        co_await host::NextFrame{};
    }
    Place(end, zoomScale);
    co_await host::Seconds(waitTime);
    ShowPanel();
    Content::InteractionLock().Unblock(*this);
    Content::FlowLock().Unblock(*this);
    zooming_ = false;
    // The cover stays zoomed while the child chooses; it goes back with the panel.
    shown_ = true;
    ShownCover() = host::Weak<SelectBook>(this);
    co_await host::Until([this] { return !shown_ || !LibraryPanelShowing(); });
    PutBack();
}

void SelectBook::PutBack() {
    if (!shown_) return;
    shown_ = false;
    if (ShownCover().Get() == this) ShownCover() = {};
    StopRoutine(zoom_);
    Place(start_, 1);
    GetObject()->SetSiblingIndex(siblingIndex_);
    if (AbstractEntityContent* record = Entity::ToRecord(GetObject()->GetComponent<Entity>())) record->SetSortingOrder(1);
}

void SelectBook::ShowPanel() {
    GoToBookButton::BookToLoad = BookToLoad;
    host::Text* title = BookTitleText.Get();
    if (!title)
        if (IInterfaceElement* element = UserInterface::GetElement("BookTitleText"); element && element->gameObject())
            title = element->gameObject()->GetComponent<host::Text>();
    if (title) title->text = BookToLoad;
    ShowLibraryPanel(LibraryUI.Get(), true);
    host::Object* panel = LibraryUI.Get();
    if (!panel)
        if (IInterfaceElement* element = UserInterface::GetElement("LibraryUI")) panel = element->gameObject();
    if (panel) BookContinueCaption::RefreshAll(*panel);
}

void BookContinueCaption::Refresh() {
    const BookRow* book = FindBook(GoToBookButton::BookToLoad);
    const bool toContinue = book && ProgressOf(*book).toContinue;
    if (host::Text* caption = GetObject()->GetComponentInChildren<host::Text>(true))
        caption->text = toContinue ? continueText : beginText;
}

void BookContinueCaption::RefreshAll(host::Object& panel) {
    for (BookContinueCaption* caption : panel.GetComponentsInChildren<BookContinueCaption>(true)) caption->Refresh();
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
    if (!PlaysIn(*game, *book)) {
        wasClicked = SwitchGame(*book, {.type = loadType});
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
    if (Content::inRoomChange()) return;
    // In the library room the selected book starts over; in a book, the book being read.
    const BookRow* book = nullptr;
    if (FlowContext* active = FlowContext::Active()) book = BookOf(*active);
    if (!book) book = FindBook(GoToBookButton::BookToLoad);
    if (!book) return;
    if (!PlaysIn(*game, *book)) {
        SwitchGame(*book, {.fromStart = true});
        return;
    }
    ShowLibraryPanel(nullptr, false);
    StartBookOver(*game, *book);
}

}  // namespace OrbelSystem
