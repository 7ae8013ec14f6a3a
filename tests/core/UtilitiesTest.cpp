#include <gtest/gtest.h>

#include <vector>

#include "core/ForEachExtentsion.h"
#include "core/Future.h"
#include "core/StringUtil.h"
#include "host/Log.h"

using namespace OrbelSystem;

TEST(StringUtil, StringifyAndCompare) {
    EXPECT_EQ(StringUtil::Stringify(""), "\"\"");
    EXPECT_EQ(StringUtil::Stringify("say \"hi\""), "\"say 'hi'\"");
    struct Case { const char* a; const char* b; int result; };
    for (const Case& c : {Case{"ab", "abcd", -2}, Case{"b", "a", 1}, Case{"", "", 0}, Case{"a", "", 1},
                          Case{"\xC3\xA4", "a", 0xE4 - 'a'},             // ä is one code unit
                          Case{"\xF0\x9F\x98\x80", "\xEE\x80\x80", 0xD83D - 0xE000},  // surrogate sorts below U+E000
                          Case{"\xFF", "a", 0xFFFD - 'a'}})
        EXPECT_EQ(StringUtil::Compare(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(Future, CallbackRunsWhenBothGiven) {
    host::LogCapture log;
    Future<int> future;
    EXPECT_FALSE(future.WasSet());
    std::vector<int> seen;
    future.Value(3);
    future.ToDo([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3}));
    future.Value(4);
    future.Value(5);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("Future value of type was set more than once."));

    Future<std::string> later;
    std::string got;
    later.ToDo([&](const std::string& s) { got = s; });
    later.Value("x");
    EXPECT_EQ(got, "x");
    EXPECT_TRUE(later.WasSet());
}

TEST(ForEachExtentsion, LogsMissingAction) {
    host::LogCapture log;
    std::vector<int> items{1, 2, 3};
    int sum = 0;
    ForEachExtentsion::ForEach(items, std::function<void(int&)>([&](int& v) { sum += v; }));
    EXPECT_EQ(sum, 6);
    ForEachExtentsion::ForEach(items, std::function<void(int&)>());
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "The Can not preform ForEach action, as action is null."));
}
