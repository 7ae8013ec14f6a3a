/*
 * Checks file storage below a root folder, and the preferences kept in a file there. The root and
 * the write fault are static state, so the fixture points the root at its own temporary folder and
 * puts both back afterwards. Preferences also hold values in memory, so their fixture reloads them
 * each time the root has changed. The tests cover plain use, failed and background writes, refused
 * paths and the removal of leftover temporary files.
 */
#include "host/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "host/Log.h"
#include "host/Preferences.h"
#include "support/TempDir.h"

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { host::Storage::SetRoot(dir.Path()); }
    void TearDown() override {
        // Cleared here as well because a test that stops at a failed ASSERT skips its own
        // clearing, and a fault left set would make the writes of later tests fail.
        host::Storage::SetWriteFault({});
        host::Storage::SetRoot(host::Storage::DefaultRoot());
    }
    testsupport::TempDir dir;
};

TEST_F(StorageTest, WriteReadListDelete) {
    EXPECT_FALSE(host::Storage::Exists("1.save"));
    // A missing file reads as no value, which keeps it apart from a file that is there but has no
    // content.
    EXPECT_FALSE(host::Storage::ReadText("1.save").has_value());
    EXPECT_TRUE(host::Storage::WriteText("1.save", "state"));
    EXPECT_TRUE(host::Storage::WriteText("2.save", ""));
    EXPECT_TRUE(host::Storage::WriteText("1.metasave", "meta"));
    // The zero byte in the middle shows that the content is not treated as a C string: all 6 bytes
    // must come back.
    const std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0, 1};
    EXPECT_TRUE(host::Storage::WriteBytes("Tests/Recorded/0101/1.png", png));  // parents made
    EXPECT_EQ(host::Storage::ReadText("1.save"), "state");
    EXPECT_EQ(host::Storage::ReadText("2.save"), "");
    EXPECT_EQ(host::Storage::ReadBytes("Tests/Recorded/0101/1.png")->size(), 6u);
    EXPECT_TRUE(host::Storage::DirectoryExists("Tests/Recorded"));
    EXPECT_FALSE(host::Storage::FileExists("Tests/Recorded"));

    // "1.metasave" is left out because it ends in "metasave" without a dot before "save". The
    // names are expected in sorted order.
    EXPECT_EQ(host::Storage::ListFiles("", ".save"), (std::vector<std::string>{"1.save", "2.save"}));
    // The three are the two saves and the metasave; the picture lies deeper and is not counted.
    EXPECT_EQ(host::Storage::ListFiles("").size(), 3u);  // no leftover temporaries
    EXPECT_EQ(host::Storage::ListDirectories(""), (std::vector<std::string>{"Tests"}));
    EXPECT_TRUE(host::Storage::ListFiles("Missing").empty());

    EXPECT_TRUE(host::Storage::Copy("1.save", "Backup/1.save"));
    EXPECT_EQ(host::Storage::ReadText("Backup/1.save"), "state");

    EXPECT_TRUE(host::Storage::Delete("1.save"));
    EXPECT_FALSE(host::Storage::Exists("1.save"));
    // A folder goes with everything in it, and deleting a name that does not exist, as below, also
    // counts as success.
    EXPECT_TRUE(host::Storage::Delete("Tests"));
    EXPECT_FALSE(host::Storage::Exists("Tests/Recorded/0101/1.png"));
    EXPECT_TRUE(host::Storage::Delete("never-there"));
    EXPECT_TRUE(host::Storage::CreateDirectory("A/B"));
    EXPECT_TRUE(host::Storage::DirectoryExists("A/B"));
}

TEST_F(StorageTest, OverwriteReplacesWholeContent) {
    EXPECT_TRUE(host::Storage::WriteText("f.txt", "a long first text"));
    EXPECT_TRUE(host::Storage::WriteText("f.txt", "short"));
    EXPECT_EQ(host::Storage::ReadText("f.txt"), "short");
}

TEST_F(StorageTest, FailedWriteLeavesTheOldFile) {
    ASSERT_TRUE(host::Storage::WriteText("game.save", "old"));
    // The hook decides whether a write goes through; returning false makes it fail as a full disk
    // might.
    host::Storage::SetWriteFault([](const std::filesystem::path&) { return false; });
    host::LogCapture log;
    EXPECT_FALSE(host::Storage::WriteText("game.save", "new"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "could not write"));
    host::Storage::SetWriteFault({});
    EXPECT_EQ(host::Storage::ReadText("game.save"), "old");
    // The failed write must leave no temporary file beside the old one.
    EXPECT_EQ(host::Storage::ListFiles(""), (std::vector<std::string>{"game.save"}));
}

TEST_F(StorageTest, TargetThatCannotBeReplacedFailsCleanly) {
    // A non-empty folder in the way: the rename fails, nothing is lost, no temporary is left.
    ASSERT_TRUE(host::Storage::WriteText("slot/inner.txt", "keep"));
    host::LogCapture log;
    EXPECT_FALSE(host::Storage::WriteText("slot", "data"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_EQ(host::Storage::ReadText("slot/inner.txt"), "keep");
    EXPECT_TRUE(host::Storage::ListFiles("").empty());
}

TEST_F(StorageTest, WritesHandedToTheWriterThreadLandInOrderBeforeAnyLaterRead) {
    // No flush comes before the reads, so a read has to wait for the writes already handed over.
    // Otherwise it could give "state 1" or find no file.
    EXPECT_TRUE(host::Storage::WriteTextsInBackground({{"game.metasave", "meta 1"}, {"game.save", "state 1"}}));
    EXPECT_TRUE(host::Storage::WriteTextsInBackground({{"game.metasave", "meta 2"}, {"game.save", "state 2"}}));
    EXPECT_EQ(host::Storage::ReadText("game.save"), "state 2");
    EXPECT_EQ(host::Storage::ReadText("game.metasave"), "meta 2");
    EXPECT_EQ(host::Storage::ListFiles(""), (std::vector<std::string>{"game.metasave", "game.save"}));
    EXPECT_TRUE(host::Storage::FlushWrites());
}

TEST_F(StorageTest, ABackgroundWriteThatFailsIsLoggedLaterAndLeavesTheRestOfItsFilesAlone) {
    ASSERT_TRUE(host::Storage::WriteText("slot/inner.txt", "keep"));  // a folder where the file should go
    ASSERT_TRUE(host::Storage::WriteText("after.txt", "old"));
    // True means only that the batch was handed over; the failure shows at the flush. The files
    // are written in the order given, and the first failure ends the batch, so "after.txt" keeps
    // its old text. The last argument is added to what is logged.
    EXPECT_TRUE(host::Storage::WriteTextsInBackground({{"slot", "data"}, {"after.txt", "new"}}, "The save is lost."));
    host::LogCapture log;
    EXPECT_FALSE(host::Storage::FlushWrites());
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "could not write"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "The save is lost."));
    EXPECT_EQ(host::Storage::ReadText("after.txt"), "old");
    EXPECT_EQ(host::Storage::ReadText("slot/inner.txt"), "keep");
    EXPECT_TRUE(host::Storage::FlushWrites());  // reported once
}

TEST_F(StorageTest, UnsafePathsAreRefused) {
    // "a/../../b" enters a folder and then climbs above the root, while "a/.." stays inside but
    // names the root itself; both are refused like the plainer cases.
    for (const char* p : {"/etc/passwd", "../outside.txt", "a/../../b", "a/.."}) {
        SCOPED_TRACE(p);
        host::LogCapture log;
        EXPECT_FALSE(host::Storage::WriteText(p, "x"));
        EXPECT_FALSE(host::Storage::ReadText(p).has_value());
        EXPECT_FALSE(host::Storage::Delete(p));
        EXPECT_FALSE(host::Storage::Exists(p));
        EXPECT_TRUE(log.Contains(host::LogLevel::Error, "refused path"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "outside.txt"));
    host::LogCapture log;
    EXPECT_FALSE(host::Storage::Delete(""));
    EXPECT_FALSE(host::Storage::WriteText("", "x"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 2u);
}

TEST(StorageDefault, FollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid once the variable is changed.
    // After that, the pointer serves only to tell whether the variable was set.
    std::string keep = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(host::Storage::DefaultRoot(), std::filesystem::path("/tmp/xdg-test/orbel"));
    unsetenv("XDG_DATA_HOME");
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(host::Storage::DefaultRoot(), std::filesystem::path(home) / ".local/share/orbel");
    }
    // If the variable was not set at the start, the unsetenv above has already restored that
    // state.
    if (old) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

class PreferencesTest : public StorageTest {
protected:
    // The base goes first, so that the reload drops old values when the root already points at
    // this test's folder.
    void SetUp() override {
        StorageTest::SetUp();
        host::Preferences::Reload();
    }
    // Again the root changes before the reload, so that no value from the temporary folder stays
    // in memory for later tests.
    void TearDown() override {
        StorageTest::TearDown();
        host::Preferences::Reload();
    }
};

TEST_F(PreferencesTest, SurvivesARestart) {
    // The fallback is returned but not stored, so the key is still missing afterwards.
    EXPECT_EQ(host::Preferences::GetString("Language", "DE"), "DE");
    EXPECT_FALSE(host::Preferences::HasKey("Language"));
    // No save call follows: changes and deletions must reach the file by themselves for the reload
    // to find them.
    host::Preferences::SetString("Language", "EN");
    host::Preferences::SetString("Other", "x");
    host::Preferences::DeleteKey("Other");
    host::Preferences::Reload();  // as after a restart
    EXPECT_TRUE(host::Preferences::HasKey("Language"));
    EXPECT_EQ(host::Preferences::GetString("Language", "DE"), "EN");
    EXPECT_FALSE(host::Preferences::HasKey("Other"));
    EXPECT_TRUE(host::Storage::FileExists(std::string(host::Preferences::kFileName)));
}

TEST_F(PreferencesTest, DamagedFileIsReportedAndIgnored) {
    ASSERT_TRUE(host::Storage::WriteText(std::string(host::Preferences::kFileName), "{\"Language\": "));
    host::LogCapture log;
    // The file was damaged after SetUp had reloaded, yet it is noticed here: a reload only forgets
    // the values, and the next use reads the file.
    EXPECT_EQ(host::Preferences::GetString("Language", "DE"), "DE");
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "malformed JSON"));
    // Setting a value replaces the damaged file with a readable one, so the reload finds "FR".
    host::Preferences::SetString("Language", "FR");
    host::Preferences::Reload();
    EXPECT_EQ(host::Preferences::GetString("Language"), "FR");
}

TEST_F(PreferencesTest, NonStringValuesAreSkipped) {
    ASSERT_TRUE(host::Storage::WriteText(std::string(host::Preferences::kFileName),
                                         R"({"Language": "EN", "Volume": 3})"));
    host::LogCapture log;
    EXPECT_EQ(host::Preferences::GetString("Language"), "EN");
    EXPECT_FALSE(host::Preferences::HasKey("Volume"));
    // One line for the number in "Volume"; the string beside it still loads.
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
}

}  // namespace

namespace {

// Only temporary files of the written target whose writer is gone are removed; a live process's stay.
TEST_F(StorageTest, AWriteRemovesTheStaleTemporariesOfItsTarget) {
    const std::string self = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool kept;
    };
    // A temporary is named after its target, then ".tmp", the writer's process id, "-" and a
    // number. 999999999 is above the highest process id Linux gives out, so no such process can be
    // alive. Names without a process id or without the final number do not fit the pattern and
    // stay.
    const std::vector<Case> cases{
        {"1.save.tmp" + self + "-7", false},  // ours, from an earlier write that never finished
        {"1.save.tmp999999999-1", false},     // a process that is gone
        {"1.save.tmp1-3", true},              // a live process (init) may be writing it
        {"2.save.tmp999999999-1", true},      // another target
        {"1.save.tmpX-1", true},
        {"1.save.tmp999999999-", true},
        {"1.save.damaged", true},
    };
    // These go through WriteText too, but each is its own target there, so none of these writes
    // clears another's file. The write to "1.save" below is the one that does.
    for (const Case& c : cases) ASSERT_TRUE(host::Storage::WriteText(c.name, "left"));
    ASSERT_TRUE(host::Storage::WriteText("1.save", "state"));
    for (const Case& c : cases) EXPECT_EQ(host::Storage::FileExists(c.name), c.kept) << c.name;
    EXPECT_EQ(host::Storage::ReadText("1.save"), "state");
}

}  // namespace
