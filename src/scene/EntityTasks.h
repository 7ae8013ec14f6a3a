#pragma once
// Tasks that change story objects through their saved records, so the change survives room changes and
// is saved: ModifyEntity (any mix of state, enabled, interaction, switch, shadow, sorting, skeleton
// spacing, rooms, facing, skin, clothes and animation, on one record or every member of a category),
// PlayEntityAnimation (the animation part alone), ChangeInvetory and SnapOrUnsnap. A target that names
// neither a record nor a category changes nothing. An awaited animation makes the task report in the
// frame after the animation's end (at once in skip mode or without a scene entity).
#include <memory>
#include <string>
#include <vector>

#include "core/content/Task.h"
#include "host/Fields.h"

namespace OrbelSystem {
class AbstractEntityContent;
class EntityCategory;
}  // namespace OrbelSystem

namespace OrbelSystem::Scripting {

struct AnimatorBoolValue {
    std::string name;
    bool value = false;
    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("value", value);
    }
};

// The animation part shared by ModifyEntity and PlayEntityAnimation.
class EntityAnimationTask : public Task {
public:
    bool waitForAnimation = false;
    std::vector<std::string> animatorTriggersToSet;
    std::vector<AnimatorBoolValue> animatorBoolsToSet;

    TaskDurationType timingType() const override;
    bool needsWaiting() const override { return isWaitingForAnimation; }
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

protected:
    // The kind's own animation field ("playAnimation", "animationName").
    virtual const std::string& animationName() const = 0;
    virtual std::string& animationName() = 0;
    // Steps 8 to 10 on a record; the category's two error lines.
    void PlayOn(AbstractEntityContent& record);
    void RefuseOnCategory() const;

    bool isWaitingForAnimation = false;
};

// The animation builders of both kinds, written once; each sets fields and returns the task as its kind.
template <class Kind>
class EntityAnimationBuilders : public EntityAnimationTask {
public:
    using Ptr = std::shared_ptr<Kind>;
    Ptr startAnim(std::string_view animation);  // plays without waiting
    Ptr anim(std::string_view animation);       // plays and waits for its end
    Ptr dontWait();
    Ptr animTrigger(const std::vector<std::string>& names);
    Ptr animBool(std::string_view name, bool value);
    Ptr animBoolTrue(const std::vector<std::string>& names);
    Ptr animBoolFalse(const std::vector<std::string>& names);

protected:
    Ptr Self();
};

class ModifyEntity : public EntityAnimationBuilders<ModifyEntity> {
public:
    enum class EnableState { DontSet = 0, Enable = 1, Disable = 2 };
    enum class AllowedState { DontSet = 0, Allowed = 1, Denied = 2 };
    enum class SwitchState { DontSet = 0, On = 1, Off = 2 };
    enum class ShadowState { DontSet = 0, On = 1, Off = 2 };
    enum class LookAtDirection { DontSet = 0, Target = 1, Left = 2, Right = 3 };
    enum class ClothStackActionType { DontSet = 0, Stack = 1, Unstack = 2 };
    struct ClothesToSetEntry {
        std::string slot;
        std::string clothes;
        template <class V>
        void VisitFields(V& v) {
            v("slot", slot);
            v("clothes", clothes);
        }
    };

    std::string target;
    std::string setState;
    bool forceUnsnapOnEntity = false;
    EnableState setEnabled = EnableState::DontSet;
    AllowedState setDefaultInteraction = AllowedState::DontSet;
    SwitchState setSwitchState = SwitchState::DontSet;
    ShadowState shadow = ShadowState::DontSet;
    bool setSortingOrder = false;
    int newSortingOrder = 0;
    bool setSkeletonZSpacing = false;
    float newSkeletonZSpacingValue = 0;
    std::vector<std::string> setRoomsAllowed;
    std::vector<std::string> setRoomsDenied;
    LookAtDirection lookAtDirection = LookAtDirection::DontSet;
    std::string lookAtTarget;
    std::string newSkin;
    ClothStackActionType clothesStack = ClothStackActionType::DontSet;
    std::vector<ClothesToSetEntry> ClothesToSet;
    std::string playAnimation;

    template <class V>
    void VisitFields(V& v) {
        v("target", target);
        v("setState", setState);
        v("forceUnsnapOnEntity", forceUnsnapOnEntity);
        v("setEnabled", setEnabled);
        v("setDefaultInteraction", setDefaultInteraction);
        v("setSwitchState", setSwitchState);
        v("shadow", shadow);
        v("setSortingOrder", setSortingOrder);
        v("newSortingOrder", newSortingOrder);
        v("setSkeletonZSpacing", setSkeletonZSpacing);
        v("newSkeletonZSpacingValue", newSkeletonZSpacingValue);
        v("setRoomsAllowed", setRoomsAllowed);
        v("setRoomsDenied", setRoomsDenied);
        v("lookAtDirection", lookAtDirection);
        v("lookAtTarget", lookAtTarget);
        v("newSkin", newSkin);
        v("clothesStack", clothesStack);
        v("ClothesToSet", ClothesToSet);
        v("playAnimation", playAnimation);
        v("waitForAnimation", waitForAnimation);
        v("animatorTriggersToSet", animatorTriggersToSet);
        v("animatorBoolsToSet", animatorBoolsToSet);
    }

    std::string description() const override { return "modify '" + target; }
    void DoAction() override;

    // Builders: each sets fields and returns the same task.
    Ptr state(std::string_view s);
    Ptr forceUnsnap();
    Ptr enable();
    Ptr disable();
    Ptr allowDefault();
    Ptr denyDefault();
    Ptr switchOn();
    Ptr switchOff();
    Ptr showShadow();
    Ptr hideShadow();
    Ptr skeletonZSpacing(float value);
    Ptr allowRooms(const std::vector<std::string>& rooms);
    Ptr denyRooms(const std::vector<std::string>& rooms);
    Ptr lookAt(std::string_view name);
    Ptr lookLeft();
    Ptr lookRight();
    Ptr setSkin(std::string_view skin);
    Ptr stackCloths();
    Ptr unstackCloths();
    Ptr setClothes(std::string_view slot, std::string_view clothes);

protected:
    const std::string& animationName() const override { return playAnimation; }
    std::string& animationName() override { return playAnimation; }

private:
    void ApplyToRecord(AbstractEntityContent& record);
    void ApplyToCategory(EntityCategory& category);
};
HOST_ENUM(ModifyEntity::EnableState, DontSet, Enable, Disable);
HOST_ENUM(ModifyEntity::AllowedState, DontSet, Allowed, Denied);
HOST_ENUM(ModifyEntity::SwitchState, DontSet, On, Off);
HOST_ENUM(ModifyEntity::ShadowState, DontSet, On, Off);
HOST_ENUM(ModifyEntity::LookAtDirection, DontSet, Target, Left, Right);
HOST_ENUM(ModifyEntity::ClothStackActionType, DontSet, Stack, Unstack);

class PlayEntityAnimation : public EntityAnimationBuilders<PlayEntityAnimation> {
public:
    std::string target;
    std::string animationName_;  // "animationName"

    template <class V>
    void VisitFields(V& v) {
        v("target", target);
        v("animationName", animationName_);
        v("waitForAnimation", waitForAnimation);
        v("animatorTriggersToSet", animatorTriggersToSet);
        v("animatorBoolsToSet", animatorBoolsToSet);
    }

    std::string description() const override { return "Play " + animationName_ + " on " + target + " Entity."; }
    void DoAction() override;

protected:
    const std::string& animationName() const override { return animationName_; }
    std::string& animationName() override { return animationName_; }
};

class ChangeInvetory : public Task {
public:
    struct ReplaceItem {
        std::string originalItem;
        std::string replacementItem;
        template <class V>
        void VisitFields(V& v) {
            v("originalItem", originalItem);
            v("replacementItem", replacementItem);
        }
    };
    std::vector<std::string> ItemsToAdd;
    std::vector<std::string> ItemsToTake;
    std::vector<std::string> ItemsToRemove;
    std::vector<ReplaceItem> ItemsToReplace;

    template <class V>
    void VisitFields(V& v) {
        v("ItemsToAdd", ItemsToAdd);
        v("ItemsToTake", ItemsToTake);
        v("ItemsToRemove", ItemsToRemove);
        v("ItemsToReplace", ItemsToReplace);
    }

    std::string description() const override { return "Change inventory contents"; }
    void DoAction() override;

    using Ptr = std::shared_ptr<ChangeInvetory>;
    Ptr add(const std::vector<std::string>& names);
    Ptr take(const std::vector<std::string>& names);
    Ptr remove(const std::vector<std::string>& names);
    Ptr replace(std::string_view item, std::string_view replacement);

private:
    Ptr Self();
};

class SnapOrUnsnap : public Task {
public:
    std::string target;  // "The Entity Moved by this task."
    std::string snapTo;  // empty unsnaps

    template <class V>
    void VisitFields(V& v) {
        v("target", target);
        v("snapTo", snapTo);
    }

    std::string description() const override;
    void DoAction() override;
};

// Makes the entity's current position the start position its drag returns to.
class SetDragStartPosition : public Task {
public:
    std::string target;  // an entity name

    template <class V>
    void VisitFields(V& v) {
        v("target", target);
    }

    std::string description() const override { return "Set Drag StartPosition for " + target; }
    void DoAction() override;
};

}  // namespace OrbelSystem::Scripting
