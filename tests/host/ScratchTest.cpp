/*
 * Checks that scratch lists in use together are separate and start empty, and that the in-place
 * sort keeps equal keys in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "host/Scratch.h"

namespace {

TEST(Scratch, NestedListsAreTheirOwnAndEveryListStartsEmpty) {
    {
        host::Scratch<int> outer;
        outer->push_back(1);
        {
            host::Scratch<int> inner;
            EXPECT_TRUE(inner->empty());
            inner->push_back(2);
            EXPECT_NE(&*outer, &*inner);
        }
        EXPECT_EQ(*outer, std::vector<int>{1});
    }
    host::Scratch<int> again;
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 1u);  // a list given back keeps its room
}

// Keys with many ties, short lists and lists past the insertion-sort length.
TEST(Scratch, StableSortInPlaceOrdersLikeStdStableSort) {
    for (int n : {0, 1, 2, 7, 48, 49, 200}) {
        std::vector<std::pair<int, int>> mine, reference;  // (key, position)
        // 7919 % 5 is 4, so the keys run 0, 4, 3, 2, 1 and repeat: from six elements on there are
        // ties. The comparison ignores the position, so the pairs match only if ties kept their
        // order.
        for (int i = 0; i < n; ++i) mine.push_back({i * 7919 % 5, i});
        reference = mine;
        auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        host::StableSortInPlace(mine.begin(), mine.end(), byKey);
        std::stable_sort(reference.begin(), reference.end(), byKey);
        EXPECT_EQ(mine, reference) << n << " elements";
    }
}

}  // namespace
