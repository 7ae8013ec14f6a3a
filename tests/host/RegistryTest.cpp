// The table by name: insertion order, replacement in place, and every name found again after the table grew,
// lost an entry or was emptied.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "host/Registry.h"

namespace {

// The names in order with their values, "a=1 b=2 ".
std::string Listed(const host::Registry<int>& table) {
    std::string out;
    for (const auto& [name, value] : table) out += name + "=" + std::to_string(value) + " ";
    return out;
}

TEST(Registry, KeepsInsertionOrderAndReplacesInPlace) {
    host::Registry<int> table;
    table.Register("b", 1);
    table.Register("a", 2);
    table.Register("b", 3);
    EXPECT_FALSE(table.Add("a", 4));
    EXPECT_TRUE(table.Add("c", 5));
    table.Register("", 6);
    EXPECT_FALSE(table.Add("", 7));
    EXPECT_EQ(Listed(table), "b=3 a=2 c=5 ");
    EXPECT_EQ(table.Find(""), nullptr);
    EXPECT_EQ(table.Get("missing"), 0);
}

// Enough names to re-index several times, some alike in all but their end, then one removed from the middle
// and the table emptied and filled again: each lookup must find its own entry.
TEST(Registry, FindsEveryNameAfterGrowingRemovingAndClearing) {
    const struct {
        const char* name;
        size_t reserved;
    } cases[] = {{"grown", 0}, {"reserved ahead", 1000}};
    for (const auto& c : cases) {
        host::Registry<int> table;
        table.Reserve(c.reserved);
        for (int i = 0; i < 1000; ++i) table.Register("0000" + std::to_string(i), i);
        ASSERT_EQ(table.Size(), 1000u) << c.name;
        for (int i = 0; i < 1000; ++i) {
            const int* found = table.Find("0000" + std::to_string(i));
            ASSERT_NE(found, nullptr) << c.name << " " << i;
            EXPECT_EQ(*found, i) << c.name;
        }
        EXPECT_TRUE(table.Remove("0000500")) << c.name;
        EXPECT_FALSE(table.Remove("0000500")) << c.name;
        EXPECT_EQ(table.Size(), 999u) << c.name;
        EXPECT_EQ(table.Entries()[500].first, "0000501") << c.name;
        for (int i = 0; i < 1000; ++i) EXPECT_EQ(table.Contains("0000" + std::to_string(i)), i != 500) << c.name << " " << i;
        table.Clear();
        EXPECT_FALSE(table.Contains("00001")) << c.name;
        table.Register("00001", 7);
        EXPECT_EQ(Listed(table), "00001=7 ") << c.name;
    }
}

TEST(Registry, VersionChangesWithEveryAddReplaceAndRemoveOnly) {
    host::Registry<int> table;
    size_t seen = table.Version();
    const auto changed = [&] { return std::exchange(seen, table.Version()) != table.Version(); };
    table.Register("a", 1);
    EXPECT_TRUE(changed());
    table.Register("a", 2);
    EXPECT_TRUE(changed());
    table.Add("a", 3);
    table.Find("a");
    table.Remove("b");
    table.Reserve(100);
    EXPECT_FALSE(changed());
    table.Remove("a");
    EXPECT_TRUE(changed());
}

}  // namespace
