// The kitchen safe opens once the last digits its dial was left on are its code.
#include <gtest/gtest.h>

#include <memory>

#include "books/sample/SafeCode.h"
#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Object.h"
#include "host/World.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

// Plays a table of dial sequences, each in a new world with a closed safe, and compares the safe's
// last state with the table. A digit reaches the safe in two steps, the saved SafeDigit variable
// and then a use of the dial.
TEST(SafeCode, OpensWhenTheLastDigitsLeftOnTheDialAreTheCode) {
    struct Case {
        std::vector<int> digits;
        bool open;
    } cases[] = {
        {{3, 1, 4}, true},
        {{9, 3, 1, 4}, true},
        {{3, 1}, false},
        {{3, 4, 1}, false},
        {{3, 1, 4, 4}, true},  // stays open
    };
    for (const Case& c : cases) {
        CoreStatics::ResetAll();
        host::World world;
        Content* content = world.CreateObject("MasterScene")->AddComponent<Content>();
        auto safe = std::make_shared<EntityContent>("Safe");
        safe->Register();
        safe->state("Zu");
        SavedInteger digit("SafeDigit", 0);
        world.CreateObject("Safe")->AddComponent<SafeCode>();
        world.Step(0.25f);
        for (int d : c.digits) {
            // The digit is set before the event, since the event names only the dial and carries
            // no number.
            digit.Integer(d);
            content->TriggerEvent(GameEvent("use", {"SafeDial"}));
            content->TriggerEvent(GameEvent("use", {"Lamp"}));  // other things used between
        }
        // The message gives the index of the failing case, for example 3 for the digits 3, 4, 1.
        EXPECT_EQ(safe->state() == "Offen", c.open) << &c - cases;
    }
    CoreStatics::ResetAll();
}

}  // namespace
}  // namespace booktest
