#pragma once
// The facade of a running game: one component on an object kept across scene loads, reached as
// Content::Instance(). This is the runtime half; the generated half (records, categories, scripts, save
// hooks) is a subclass that overrides the underscore hooks below, which do nothing here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/AbstractEntityContent.h"
#include "core/Parasite.h"
#include "core/SceneSide.h"
#include "core/Semaphore.h"
#include "core/content/GameEvent.h"
#include "core/content/IEventListener.h"
#include "core/content/Task.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Registry.h"
#include "host/audio/AudioClip.h"

namespace host {
class AudioMixer;
class AudioSource;
class Camera;
}  // namespace host

namespace OrbelSystem {

class IContentRoom;
class ILightStrength;
class IDialogueUI;
class IInterfaceElement;
class IInventoryPanel;
class RoomContent;
class OneToOneConnections;
class ManyToOneConnections;
struct ConnectionChangeEventData;

enum class ChangeRoomEventType { BeforeChange = 0, AfterFadeOut = 1, BeforePlacing = 2, AfterPlacing = 3,
                                 AfterFadeIn = 4, AfterChange = 5 };

// One per room change, shared by its phases.
struct ChangeRoomEventData {
    const RoomContent* RoomLeft = nullptr;
    const RoomContent* RoomEntered = nullptr;
    ChangeRoomEventType type = ChangeRoomEventType::BeforeChange;
    bool RoomLeftIsCloseup() const;
    bool RoomEnteredIsCloseup() const;
    bool FadedIn() const { return type == ChangeRoomEventType::AfterFadeIn; }
};

using ChangeRoomEvent = host::Event<const ChangeRoomEventData&>;

// How activating a flow context treats its room, for contexts that follow the facade's rule: load the
// context's room when another room is current, or leave the room alone.
enum class ContextActivation { AutoloadRoom = 0, DontLoadRoom = 1 };
HOST_ENUM(ContextActivation, AutoloadRoom, DontLoadRoom);
using ContentConditionScript = std::function<bool()>;

// The game's tap feedback, a component on the facade's object (made by the world folder).
class IClickFeedback {
public:
    virtual ~IClickFeedback() = default;
    // Shows the tap marker and plays the tap sound; nothing while the interaction gate is held.
    virtual void SpawnFeedback(host::Vec3 position) = 0;
};

class Content : public host::Component, public IParasiteHolder {
public:
    enum class EditorLoadingBehaviour { SkipToFirstQuest = 0, TriggerEnterRoom = 1, None = 2 };

    // Start parameters set by the app shell before the game scene opens.
    struct GameSettings {
        static std::string SaveGameSlot;  // "1"
        static std::string JumpToQuest;
        static bool StartNewGame;
    };

    Content();
    ~Content() override;

    // -- the facade and its gates
    static Content* Instance();
    static Semaphore& InteractionLock();
    static Semaphore& FlowLock();
    static bool gamePaused() { return _gamePaused; }
    static void gamePaused(bool paused);
    static host::Event<>& PauseGame();
    static host::Event<>& ResumeGame();
    static host::Event<>& IdleEventTriggered();
    // Leaves the game: cancels dialogues, starts forced skip, empties the registries, destroys the facade.
    static void Unload();
    // Empties every class-wide event of the facade (their subscribers die with the game).
    static void ClearClassEvents();
    // Every static of the facade back to its start value (tests, and the registries' reset).
    static void ResetStatics();

    // -- start-up and per frame
    float timePlayed() const { return _timePlayed; }
    void timePlayed(float seconds) { _timePlayed = seconds; }  // a loaded game goes on counting from its saved time
    std::string gameStartedTime();
    void gameStartedTime(std::string_view stamp) { _gameStarted = std::string(stamp); }
    float currentIdleTime() const { return _currentIdleTime; }
    void ResetIdleTime() { _currentIdleTime = 0; }
    void TriggerIdle();
    void JumpToFlowContext(std::string_view jump, bool direct);
    void RegisterContent(bool force);
    bool GameStarted = false;

    // -- game events
    bool TriggerEvent(const GameEvent& evt, DoAfter afterCB = {}, DoAfter onFail = {});
    static void RegisterEventListener(IEventListener* listener);
    static void UnregisterEventListener(IEventListener* listener);
    static void ForEachEventListener(const std::function<void(IEventListener&)>& callback);
    static size_t EventListenerCount();
    static host::Event<const GameEvent&>& TriggeredGameEvent();
    const GameEvent* CurrentEvent() const { return hasEvent_ ? &ThisEvent : nullptr; }
    void DoDefault(double t);
    static void DoDefaultEventAction();
    static void OverrideDefaultEventAction(DoAfter action);
    void PreventDefault() { _doAfter = {}; }
    static void PreventDefaultEventAction();
    bool HasDefaultAction() const { return static_cast<bool>(_doAfter); }
    std::vector<LoggedGameEvent> History;
    bool SuppressEvents = false;

    // -- room change
    void LoadScene(std::string_view scene, DoAfter whenDoneCb = {}, DoAfter beforeFadeInCb = {});
    void LoadScene(std::string_view scene, bool fade, bool moveToStartPoint, bool triggerEvent,
                   DoAfter whenDoneCb, DoAfter beforeFadeInCb);
    void SwitchScene(std::string_view scene, bool fade, bool moveToStartPoint);
    host::Routine ChangeRoomRoutine(std::string scene, bool fade, bool moveToStartPoint, bool triggerEvent,
                                    DoAfter afterCb, DoAfter beforeFadeInCb);
    // Reads and makes a room's scene ahead, seen by no one, for a room change into it that comes later.
    void PrepareRoomScene(std::string_view scene);
    IContentRoom* CurrentRoom() const;
    const std::string& CurrentRoomName() const { return _CurrentRoom; }
    IContentRoom* ParentRoom() const;
    const std::string& ParentRoomName() const { return _ParentRoom; }
    bool InCloseup() const;
    // The current room's drawing camera; none without a room or camera.
    host::Camera* MainCamera() const;
    void LeaveCloseUp();
    static bool inRoomChange() { return _inRoomChange; }
    virtual void OnRoomChanged(const ChangeRoomEventData& evtData);
    static ChangeRoomEvent& AnyRoomChangeEvent();
    static ChangeRoomEvent& BeforeRoomChange();
    static ChangeRoomEvent& AfterFadeOutOnRoomChange();
    static ChangeRoomEvent& BeforePlacingOnRoomChange();
    static ChangeRoomEvent& AfterPlacingOnRoomChange();
    static ChangeRoomEvent& AfterFadeIn();
    static ChangeRoomEvent& AfterRoomChange();

    // -- scripts, tasks and timing
    using ActionScript = std::function<void()>;
    host::Registry<ActionScript>& ActionScripts();
    host::Registry<ContentConditionScript>& ConditionScripts();
    host::Registry<Scripting::TaskPtr>& ActionTasks();
    void AddActionScript(std::string_view name, ActionScript script);
    void AddActionScript(std::string_view name, Scripting::TaskPtr task);
    void AddConditionScript(std::string_view name, ContentConditionScript script);
    bool CheckFlowCondition(int key);
    void RunFlowInstructions(int key);
    bool Test(std::string_view name);
    void Execute(std::string_view name, DoAfter doAfter = {});
    void Await(const Scripting::TaskPtr& task, DoAfter doAfter = {});
    void WaitFor(const Scripting::TaskPtr& task, DoAfter doAfter = {});
    void CancelRunningTasks();
    size_t RunningTaskCount() const { return _RunningTasks.size(); }
    // Every running task with whether its record holds the flow gate and the interaction gate.
    void _DebugRunningTasks(const std::function<void(Scripting::Task&, bool blockFlow, bool blockInteraction)>& cb) const;
    void Delayed(double delay, DoAfter task);
    void Delayed(double delay, std::string_view task);
    void Wait(double time);

    // -- skip mode (all static: it outlives the facade)
    static bool InSkipMode();
    static bool CanSkip() { return !_ActiveSkipSegments.empty(); }
    static bool BlackedOutBySkip() { return _BlackedOutBySkip; }
    static int CurrentSkipSegment() { return _CurrentSkipSegemnt; }
    static void StartSkipSegment(bool FadeOut);
    static void EndSkipSegment();
    static void ClearSkipSegment();
    static void Skip();
    static void StartForceSkip();
    static void EndForcSkip();
    void AssureHasSkipInstructions();
    static host::Event<>& StartedSkipMode();
    static host::Event<>& EndedSkipMode();
    static host::Event<>& StartedSkipSegment();
    static host::Event<>& EndedSkipSegment();

    // -- sounds
    void PlaySound(const host::AudioClipPtr& clip, std::string_view mixerGroup);
    void PlaySound(std::string_view name, std::string_view mixerGroup);
    void StopPlayingSounds();
    void LoopSound(std::string_view name);
    void StopLoopSound(std::string_view name);
    void StopAllLoops();
    bool IsLooping(std::string_view name) const { return loopingSounds.Contains(name); }
    size_t PlayingSoundCount() const { return playingSounds.size(); }
    // The world's mixer, whose groups expose their volumes in decibels; none without an audio system.
    host::AudioMixer* MainMixer() const;
    void MuteMixerGroups(const std::vector<std::string>& groups);
    void ResumeMixerGroups(const std::vector<std::string>& groups);
    using ClipPtr = host::AudioClipPtr;
    // The tap feedback on the facade's object, found on first use and kept while it lives.
    IClickFeedback* click();
    void PlayNavMeshClickSound(const ClipPtr& clip = nullptr);
    void PlaySnapSound(const ClipPtr& clip = nullptr);
    void PlayUnSnapSound(const ClipPtr& clip = nullptr);
    void PlaySwitchOnSound(const ClipPtr& clip = nullptr);
    void PlaySwitchOffSound(const ClipPtr& clip = nullptr);
    void PlayPlaceSound(const ClipPtr& clip = nullptr);
    void PlayOpenSound(const ClipPtr& clip = nullptr);
    void PlayCloseSound(const ClipPtr& clip = nullptr);

    // -- inventory
    bool AddToInventory(AbstractEntityContent* item, std::string_view inventoryName);
    bool RemoveFromInventory(AbstractEntityContent* item, std::string_view inventoryName);
    bool AnyInventoryContains(const AbstractEntityContent* item) const;
    AbstractEntityContent* selectedInInventory() const;
    // Empties every panel, then puts each registered record into the panel its `containingInventory` names.
    void _PopulateInventories();

    // -- relation mirrors
    static OneToOneConnections& snappedTo();
    static ManyToOneConnections& poweredBy();
    void _InitalizeConnections();

    // -- parasites of the facade (saved with the game)
    Parasite* GetOrAddParasite(std::string_view key) override { return _Parasites.GetOrAddParasite(key); }
    bool HasParasite(std::string_view key) const override { return _Parasites.HasParasite(key); }
    void SetString(std::string_view key, std::string_view value) override { _Parasites.SetString(key, value); }
    void SetFloat(std::string_view key, float value) override { _Parasites.SetFloat(key, value); }
    std::string GetString(std::string_view key) const override { return _Parasites.GetString(key); }
    float GetFloat(std::string_view key) const override { return _Parasites.GetFloat(key); }
    ParasiteList _Parasites;

    // -- language and texts
    static std::string currentLanguage();
    static void currentLanguage(std::string_view language);
    static host::Event<>& LanguageChanged();
    static const std::unordered_map<std::string, std::string>& LocalizedUITexts();

    // -- lookups
    IDialogueUI* GetDialogueUI(std::string_view uiName) const;
    IInterfaceElement* GetInterfaceElement(std::string_view elName) const;
    // A new pointer-help task for the hint hand (none without the interface).
    static std::shared_ptr<Scripting::PointerHelp> HelpPointer();
    void CancelAllDialogues();
    // The active quest; writing another deactivates the active one and activates the new one (if any).
    Quest* CurrentQuest() const;
    void CurrentQuest(Quest* quest);
    // The active quest's counter; -1 without an active quest.
    int QuestCounter() const;
    void QuestCounter(int value);
    int FailCounter() const;
    int SuccessCounter() const;
    int CurrentLevel() const;
    void StartMiniGame();
    void AdvanceMiniGame();
    AbstractEntityContent* PlayerEntity() const;
    host::Object* DefaultPhrases();
    // The light source of the scene object named "GlobalLight"; none without one.
    ILightStrength* globalLight();
    bool useMultitouch() const { return _useMultitouch; }
    void useMultitouch(bool value);
    bool InRandomLineMode() const { return _InRandomLineMode; }
    void InRandomLineMode(bool value) { _InRandomLineMode = value; }
    void ChooseRandom() { _InRandomLineMode = true; }
    void AutoContinue(double seconds);
    void WaitTime(double seconds);
    static bool IsPlaced(const AbstractEntityContent& entity) { return entity.IsPlaced(); }

    // -- what records use of the running facade
    IRoomSide* currentRoom();
    bool inMemoryOperation() const { return isLoading || isSaving; }
    void AddToInventory(AbstractEntityContent& record, std::string_view panel);
    void RemoveFromInventory(AbstractEntityContent& record, std::string_view panel);
    void SubscribeAfterPlacing(AbstractEntityContent& record);
    void UnsubscribeAfterPlacing(AbstractEntityContent& record);
    IContentSide& RecordSide() { return recordSide_; }

    // -- designer values (scene data of the game scene)
    bool _useMultitouch = false;
    std::string playerName;  // PlayerName
    ClipPtr NavMeshClickSound, SnapSound, UnSnapSound, SwitchOnSound, SwitchOffSound, PlaceSound, OpenSound,
        CloseSound;
    std::uint32_t EntityLayerMask = ~(1u << 2);  // the entity colliders: every layer but "Ignore Raycast"
    int outlineThickness = 2;
    host::Color outlineColor{1, 0, 0, 1};
    float GrabDistance = 1;
    bool AutoStartGame = false;
    bool AutoLoadAtStart = false;
    std::string AutoSaveFile;
    bool AutoSaveAtApplicationQuit = false;
    std::string StartSaveGame;
    std::string JumpTo;
    bool JumpIsDirect = false;
    bool FadeOnStart = false;
    EditorLoadingBehaviour editorBehaviour = EditorLoadingBehaviour::SkipToFirstQuest;
    bool TriggerIdleEvent = true;
    float IdleEventTime = 30;
    float DragDetectionThreshold = 0.03f;
    bool UseGlobalLight = true;
    ContextActivation ContextActivationBehaviour = ContextActivation::DontLoadRoom;
    std::string StartScene;
    float SceneTransitionFadeTime = 1;
    bool PreventSavingWithoutQuest = false;
    int TimesLoaded = 0;
    bool GameStartedWithSkip = false;
    bool isLoading = false;  // save and load set these
    bool isSaving = false;
    bool AutoContinueNextLine = false;
    bool OverrideWaitTimeOfNextLine = false;
    float OverrideWaitTimeForNextLine = 0;

    template <class V>
    void VisitFields(V& v) {
        v("_useMultitouch", _useMultitouch);
        v("PlayerName", playerName);
        v("EntityLayerMask", EntityLayerMask);
        v("outlineThickness", outlineThickness);
        v("outlineColor", outlineColor);
        v("GrabDistance", GrabDistance);
        v("AutoStartGame", AutoStartGame);
        v("AutoLoadAtStart", AutoLoadAtStart);
        v("AutoSaveFile", AutoSaveFile);
        v("AutoSaveAtApplicationQuit", AutoSaveAtApplicationQuit);
        v("StartSaveGame", StartSaveGame);
        v("JumpTo", JumpTo);
        v("JumpIsDirect", JumpIsDirect);
        v("FadeOnStart", FadeOnStart);
        v("TriggerIdleEvent", TriggerIdleEvent);
        v("IdleEventTime", IdleEventTime);
        v("DragDetectionThreshold", DragDetectionThreshold);
        v("UseGlobalLight", UseGlobalLight);
        v("ContextActivationBehaviour", ContextActivationBehaviour);
        v("StartScene", StartScene);
        v("SceneTransitionFadeTime", SceneTransitionFadeTime);
        v("PreventSavingWithoutQuest", PreventSavingWithoutQuest);
        host::ClipField(v, "NavMeshClickSound", NavMeshClickSound);
        host::ClipField(v, "SnapSound", SnapSound);
        host::ClipField(v, "UnSnapSound", UnSnapSound);
        host::ClipField(v, "SwitchOnSound", SwitchOnSound);
        host::ClipField(v, "SwitchOffSound", SwitchOffSound);
        host::ClipField(v, "PlaceSound", PlaceSound);
        host::ClipField(v, "OpenSound", OpenSound);
        host::ClipField(v, "CloseSound", CloseSound);
    }

protected:
    // -- hooks of the generated half
    virtual void _RegisterEntities() {}
    virtual void _InitilizeCategoryLists() {}
    virtual void _RegisterFlowInstructions() {}
    virtual void _RegisterFlowConditions() {}
    virtual void _RegisterScripts() {}
    // The creation step's report of what registering the flow's scripts found wrong (they may have been
    // registered ahead, while the facade's scene was built).
    virtual void _ReportFlowScriptFaults() {}
    // Registers the flow's instruction and condition scripts before the creation step, while the facade's scene
    // is still built and seen by no one. Only for a facade whose _RegisterScripts adds no script of its own:
    // the creation step runs that afterwards, where it would otherwise have run first.
    void RegisterFlowScriptsAhead();
    virtual void _SetSkipInstructions() {}
    virtual void _CustomSetup() {}
    // The continue branch of the start: whether a save game can be loaded, and its load routine. SaveExists
    // only looks for the file, CanLoad also reads it.
    virtual bool SaveExists(std::string_view) const { return false; }
    virtual bool CanLoad(std::string_view) { return false; }
    virtual host::Routine LoadRoutine(std::string_view) { co_return; }
    // The end of a room change into the room, before the gates open: the save game auto-saves here.
    virtual void AfterRoomChangePlaced(IContentRoom*) {}

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    host::Routine StartRoutine_();
    std::string DefaultSaveFile() const;

private:
    host::Weak<host::Component> click_;
    struct AwaitedTaskInformation : host::Identity {
        AwaitedTaskInformation(bool flow, bool interaction, DoAfter after)
            : blockFlow(flow), blockInteraction(interaction), doAfter(std::move(after)) {}
        bool blockFlow = false;
        bool blockInteraction = false;
        DoAfter doAfter;
    };
    struct ListenerEntry {
        IEventListener* listener;
        host::LifeRef life;
    };

    void _AfterEventCB();
    void RunAwaited(const Scripting::TaskPtr& task, bool blockFlow, const char* warningSuffix, DoAfter doAfter);
    void _HandleEndOfTask(Scripting::Task& task);
    void ReleaseGates(const AwaitedTaskInformation& info);
    host::Routine DoDefaultLater(double t);
    host::Routine DelayedRoutine(double delay, DoAfter task);
    host::Routine WaitRoutine(double time);
    void RegisterScriptsOnce();
    void RegisterFlowScripts();  // the flow's instruction and condition scripts, once per facade
    void FillScriptTables();
    host::AudioSource* NewSource(const ClipPtr& clip, std::string_view mixerGroup, bool loop);
    void PlayDefault(const ClipPtr& over, const ClipPtr& fallback, std::string_view group, const char* logWord);
    void _HandleSnapToConnectionChange(const ConnectionChangeEventData& data);
    void _HandlePoweredByConnectionChange(const ConnectionChangeEventData& data);
    void TearDown();
    static void ClearUITexts();

    // The facade as the records' seam sees it.
    class RecordSeam final : public IContentSide {
    public:
        explicit RecordSeam(Content& c) : c_(c) {}
        bool InSkipMode() const override { return Content::InSkipMode(); }
        std::string PlayerName() const override { return c_.playerName; }
        IRoomSide* currentRoom() override { return c_.currentRoom(); }
        bool inMemoryOperation() const override { return c_.inMemoryOperation(); }
        bool IsChangingRoom() const override { return Content::inRoomChange(); }
        void AddToInventory(AbstractEntityContent& r, std::string_view p) override { c_.AddToInventory(r, p); }
        void RemoveFromInventory(AbstractEntityContent& r, std::string_view p) override { c_.RemoveFromInventory(r, p); }
        void SubscribeAfterPlacing(AbstractEntityContent& r) override { c_.SubscribeAfterPlacing(r); }
        void UnsubscribeAfterPlacing(AbstractEntityContent& r) override { c_.UnsubscribeAfterPlacing(r); }
        void LoadScene(std::string_view room, bool fade, bool moveToStartPoint, bool triggerEvent,
                       DoAfter whenDone) override {
            c_.LoadScene(room, fade, moveToStartPoint, triggerEvent, std::move(whenDone), DoAfter{});
        }

    private:
        Content& c_;
    };
    RecordSeam recordSide_{*this};
    bool duplicate_ = false;
    bool tornDown_ = false;
    bool _contentRegistered = false;
    bool _SkipInstructionsAreSet = false;
    bool scriptsRegistered_ = false;
    bool flowScriptsRegistered_ = false;
    bool hasEvent_ = false;
    GameEvent ThisEvent;
    DoAfter _doAfter;
    unsigned followUpSerial_ = 0;  // counts the writes of _doAfter that put a follow-up in
    std::string _gameStarted;
    float _timePlayed = 0;
    float _currentIdleTime = 0;
    std::string _CurrentRoom;
    std::string _ParentRoom;
    std::unique_ptr<host::Registry<ActionScript>> _ActionScripts;
    std::unique_ptr<host::Registry<ContentConditionScript>> _ConditionScripts;
    std::unique_ptr<host::Registry<Scripting::TaskPtr>> __ActionTasks;
    std::unordered_map<int, ActionScript> _FlowInstructions;
    std::unordered_map<int, ContentConditionScript> _FlowConditions;
    std::vector<std::pair<Scripting::TaskPtr, std::shared_ptr<AwaitedTaskInformation>>> _RunningTasks;
    std::vector<host::Weak<host::AudioSource>> playingSounds;
    host::Registry<host::Weak<host::AudioSource>> loopingSounds;
    bool _InRandomLineMode = false;
    host::Weak<host::Object> _DefaultPhrases;
    host::Weak<host::Component> _globalLight;

    static Content* _Instance;
    static bool _gamePaused;
    static bool _inRoomChange;
    static int _CurrentSkipSegemnt;
    static std::vector<bool> _ActiveSkipSegments;
    static bool _ForceSkip;
    static bool _BlackedOutBySkip;
    static std::string _currentLanguage;
    static std::vector<ListenerEntry> _EventListeners;
};

}  // namespace OrbelSystem
