// Tables compiled ahead, on a thread of their own, are the ones the next load takes while the files still
// read the same; a file changed meanwhile is compiled again. Either way the faults are logged by the load.
#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptFixture.h"
#include "books/content/scripts/ScriptTables.h"

namespace bookscripttest {
namespace {

using PreparedTables = ScriptFixture;

std::string GardenWith(const std::string& row) {
    return "book: instructions \"00000000\" to \"00000000\"; conditions \"00000000\" to \"00000000\"\n"
           "[instructions]\n\"00000000\": " + row + "\n[conditions]\n\"00000000\": Settings_Tandem\n";
}

TEST_F(PreparedTables, AreTakenWhileTheFilesReadTheSameAndCompiledAgainOtherwise) {
    const struct {
        const char* name;
        const char* prepared;  // the row when the compilation is prepared
        const char* loaded;    // ...and when the content loads the tables
    } cases[] = {
        {"unchanged", "Pirka dances", "Pirka dances"},
        {"changed meanwhile", "Pirka hops", "Pirka sings"},
    };
    const auto file = dir.Path() / "Resources" / "Content" / "Scripts" / "Garden.txt";
    std::filesystem::create_directories(file.parent_path());
    for (const auto& c : cases) {
        std::ofstream(file) << GardenWith(c.prepared);
        host::Resources::ClearCache();
        {
            host::LogCapture quiet;
            PrepareScriptTables(BooksContent::ScriptNames());
            EXPECT_EQ(quiet.Lines().size(), 0u) << c.name;
        }
        std::ofstream(file) << GardenWith(c.loaded);
        host::Resources::ClearCache();
        host::LogCapture log;
        const auto tables = LoadScriptTables(BooksContent::ScriptNames());
        const std::string fault = "Resources/Content/Scripts/Garden.txt:3: no phrase says this in \"" +
                                  std::string(c.loaded) + "\"";
        ASSERT_EQ(tables->faults.size(), 1u) << c.name;
        EXPECT_EQ(tables->faults[0], fault) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].text, fault) << c.name;
    }
}

}  // namespace
}  // namespace bookscripttest
