/*
 * Keeps the tree of scene objects: who owns whom, which branches are active, where each object
 * stands, and when component hooks run. Parents own their children and scenes own the roots, so
 * moving an object means taking its pointer out of one list and putting it in another. Two
 * counters shared by all objects tie this together: the hierarchy epoch outdates the cached active
 * flags, the structure epoch outdates indexes built over the objects. Flags and epochs are updated
 * before hooks run, because hooks may call back into the same object. Destroying marks a subtree
 * dead at once and leaves the freeing to the world's queue.
 */
#include "host/Object.h"

#include <algorithm>

#include "host/Scene.h"
#include "host/World.h"

namespace host {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    ++liveCount_;
    StructureChanged();
}

// The count and the version move when the object is freed, not when Destroy marks it, so whoever
// holds an index must still test IsAlive.
Object::~Object() {
    --liveCount_;
    StructureChanged();
}

// The epoch starts at 1 and an object's copy at 0, so the first call always computes. The climb
// ends early at an object whose own flag is off or whose answer is already current.
bool Object::BranchActive() const {
    if (branchEpoch_ != hierarchyEpoch_) {
        branchActive_ = activeSelf_ && (!parent_ || parent_->BranchActive());
        branchEpoch_ = hierarchyEpoch_;
    }
    return branchActive_;
}

// The scene's unloading flag is read on each call and is not part of the cached answer.
bool Object::ActiveInHierarchy() const { return BranchActive() && (!scene_ || !scene_->unloading_); }

void Object::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    // Under an inactive parent only the flag changes; the hooks wait until an ancestor's
    // activation reaches this object.
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    // Must come before the walks below, which would otherwise read the old cached flag.
    HierarchyChanged();
    if (!parentActive || loading_) return;
    if (active) RunActivation();
    else RunDeactivation();
}

void Object::RunActivation() {
    // Components first, then children; a hook may deactivate the object again, which ends the walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!ActiveInHierarchy()) return;
        Component* c = components_[i].get();
        if (!c->IsAlive()) continue;
        if (!c->created_) {
            // Set before the hook, so an activation started from within OnCreate does not create
            // the component twice.
            c->created_ = true;
            world_->RegisterLive(c);
            c->OnCreate();
        }
        // Asked again after OnCreate, which may have disabled or destroyed the component, or
        // deactivated the object.
        if (c->enabled_ && !c->enabledCalled_ && c->IsAlive() && ActiveInHierarchy()) {
            c->enabledCalled_ = true;
            c->OnEnable();
            if (!c->started_) world_->QueueStart(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        Object* child = children_[i].get();
        if (!ActiveInHierarchy()) return;
        if (child->IsAlive() && child->activeSelf_ && !child->loading_) child->RunActivation();
    }
}

// Runs in the opposite order to activation, children before own components. A child whose own flag
// is off was inactive already and is skipped. Routines stop even on components that were never
// enabled, while OnDisable only answers an earlier OnEnable.
void Object::RunDeactivation() {
    for (size_t i = 0; i < children_.size(); ++i) {
        Object* child = children_[i].get();
        if (child->activeSelf_) child->RunDeactivation();
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->StopAllRoutines();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
}

std::vector<Object*> Object::Children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

size_t Object::ChildCount() const {
    size_t n = 0;
    for (auto& c : children_) n += c->IsAlive();
    return n;
}

// The index counts live children only, as it is lowered just for those: with A dead, then B and C,
// Child(1) passes B and returns C.
Object* Object::Child(size_t index) const {
    for (auto& c : children_)
        if (c->IsAlive() && index-- == 0) return c.get();
    return nullptr;
}

// Each level takes the first live child of that name and does not go back: for "a/b", if the first
// "a" has no "b", a second "a" is not tried. An empty path gives null, not the object itself.
Object* Object::FindChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : at->children_)
            if (c->IsAlive() && c->name_ == part) { next = c.get(); break; }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::string Object::HierarchyPath() const {
    std::string path = name_;
    for (const Object* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

// The object must be in its parent's or scene's list. Ownership passes to the caller before the
// erase, which would otherwise free the object. parent_ still names the old parent afterwards, so
// the caller has to set it.
std::unique_ptr<Object> Object::DetachFromParent() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<Object> self = std::move(*it);
    list.erase(it);
    HierarchyChanged();
    StructureChanged();
    return self;
}

namespace {
// The setter is passed in because scene_ is private; the lambda in SetParent has access to it.
void SetSceneRecursive(Object* o, Scene* s, void (*setter)(Object*, Scene*)) {
    setter(o, s);
    for (auto* c : o->Children()) SetSceneRecursive(c, s, setter);
}
}  // namespace

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_ || !IsAlive()) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World pose and activity depend on the old parent chain, so they are read before detaching.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    bool wasActive = ActiveInHierarchy();
    std::unique_ptr<Object> self = DetachFromParent();
    parent_ = parent;
    // Needed again although detaching raised the epoch, because parent_ has changed only now.
    HierarchyChanged();
    Scene* target = parent ? parent->scene_ : world_->EnsureActiveScene();
    if (parent) parent->children_.push_back(std::move(self));
    else target->roots_.push_back(std::move(self));
    StructureChanged();
    if (target != scene_)
        SetSceneRecursive(this, target, [](Object* o, Scene* s) { o->scene_ = s; });
    if (keepWorldPosition) {
        SetPosition(pos);
        SetRotation(rot);
        // World scale is divided by the new parent's, axis by axis: 6 under a parent of 2 becomes
        // a local 3. On an axis where the parent's scale is 0 the value is kept undivided.
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    // The world pose may have changed even when the local values were left alone.
    TransformChanged();
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && !loading_) {
        if (nowActive) RunActivation();
        else RunDeactivation();
    }
}

// Counts every entry of the list, dead ones awaiting their freeing included, unlike the index
// Child takes.
int Object::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = SiblingIndex();
    if (current < 0) return;
    auto self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // Clamped against the list without this object, so the index is its final place: moving A to 2
    // in A, B, C, D gives B, C, A, D. Negative goes to the front, too large to the end.
    size_t at = std::clamp<size_t>(static_cast<size_t>(std::max(index, 0)), 0, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    StructureChanged();
}

// --- Transform ---------------------------------------------------------------------------------------

Vec3 Object::TransformPoint(Vec3 p) const {
    // Scale, then rotation, then offset, from this object outwards: x = 1 with scale 2, no
    // rotation and offset 5 gives 7.
    for (const Object* o = this; o; o = o->parent_)
        p = o->localPosition_ + o->localRotation_ * Vec3::Scale(o->localScale_, p);
    return p;
}

// Undoes TransformPoint from the outermost ancestor inwards, each step reversed: (7 - 5) / 2 = 1.
// An axis scaled to 0 cannot be undone and gives 0.
Vec3 Object::InverseTransformPoint(Vec3 p) const {
    if (parent_) p = parent_->InverseTransformPoint(p);
    Vec3 q = localRotation_.Inverse() * (p - localPosition_);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

Vec3 Object::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Object::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    TransformChanged();
}

Quat Object::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Object::SetRotation(Quat q) {
    // Normalized so that rounding in the product does not build up over repeated writes.
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q;
    TransformChanged();
}

// A product per axis, so skew from a rotated child under an unevenly scaled parent is not
// expressed.
Vec3 Object::LossyScale() const {
    return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Object::LookAt(Vec3 target, Vec3 up) { SetRotation(Quat::LookRotation(target - Position(), up)); }

// --- Components and destruction ----------------------------------------------------------------------

Component* Object::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    // Otherwise created_ stays false, and RunActivation takes the component through these steps
    // later.
    if (!loading_ && IsAlive() && ActiveInHierarchy()) {
        c->created_ = true;
        world_->RegisterLive(c);
        c->OnCreate();
        // OnCreate may have switched the object off and on, in which case RunActivation has
        // already enabled the component.
        if (c->enabled_ && c->IsAlive() && ActiveInHierarchy() && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            world_->QueueStart(c);
        }
    }
    return c;
}

void Object::MarkDestroyed() {
    MarkDead();
    for (auto& c : components_) {
        c->MarkDead();
        world_->DropStepped(*c);
    }
    for (auto& child : children_) child->MarkDestroyed();
}

// A second call does nothing. Only the top object is queued here, as its descendants are owned by
// it and go with it.
void Object::Destroy() {
    if (!IsAlive()) return;
    MarkDestroyed();
    world_->QueueDestroy(this);
}

}  // namespace host
