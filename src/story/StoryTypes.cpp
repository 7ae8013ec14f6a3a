/*
 * Fills the task type registry with the story's task kinds, which ties the strings used in data to
 * C++ classes. Each kind is registered under its class name, and under a menu path if it has one.
 */
#include "story/StoryTypes.h"

#include "host/TypeRegistry.h"
#include "story/AudioTasks.h"
#include "story/CompositeTask.h"
#include "story/EnterRoom.h"
#include "story/GateTasks.h"
#include "story/ModifyQuest.h"
#include "story/ScriptTasks.h"
#include "story/VariableTasks.h"
#include "story/WaitTasks.h"

namespace OrbelSystem {

namespace {
template <class T>
void Kind(std::string_view className, std::string_view menuPath = {}) {
    using Registry = host::TypeRegistry<Scripting::Task>;
    Registry::Register<T>(className);
    // Sequence and Parallel pass no path, so they are known by class name alone.
    if (!menuPath.empty()) Registry::Register<T>(menuPath);
}
}  // namespace

// The strings are lookup keys and need not resemble the class: EnterRoom is also found as
// "Flow/LoadScene". Changing one breaks data that still uses the old text.
void RegisterStoryTypes() {
    using namespace Scripting;
    Kind<Sequence>("Sequence");
    Kind<Parallel>("Parallel");
    Kind<Block>("Block", "Flow/Block");
    Kind<UnBlock>("UnBlock", "Flow/Unblock");
    Kind<Wait>("Wait", "Flow/Wait");
    Kind<When>("When", "Flow/WaitForFade");
    Kind<WaitForEndOfDialogue>("WaitForEndOfDialogue", "Flow/WaitForEndOfDialogue");
    Kind<Log>("Log", "Debug/Log");
    Kind<RunExecute>("RunExecute", "Flow/Execute");
    Kind<ScriptedInstruction>("ScriptedInstruction", "Flow/ScriptedInstruction");
    Kind<SetSavedBoolean>("SetSavedBoolean", "Flow/SetBoolean");
    Kind<SetSavedInteger>("SetSavedInteger", "Flow/SetInteger");
    Kind<EnterRoom>("EnterRoom", "Flow/LoadScene");
    Kind<ModifyQuest>("ModifyQuest", "Flow/SwitchQuest");
    Kind<LoopSound>("LoopSound", "Audio/Loop");
    Kind<PlaySound>("PlaySound", "Audio/PlayOnce");
}

}  // namespace OrbelSystem
