/*
 * Connects the scene classes to the parts of the program that know them only by name or by
 * interface. RegisterSceneTypes enters the components and tasks in the type registries, installs
 * the object through which the core reaches scene entities, and hooks the static state of several
 * classes into the common reset. The registry strings are lookup keys of their own, independent of
 * the C++ class names. The installed object and the hooks are set up through function statics, so
 * each exists once.
 */
#include "scene/SceneTypes.h"

#include "core/CoreStatics.h"
#include "core/Neighbours.h"
#include "host/World.h"
#include "host/TypeRegistry.h"
#include "scene/AnimatedLane.h"
#include "scene/AnimationUtilities.h"
#include "scene/AreaTrigger.h"
#include "scene/CheckForShakeEvent.h"
#include "scene/Container.h"
#include "scene/Cord.h"
#include "scene/DragTypes.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/EntityStateMachine.h"
#include "scene/EntityTasks.h"
#include "scene/GazeDirection.h"
#include "scene/InteractionFeedbackKinds.h"
#include "scene/Light.h"
#include "scene/LipSync.h"
#include "scene/LockBehaviours.h"
#include "scene/Marker.h"
#include "scene/Mirror.h"
#include "scene/NPC.h"
#include "scene/PickUp.h"
#include "scene/Rope.h"
#include "scene/SceneScripts.h"
#include "scene/SkinChanger.h"
#include "scene/SoundBehaviours.h"
#include "scene/SpinDial.h"
#include "scene/SpinGesture.h"
#include "scene/SwipeGesture.h"
#include "scene/Switch.h"
#include "scene/Tapable.h"
#include "scene/TintOnPointerOver.h"
#include "scene/TriggerEnterEntity.h"

namespace OrbelSystem {

namespace {
// Records reach their scene objects through the registered entities; any object by its name.
class EntitySceneSide final : public ISceneSide {
public:
    // Gives the entity as its core-side interface. The result is a plain pointer without
    // ownership, so a caller that keeps it would not notice the entity's end.
    IEntitySceneSide* FindEntity(std::string_view name) override {
        // Read in place: a copy of the weak reference would count the life token up and down.
        const host::Weak<Entity>* entry = Entity::ByName().Find(name);
        // Null covers two cases: the name was never registered, or it is still listed but its
        // entity is gone.
        return entry ? entry->Get() : nullptr;
    }
    // An empty optional means there is no current world or no such object. A zero vector could not
    // say that, since an object may really stand at the origin.
    std::optional<host::Vec3> FindObjectPosition(std::string_view objectName) override {
        host::World* world = host::World::CurrentOrNull();
        host::Object* object = world ? world->FindObject(objectName) : nullptr;
        return object ? std::optional<host::Vec3>(object->Position()) : std::nullopt;
    }
    // Hands back a task with only its target filled in; the other settings keep their defaults and
    // nothing is started here. The name is copied into the task, which can outlive the view passed
    // in.
    std::shared_ptr<Scripting::ModifyEntity> ModifyEntityTask(std::string_view target) override {
        auto task = Scripting::Task::Create<Scripting::ModifyEntity>();
        task->target = std::string(target);
        return task;
    }
    // Nothing is preset here, not even a target, so the caller has to fill in the task.
    std::shared_ptr<Scripting::ChangeInvetory> ChangeInventoryTask() override {
        return Scripting::Task::Create<Scripting::ChangeInvetory>();
    }
};

template <class T>
void Kind(std::string_view className, std::string_view menuPath) {
    using Registry = host::TypeRegistry<Scripting::Task>;
    // Both keys lead to the same task type: "ModifyEntity" and "Entity/Modify" each stand for
    // ModifyEntity. Data may therefore use the class name or the menu path.
    Registry::Register<T>(className);
    Registry::Register<T>(menuPath);
}
}  // namespace

// Has to run before anything looks up these names or asks for the scene side. A new component
// needs a line here to be found by name; changing a string changes the key, while renaming only
// the class does not.
void RegisterSceneTypes() {
    using Components = host::TypeRegistry<host::Component>;
    Components::Register<Entity>("Entity");
    Components::Register<EntityState>("EntityState");
    Components::Register<Marker>("Marker");
    Components::Register<EntityAnimatorBoolFeedback>("EntityAnimatorBoolFeedback");
    Components::Register<EntityAnimatorTriggerFeedback>("EntityAnimatorTriggerFeedback");
    Components::Register<EntityAudioFeedback>("EntityAudioFeedback");
    Components::Register<EntityEnlargeFeedback>("EntityEnlargeFeedback");
    Components::Register<EntityParticleFeedback>("EntityParticleFeedback");
    Components::Register<EntityWiggleFeedback>("EntityWiggleFeedback");
    Components::Register<LightSource>("LightSource");
    Components::Register<SwitchedLight>("SwitchedLight");
    Components::Register<EntityMirror>("EntityMirror");
    Components::Register<EntityMirrorState>("EntityMirrorState");
    Components::Register<LipSync>("LipSync");
    // The drag classes are registered by their own function, so a new one does not belong in this
    // list.
    RegisterDragTypes();
    Components::Register<SpinDial>("SpinDial");
    Components::Register<SpinGesture>("SpinGesture");
    Components::Register<SwipeGesture>("SwipeGesture");
    Components::Register<Switch>("Switch");
    Components::Register<Tapable>("Tapable");
    Components::Register<TriggerEnterEntity>("TriggerEnterEntity");
    Components::Register<SkinChanger>("SkinChanger");
    Components::Register<GazeDirection>("GazeDirection");
    Components::Register<EntityStateMachine>("EntityStateMachine");
    // The leading colons are needed for clarity about where these scripts live: they are declared
    // outside OrbelSystem. The keys carry no namespace.
    Components::Register<::ContinuousEventListener>("ContinuousEventListener");
    Components::Register<::AreaAnimationBool>("AreaAnimationBool");
    Components::Register<::AreaGazeDirection>("AreaGazeDirection");
    Components::Register<::DisableDuringRoomChange>("DisableDuringRoomChange");
    Components::Register<::PauseAudioWhenGamePaused>("PauseAudioWhenGamePaused");
    Components::Register<::SkinFromIcon>("SkinFromIcon");
    Components::Register<::PlaySound>("PlaySound");
    Components::Register<Cord>("Cord");
    Components::Register<RopeRenderer>("RopeRenderer");
    Components::Register<Rope>("Rope");
    Components::Register<BlockWhenEnabled>("BlockWhenEnabled");
    Components::Register<PauseWhenEnabled>("PauseWhenEnabled");
    // This is a component class, not the event of the same name in Content.
    Components::Register<PauseGame>("PauseGame");
    // The spelling is part of the key and has to match the data letter for letter.
    Components::Register<ListenersAllwaysActive>("ListenersAllwaysActive");
    Components::Register<AreaTrigger>("AreaTrigger");
    Components::Register<CheckForShakeEvent>("CheckForShakeEvent");
    Components::Register<ShakeByDrag>("ShakeByDrag");
    Components::Register<TintOnPointerOver>("TintOnPointerOver");
    Components::Register<AnimatedLane>("AnimatedLane");
    Components::Register<AtmoSounds>("AtmoSounds");
    Components::Register<AudioEffect>("AudioEffect");
    Components::Register<MuteAudioWhenEnabled>("MuteAudioWhenEnabled");
    Components::Register<AnimationAnchor>("AnimationAnchor");
    Components::Register<ExposedAnimatorBool>("ExposedAnimatorBool");
    Components::Register<AlternateAnimatorFloat>("AlternateAnimatorFloat");
    Components::Register<RotateIfOn>("RotateIfOn");
    Components::Register<Container>("Container");
    Components::Register<Cover>("Cover");
    Components::Register<PickUp>("PickUp");
    Components::Register<NPC>("NPC");

    using namespace Scripting;
    // The directive above lets the task types be named without their namespace. It comes after the
    // component list, so it has no effect on the names looked up there.
    Kind<ModifyEntity>("ModifyEntity", "Entity/Modify");
    Kind<PlayEntityAnimation>("PlayEntityAnimation", "Entity/PlayAnimation");
    // The two strings are unlike on purpose of lookup only: the class name and the menu path reach
    // one type, the same one that ChangeInventoryTask creates.
    Kind<ChangeInvetory>("ChangeInvetory", "Entity/AddOrRemoveFromInventory");
    Kind<SnapOrUnsnap>("SnapOrUnsnap", "Entity/SnapOrUnsnap");
    Kind<SetDragStartPosition>("SetDragStartPosition", "Entity/SetDragStartPosition");

    // Install receives the address, so the object must outlive this call; as a function static it
    // lives until the program ends. A repeated call installs the same object again.
    static EntitySceneSide side;
    Neighbour<ISceneSide>::Install(&side);
    // The initializer of a function static runs once, so calling RegisterSceneTypes again does not
    // add the hook a second time. The comma expression calls AddResetHook and then yields true,
    // which gives the flag a value whatever the call returns.
    static const bool hooked = (CoreStatics::AddResetHook(&Entity::ResetStatics), true);
    (void)hooked;
    // Each hook has a flag of its own; a class with new static state needs another such pair.
    static const bool tapsHooked = (CoreStatics::AddResetHook(&Tapable::ResetStatics), true);
    (void)tapsHooked;
    static const bool pausesHooked = (CoreStatics::AddResetHook(&PauseWhenEnabled::ResetStatics), true);
    (void)pausesHooked;
    static const bool effectsHooked = (CoreStatics::AddResetHook(&AudioEffect::ResetStatics), true);
    (void)effectsHooked;
    // The container code offers a free function for this instead of a static member of one class.
    static const bool containersHooked = (CoreStatics::AddResetHook(&ResetContainerStatics), true);
    (void)containersHooked;
}

}  // namespace OrbelSystem
