/*
 * Exercises the core's small helpers: quoting and comparing strings, a value that a callback can
 * wait for, a for-each wrapper, ancestor chains, mixer group lookup and folder copying. Several
 * tests walk a table of rows and print the row's inputs on failure, so a new case is usually one
 * more row. Refusals are checked through the return value and through a host::LogCapture, which
 * makes the message texts part of what is tested. The file tests work below a temporary folder and
 * compare whole trees as one string built by Listing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/AudioUtil.h"
#include "core/FSHelpers.h"
#include "core/ForEachExtentsion.h"
#include "core/Future.h"
#include "core/HierarchyUtil.h"
#include "core/StringUtil.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/audio/AudioMixer.h"
#include "support/TempDir.h"

using namespace OrbelSystem;

TEST(StringUtil, StringifyAndCompare) {
    EXPECT_EQ(StringUtil::Stringify(""), "\"\"");
    // Inner double quotes turn into single ones, so the outer pair stays the sole double quotes in
    // the result.
    EXPECT_EQ(StringUtil::Stringify("say \"hi\""), "\"say 'hi'\"");
    struct Case { const char* a; const char* b; int result; };
    // Compare yields the difference of the first unequal UTF-16 code units, or of the lengths when
    // one string is a prefix of the other: "ab" against "abcd" gives 2 - 4 = -2, and "b" against
    // "a" gives 98 - 97 = 1. The byte FF is not valid UTF-8 and counts as the replacement
    // character U+FFFD.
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
    // The first Value call is the regular one; 4 and 5 each set the future again, which warns but
    // still reaches the callback.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("Future value of type was set more than once."));

    Future<std::string> later;
    std::string got;
    // The other order: the callback is stored first and runs when the value comes.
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
    // Calling an empty std::function throws std::bad_function_call, so ForEach must test the
    // action before its loop and log the error instead.
    ForEachExtentsion::ForEach(items, std::function<void(int&)>());
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "The Can not preform ForEach action, as action is null."));
}

TEST(HierarchyUtil, IterateAncestorsGoesFromTheRootDownToTheChild) {
    host::World world;
    host::Object* a = world.CreateObject("A");
    host::Object* b = world.CreateObject("B", a);
    host::Object* c = world.CreateObject("C", b);
    host::Object* d = world.CreateObject("D");
    struct Case { host::Object* child; host::Object* root; const char* chain; };
    // A null root means climbing to the topmost object. A root that is not above the child, such
    // as D for C, or C for A, gives an empty chain rather than a partial one, and so does a null
    // child. When child and root are the same, the chain is that one object.
    for (const Case& k : {Case{c, nullptr, "A/B/C"}, Case{c, a, "A/B/C"}, Case{c, b, "B/C"}, Case{c, c, "C"},
                          Case{a, nullptr, "A"}, Case{c, d, ""}, Case{a, c, ""}, Case{nullptr, a, ""}}) {
        std::string chain;
        for (host::Object* o : HierarchyUtil::IterateAncestors(k.child, k.root))
            chain += (chain.empty() ? "" : "/") + o->Name();
        EXPECT_EQ(chain, k.chain) << (k.child ? k.child->Name() : "none") << " to " << (k.root ? k.root->Name() : "none");
        // Both forms have to agree on each row, the empty chains included.
        EXPECT_EQ(HierarchyUtil::Ancestors(k.child, k.root), HierarchyUtil::IterateAncestors(k.child, k.root));
    }
}

TEST(AudioUtil, GetMixerGroupMatchesNamesAndPaths) {
    auto mixer = host::AudioMixer::CreateDefault();
    host::AudioMixerGroup* sfx = mixer->FindGroup("SFX");
    ASSERT_NE(sfx, nullptr);
    // A second level below SFX gives the partial path "SFX/Steps" something to find.
    mixer->AddGroup("Steps", sfx);
    struct Case { const host::AudioMixer* mixer; const char* name; const char* group; };
    // A path may start at any group, not just at the top: both "Master/SFX" and "SFX/Steps"
    // resolve to their last part. An empty name, an unknown name and a null mixer all give null.
    for (const Case& k : {Case{mixer.get(), "SFX", "SFX"}, Case{mixer.get(), "Master/SFX", "SFX"},
                          Case{mixer.get(), "SFX/Steps", "Steps"}, Case{mixer.get(), "Master", "Master"},
                          Case{mixer.get(), "", nullptr}, Case{mixer.get(), "Nope", nullptr},
                          Case{nullptr, "SFX", nullptr}}) {
        host::AudioMixerGroup* found = AudioUtil::GetMixerGroup(k.mixer, k.name);
        // The right side is a std::string so that the comparison is by characters and not by
        // pointer.
        EXPECT_EQ(found ? found->Name().c_str() : "none", std::string(k.group ? k.group : "none")) << k.name;
    }
}

namespace {

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// caller goes on. An existing file is replaced.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// A file that can't be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// "path=content" of every file below the folder, sorted; folders as "path/".
std::string Listing(const std::filesystem::path& folder) {
    // Directory iteration has no fixed order; the set sorts the entries so that the result can be
    // compared as text.
    std::set<std::string> entries;
    // The iterator does not descend into linked folders, but a link to a folder would still show
    // up as "path/", so a copied link can't go unnoticed.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = std::filesystem::relative(e.path(), folder).generic_string();
        entries.insert(e.is_directory() ? path + "/" : path + "=" + ReadText(e.path()));
    }
    std::string out;
    for (const auto& e : entries) out += (out.empty() ? "" : " ") + e;
    return out;
}

}  // namespace

TEST(FSHelpers, CreateDirIfNotExistsMakesEveryMissingFolderOfARootedPath) {
    testsupport::TempDir dir;
    host::LogCapture log;
    const auto deep = dir.Path() / "a" / "b" / "c";
    EXPECT_TRUE(FSHelpers::CreateDirIfNotExists(deep.string()));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(FSHelpers::CreateDirIfNotExists(deep.string()));  // already there
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);

    EXPECT_FALSE(FSHelpers::CreateDirIfNotExists("relative/folder"));
    EXPECT_FALSE(std::filesystem::exists("relative"));
    // Stops the test here on a mismatch, because the next line indexes the first entry. A count of
    // one also shows that the successful calls above logged nothing at any level.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Path must be rooted to be used with CreateDirIfNotExists function.");

    // A regular file stands where a parent folder is needed, so creation fails in the file system;
    // that has to come back as false and a log entry, not as an exception.
    WriteText(dir.Path() / "file", "x");
    EXPECT_FALSE(FSHelpers::CreateDirIfNotExists((dir.Path() / "file" / "sub").string()));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Could not create"));
}

TEST(FSHelpers, CopyFilesRecursivelyCopiesTheTreeAndOverwritesFiles) {
    testsupport::TempDir dir;
    const auto source = dir.Path() / "source", target = dir.Path() / "target";
    std::filesystem::create_directories(source / "sub" / "deeper");
    std::filesystem::create_directories(target);
    WriteText(source / "top.txt", "new");
    WriteText(source / "sub" / "inner.txt", "inner");
    WriteText(source / "sub" / "deeper" / "leaf.txt", "leaf");
    // Exists on both sides with different text, to show overwriting; kept.txt exists in the target
    // alone and must survive, since the copy merges and does not mirror.
    WriteText(target / "top.txt", "old");
    WriteText(target / "kept.txt", "kept");
    std::filesystem::create_directory_symlink(source, source / "sub" / "loop");  // would never end if followed

    host::LogCapture log;
    EXPECT_TRUE(FSHelpers::CopyFilesRecursively(source, target));
    // The link "sub/loop" is missing from the result: it is neither followed nor copied.
    EXPECT_EQ(Listing(target), "kept.txt=kept sub/ sub/deeper/ sub/deeper/leaf.txt=leaf sub/inner.txt=inner top.txt=new");
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);

    // Neither "fresh" nor "copy" exists yet, so the copy has to create the target with its
    // parents.
    const auto fresh = dir.Path() / "fresh" / "copy";
    EXPECT_TRUE(FSHelpers::CopyFilesRecursively(source / "sub", fresh));
    EXPECT_EQ(Listing(fresh), "deeper/ deeper/leaf.txt=leaf inner.txt=inner");

    // A target inside its own source would feed the copy with its own output. It is refused before
    // the folder is created, and like the missing source it logs one error, which makes two.
    EXPECT_FALSE(FSHelpers::CopyFilesRecursively(source, source / "sub" / "copy"));
    EXPECT_FALSE(FSHelpers::CopyFilesRecursively(dir.Path() / "missing", dir.Path() / "elsewhere"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
    EXPECT_FALSE(std::filesystem::exists(source / "sub" / "copy"));
}
