// A save that keeps the last save's entries writes the same bytes as one that writes every entry afresh,
// whatever changed in between, and writes again only the entries that changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/save/SaveGameRecords.h"

namespace OrbelSystem {
namespace {

struct Inner {
    float x = 0;
    std::string label;
    bool IsDefaultValue() const { return std::bit_cast<std::uint32_t>(x) == 0 && label.empty(); }
    template <class V>
    void VisitFields(V& v) {
        v("x", x);
        v("label", label);
    }
};

struct Record {
    std::string text = "a";
    bool flag = false;
    double number = 1.5;
    int count = 0;
    std::optional<std::string> maybe;
    std::vector<std::string> rooms;
    std::vector<Inner> inners;
    Inner inner;
    std::string shownKey = "k";  // read through a getter, as the records' properties are
    template <class V>
    void VisitFields(V& v) {
        v("text", text);
        v("flag", flag);
        v("number", number);
        v("count", count, {.attribute = true});
        v("maybe", maybe);
        v("rooms", rooms, {.item = "Room"});
        v("inners", inners);
        v("inner", inner);
        v.Property("shown", [this] { return "<" + shownKey + ">"; }, [](std::string_view) {});
    }
};

struct Game {
    Game() { first.inner = {0.5f, ""}; }  // one nested record not its default
    Record first, second;
    int volume = 3;
    std::string resume = "page 1";

    void WriteTo(ContentGameState& state) {
        state.SetEntry("First", first);
        state.SetEntry("Second", second);
        state.SetEntry("Volume", volume);
        state.SetTrailing("Resume", resume);
    }
    std::string Text(SaveEntryCache* cache) {
        ContentGameState state;
        if (cache) state.UseCache(*cache);
        WriteTo(state);
        return state.Text();
    }
    // The pieces an autosave hands to the writer thread.
    host::Storage::TextPieces Pieces(SaveEntryCache& cache) {
        ContentGameState state;
        state.UseCache(cache);
        WriteTo(state);
        return state.Pieces();
    }
};

std::string Joined(const host::Storage::TextPieces& pieces) { return host::Storage::Joined({{}, {}, pieces}); }

TEST(SaveEntryCache, EachChangeGivesTheTextOfAFreshSaveAndRewritesOnlyItsEntry) {
    const struct {
        const char* change;
        std::function<void(Game&)> apply;
        size_t rewritten;
    } cases[] = {
        {"nothing", [](Game&) {}, 0},
        {"a text", [](Game& g) { g.first.text = "b & <c>"; }, 1},
        {"a text emptied", [](Game& g) { g.first.text.clear(); }, 1},
        {"a boolean", [](Game& g) { g.second.flag = true; }, 1},
        {"a number", [](Game& g) { g.first.number = -0.25; }, 1},
        {"an attribute", [](Game& g) { g.first.count = 7; }, 1},
        {"an optional set", [](Game& g) { g.first.maybe = ""; }, 1},
        {"a list grown", [](Game& g) { g.second.rooms.push_back("Garden1"); }, 1},
        {"a list item changed", [](Game& g) { g.second.rooms = {"Garden2"}; }, 1},
        {"a nested record in a list", [](Game& g) { g.first.inners.push_back({2, "x"}); }, 1},
        {"a nested record", [](Game& g) { g.second.inner.label = "y"; }, 1},
        {"a nested default's number made -0", [](Game& g) { g.second.inner.x = -0.0f; }, 1},
        {"a nested record made its default", [](Game& g) { g.first.inner = {}; }, 1},
        {"a value behind a getter", [](Game& g) { g.first.shownKey = "q"; }, 1},
        {"a plain entry", [](Game& g) { g.volume = 4; }, 1},
        {"a trailing entry", [](Game& g) { g.resume = "page 2"; }, 1},
        {"two records", [](Game& g) { g.first.flag = g.second.flag = true; }, 2},
    };
    for (const auto& c : cases) {
        Game game;
        SaveEntryCache cache;
        ASSERT_EQ(game.Text(&cache), game.Text(nullptr));
        const size_t before = cache.Rewritten();
        c.apply(game);
        EXPECT_EQ(game.Text(&cache), game.Text(nullptr)) << c.change;
        EXPECT_EQ(cache.Rewritten() - before, c.rewritten) << c.change;
        EXPECT_EQ(Joined(game.Pieces(cache)), game.Text(nullptr)) << c.change;
    }
}

// A fingerprint that outgrows the room it was kept in moves, and the store is packed again once most of
// it is left behind: the saves after still know what they kept.
TEST(SaveEntryCache, EntriesThatKeepGrowingStayKnownSaveAfterSave) {
    Game game;
    SaveEntryCache cache;
    for (int save = 0; save < 24; ++save) {
        game.second.rooms.push_back(std::string(40 + save, 'r'));
        if (save % 3 == 0) game.first.inners.push_back({float(save), "grown"});
        ASSERT_EQ(game.Text(&cache), game.Text(nullptr)) << "save " << save;
        const size_t before = cache.Rewritten();
        ASSERT_EQ(game.Text(&cache), game.Text(nullptr)) << "save " << save << " again";
        EXPECT_EQ(cache.Rewritten(), before) << "save " << save << " again";
    }
}

// A first save records each fingerprint at the end of the store, which grows (and moves) while one is being
// recorded: the next save still knows every entry.
TEST(SaveEntryCache, AFirstSaveLargerThanItsStoreIsKnownWholeByTheNext) {
    std::vector<Record> records(40);
    std::vector<std::string> names;
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].text = std::string(1000 + 37 * i, char('a' + i % 26));
        names.push_back("R" + std::to_string(i));
    }
    const auto text = [&](SaveEntryCache* cache) {
        ContentGameState state;
        if (cache) state.UseCache(*cache);
        for (size_t i = 0; i < records.size(); ++i) state.SetEntry(names[i], records[i]);
        return state.Text();
    };
    SaveEntryCache cache;
    ASSERT_EQ(text(&cache), text(nullptr));
    const size_t first = cache.Rewritten();
    EXPECT_EQ(text(&cache), text(nullptr));
    EXPECT_EQ(cache.Rewritten(), first);
}

// Each save writes its texts into chunks of its own, and a text left unchanged keeps its chunk alive. A
// game whose entries settle one by one, the last written first, would leave a large chunk behind at every
// save, held by one text; the cache moves the few texts out of chunks mostly left behind.
TEST(SaveEntryCache, ChunksStayWithinABoundOfTheKeptTextsAsEntriesSettleOneBySave) {
    constexpr int kEntries = 30;
    std::vector<Record> records(kEntries);
    for (Record& r : records) r.text = std::string(3000, 'x');
    const auto text = [&](SaveEntryCache* cache) {
        ContentGameState state;
        if (cache) state.UseCache(*cache);
        for (int i = 0; i < kEntries; ++i) state.SetEntry("R" + std::to_string(i), records[size_t(i)]);
        return state.Text();
    };
    SaveEntryCache cache;
    size_t largest = 0;
    for (int save = 0; save < kEntries; ++save) {
        for (int i = 0; i < kEntries - save; ++i) records[size_t(i)].count = save;
        ASSERT_EQ(text(&cache), text(nullptr)) << "save " << save;
        largest = std::max(largest, cache.ChunkBytes());
    }
    // The last save's own chunks, and those kept after tidying: at most twice the texts and one cap more.
    EXPECT_LE(largest, 4 * cache.TextBytes() + 256 * 1024);
}

// The writer thread may still be writing the last save's pieces while the game changes and saves again.
TEST(SaveEntryCache, HandedOnPiecesStayAsTheyWereWhenTheEntriesChange) {
    Game game;
    SaveEntryCache cache;
    game.Text(&cache);
    const std::string before = game.Text(nullptr);
    const host::Storage::TextPieces handedOn = game.Pieces(cache);
    game.first.text = "changed";
    game.resume = "page 9";
    game.Text(&cache);
    EXPECT_EQ(Joined(handedOn), before);
}

// A text that moves its bytes between two neighbouring fields keeps its length in total.
TEST(SaveEntryCache, BytesMovedBetweenTwoTextsAreAChange) {
    Game game;
    SaveEntryCache cache;
    game.first.text = "ab";
    game.first.maybe = "c";
    game.Text(&cache);
    game.first.text = "a";
    game.first.maybe = "bc";
    EXPECT_EQ(game.Text(&cache), game.Text(nullptr));
}

TEST(SaveEntryCache, AKeptEntryReadsBack) {
    Game game;
    SaveEntryCache cache;
    game.second.rooms = {"Garden2"};
    game.Text(&cache);
    ContentGameState state;
    state.UseCache(cache);
    game.WriteTo(state);
    Record read;
    ASSERT_TRUE(state.ReadEntry("Second", read));
    EXPECT_EQ(read.rooms, std::vector<std::string>{"Garden2"});
    EXPECT_EQ(state.EntryNames(), (std::vector<std::string>{"First", "Second", "Volume", "Resume"}));
}

// A record left out of one save moves the later entries; the next saves still write what they hold.
TEST(SaveEntryCache, EntriesInAnotherOrderAreWrittenAfresh) {
    Game game;
    SaveEntryCache cache;
    game.Text(&cache);
    ContentGameState without;
    without.UseCache(cache);
    without.SetEntry("Second", game.second);
    without.SetEntry("Volume", game.volume);
    ContentGameState fresh;
    fresh.SetEntry("Second", game.second);
    fresh.SetEntry("Volume", game.volume);
    EXPECT_EQ(without.Text(), fresh.Text());
    EXPECT_EQ(game.Text(&cache), game.Text(nullptr));
}

// Saves named alike may skip the check for a name given twice; one that gives a name again may not.
TEST(SaveEntryCache, ANameGivenAgainAfterSavesOfDistinctNamesCountsOnceAsTheLastWritten) {
    Game game;
    SaveEntryCache cache;
    game.Text(&cache);
    game.Text(&cache);
    const auto again = [&](ContentGameState& state) {
        game.WriteTo(state);
        Record changed;
        changed.text = "again";
        state.SetEntry("First", changed);
    };
    ContentGameState cached, fresh;
    cached.UseCache(cache);
    again(cached);
    again(fresh);
    EXPECT_EQ(cached.Text(), fresh.Text());
    EXPECT_EQ(game.Text(&cache), game.Text(nullptr));
}

}  // namespace
}  // namespace OrbelSystem
