// Every scene set-up of the books' tables, in the app's flow and rooms: each chapter opened as the library
// opens it shows the states and skins its row gives on the loaded scene objects, and the save
// written after it holds the book's bookmark at that chapter.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "BooksRun.h"
#include "host/Storage.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"

namespace booktest {
namespace {

struct SetUpRow {
    std::string context, row;
};

// The set-up rows of the tables in the data folder, continuation lines joined on.
std::vector<SetUpRow> SetUpRows() {
    std::vector<SetUpRow> rows;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::DataDir() / "Resources/Content/Scripts")) {
        std::ifstream file(entry.path());
        std::string line;
        bool inSetUps = false;
        while (std::getline(file, line)) {
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '[') {
                inSetUps = line == "[set-ups]";
                continue;
            }
            if (!inSetUps) continue;
            if (std::isspace(static_cast<unsigned char>(line[0])) && !rows.empty()) {
                rows.back().row += " " + line;
                continue;
            }
            const size_t colon = line.find(':');
            if (colon != std::string::npos) rows.push_back({line.substr(0, colon), line.substr(colon + 1)});
        }
    }
    return rows;
}

// The last value a row gives a record for a phrase kind ("E \"s\"", "E skin \"k\"").
std::map<std::string, std::string> Last(const std::string& row, const std::regex& phrase) {
    std::map<std::string, std::string> found;
    std::stringstream phrases(row);
    std::string p;
    while (std::getline(phrases, p, ';')) {
        std::smatch m;
        const std::string trimmed = std::regex_replace(p, std::regex("^\\s+|\\s+$"), "");
        if (std::regex_match(trimmed, m, phrase)) found[m[1]] = m[2];
    }
    return found;
}

// The resume field of the book whose chapters share the context's prefix ("FENLO_", "MOSK_", ...).
std::string Bookmark(const std::string& context) {
    const std::string prefix = context.substr(0, context.find('_') + 1);
    for (const OrbelSystem::BookRow& book : OrbelSystem::BookTable())
        if (!book.resumeField.empty() && book.firstContext.substr(0, book.firstContext.find('_') + 1) == prefix)
            return std::string(book.resumeField);
    return "";
}

using BookSetUps = BooksRun;

TEST_F(BookSetUps, EachChapterShowsTheLooksItsSetUpGivesAndIsBookmarkedInTheSave) {
    const std::vector<SetUpRow> rows = SetUpRows();
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(OpenAt("StartMenu"));
    const std::regex state(R"re((\w+) "([^"]+)")re"), skin(R"re((\w+) skin "([^"]+)")re");
    size_t checked = 0;
    for (const SetUpRow& setUp : rows) {
        FlowContext* chapter = FlowContext::FromName(setUp.context);
        if (!chapter || setUp.context == "StartMenu" || setUp.context == "IntroCutscene") continue;
        SCOPED_TRACE(setUp.context);
        chapter->SkipTo({}, true);
        ASSERT_TRUE(Until([&] { return Reading() && FlowContext::Active() == chapter; })) << "at " << Chapter();
        Frames(2);
        for (const auto& [record, value] : Last(setUp.row, state)) {
            auto* entity = OrbelSystem::Entity::FromName(record);
            if (!entity || !entity->currentEntityState()) continue;  // a record the room does not show
            EXPECT_EQ(entity->currentEntityState()->GetObject()->Name(), value) << record;
            ++checked;
        }
        for (const auto& [record, value] : Last(setUp.row, skin)) {
            auto* entity = OrbelSystem::Entity::FromName(record);
            if (!entity) continue;
            EXPECT_EQ(entity->Skin(), value) << record;
            ++checked;
        }
        const std::string field = Bookmark(setUp.context);
        if (setUp.row.find("bookmark") == std::string::npos || field.empty()) continue;
        Game()->Save();
        const auto path = host::Storage::FullPath("Books.save");
        ASSERT_TRUE(path);
        std::ifstream save(*path);
        std::stringstream text;
        text << save.rdbuf();
        EXPECT_NE(text.str().find("<" + field + ">" + setUp.context + "<"), std::string::npos) << field;
    }
    EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace booktest
