/*
 * Runs the facade's life from creation to tear-down. Creation claims the static instance pointer
 * and blocks the interaction gate; start then runs a routine that loads flow, interface and shared
 * entities and enters the game by quest jump, save or start scene. Each frame adds play time,
 * drives the idle timer and drops finished sounds. Creation has to come before start, because it
 * decides whether this facade is a duplicate that must stay inactive. The instance pointer, the
 * pause flag, the gates and the events are static and outlive a facade, so tear-down and the
 * static reset have to clear them.
 */
#include "core/content/Content.h"

#include "core/AbstractEntityContent.h"
#include "core/Connections.h"
#include "core/CoreStatics.h"
#include "core/EntityCategory.h"
#include "core/RoomContent.h"
#include "core/content/ContentNeighbours.h"
#include "core/content/FlowGate.h"
#include "host/DateTime.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/World.h"
#include "host/input/Input.h"
#include "host/audio/AudioSource.h"

namespace OrbelSystem {

std::string Content::GameSettings::SaveGameSlot = "1";
std::string Content::GameSettings::JumpToQuest;
bool Content::GameSettings::StartNewGame = false;

Content* Content::_Instance = nullptr;
bool Content::_gamePaused = false;
bool Content::_inRoomChange = false;

namespace {
// Registered once with the core's reset, so a test's reset also empties the facade's statics.
const bool kResetRegistered = [] {
    CoreStatics::AddResetHook([] { Content::ResetStatics(); });
    return true;
}();
}  // namespace

bool ChangeRoomEventData::RoomLeftIsCloseup() const { return RoomLeft && RoomLeft->IsCloseUp(); }
bool ChangeRoomEventData::RoomEnteredIsCloseup() const { return RoomEntered && RoomEntered->IsCloseUp(); }

Content::Content() { (void)kResetRegistered; }

Content::~Content() { TearDown(); }

// A cached facade that is no longer alive gives null instead of a search for another one. The
// world is searched while nothing is cached, so a facade can be found here before its OnCreate has
// run; OnCreate therefore accepts an _Instance that already equals itself.
Content* Content::Instance() {
    if (_Instance) return _Instance->IsAlive() ? _Instance : nullptr;
    host::World* world = host::World::CurrentOrNull();
    if (!world) return nullptr;
    _Instance = world->FindFirst<Content>();
    return _Instance;
}

Semaphore& Content::InteractionLock() {
    static Semaphore gate;
    return gate;
}

Semaphore& Content::FlowLock() { return FlowGate::Lock(); }

host::Event<>& Content::PauseGame() {
    static host::Event<> e;
    return e;
}
host::Event<>& Content::ResumeGame() {
    static host::Event<> e;
    return e;
}
host::Event<>& Content::IdleEventTriggered() {
    static host::Event<> e;
    return e;
}

// The flag changes before the gates and events, so handlers already read the new state. The events
// mark changes: calling this with true twice raises PauseGame once. Without a facade the flag and
// the events still work, but no gate is touched, since the facade is the identity that blocks
// them.
void Content::gamePaused(bool paused) {
    const bool was = _gamePaused;
    _gamePaused = paused;
    Content* facade = Instance();
    if (paused) {
        if (facade) {
            InteractionLock().Block(*facade);
            FlowLock().Block(*facade);
        }
        if (!was) PauseGame().Raise();
    } else {
        if (facade) {
            InteractionLock().Unblock(*facade);
            FlowLock().Unblock(*facade);
        }
        if (was) ResumeGame().Raise();
    }
}

// Reading an empty stamp sets it to the present moment, so a call before the game has started
// fixes a provisional time; the start routine and the jumps overwrite it.
std::string Content::gameStartedTime() {
    if (_gameStarted.empty()) _gameStarted = host::DateTime::NowStamp();
    return _gameStarted;
}

void Content::OnCreate() {
    if (_Instance && _Instance != this) {
        if (_Instance->IsAlive()) {
            // Set before the object is destroyed, so that start, frame and tear-down of this
            // second facade return at once and leave the statics of the living one alone.
            duplicate_ = true;
            GetObject()->Destroy();
            return;
        }
        // The previous facade is on its way out: finish its tear-down now, before this one takes over.
        _Instance->TearDown();
    }
    // Has to follow the tear-down above, which sets both _Instance and the scene side's content
    // pointer back to null.
    _Instance = this;
    SceneSide::content = &recordSide_;
    GetWorld().KeepAcrossSceneLoads(GetObject()->Root());
    host::Input::SetMultiTouchEnabled(_useMultitouch);
    Neighbours::Interface().RegisterMixerVolumes(*GetObject());
    RegisterScriptsOnce();
    // Blocked under this facade's identity from creation on. The end of a room change unblocks the
    // same identity, and the start-scene path frees the gate as well.
    InteractionLock().Block(*this);
    // Unload starts a forced skip, and the skip state is static, so a new facade begins by ending
    // it.
    EndForcSkip();
    _ActiveSkipSegments.clear();
    // A depth left over from a game quit in the middle of a skip would skip the first segment of this one.
    _CurrentSkipSegemnt = 0;
}

void Content::OnStart() {
    if (duplicate_) return;
    StartRoutine(StartRoutine_());
}

std::string Content::DefaultSaveFile() const { return AutoSaveFile; }

// Tries three ways into the game in this order: a quest name the flow knows, a save that can be
// loaded, the start scene. With an unknown quest name and AutoLoadAtStart off, for example, both
// conditions fail and the game begins in StartScene.
host::Routine Content::StartRoutine_() {
    if (FadeOnStart) Neighbours::Interface().Black();
    // A new game's first room is made while the flow, the interface and the shared entities load.
    if (GameSettings::JumpToQuest.empty() && !(AutoLoadAtStart && !GameSettings::StartNewGame && SaveExists(DefaultSaveFile())))
        PrepareRoomScene(StartScene);
    if (!Neighbours::Story().FlowLoaded()) co_await Neighbours::Story().LoadFlow();
    Neighbours::Story().EnableRootListeners();
    Neighbours::Dialogue().LoadLines(currentLanguage());
    co_await Neighbours::Interface().LoadUserInterface();

    // Copied because the static setting may change while the global entities are awaited.
    const std::string jump = GameSettings::JumpToQuest;
    if (!jump.empty() && Neighbours::Story().IsFlowContext(jump)) {
        _RegisterEntities();
        _InitilizeCategoryLists();
        _InitalizeConnections();
        _PopulateInventories();
        co_await Neighbours::World().LoadGlobalEntities();
        host::Log::Info("Jumping to quest " + jump);
        JumpToFlowContext(jump, false);
        co_return;
    }
    // An existing save that CanLoad refuses falls through to the start scene. That scene was not
    // prepared above, where SaveExists alone is asked, so the room change loads it itself.
    if (AutoLoadAtStart && !GameSettings::StartNewGame && CanLoad(DefaultSaveFile())) {
        co_await LoadRoutine(DefaultSaveFile());
        co_return;
    }
    _RegisterEntities();
    _InitilizeCategoryLists();
    _InitalizeConnections();
    _PopulateInventories();
    AssureHasSkipInstructions();
    _CustomSetup();
    co_await Neighbours::World().LoadGlobalEntities();
    // The fourth argument leaves out the "enter" event for the first room; the "start" event below
    // is sent instead, once the room change has ended.
    co_await ChangeRoomRoutine(StartScene, FadeOnStart, true, false, {}, {});
    FlowLock().Free();
    InteractionLock().Free();
    // The stamp and the flag are set before the "start" event, so its listeners find a game that
    // counts as started.
    _gameStarted = host::DateTime::NowStamp();
    GameStarted = true;
    TriggerEvent(GameEvent("start"));
    co_await host::NextFrame{};
}

void Content::OnFrame() {
    if (duplicate_ || _gamePaused) return;
    const float dt = host::Time::DeltaTime();
    _timePlayed += dt;
    // A closed gate, a dialogue or a room that suspends the timer halts the idle time without
    // setting it back here. With IdleEventTime at 10, six idle seconds, a dialogue and four more
    // idle seconds raise the event, unless other code changes the timer in between.
    if (!InteractionLock().IsLocked() && !FlowLock().IsLocked() && !Neighbours::Interface().AnyDialoguePlaying()) {
        IContentRoom* room = CurrentRoom();
        if (room && !room->SuspendIdleTimer()) {
            _currentIdleTime += dt;
            if (TriggerIdleEvent && _currentIdleTime >= IdleEventTime) TriggerIdle();
        }
    }
    // The list holds weak handles, as a source may be destroyed elsewhere. A vanished source is
    // just dropped, a playing one stays, and one that has stopped is destroyed together with its
    // entry.
    std::erase_if(playingSounds, [](const host::Weak<host::AudioSource>& weak) {
        host::AudioSource* source = weak.Get();
        if (!source) return true;
        if (source->IsPlaying()) return false;
        source->Destroy();
        return true;
    });
}

void Content::TriggerIdle() {
    // Set back before the events are raised, so a handler that changes the timer has the last
    // word.
    _currentIdleTime = 0;
    IdleEventTriggered().Raise();
    TriggerEvent(GameEvent("idle"));
}

// A direct jump counts the game as started when the story reports that the skip is done; the other
// kind sets the stamp and the flag before the skip begins. An unknown name in the second case
// changes nothing and logs an error.
void Content::JumpToFlowContext(std::string_view jump, bool direct) {
    const std::string name(jump);
    if (direct) {
        // The skip may finish after this facade is gone, so the callback holds it weakly.
        host::Weak<Content> self(this);
        Neighbours::Story().SkipTill(name, [self] {
            if (Content* c = self.Get()) {
                c->_gameStarted = host::DateTime::NowStamp();
                c->GameStarted = true;
            }
        });
        return;
    }
    if (Neighbours::Story().IsFlowContext(name)) {
        _gameStarted = host::DateTime::NowStamp();
        GameStarted = true;
        Neighbours::Story().SkipToContext(name);
        return;
    }
    host::Log::Error("Can not jump to '" + name + " as name is not known.");
}

// Both name tables are emptied before they are filled again, so a forced call does not meet the
// records of an earlier registration.
void Content::RegisterContent(bool force) {
    if (_contentRegistered && !force) return;
    AbstractEntityContent::ByName().Clear();
    EntityCategory::ByName().Clear();
    _RegisterEntities();
    _InitilizeCategoryLists();
}

void Content::OnApplicationQuit() {
    if (duplicate_) return;
    host::Log::Info("Quiting Application");
    StartSaveGame.clear();
    JumpTo.clear();
}

// The name tables are emptied even when there is no facade. Its object is destroyed last, because
// the dialogues are cancelled through it first.
void Content::Unload() {
    Content* facade = Instance();
    if (facade) facade->CancelAllDialogues();
    StartForceSkip();
    AbstractEntityContent::ByName().Clear();
    EntityCategory::ByName().Clear();
    if (facade && facade->GetObject()) facade->GetObject()->Destroy();
}

void Content::OnDestroy() { TearDown(); }

// Reached from the destructor, from OnDestroy and from the OnCreate of a successor, so the checks
// let it work once. A facade that is not the current instance touches none of the shared state.
void Content::TearDown() {
    if (duplicate_ || tornDown_ || _Instance != this) return;
    tornDown_ = true;
    // The time scale belongs to the world and not to the facade; a value left at 0 would hold up
    // the next game. The world may already be gone at this point.
    if (host::World* world = host::World::CurrentOrNull()) world->Time().timeScale = 1;
    AbstractEntityContent::ByName().Clear();
    _EventListeners.clear();
    _Instance = nullptr;
    _inRoomChange = false;
    // Every class-wide event scene objects and scripts subscribe to: their subscribers die with the game,
    // and a restart must never call into them.
    ClearClassEvents();
    snappedTo().ChangeConnection.Remove(*this);
    poweredBy().ChangeConnection.Remove(*this);
    Neighbours::World().ClearAreaListeners();
    Neighbours::Story().ClearQuestListeners();
    Neighbours::Interface().ClearInterfaceListeners();
    // Opening the gates would run callbacks queued by objects of the game that is ending; drop them.
    FlowLock().FreeAndForgetPendingCallbacks();
    InteractionLock().FreeAndForgetPendingCallbacks();
    // Cleared only while it still points to this facade's side, so another installed side stays in
    // place.
    if (SceneSide::content == &recordSide_) SceneSide::content = nullptr;
}

// Shared by TearDown and ResetStatics. A new class-wide event has to be added to these lists, or
// its subscribers survive both.
void Content::ClearClassEvents() {
    for (ChangeRoomEvent* e : {&AnyRoomChangeEvent(), &BeforeRoomChange(), &AfterFadeOutOnRoomChange(),
                               &BeforePlacingOnRoomChange(), &AfterPlacingOnRoomChange(), &AfterFadeIn(),
                               &AfterRoomChange()})
        e->Clear();
    TriggeredGameEvent().Clear();
    for (host::Event<>* e : {&PauseGame(), &ResumeGame(), &IdleEventTriggered(), &LanguageChanged(),
                             &StartedSkipMode(), &EndedSkipMode(), &StartedSkipSegment(), &EndedSkipSegment()})
        e->Clear();
}

// Needs no facade and goes further than TearDown: it also restores the settings and removes the
// gates' own lock and unlock handlers. As _Instance is dropped without a tear-down, a facade still
// around returns at the first check of TearDown, unless Instance() has found it again.
void Content::ResetStatics() {
    _Instance = nullptr;
    _gamePaused = false;
    _inRoomChange = false;
    _CurrentSkipSegemnt = 0;
    _ActiveSkipSegments.clear();
    _ForceSkip = false;
    _BlackedOutBySkip = false;
    _currentLanguage.clear();
    _EventListeners.clear();
    // A moved-in string: GCC 12 wrongly warns (-Wrestrict) on a literal assigned through replace at -O3.
    GameSettings::SaveGameSlot = std::string("1");
    GameSettings::JumpToQuest.clear();
    GameSettings::StartNewGame = false;
    ClearClassEvents();
    for (Semaphore* gate : {&FlowLock(), &InteractionLock()}) {
        gate->FreeAndForgetPendingCallbacks();
        gate->OnLock.Clear();
        gate->OnUnLock.Clear();
    }
    ClearUITexts();
}

}  // namespace OrbelSystem
