#pragma once
// The scene half of an interactive thing: bound by its object's name to the saved record (the name, else
// name + "_" + room name), it shows what the record holds and turns taps into game events.
//
// - The record is never cached: contentEntity() looks it up on every use, so a record replaced by a load
//   is found at once. Entity::ByName holds one entity per record name, the one registered last.
// - Life cycle: creation registers, finds the parent entity and picks the default state; every enable
//   applies the record's state; the start step applies the saved position, the enabled flag, the
//   multi-room rule and the state; destruction saves the position and leaves a newer duplicate registered.
// - An entity object inactive in the scene data is never created, so it never registers.
// - States are the direct children carrying an EntityState (EntityStates.cpp); the pointer road is in
//   EntityPointer.cpp, presentation (animators, skeleton, sorting, fades, markers) in EntityPresentation.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSide.h"
#include "core/input/PointerRef.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Listed.h"
#include "host/Registry.h"
#include "host/Routine.h"
#include "host/anim/Animator.h"
#include "host/anim/Skeleton.h"
#include "host/audio/AudioClip.h"
#include "host/input/PointerHandlers.h"
#include "host/physics/PhysicsHandlers.h"
#include "scene/EntityContracts.h"
#include "scene/Marker.h"
#include "scene/Rope.h"

namespace host {
class AudioSource;
class Collider2D;
class Object;
class Renderer;
class Rigidbody2D;
}  // namespace host

namespace OrbelSystem {

class AbstractEntityContent;
class EntityState;
class IOpenable;
class IPlayable;
class NPC;
class Snapable;
class SnapTarget;

// A component seen through one of its interfaces; reads none once the component is gone.
template <class I>
struct ComponentAs {
    host::Weak<host::Component> ref;
    I* as = nullptr;
    I* Get() const { return ref ? as : nullptr; }
    bool operator==(const ComponentAs& o) const { return ref == o.ref; }
    static ComponentAs Of(I* i) {
        auto* c = dynamic_cast<host::Component*>(i);
        return c ? ComponentAs{host::Weak<host::Component>(c), i} : ComponentAs{};
    }
};

class Entity : public host::Component,
               public IEntitySceneSide,
               public host::IPointerDownHandler,
               public host::IPointerUpHandler,
               public host::IDragHandler,
               public host::ITriggerHandler2D {
public:
    enum class StartEnabledBehaviour { UseContentSettings = 0, Enable = 1, Disable = 2 };
    struct PlaceholderTalkingSound {
        std::string BoundToSkin;          // empty: the default entry
        std::vector<std::string> clips;   // audio resource paths
        template <class V>
        void VisitFields(V& v) {
            v("BoundToSkin", BoundToSkin);
            v("clips", clips);
        }
    };
    using EntityClickedEvent = host::Event<Entity&>;
    using TriggerEvent = host::Event<const TriggerEventData&>;

    // -- designer data
    StartEnabledBehaviour EnabledAtStart = StartEnabledBehaviour::UseContentSettings;
    bool ApplySavedPosition_ = true;  // "ApplySavedPosition"
    bool ApplySavedState = true;
    std::vector<std::string> stateNames;
    std::vector<PlaceholderTalkingSound> PlaceholderTalkingSounds;
    host::Weak<Marker> _marker;
    bool AutoGenerateMarker = true;
    host::Weak<host::Skeleton> _skeletonAnimator;
    host::Weak<host::Animator> _stateAnimator;
    float fadeInOutDuration = 1;
    bool _CharacterLooksLeft = false;
    bool lookingRight = false;
    bool TriggerWalkToEvent = false;
    host::AudioClipPtr PlaceSound;  // none: the default place sound
    bool SuppressPlaceSound = false;
    bool AvoidInventory = false;
    host::Weak<Rope> connectedRope;
    host::Weak<host::Component> connectedCable;  // a DrawCable
    host::Weak<host::Skeleton> _skeletonUtility;
    host::Weak<host::Component> DefaultClickActionComponent;
    bool triggerClickEvent = true;
    host::Weak<host::Component> DefaultEnterActionComponent;
    bool triggerEnterEvent = true;

    template <class V>
    void VisitFields(V& v) {
        v("EnabledAtStart", EnabledAtStart);
        v("ApplySavedPosition", ApplySavedPosition_);
        v("ApplySavedState", ApplySavedState);
        v("PlaceholderTalkingSounds", PlaceholderTalkingSounds);
        v("_marker", _marker);
        v("AutoGenerateMarker", AutoGenerateMarker);
        v("_skeletonAnimator", _skeletonAnimator);
        v("_stateAnimator", _stateAnimator);
        v("fadeInOutDuration", fadeInOutDuration);
        v("_CharacterLooksLeft", _CharacterLooksLeft);
        v("lookingRight", lookingRight);
        v("TriggerWalkToEvent", TriggerWalkToEvent);
        host::ClipField(v, "PlaceSound", PlaceSound);
        v("SuppressPlaceSound", SuppressPlaceSound);
        v("connectedRope", connectedRope);
        v("connectedCable", connectedCable);
        v("_skeletonUtility", _skeletonUtility);
        v("AvoidInventory", AvoidInventory);
        v("DefaultClickActionComponent", DefaultClickActionComponent);
        v("triggerClickEvent", triggerClickEvent);
        v("DefaultEnterActionComponent", DefaultEnterActionComponent);
        v("triggerEnterEvent", triggerEnterEvent);
    }

    // -- events
    EntityClickedEvent Clicked;
    TriggerEvent TriggerEnter, TriggerStay, TriggerExit, TriggerChange, PlayerEntered;
    static TriggerEvent& AnyTriggerEnter();
    static TriggerEvent& AnyTriggerStay();
    static TriggerEvent& AnyTriggerExit();
    static TriggerEvent& AnyTriggerChange();

    // -- binding and registry (Entity.cpp)
    static host::Registry<host::Weak<Entity>>& ByName();
    // The record under the object's name, else under name + "_" + room name; none without.
    static AbstractEntityContent* ToRecord(const Entity* entity);
    // The record's name, else the object's name; "" for no entity.
    static std::string NameOf(const Entity* entity);
    static Entity* FromName(std::string_view name);
    static void ForceRegisterAllActiveInstances(host::World& world);
    // Every class-wide table and event back to empty (installed as a core reset hook).
    static void ResetStatics();

    AbstractEntityContent* contentEntity() const;
    void RegisterEntity();
    void EnsureEntityName();
    bool noContentEntity() const { return noContentEntity_; }

    bool IsOpen() const;
    void IsOpen(bool value);  // the record's flag, then the container on this object
    IOpenable* openable() const;
    bool IsSwitchedOn() const;
    void IsSwitchedOn(bool value);
    bool IsDefaultActionAllowed() const;
    void IsDefaultActionAllowed(bool value);
    bool IsPlayer() const;
    // A character: its object carries an NPC.
    bool isNPC();

    Entity* ParentEntity() const { return parentEntity_.Get(); }
    bool IsSubEntity() const { return ParentEntity() != nullptr; }
    bool IsSubEntityOf(const Entity* other) const;
    const std::vector<host::Weak<Entity>>& subEntities();
    void UpdateSubEntites();

    // -- companions, looked up once and kept while found
    IMovementSide* movement() override;
    ISkinChangerSide* skinChanger() override;
    IDialogueBoxSide* dialogueBox() override;  // inactive ones included
    IRoomSide* room();
    host::Object* body();
    host::Object* cameraTarget();
    host::AudioSource* audioSource();
    const std::vector<ComponentAs<IEntityBehaviour>>& attachedBehaviours();
    void UpdateAttachedBehaviours();
    const std::vector<ComponentAs<IGestureDetector>>& attachedGestures();
    host::Collider2D* attachedCollider2D();
    host::Rigidbody2D* attachedRigidbody2D();
    Snapable* snapable();
    SnapTarget* snapTarget();

    // -- states (EntityStates.cpp)
    const std::vector<host::Weak<EntityState>>& states();
    void UpdateStates();
    EntityState* currentEntityState() const { return activeState_.Get(); }
    void currentEntityState(EntityState* state);
    EntityState* defaultState() const { return defaultState_.Get(); }
    std::string currentState() const override;
    void currentState(std::string_view name) override;
    bool TryToSetState(std::string_view name);
    void ReactiveState() override;

    // -- pointer road (EntityPointer.cpp)
    void OnPointerDown(host::PointerEventData& pointer) override;
    void OnPointerUp(host::PointerEventData& pointer) override;
    void OnDrag(host::PointerEventData& pointer) override;
    void OnTriggerEnter2D(host::Collider2D& other) override;
    void OnTriggerStay2D(host::Collider2D& other) override;
    void OnTriggerExit2D(host::Collider2D& other) override;
    void ReciveClick();
    void AbortClick() { isInClickDetection_ = false; }
    bool IsInClickDetection() const { return isInClickDetection_; }
    IGestureDetector* activeGesture() const { return activeGesture_.Get(); }
    void WalkTo(DoAfter doAfter);
    void WalkTo() override { WalkTo(DoAfter{}); }
    void DoDefaultClickAction();
    void DoDefaultEnterAction();
    void RaiseTriggerEvent(host::Collider2D& other, TriggerEventData::Type type);
    IDefaultAction* defaultClickAction();
    void defaultClickAction(host::Component* action);
    IDefaultAction* defaultEnterAction();
    void defaultEnterAction(host::Component* action);
    // A playable companion on the entity's own object (a sound effect), played on a click; looked up on
    // each use so one added or removed later is seen. A flow element there is left to the story.
    IPlayable* playable() const;

    // -- presentation (EntityPresentation.cpp)
    host::Animator* stateAnimator();
    host::Skeleton* skeletonAnimator();
    // The designer's, else the first on the object or its active children, else the "Body" child's.
    host::Skeleton* skeletonUtitlity();
    void PlayAnimation(std::string_view name, DoAfter doAfter) override;
    void PauseAnimation();
    void ResumeAnimation();
    void AnimationTrigger(std::string_view name) override;
    void AnimationBool(std::string_view name, bool value) override;
    std::string Skin() const override;
    void Skin(std::string_view skin) override;
    void SetCloth(std::string_view slot, std::string_view attachment);
    bool ValidateAnimator();
    void LookLeft();
    void LookRight() override;
    void LookAtPoint(host::Vec3 point) override;
    const std::vector<host::Weak<host::Renderer>>& renderers();
    int sortingOrder();
    void sortingOrder(int order) override;
    host::Object* shadow();
    bool HasShadow() { return shadow() != nullptr; }
    host::Renderer* shadowRenderer();
    bool shadowVisible();
    void shadowVisible(bool visible);
    void FadeIn(float seconds) override;
    void FadeOut(float seconds) override;
    bool IsFading() const { return currentFadeRoutine_.IsRunning(); }
    Marker* marker();
    Marker* MarkerByName(std::string_view name);
    // Places the marker beside the entity on the room's walkable area (EntityMarkers.cpp); a marker set
    // to DoNotRegenerate stays where it is. GenerateMarker does so only for an entity without a marker.
    void GenerateMarker();
    void RegenerateMarker();
    std::optional<host::Vec3> MarkerPosition(std::string_view markerName) const override;
    host::AudioClipPtr TalkSoundPlaceholder();
    void PlaySound();

    // -- what records reach through the scene seam
    bool activeSelf() const override;
    void SetActive(bool active) override;
    host::Vec3 position() const override;
    void position(host::Vec3 value) override;
    host::Quat rotation() const override;
    void rotation(host::Quat value) override;
    host::Vec3 localPosition() const override;
    void localPosition(host::Vec3 value) override;
    host::Vec3 localEulerAngles() const override;
    void localEulerAngles(host::Vec3 value) override;
    host::Vec3 localScale() const override;
    void localScale(host::Vec3 value) override;
    bool ApplySavedPosition() const override { return ApplySavedPosition_; }
    void SetGaze(GazeDirectionKind direction) override;  // through the gaze component below, if any
    void UnSnapWithoutTrigger() override;
    // Switches the grouped walking on the entity's object, if it has one.
    void AllowGroupMovement(bool allow) override;
    bool IsHooveredDropArea() const override;
    bool IsCurrentlyDragged() const override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    friend class EntityState;
    void ChooseDefaultState();
    void ApplyRecordState(AbstractEntityContent& record);
    void DefaultStateIntoRecord();
    host::Routine DragRoutine();
    void StopDragRoutine();
    host::Routine FadeRoutine(float seconds, bool fadeIn);
    IDefaultAction* ActionOf(host::Component* component, const char* what);

    bool noContentEntity_ = false;
    std::string boundName_;
    host::Weak<Entity> parentEntity_;
    std::vector<host::Weak<EntityState>> states_;
    host::Weak<EntityState> defaultState_;
    host::Weak<EntityState> activeState_;
    std::vector<host::Weak<Entity>> subEntities_;
    bool subEntitiesBuilt_ = false;
    std::vector<ComponentAs<IEntityBehaviour>> attachedBehaviours_;
    bool behavioursBuilt_ = false;
    std::vector<ComponentAs<IGestureDetector>> attachedGestures_;
    bool gesturesBuilt_ = false;

    // Found companions as their interfaces, so a read needs no cast; a missing movement is remembered until
    // a component is added to the object.
    ComponentAs<IMovementSide> movement_;
    host::ComponentsMark movementMissing_;
    ComponentAs<ISkinChangerSide> skinChanger_;
    ComponentAs<IRoomSide> room_;
    ComponentAs<IDialogueBoxSide> dialogueBox_;
    host::Weak<NPC> _npcComponent;
    host::Weak<host::Object> body_, cameraTarget_, shadow_;
    bool checkedForShadow_ = false;
    host::Weak<host::Renderer> shadowRenderer_;
    host::Weak<host::AudioSource> audioSource_;
    host::Companion<host::Collider2D> collider2D_;
    host::Companion<host::Rigidbody2D> rigidbody2D_;
    host::Companion<Snapable> snapable_;
    host::Companion<SnapTarget> snapTarget_;
    std::vector<host::Weak<host::Renderer>> renderers_;
    float animationSpeedBackup_ = 1;

    host::Weak<host::Component> defaultClickAction_, defaultEnterAction_;
    bool defaultClickActionWasSet_ = false, defaultEnterActionWasSet_ = false;

    std::vector<ComponentAs<IGestureDetector>> checkedGestures_;
    ComponentAs<IGestureDetector> activeGesture_;
    bool isInClickDetection_ = false;
    PointerRef lastPointer_;
    host::RoutineHandle currentDragRoutine_;
    host::RoutineHandle currentFadeRoutine_;
};
HOST_ENUM(Entity::StartEnabledBehaviour, UseContentSettings, Enable, Disable);

}  // namespace OrbelSystem
