#pragma once
// A named scene object: active flag, layer, tag, transform with parent and ordered children, ordered
// components. Objects belong to a scene; children are owned by their parent.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/CastCache.h"
#include "host/Component.h"
#include "host/Identity.h"
#include "host/Math.h"

namespace host {

class Scene;
class World;

namespace detail {
// A visitor's answer: false stops a walk; visitors returning nothing never stop it.
template <class F, class A> bool Continue(F& visit, A& arg) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, A&>>) {
        visit(arg);
        return true;
    } else {
        return bool(visit(arg));
    }
}
}  // namespace detail

class Object : public Identity {
public:
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& GetWorld() const { return *world_; }
    Scene* GetScene() const { return scene_; }
    // Still being made by a scene load: none of the world's yet, so registries that hold every instance of a
    // type from its construction on leave it out.
    bool IsLoading() const { return loading_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        StructureChanged();
    }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Activation. Activating runs pending creation steps and enable steps, depth first in child order.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy. Children() lists the live children in order (destroyed ones are left out at once).
    Object* Parent() const { return parent_; }
    std::vector<Object*> Children() const;
    // The same children without making a list; the visitor may return false to stop. Children added
    // during the walk are visited too.
    template <class F> void ForEachChild(F&& visit) const {
        for (size_t i = 0; i < children_.size(); ++i)
            if (Object* c = children_[i].get(); c->IsAlive() && !detail::Continue(visit, *c)) return;
    }
    size_t ChildCount() const;
    Object* Child(size_t index) const;
    // Direct child by name, or a path of names separated by '/'.
    Object* FindChild(std::string_view pathOrName) const;
    Object* Root();
    bool IsChildOf(const Object* ancestor) const;  // true also for the object itself
    void SetParent(Object* parent, bool keepWorldPosition = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // "Root/Child/Object", for log lines.
    std::string HierarchyPath() const;

    // Transform, local.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; TransformChanged(); }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = q; TransformChanged(); }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; TransformChanged(); }
    // Transform, world.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    void LookAt(Vec3 target, Vec3 up = {0, 1, 0});
    // Counts changes to which objects there are, their names and their order (not their activation), so an
    // index of the world's objects knows when it is out of date.
    static std::uint64_t StructureVersion() { return structureEpoch_; }
    static std::size_t LiveCount() { return liveCount_; }  // objects made and not yet freed, every world's
    // Counts transform writes, so physics and renderers can see that a transform moved.
    std::uint64_t TransformVersion() const { return transformVersion_; }

    // Components.
    template <class T, class... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Takes a component made elsewhere (scene loading, cloning).
    Component* Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = detail::CachedCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->IsAlive())
                if (auto* t = detail::CachedCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // The same components without making a list; the visitor may return false to stop.
    template <class T, class F> bool ForEachComponent(F&& visit) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (Component* c = components_[i].get(); c->IsAlive())
                if (auto* t = detail::CachedCast<T>(c); t && !detail::Continue(visit, *t)) return false;
        return true;
    }
    // Own object first, then children depth first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const Object& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const Object& o) {
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Own object first, then the ancestors, nearest first.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Object* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Destroys the object and its subtree at the end of the frame; weak references read none at once.
    void Destroy();
    bool IsDestroyed() const { return !IsAlive(); }

    // Depth-first walk over this object and its descendants; the visitor returns false to stop.
    template <class F> bool VisitTree(bool includeInactive, F&& visit) const {
        if (!IsAlive()) return true;
        if (!includeInactive && !ActiveInHierarchy()) return true;
        if (!visit(*this)) return false;
        for (auto& c : children_)
            if (!c->VisitTree(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class World;
    friend class Scene;
    friend class Component;
    friend class SceneBuild;
    friend class CloneImpl;

    Object(World& world, std::string name);
    void TransformChanged() { ++transformVersion_; }
    void RunActivation();    // creation and enable steps of the subtree, now active
    void RunDeactivation();  // disable steps and routine stops of the subtree, now inactive
    void MarkDestroyed();    // subtree dead, queued for the end of the frame
    std::unique_ptr<Object> DetachFromParent();
    // Own flag and every ancestor's, kept until any object's flag or parent changes (asked for every
    // object every frame; walking the parents each time grew faster than the room).
    bool BranchActive() const;
    static void HierarchyChanged() { ++hierarchyEpoch_; }
    static void StructureChanged() { ++structureEpoch_; }

    // What a frame step asks of every stepped component's object first, together in one cache line.
    World* world_;
    Scene* scene_ = nullptr;
    Object* parent_ = nullptr;
    mutable std::uint64_t branchEpoch_ = 0;
    bool activeSelf_ = true;
    mutable bool branchActive_ = false;
    bool loading_ = false;  // deserialising: no life-cycle steps yet
    int layer_ = 0;
    std::string name_;
    std::string tag_;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t transformVersion_ = 0;
    static inline std::uint64_t hierarchyEpoch_ = 1;
    static inline std::uint64_t structureEpoch_ = 1;
    static inline std::size_t liveCount_ = 0;
};

template <class T> T* Component::GetComponent() const { return object_ ? object_->GetComponent<T>() : nullptr; }

}  // namespace host
