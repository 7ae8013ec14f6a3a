/*
 * Checks host::Random for repeatable sequences and for the bounds of its integer and float ranges,
 * and host::DateTime for its digits-only stamp, read from a clock that can be replaced.
 */
#include "host/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "host/DateTime.h"

namespace {

TEST(Random, SameSeedSameSequence) {
    host::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    }
    a.Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) first.push_back(a.Range(0, 100));
    a.Seed(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 100), first[static_cast<size_t>(i)]);
}

TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    host::Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // When no value lies between the bounds the first argument comes back, so both (5, 5) and (5,
    // 2) give 5.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // The distance from min to max does not fit in an int, so working it out as one would
    // overflow.
    int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangeIsClosed) {
    host::Random r(3);
    for (int i = 0; i < 2000; ++i) {
        float v = r.Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        float w = r.Range(3.0f, 2.0f);
        ASSERT_GE(w, 2.0f);
        ASSERT_LE(w, 3.0f);
    }
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

TEST(DateTime, StampIsDayMonthYearHourMinute) {
    EXPECT_EQ(host::DateTime::Stamp({2024, 3, 5, 13, 7, 59}), "050320241307");
    host::DateTime::SetClock([] { return host::LocalDateTime{1999, 12, 31, 23, 59, 0}; });
    EXPECT_EQ(host::DateTime::NowStamp(), "311219992359");
    // The clock is set for the whole process, so the fixed 1999 one has to be dropped before the
    // test ends.
    host::DateTime::SetClock({});
    EXPECT_EQ(host::DateTime::NowStamp().size(), 12u);
    EXPECT_GE(host::DateTime::Now().year, 2020);
}

}  // namespace
