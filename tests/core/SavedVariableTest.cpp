/*
 * Pins down how integer, boolean and text variables convert on reads and writes, when a write
 * raises the change event, and how the name registry follows renames and destruction. Two tables
 * drive the conversions: each row builds a fresh variable through one factory, then either writes
 * once and checks the text and event count, or reads the value as all three types. The last test
 * works on the registry directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CoreFixture.h"
#include "core/SavedVariable.h"

using namespace OrbelSystem;

namespace {

enum class Kind { Int, Bool, Text };

// Reads start according to the kind: integers go through std::stoi, which throws on text without a
// number, booleans are true for exactly "true", and text is kept as it is.
std::unique_ptr<SavedVariable> Make(Kind kind, const char* start) {
    switch (kind) {
        case Kind::Int: return std::make_unique<SavedInteger>("v", std::stoi(start));
        case Kind::Bool: return std::make_unique<SavedBoolean>("v", std::string(start) == "true");
        case Kind::Text: return std::make_unique<SavedString>("v", start);
    }
    return nullptr;
}

struct WriteCase {
    Kind kind;
    const char* start;
    const char* what;
    // Takes the base class, so each row writes through the common interface whatever the concrete
    // kind is.
    std::function<void(SavedVariable&)> write;
    const char* expectedString;  // String() afterwards
    bool raises;
};

struct ReadCase {
    Kind kind;
    const char* value;
    int integer;
    bool boolean;
    const char* text;
};

}  // namespace

using SavedVariableTest = CoreFixture;

TEST_F(SavedVariableTest, WritesConvertAndRaiseByTheTable) {
    // A write stays silent only when an integer or boolean gets its present value through its own
    // type: Integer(5) on 5 raises nothing, String("5") on 5 does. Text raises even for an equal
    // string. Number parsing allows outer spaces and one sign; anything else, including
    // 2147483648, one above the 32-bit maximum, becomes 0. For a boolean, positive integers are
    // true and -3 is false, while text is false only when empty or "false" in any letter case.
    const WriteCase cases[] = {
        {Kind::Int, "5", "Integer 5 (same)", [](SavedVariable& v) { v.Integer(5); }, "5", false},
        {Kind::Int, "5", "Integer 6", [](SavedVariable& v) { v.Integer(6); }, "6", true},
        {Kind::Int, "5", "String 5 (same)", [](SavedVariable& v) { v.String("5"); }, "5", true},
        {Kind::Int, "0", "Boolean true", [](SavedVariable& v) { v.Boolean(true); }, "1", true},
        {Kind::Int, "0", "Boolean false (same)", [](SavedVariable& v) { v.Boolean(false); }, "0", true},
        {Kind::Int, "5", "String abc", [](SavedVariable& v) { v.String("abc"); }, "0", true},
        {Kind::Int, "5", "String ' -12 '", [](SavedVariable& v) { v.String(" -12 "); }, "-12", true},
        {Kind::Int, "5", "String '+7'", [](SavedVariable& v) { v.String("+7"); }, "7", true},
        {Kind::Int, "5", "String '- 7'", [](SavedVariable& v) { v.String("- 7"); }, "0", true},
        {Kind::Int, "5", "String '+-7'", [](SavedVariable& v) { v.String("+-7"); }, "0", true},
        {Kind::Int, "5", "String '-+7'", [](SavedVariable& v) { v.String("-+7"); }, "0", true},
        {Kind::Int, "5", "String 2147483648", [](SavedVariable& v) { v.String("2147483648"); }, "0", true},
        {Kind::Int, "5", "String -2147483648", [](SavedVariable& v) { v.String("-2147483648"); }, "-2147483648", true},
        {Kind::Bool, "true", "Boolean true (same)", [](SavedVariable& v) { v.Boolean(true); }, "true", false},
        {Kind::Bool, "true", "Boolean false", [](SavedVariable& v) { v.Boolean(false); }, "false", true},
        {Kind::Bool, "true", "Integer -3", [](SavedVariable& v) { v.Integer(-3); }, "false", true},
        {Kind::Bool, "false", "Integer 0 (same)", [](SavedVariable& v) { v.Integer(0); }, "false", true},
        {Kind::Bool, "false", "Integer 2", [](SavedVariable& v) { v.Integer(2); }, "true", true},
        {Kind::Bool, "false", "String abc", [](SavedVariable& v) { v.String("abc"); }, "true", true},
        {Kind::Bool, "true", "String empty", [](SavedVariable& v) { v.String(""); }, "false", true},
        {Kind::Bool, "false", "String ' TRUE '", [](SavedVariable& v) { v.String(" TRUE "); }, "true", true},
        {Kind::Bool, "true", "String FaLsE", [](SavedVariable& v) { v.String("FaLsE"); }, "false", true},
        {Kind::Bool, "false", "String 0", [](SavedVariable& v) { v.String("0"); }, "true", true},
        {Kind::Text, "x", "String x (same)", [](SavedVariable& v) { v.String("x"); }, "x", true},
        {Kind::Text, "x", "Integer -3", [](SavedVariable& v) { v.Integer(-3); }, "-3", true},
        {Kind::Text, "x", "Boolean true", [](SavedVariable& v) { v.Boolean(true); }, "true", true},
    };
    for (const auto& c : cases) {
        auto variable = Make(c.kind, c.start);
        int raised = 0;
        // Added after construction, so the starting value is not counted. The handler also checks
        // that the event passes the very variable that was written.
        variable->Changed.Add(host::NewEventKey(), [&](SavedVariable& v) {
            EXPECT_EQ(&v, variable.get());
            ++raised;
        });
        c.write(*variable);
        EXPECT_EQ(variable->String(), c.expectedString) << c.what;
        // An exact count, so a conversion that raised the event twice would fail too.
        EXPECT_EQ(raised, c.raises ? 1 : 0) << c.what;
    }
}

TEST_F(SavedVariableTest, ReadsConvertByTheTable) {
    // Text is returned unchanged, spaces included, and converted only on reading: " 42 " reads as
    // 42, but "4x" as 0 and not 4. Integer and boolean views can disagree: the text "0" is integer
    // 0 yet boolean true, because only empty text and "false" count as false. The integer -3 reads
    // as false, as only positive numbers are true.
    const ReadCase cases[] = {
        {Kind::Int, "5", 5, true, "5"},
        {Kind::Int, "0", 0, false, "0"},
        {Kind::Int, "-3", -3, false, "-3"},
        {Kind::Bool, "true", 1, true, "true"},
        {Kind::Bool, "false", 0, false, "false"},
        {Kind::Text, " TRUE ", 0, true, " TRUE "},
        {Kind::Text, "false", 0, false, "false"},
        {Kind::Text, "no", 0, true, "no"},
        {Kind::Text, "", 0, false, ""},
        {Kind::Text, "0", 0, true, "0"},
        {Kind::Text, " 42 ", 42, true, " 42 "},
        {Kind::Text, "4x", 0, true, "4x"},
    };
    for (const auto& c : cases) {
        auto variable = Make(c.kind, c.value);
        EXPECT_EQ(variable->Integer(), c.integer) << c.value;
        EXPECT_EQ(variable->Boolean(), c.boolean) << c.value;
        EXPECT_EQ(variable->String(), c.text) << c.value;
    }
    // The generic value keeps the variable's own type, here the integer 7 and not its text.
    EXPECT_EQ(SavedInteger("i", 7).ObjectValue(), SavedVariable::Value(7));
    EXPECT_EQ(SavedBoolean("b", true).type(), SavedVariable::Type::Boolean);
}

TEST_F(SavedVariableTest, RegistryFollowsNamesAndLifetime) {
    SavedInteger first("Garden_ItemsFound", 1);
    EXPECT_EQ(SavedVariable::FromName("Garden_ItemsFound"), &first);
    {
        // While two variables share a name, the newer one owns the entry.
        SavedInteger second("Garden_ItemsFound", 2);
        EXPECT_EQ(SavedVariable::FromName("Garden_ItemsFound"), &second);
        second.name("Garden_Other");
        // Renaming the second removes the old entry and does not hand it back to the first,
        // although that variable still exists under the name.
        EXPECT_EQ(SavedVariable::FromName("Garden_ItemsFound"), nullptr);
        EXPECT_EQ(SavedVariable::FromName("Garden_Other"), &second);
    }
    EXPECT_EQ(SavedVariable::FromName("Garden_Other"), nullptr);  // destroyed variables leave no entry
    SavedBoolean unnamed;
    // The count of zero covers both cases: a variable without a name is not entered, and the first
    // one has had no entry since the second took it.
    EXPECT_EQ(SavedVariable::ByName().Size(), 0u);
}
