// A link reaches the desktop's handler as its one argument, whatever it holds; a handler that cannot start
// or that fails says so. The handler here is a stand-in script that writes down what it was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/LinkOpener.h"
#include "host/Log.h"
#include "support/TempDir.h"

namespace hosttest {
namespace {

// Gives a test its own directory, which holds the handler scripts and the args file that a script
// writes.
struct Opener : ::testing::Test {
    testsupport::TempDir dir;
    std::filesystem::path Handler(const std::string& name, const std::string& body) {
        const std::filesystem::path path = dir.Path() / name;
        // The stream is a temporary that closes at the end of this statement. The script is thus
        // completely written before it is run; executing a file still open for writing can fail.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    // Gives an empty text when the handler wrote no file.
    std::string Written() {
        std::ifstream in(dir.Path() / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Opener, ALinkIsTheHandlersOneArgumentAndNeverRunsAsACommand) {
    // The script writes its argument count and then each argument followed by a bar. A link split
    // at its space would give a count above 1.
    const auto handler = Handler("handler", "printf '%s|' \"$#\" \"$@\" > \"" + (dir.Path() / "args").string() + "\"");
    host::LinkOpener opener(handler.string());
    // Holds spaces, quotes, a semicolon and both forms of command substitution. Had a shell
    // interpreted it, touch would have created the file "ran".
    const std::string link = "https://orbel.example/a b?x=\"1\";touch " + (dir.Path() / "ran").string() + " $(id) `id`&y='2'";
    host::LogCapture log;
    ASSERT_TRUE(opener.Open(link));
    // Waits for the handler to end; before that the args file may not be written yet.
    opener.Reap(true);
    EXPECT_EQ(Written(), "1|" + link + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "ran"));
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
}

TEST_F(Opener, AHandlerThatCannotStartOrFailsIsOneErrorEach) {
    struct Case {
        std::string handler;
        bool started;
    };
    // The first two cannot be started, so Open itself returns false. The third starts, and its
    // exit code 3 is known only once it has ended, which is why errors are counted after Reap.
    const Case cases[] = {
        {(dir.Path() / "missing").string(), false},
        {"", false},
        {Handler("failing", "exit 3").string(), true},
    };
    for (const Case& c : cases) {
        host::LinkOpener opener(c.handler);
        host::LogCapture log;
        EXPECT_EQ(opener.Open("mailto:hilfe@orbel.example"), c.started) << c.handler;
        opener.Reap(true);
        EXPECT_EQ(log.Count(host::LogLevel::Error), 1) << c.handler;
    }
}

TEST_F(Opener, TheHandlerIsFoundOnThePathOrNotAtAll) {
    Handler("xdg-open", "exit 0");
    const char* saved = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string path = saved ? saved : "";
    // The first entry does not exist, so the search has to go on to the second.
    setenv("PATH", ("/nonexistent:" + dir.Path().string()).c_str(), 1);
    EXPECT_EQ(host::LinkOpener::FindOnPath(), (dir.Path() / "xdg-open").string());
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(host::LinkOpener::FindOnPath(), "");
    setenv("PATH", path.c_str(), 1);
}

}  // namespace
}  // namespace hosttest
