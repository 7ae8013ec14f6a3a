// Every book file that exists compiles without a fault, and every script and set-up of it runs once on
// the books' whole content, in a room with a scene object for every record and place the tables name
// (walking ones for the records that walk):
// nothing logs an unresolved name, and the only "Could not execute" lines are those of the designers'
// tasks and sound effects the book's list (expected/<Book>.txt) names.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ScriptFixture.h"
#include "books/content/scripts/Phrases.h"
#include "books/content/scripts/ScriptTables.h"
#include "core/EntityCategory.h"
#include "host/HostTypes.h"
#include "scene/SceneTypes.h"
#include "world/WorldTypes.h"

namespace bookscripttest {
namespace {

namespace fs = std::filesystem;

fs::path ScriptsIn(const fs::path& data) { return data / "Resources" / "Content" / "Scripts"; }

// Gives the set of names that may go unexecuted in the book, one name per line. Blank lines and
// lines starting with '#' are skipped. A file that can't be opened yields an empty set, so any
// unexecuted name then fails the comparison.
std::set<std::string> ExpectedNotExecuted(std::string_view book) {
    std::set<std::string> names;
    std::ifstream file(testsupport::DataDir().parent_path() / "tests" / "books" / "content" / "scripts" / "expected" /
                       (std::string(book) + ".txt"));
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

// Collects the names the tables use, then writes a room file from them. The sets drop duplicates
// and keep the names sorted, so a record named by many ops gets one object.
struct WholeTables : ScriptFixture {
    std::set<std::string> records, walkers, places;

    void SetUp() override {
        // The qualified call runs the set-up of BooksFixture itself, so steps that ScriptFixture
        // might add in an override do not run here.
        bookscontenttest::BooksFixture::SetUp();
        host::RegisterHostTypes();
        RegisterSceneTypes();
        RegisterWorldTypes();
        RegisterElements();
        CopyProjectTables();
    }
    void Name(const Operand& operand, TestBooks& content) {
        if (!operand.name) return;
        // An operand marked as involved stands for its whole category, so all members are
        // recorded; this is asked before the kind of the name. After that a record gives its own
        // name, a category that resolves gives its members, and other kinds give nothing.
        if (operand.involved) {
            for (const EntityPtr& member : operand.Category(content)->entities()) records.insert(member->name());
        } else if (operand.name->kind == NameKind::Record) {
            records.insert(std::string(operand.name->name));
        } else if (operand.name->kind == NameKind::Category && operand.Category(content)) {
            for (const EntityPtr& member : operand.Category(content)->entities()) records.insert(member->name());
        }
    }
    // Takes programs as well as the inner lists of conditions. An op can hold a condition made of
    // such lists, so the function calls itself until it meets ops without one.
    void Name(const std::vector<Op>& ops, TestBooks& content) {
        for (const Op& op : ops) {
            Name(op.a, content);
            Name(op.b, content);
            // For these ops the text is the name of an object in the room. A record in operand a
            // is then one that walks, and WriteRoom gives it a Movement; a category there adds no
            // walkers.
            if (NamesPlace(op)) {
                places.insert(op.text);
                if (op.a.name && op.a.name->kind == NameKind::Record) walkers.insert(std::string(op.a.name->name));
            }
            for (const auto& all : op.condition) Name(all, content);
        }
    }
    // The library's room with an entity for every record the tables name and an object for every place.
    void WriteRoom(const ScriptTables& tables, TestBooks& content) {
        for (const auto& book : tables.books) {
            for (const Program& program : book->programs) Name(program, content);
            for (const Condition& condition : book->tests)
                for (const auto& all : condition) Name(all, content);
        }
        // Added whether or not a table names them; the set absorbs a repeat. It also means that
        // records is not empty once the room is written.
        for (const char* routineRecord : {"KangarooSmall", "KangarooBig"}) records.insert(routineRecord);
        std::ostringstream room;
        room << R"({"objects": [{"name": "LibraryInside", "components": [{"type": "Room"}], "children": [)"
             << R"({"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "SystemCamera"}]})";
        // Raised by 0.05 before each record is written, so the first stands at -7.95, the second
        // at -7.9, and no two share a position.
        float x = -8;
        for (const std::string& name : records)
            room << R"(, {"name": ")" << name << R"(", "position": [)" << (x += 0.05f)
                 << R"(, 0, 0], "components": [{"type": "Entity"})"
                 << (walkers.count(name) ? R"(, {"type": "Movement"})" : "") << "]}";
        for (const std::string& name : places) room << R"(, {"name": ")" << name << R"(", "position": [1, 1, 0]})";
        room << "]}]}";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a game is started on it.
        std::ofstream(dir.Path() / "Scenes" / "LibraryInside.json") << room.str();
    }
};

TEST_F(WholeTables, EveryBookFileThatExistsCompilesWithoutAFault) {
    host::LogCapture log;
    const auto tables = LoadScriptTables(BooksContent::ScriptNames());
    // Compared with an empty vector instead of asking empty(), so that a failure prints the faults
    // themselves.
    EXPECT_EQ(tables->faults, std::vector<std::string>{});
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    EXPECT_FALSE(tables->books.empty());
    for (std::string_view file : BookFiles()) {
        // A book may be listed before its table exists; it is skipped here and needs no list of
        // expected names yet.
        if (!fs::exists(ScriptsIn(dir.Path()) / (std::string(file) + ".txt"))) continue;
        EXPECT_TRUE(fs::exists(testsupport::DataDir().parent_path() / "tests" / "books" / "content" / "scripts" /
                               "expected" / (std::string(file) + ".txt")))
            << "the list of " << file << "'s designers' tasks and sounds";
    }
}

TEST_F(WholeTables, EveryScriptAndSetUpRunsOnceAndOnlyTheDesignersTasksAndSoundsAreMissing) {
    {
        // The names of the tables, from a first content.
        TestBooks* first = MakeContent();
        first->_RegisterEntities();
        first->_InitilizeCategoryLists();
        WriteRoom(*first->Scripts(), *first);
        // The first content only supplied names. It is unloaded and the world stepped before
        // StartGame creates the content that the scripts run on.
        Content::Unload();
        Steps(2);
    }
    books = StartGame();
    Steps(4);
    // Stops early if the written room was not loaded; otherwise every missing object would show up
    // below as a fault of some script.
    ASSERT_NE(world->FindObject(*records.begin()), nullptr) << "the room with the tables' records";
    const ScriptTables& tables = *books->Scripts();
    for (const auto& book : tables.books) {
        SCOPED_TRACE(book->file);
        const std::string file = fs::path(book->file).stem().string();
        // Raised before the capture exists, so what it logs at once does not count against the
        // book.
        books->TriggerEvent(GameEvent("clicked", {"Pirka"}));
        host::LogCapture log;
        for (const auto& [key, program] : book->instructions) RunProgram(*program, *books);
        for (const auto& [key, condition] : book->conditions) TestCondition(*condition, *books);
        for (const auto& [context, program] : book->setUps) RunProgram(*program, *books);
        // Forty steps of 0.25 s let ten seconds pass, so that what the programs started and left
        // running can still log into the capture.
        Steps(40, 0.25f);
        std::set<std::string> notExecuted;
        for (const host::LogLine& line : log.Lines()) {
            if (line.level == host::LogLevel::Info) continue;
            // A match at position 0 means the line starts with this text. The prefix is 18
            // characters long, so substr(18) leaves just the name.
            if (line.text.rfind("Could not execute ", 0) == 0) {
                notExecuted.insert(line.text.substr(18));
                continue;
            }
            const bool expectedWarning = line.level == host::LogLevel::Warning &&
                                         (line.text.find("is obsolete") != std::string::npos ||
                                          line.text == "Unbalanced EndSkipSegment call.");
            EXPECT_TRUE(expectedWarning) << line.text;
        }
        // Equality works both ways: a name missing from the list fails, and so does a listed name
        // that now executes. The list has to shrink as tasks are added.
        EXPECT_EQ(notExecuted, ExpectedNotExecuted(file));
    }
}

}  // namespace
}  // namespace bookscripttest
