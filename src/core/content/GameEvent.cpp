#include "core/content/GameEvent.h"

#include <algorithm>
#include <memory>

#include "core/AbstractEntityContent.h"
#include "core/EntityCategory.h"
#include "core/content/Content.h"

namespace OrbelSystem {

namespace {
void Keep(std::vector<std::string>& out, std::string_view name) {
    if (!name.empty()) out.emplace_back(name);
}
}  // namespace

GameEvent::GameEvent(std::string_view verb, const std::vector<std::string>& involvedObjects) : Action(verb) {
    for (const auto& o : involvedObjects) Keep(Objects, o);
    if (Objects.empty()) Objects.emplace_back(kSomething);
}

GameEvent::GameEvent(std::string_view verb, std::initializer_list<std::string_view> involvedObjects)
    : Action(verb) {
    for (auto o : involvedObjects) Keep(Objects, o);
    if (Objects.empty()) Objects.emplace_back(kSomething);
}

int GameEvent::abstractionLevel() const {
    if (calculatedAbstraction) return _abstractionLevel;
    int level = Action == kSomething ? 3 : 0;
    for (const auto& o : Objects) {
        if (o == kSomething) level += 2;
        else if (EntityCategory::FromName(o)) level += 1;
    }
    _abstractionLevel = level;
    calculatedAbstraction = true;
    return level;
}

bool GameEvent::Match(const GameEvent& evt) const {
    if (Action != kSomething && Action != evt.Action) return false;
    if (Objects.size() != evt.Objects.size()) return false;
    for (const auto& o : Objects) {
        if (o == kSomething) continue;
        if (std::find(evt.Objects.begin(), evt.Objects.end(), o) != evt.Objects.end()) continue;
        if (EntityCategory::FromName(o) && EntityCategory::DoesCategoryIncludeAnyGivenEntity(o, evt.Objects)) continue;
        return false;
    }
    return true;
}

std::string GameEvent::ToString() const {
    std::string text = Action + " ";
    for (size_t i = 0; i < Objects.size(); ++i) {
        if (i) text += ", ";
        text += Objects[i];
    }
    return text;
}

AbstractEntityContent* GameEvent::InvolvedObjectOfType(const EntityCategory& category) const {
    for (const auto& o : Objects) {
        AbstractEntityContent* record = AbstractEntityContent::FromName(o);
        if (record && record->Is(category.name())) return record;
    }
    return nullptr;
}

bool GameEvent::IsInvolved(std::string_view entityOrCategoryName) const {
    if (std::find(Objects.begin(), Objects.end(), entityOrCategoryName) != Objects.end()) return true;
    const EntityCategory* category = EntityCategory::FromName(entityOrCategoryName);
    if (!category) return false;
    AbstractEntityContent* record = InvolvedObjectOfType(*category);
    return record && record->currentValue() != nullptr;
}

bool GameEvent::Trigger(DoAfter doAfter, DoAfter onFail) const {
    Content* facade = Content::Instance();
    return facade && facade->TriggerEvent(*this, std::move(doAfter), std::move(onFail));
}

bool GameEvent::TriggerEvent(std::string_view verb, const std::vector<std::string>& involvedObjects) {
    return GameEvent(verb, involvedObjects).Trigger();
}

host::Routine GameEvent::TriggerAndWait(std::string_view verb, std::vector<std::string> involvedObjects) {
    auto finished = std::make_shared<bool>(false);
    const bool consumed = GameEvent(verb, involvedObjects).Trigger([finished] { *finished = true; });
    if (!consumed) co_return;
    while (!*finished) co_await host::NextFrame{};
}

}  // namespace OrbelSystem
