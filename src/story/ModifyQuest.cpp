/*
 * Collects string pairs on the task and writes them to the target quest when the task runs.
 */
#include "story/ModifyQuest.h"

#include "story/quests/Quest.h"

namespace OrbelSystem::Scripting {

std::shared_ptr<ModifyQuest> ModifyQuest::setString(std::string_view key, std::string_view value) {
    stringsToSet.push_back({std::string(key), std::string(value)});
    return std::static_pointer_cast<ModifyQuest>(weak_from_this().lock());
}

void ModifyQuest::DoAction() {
    Quest* quest = Quest::ByName().Get(targetQuest);
    if (!quest) return;
    // Pairs are written in the order they were added, repeated keys included.
    for (const auto& pair : stringsToSet) quest->SetString(pair.key, pair.value);
}

}  // namespace OrbelSystem::Scripting
