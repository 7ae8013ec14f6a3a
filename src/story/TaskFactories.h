/*
 * Gives scripts brief static calls that create a task and fill in its fields in one expression.
 * Nothing runs here: the returned task does its work when it is executed.
 */
#pragma once
// Short builders used by the generated scripts: Seconds.Wait(2), Run.Execute("Name"), Run.Function(f),
// Run.Sound("Pop", "SFX"), Run.Loop("Rain"), Seconds.Loop("Rain", 2), Stop.Loop("Rain").
#include <functional>
#include <string_view>

#include "story/AudioTasks.h"
#include "story/ScriptTasks.h"
#include "story/WaitTasks.h"

namespace OrbelSystem::Scripting {

struct Seconds {
    // The member Wait hides the class of the same name inside this struct, so the class has to be
    // written as Scripting::Wait.
    static std::shared_ptr<Scripting::Wait> Wait(double t) { return Scripting::Wait::Seconds(static_cast<float>(t)); }
    static std::shared_ptr<LoopSound> Loop(std::string_view clip, double t) {
        return LoopSound::Make(clip, LoopSound::Mode::Duration, static_cast<float>(t));
    }
};

struct Stop {
    static std::shared_ptr<LoopSound> Loop(std::string_view clip) { return LoopSound::Make(clip, LoopSound::Mode::Stop); }
};

struct Run {
    static std::shared_ptr<RunExecute> Execute(std::string_view name) {
        auto task = Task::Create<RunExecute>();
        task->ExecuteToRun = std::string(name);
        return task;
    }
    // An empty function is acceptable, since RunFunction checks it before calling.
    static std::shared_ptr<RunFunction> Function(std::function<void()> f) {
        auto task = Task::Create<RunFunction>();
        task->FunctionToRun = std::move(f);
        return task;
    }
    static std::shared_ptr<LoopSound> Loop(std::string_view clip) { return LoopSound::Make(clip, LoopSound::Mode::Start); }
    // Giving a time changes the mode: Loop("Rain") uses Mode::Start, while Loop("Rain", 2) uses
    // Mode::Duration with 2 seconds.
    static std::shared_ptr<LoopSound> Loop(std::string_view clip, double t) { return Seconds::Loop(clip, t); }
    // Without a mixer group, usedMixerGroup is left empty.
    static std::shared_ptr<PlaySound> Sound(std::string_view clip, std::string_view mixerGroup = {}) {
        auto task = Task::Create<PlaySound>();
        task->audioClip = std::string(clip);
        task->usedMixerGroup = std::string(mixerGroup);
        return task;
    }
};

}  // namespace OrbelSystem::Scripting
