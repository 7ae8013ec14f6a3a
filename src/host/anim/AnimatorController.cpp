/*
 * Turns controller JSON into immutable, shared state machines and caches them by path. Loading
 * reads the text, maps it to a plain record, then checks it and resolves names to indices: states
 * and parameters come first because transitions refer to them. A file that names a base controller
 * instead copies the loaded base and changes its clips and overrides. Faulty entries are logged
 * and dropped or repaired, while unparsable text, a missing base or a lack of states yields null.
 */
#include "host/anim/AnimatorController.h"

#include <unordered_map>

#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/Resources.h"

namespace host {

namespace {

// The JSON layout of both kinds of file. When controller is set, only clips and overrides are used
// besides it.
struct ControllerFile {
    std::string controller;  // override assets: the base controller's path
    std::vector<AnimatorParameterData> parameters;
    std::string defaultState;
    std::vector<AnimatorStateData> states;
    std::vector<AnimationClipData> clips;
    std::vector<AnimatorTransitionData> transitions;
    std::vector<AnimatorClipOverrideData> overrides;
    template <class V> void VisitFields(V& v) {
        v("controller", controller); v("parameters", parameters); v("defaultState", defaultState);
        v("states", states); v("clips", clips); v("transitions", transitions); v("overrides", overrides);
    }
};

// A null entry marks a path that is being loaded at the moment.
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// Makes "Any" a reserved word as a transition's source; a state of that name cannot be one.
bool IsAny(const std::string& from) { return from.empty() || from == "Any"; }

}  // namespace

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns the first match, so a base clip hides one of the same name that an override file adds.
// The pointer lives as long as the controller.
const AnimationClipData* AnimatorController::FindClip(std::string_view name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJsonText(std::string_view text,
                                                                           std::string_view contextName) {
    std::string context(contextName);
    auto json = ParseJson(text, contextName);
    if (!json) return nullptr;
    ControllerFile file;
    FromJson(*json, file, contextName);  // faults are logged; the rest is used

    auto controller = std::make_shared<AnimatorController>();
    if (!file.controller.empty()) {
        auto base = Load(file.controller);
        if (!base) {
            Log::Error(context + ": base controller " + file.controller + " cannot be loaded");
            return nullptr;
        }
        *controller = *base;
        // Added after the base's clips, so overrides can name clips from either file.
        for (auto& clip : file.clips) controller->clips_.push_back(std::move(clip));
        // Replaces the base's overrides rather than merging with them.
        controller->overrides_ = std::move(file.overrides);
        controller->name_ = context;
        return controller;
    }
    controller->name_ = context;
    for (auto& p : file.parameters) {
        if (p.name.empty()) {
            Log::Error(context + ": a parameter without a name is ignored");
            continue;
        }
        controller->parameters_.push_back(std::move(p));
    }
    for (auto& s : file.states) {
        // Names must be unique because transitions and Play find states by name, and a repeat
        // could never be reached.
        if (s.name.empty() || controller->FindState(s.name) >= 0) {
            Log::Error(context + ": state '" + s.name + "' is unnamed or repeated; ignored");
            continue;
        }
        // A state without a clip plays the one that shares its name.
        if (s.clip.empty()) s.clip = s.name;
        // Written as a negation so that NaN is caught too; normalised time divides by this length.
        if (!(s.length > 0)) {
            Log::Error(context + ": state " + s.name + ": length must be above 0; 1 s used");
            s.length = 1;
        }
        controller->states_.push_back(std::move(s));
    }
    controller->clips_ = std::move(file.clips);
    for (auto& c : controller->clips_)
        if (!(c.length > 0)) {
            Log::Error(context + ": clip " + c.name + ": length must be above 0; 1 s used");
            c.length = 1;
        }
    // The animator indexes the default state without checking, so a controller needs at least one
    // state.
    if (controller->states_.empty()) {
        Log::Error(context + ": no states");
        return nullptr;
    }
    controller->defaultState_ = 0;
    if (!file.defaultState.empty()) {
        int d = controller->FindState(file.defaultState);
        if (d < 0) Log::Error(context + ": unknown default state " + file.defaultState + "; the first state is used");
        else controller->defaultState_ = d;
    }
    for (size_t i = 0; i < file.transitions.size(); ++i) {
        auto& t = file.transitions[i];
        // Names the entry by its position in the file, since transitions have no names.
        std::string where = context + ": transitions[" + std::to_string(i) + "]";
        Transition tr;
        tr.from = IsAny(t.from) ? -1 : controller->FindState(t.from);
        tr.to = controller->FindState(t.to);
        // -1 stands for both any state and an unknown one, so the source's text is checked again
        // to tell them apart.
        if ((!IsAny(t.from) && tr.from < 0) || tr.to < 0) {
            Log::Error(where + ": unknown state " + (tr.to < 0 ? t.to : t.from) + "; transition ignored");
            continue;
        }
        bool ok = true;
        for (auto& c : t.conditions) {
            int p = controller->FindParameter(c.parameter);
            if (p < 0) {
                Log::Error(where + ": unknown parameter " + c.parameter + "; transition ignored");
                ok = false;
                break;
            }
            // Added in the order of the conditions, which keeps the two lists parallel for the
            // animator. One unknown parameter drops the whole transition, as ignoring just that
            // condition would make it fire too easily.
            tr.conditionParameters.push_back(p);
        }
        if (!ok) continue;
        // With nothing to wait for, it would fire at the first check in its source state.
        if (t.conditions.empty() && !t.hasExitTime) {
            Log::Error(where + ": neither conditions nor an exit time; transition ignored");
            continue;
        }
        // Moved last, because the checks above still read t.
        tr.data = std::move(t);
        controller->transitions_.push_back(std::move(tr));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    auto& cache = Cache();
    // Also returns the null marker of a load in progress, which is how a circle of base
    // controllers ends in failure.
    if (auto it = cache.find(std::string(path)); it != cache.end()) return it->second;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Animator controller not found: " + std::string(path));
        return nullptr;
    }
    // Marks the path while loading, so an override naming itself as its base fails instead of recursing.
    cache[std::string(path)] = nullptr;
    auto controller = FromJsonText(*text, std::string(path) + ".json");
    // A failed load removes its marker, so a later call tries again instead of finding null.
    if (controller) cache[std::string(path)] = controller;
    else cache.erase(std::string(path));
    return controller;
}

// Animators keep their controllers through their own shared pointers; only later loads read the
// files again.
void AnimatorController::ClearCache() { Cache().clear(); }

}  // namespace host
