/*
 * Keeps the scenes of a game world and advances everything in them one frame at a time through
 * Step. Created components enter a live list and one list per step kind, and a start queue holds
 * those whose start step is still due. Step drains that queue before the passes that depend on it,
 * then walks the step lists. Leaving or freed components only blank their slots, and
 * RunDestruction, late in the frame, closes the gaps and renumbers the indices stored in the
 * components. Scenes own root objects and parents own their children, so the raw pointers handed
 * out here own nothing.
 */
#include "host/World.h"

#include <algorithm>
#include <typeinfo>

#include "host/Log.h"
#include "host/SceneManager.h"
#include "host/Scratch.h"

namespace host {
namespace {
// Worlds on one thread nest like a stack: the constructor saves this pointer in previous_ and the
// destructor puts it back, so they have to be destroyed in the reverse order of their creation.
thread_local World* current = nullptr;
}

World::World() : scheduler_(time_), previous_(current) {
    current = this;
    // Made last, when the other members exist and Current() already answers with this world.
    sceneManager_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
    // Tear down every scene without running further frames; hooks may still look at the world.
    for (auto& s : scenes_)
        for (auto& r : s->roots_) r->MarkDestroyed();
    for (auto& s : scenes_) {
        // The roots leave the scene before any is freed, so hooks that look at the scene find an
        // empty list, not one with half-freed entries.
        auto roots = std::move(s->roots_);
        for (auto& r : roots) FreeObject(std::move(r));
    }
    scenes_.clear();
    // The scene manager goes while Current() still means this world; the outer world returns only
    // afterwards.
    sceneManager_.reset();
    current = previous_;
}

// Dereferences without a check, so the thread must have a world; CurrentOrNull is for callers that
// may run without one.
World& World::Current() { return *current; }
World* World::CurrentOrNull() { return current; }

Scene* World::CreateScene(std::string name, std::string path) {
    return AdoptScene(std::make_unique<Scene>(*this, std::move(name), std::move(path)));
}

Scene* World::AdoptScene(std::unique_ptr<Scene> scene) {
    scenes_.push_back(std::move(scene));
    Object::StructureChanged();
    Scene* s = scenes_.back().get();
    // The first scene to join becomes the active one, which KeptScene has to undo for its own
    // scene.
    if (!activeScene_) activeScene_ = s;
    return s;
}

// Replaces a missing or unloaded active scene with the first loaded one in load order, or with a
// new scene. The kept scene is passed over, since objects created without a parent would otherwise
// survive scene loads.
Scene* World::EnsureActiveScene() {
    if (!activeScene_ || !activeScene_->loaded_) {
        activeScene_ = nullptr;
        for (auto& s : scenes_)
            if (s->loaded_ && s.get() != keptScene_) { activeScene_ = s.get(); break; }
        if (!activeScene_) activeScene_ = CreateScene("Untitled");
    }
    return activeScene_;
}

Scene* World::FindScene(std::string_view nameOrPath) const {
    for (auto& s : scenes_)
        if (s->loaded_ && (s->name_ == nameOrPath || s->path_ == nameOrPath)) return s.get();
    return nullptr;
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

Scene* World::KeptScene() {
    if (!keptScene_) {
        // AdoptScene would make the kept scene active in a world that has none. Putting the old
        // value back, even null, leaves that choice to EnsureActiveScene.
        Scene* active = activeScene_;
        keptScene_ = CreateScene("KeptAcrossSceneLoads");
        activeScene_ = active;
    }
    return keptScene_;
}

void World::KeepAcrossSceneLoads(Object* object) {
    if (!object || !object->IsAlive()) return;
    // The whole tree moves, even when a child was passed in: an object's scene has to match that
    // of its root.
    Object* root = object->Root();
    Scene* kept = KeptScene();
    if (root->scene_ == kept) return;
    auto self = root->DetachFromParent();
    kept->roots_.push_back(std::move(self));
    Object::StructureChanged();
    root->VisitTree(true, [kept](const Object& o) { const_cast<Object&>(o).scene_ = kept; return true; });
}

void World::UnloadScene(Scene* scene) {
    if (!scene || !scene->loaded_) return;
    for (auto& r : scene->roots_)
        if (r->IsAlive() && r->ActiveInHierarchy()) r->RunDeactivation();
    // Cleared only after the deactivation steps, which thus still see a loaded scene, and before a
    // new active scene is sought, so that the search passes over this one. The scene itself is
    // removed by RunDestruction once its roots are gone.
    scene->loaded_ = false;
    scene->unloading_ = true;
    Object::StructureChanged();
    for (auto& r : scene->roots_) r->Destroy();
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        for (auto& s : scenes_)
            if (s->loaded_ && s.get() != keptScene_) { activeScene_ = s.get(); break; }
    }
}

Object* World::CreateObject(std::string name, Object* parent) {
    std::unique_ptr<Object> o(new Object(*this, std::move(name)));
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(o));
    } else {
        Scene* s = EnsureActiveScene();
        raw->scene_ = s;
        s->roots_.push_back(std::move(o));
    }
    return raw;
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (object->IsAlive()) object->MarkDestroyed();
    // An entry left in the queue would dangle after the free below, and RunDestruction would read
    // it.
    std::erase(destroyObjects_, object);
    FreeObject(object->DetachFromParent());
}

Object* World::FindObject(std::string_view name) const { return names_.Find(*this, name); }

void World::AddSystem(System* system) {
    // A system added twice is kept once, so it is not stepped twice a frame.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::RemoveSystem(System* system) { std::erase(systems_, system); }

void World::RegisterLive(Component* c) {
    c->liveIndex_ = live_.size();
    live_.push_back(c);
    // A type seen for the first time is assumed to have all three steps. HasNoStep clears a bit
    // when a base step turns out to be reached: without the frame step, 0b111 becomes 0b101, and
    // later components of that type join only the fixed and late lists. The typeid must see the
    // final type, so the component has to be fully constructed here.
    c->stepsOfType_ = &stepsOfType_.try_emplace(&typeid(*c), 0b111).first->second;
    const std::uint8_t steps = *c->stepsOfType_;
    for (size_t k = 0; k < kStepKinds; ++k) {
        if (!(steps & (1u << k))) continue;
        c->stepIndex_[k] = stepLists_[k].entries.size();
        stepLists_[k].entries.push_back({c, c->object_});
    }
}

// Clearing the bit affects only components registered later. Those of the same type already in the
// list leave one by one, as their own empty step is reached.
void World::HasNoStep(Component& c, StepKind step) {
    if (c.stepsOfType_) *c.stepsOfType_ &= static_cast<std::uint8_t>(~(1u << step));
    LeaveStep(c, step);
}

void World::LeaveStep(Component& c, StepKind step) {
    StepList& list = stepLists_[step];
    const size_t at = c.stepIndex_[step];
    // The slot must still hold this very component, so leaving twice changes nothing and a gap is
    // counted once.
    if (at >= list.entries.size() || list.entries[at].component != &c) return;
    // Blanked, not erased: erasing would shift later entries under a running pass and make their
    // stored indices wrong.
    list.entries[at] = {nullptr, nullptr};
    ++list.gaps;
    c.stepIndex_[step] = Component::kNoIndex;
}

void World::DropStepped(Component& c) {
    for (size_t k = 0; k < kStepKinds; ++k) LeaveStep(c, StepKind(k));
}

void World::QueueStart(Component* c) {
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void World::RunPendingStarts() {
    // Start steps may create objects whose starts join the queue; they run in the same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // FreeComponentHooks blanks the entry of a component freed while it waited.
        if (!c) continue;
        // Cleared before the test below, because QueueStart refuses a component still marked as
        // queued and a disabled one could then never return.
        c->startQueued_ = false;
        if (!c->IsActiveAndEnabled() || c->started_) continue;  // re-queued when enabled again
        // Set before the call, so a start step that disables and enables its own component does
        // not queue a second start.
        c->started_ = true;
        c->OnStart();
    }
    startQueue_.clear();
}

template <class F> void World::ForEachStepped(StepKind step, F&& f) {
    const auto& entries = stepLists_[step].entries;
    const size_t n = entries.size();  // components made during the pass wait for the next one
    constexpr size_t kAhead = 8;  // a large room's components are all over the heap: ask for them early
    for (size_t i = 0; i < n; ++i) {
        // With 100 entries, index 91 fetches entry 99 and index 92 fetches nothing. A blank slot
        // gives a null address, which a prefetch tolerates.
        if (i + kAhead < n) {
            __builtin_prefetch(entries[i + kAhead].component);
            __builtin_prefetch(entries[i + kAhead].object);
        }
        // A copy: the call may grow the list. Destroyed components have left it, so what is left to ask is
        // whether it has started, is enabled and is on an active object.
        const StepList::Entry entry = entries[i];
        Component* c = entry.component;
        if (c && c->started_ && c->enabled_ && entry.object->ActiveInHierarchy()) f(*c);
    }
}

void World::Step(float delta) {
    // 1. time
    if (delta < 0) delta = 0;
    // Both clocks advance by the capped delta: with the default maximum, a stall of 2 seconds
    // counts as a third of a second, which also bounds the fixed steps that follow.
    float unscaled = std::min(delta, time_.maximumDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;

    // 2. fixed steps
    RunPendingStarts();
    fixedAccumulator_ += time_.deltaTime;
    // The remainder carries over to the next frame: at 0.02 per step, an empty accumulator given
    // 0.05 runs two steps and keeps about 0.01. A time scale of 0 adds nothing, and a fixed delta
    // of 0 would loop forever without the first test.
    while (time_.fixedDeltaTime > 0 && fixedAccumulator_ >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        // While this is set, Time::DeltaTime() returns the fixed delta, to components and systems
        // alike.
        time_.inFixedStep = true;
        ForEachStepped(kFixedStep, [](Component& c) { c.OnFixedStep(); });
        // Systems are walked by index with the size read again each time, so one added during a
        // call does not invalidate the loop and is reached in the same pass.
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }

    // 3. input
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->ProcessInput();

    // 4. frame steps
    RunPendingStarts();
    ForEachStepped(kFrameStep, [](Component& c) { c.OnFrame(); });

    // 5. routines
    RunPendingStarts();
    scheduler_.ResumeFrame();

    // 6. late frame steps
    ForEachStepped(kLateFrameStep, [](Component& c) { c.OnLateFrame(); });

    // 7. render
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();

    // 8. end of frame
    scheduler_.ResumeEndOfFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();

    // 9. destruction
    RunDestruction();
    // Runs after destruction, when the objects queued during this frame have been freed and
    // emptied scenes removed.
    sceneManager_->Update();
}

void World::Quit() {
    // By index, since a hook may create components, which are appended and reached too, or free
    // some, which leaves null slots.
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->IsAlive()) c->OnApplicationQuit();
}

void World::FocusChanged(bool focused) {
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->IsAlive()) c->OnApplicationFocus(focused);
}

void World::QueueDestroy(Object* o) { destroyObjects_.push_back(o); }
void World::QueueDestroy(Component* c) { destroyComponents_.push_back(c); }

// Runs the last hooks of a component and takes it out of the lists; the caller frees the memory.
// Each flag changes before its hook is called, so a hook that leads back here does not run twice.
// OnDisable is owed only after an enable, OnDestroy only after creation.
void World::FreeComponentHooks(Component* c) {
    c->StopAllRoutines();
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->created_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
    }
    if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
        live_[c->liveIndex_] = nullptr;
        ++liveGaps_;
    }
    DropStepped(*c);
    if (c->startQueued_)  // only a queued one is searched for: a large room frees hundreds at once
        for (auto& s : startQueue_)
            if (s == c) s = nullptr;
}

void World::FreeObject(std::unique_ptr<Object> object) {
    // Children first, so a parent's destroy step still finds its children's memory intact.
    for (size_t i = object->children_.size(); i-- > 0;) {
        auto child = std::move(object->children_[i]);
        // Unlinked before the recursion, so the parent's list holds no empty pointer while the
        // child's hooks run.
        object->children_.erase(object->children_.begin() + static_cast<std::ptrdiff_t>(i));
        FreeObject(std::move(child));
    }
    // Every component's hooks run before any of them is freed, so a hook can still reach its
    // siblings. Systems hear of the object next, while its memory is still valid.
    for (auto& c : object->components_) FreeComponentHooks(c.get());
    for (auto* s : systems_) s->ObjectFreed(*object);
    object.reset();
}

void World::RunDestruction() {
    // Hooks may destroy more; loop until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Copied to scratch lists, so the queues keep their capacity and a steady destroy allocates nothing.
        Scratch<Component*> components;
        // Components go before objects in each round: the owner is read through the component
        // pointer, which would dangle if its object had been freed first.
        components->assign(destroyComponents_.begin(), destroyComponents_.end());
        destroyComponents_.clear();
        for (Component* c : *components) {
            Object* owner = c->object_;
            if (!owner || !owner->IsAlive()) continue;  // goes with its object
            FreeComponentHooks(c);
            auto& list = owner->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        Scratch<Object*> objects;
        objects->assign(destroyObjects_.begin(), destroyObjects_.end());
        destroyObjects_.clear();
        for (Object* o : *objects) {
            // Skip objects whose ancestor is queued too: they go with it.
            bool ancestorQueued = false;
            for (Object* p = o->parent_; p; p = p->parent_)
                if (std::find(objects->begin(), objects->end(), p) != objects->end()) { ancestorQueued = true; break; }
            if (ancestorQueued) continue;
            FreeObject(o->DetachFromParent());
        }
    }
    // Only a frame that freed components renumbers the rest (touching every component costs a large room).
    if (liveGaps_ > 0) {
        // The order of creation is kept: a list of a, null, b becomes a, b, and the index stored
        // in b drops from 2 to 1. FreeComponentHooks relies on that index to find the slot without
        // a search.
        std::erase(live_, nullptr);
        for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
        liveGaps_ = 0;
    }
    for (size_t k = 0; k < kStepKinds; ++k) {
        StepList& list = stepLists_[k];
        if (list.gaps == 0) continue;
        std::erase_if(list.entries, [](const StepList::Entry& e) { return e.component == nullptr; });
        // LeaveStep finds a slot only through this index; a stale one would fail its test and
        // leave a freed component in the list.
        for (size_t i = 0; i < list.entries.size(); ++i) list.entries[i].component->stepIndex_[k] = i;
        list.gaps = 0;
    }
    std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
        if (s->loaded_ || !s->roots_.empty()) return false;
        // Forgotten along with its scene, so the next KeptScene call makes a new one instead of
        // returning a dangling pointer.
        if (keptScene_ == s.get()) keptScene_ = nullptr;
        Object::StructureChanged();
        return true;
    });
}

// --- Time -------------------------------------------------------------------------------------------

float Time::DeltaTime() {
    auto& t = World::Current().Time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return World::Current().Time().unscaledDeltaTime; }
float Time::TimeScale() { return World::Current().Time().timeScale; }
// A negative scale becomes 0, which keeps scaled time from running backwards.
void Time::SetTimeScale(float scale) { World::Current().Time().timeScale = scale < 0 ? 0 : scale; }
double Time::Now() { return World::Current().Time().time; }
double Time::UnscaledNow() { return World::Current().Time().unscaledTime; }
float Time::FixedDeltaTime() { return World::Current().Time().fixedDeltaTime; }
std::int64_t Time::FrameCount() { return World::Current().Time().frameCount; }

}  // namespace host
