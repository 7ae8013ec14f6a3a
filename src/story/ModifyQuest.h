#pragma once
// The task that writes key and value pairs to a quest named in the quest registry.
#include <string>
#include <vector>

#include "core/content/Task.h"

namespace OrbelSystem::Scripting {

class ModifyQuest : public Task {
public:
    struct StringToSet {
        std::string key;
        std::string value;
        template <class V>
        void VisitFields(V& v) {
            v("key", key);
            v("value", value);
        }
    };

    std::string targetQuest;
    std::vector<StringToSet> stringsToSet;

    std::shared_ptr<ModifyQuest> setString(std::string_view key, std::string_view value);

    std::string description() const override { return "Change Quest '" + targetQuest + "'"; }
    // An empty or unknown quest name changes nothing.
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("targetQuest", targetQuest);
        v("stringsToSet", stringsToSet);
    }
};

}  // namespace OrbelSystem::Scripting
