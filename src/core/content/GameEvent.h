#pragma once
// The unit of story input: a verb and the names of the entities involved. As a listener's pattern the
// keyword "something" stands for any verb or any entity, and an object may name a category.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SceneSide.h"
#include "host/Routine.h"

namespace OrbelSystem {

class EntityCategory;

class GameEvent {
public:
    static constexpr std::string_view kSomething = "something";

    GameEvent() = default;
    // Empty names are dropped; with none left the single object is "something".
    GameEvent(std::string_view verb, const std::vector<std::string>& involvedObjects);
    GameEvent(std::string_view verb, std::initializer_list<std::string_view> involvedObjects = {});

    std::string Action;
    std::vector<std::string> Objects;

    // Cached at the first read: categories named later do not change it (reset with ResetAbstraction).
    int abstractionLevel() const;
    void ResetAbstraction() const { calculatedAbstraction = false; }

    // This event is the pattern; evt the raised event.
    bool Match(const GameEvent& evt) const;
    // "verb a, b"
    std::string ToString() const;

    // The record of the first object that is a registered entity record and Is the category.
    AbstractEntityContent* InvolvedObjectOfType(const EntityCategory& category) const;
    bool IsInvolved(std::string_view entityOrCategoryName) const;

    // Through the running facade; false when there is none.
    bool Trigger(DoAfter doAfter = {}, DoAfter onFail = {}) const;
    static bool TriggerEvent(std::string_view verb, const std::vector<std::string>& involvedObjects);
    // Triggers with a follow-up that marks it finished; ends at once when the event was not consumed,
    // otherwise once the follow-up has run.
    static host::Routine TriggerAndWait(std::string_view verb, std::vector<std::string> involvedObjects);

    template <class V>
    void VisitFields(V& v) {
        v("Action", Action);
        v("Objects", Objects);
    }

private:
    mutable int _abstractionLevel = -1;
    mutable bool calculatedAbstraction = false;
};

// One dispatched event in the facade's history.
struct LoggedGameEvent {
    GameEvent evt;
    std::string time;  // time played as "hh:mm:ss"
    double timeSpan = 0;  // seconds played
    std::string wasConsumedBy;  // hierarchy path of the consuming listener's object; "" when not consumed
};

}  // namespace OrbelSystem
