/*
 * Holds the fixed table of books and answers questions about its rows: finding one by title or
 * flow parent, choosing the context to open, and telling which game plays it. The lookups hand out
 * pointers into the constant table, which stay valid for the whole run, and null when nothing
 * matches.
 */
#include "books/shell/BookTable.h"

#include <array>
#include <filesystem>

#include "books/content/BooksContent.h"
#include "host/SceneManager.h"

namespace OrbelSystem {

namespace {
// The values follow the field order of BookRow. Prefixes can differ within a row (Tannwisper has
// "FOREST_Scene1" but the flow parent "ZORV"), so don't derive one column from another.
constexpr std::array<BookRow, 6> kBooks{{
    {"Beispiel", "", "DEMO_Chapter1", "", "Flow", "MasterScene", "1", ""},
    {"Rankelgrund", "LastFENLOScene", "FENLO_Scene1", "FENLO_JumpAndRun", "FENLO", kBooksScene, "Books",
     "RankelgrundBook_LibraryInside"},
    {"Tralloppa", "LastTRUVScene", "TRUV_Scene1", "TRUV_JumpAndRun", "TRUV", kBooksScene, "Books",
     "TralloppaBook_LibraryInside"},
    {"Wundelhof", "LastSCHOOLScene", "MOSK_Scene1", "MOSK_JumpAndRun", "MOSK", kBooksScene, "Books",
     "WundelhofBook_LibraryInside"},
    {"Brummeling", "LastKALMOScene", "KALMO_Scene1", "KALMO_JumpAndRun", "KALMO", kBooksScene, "Books",
     "KalmoReads_LibraryInside"},
    {"Tannwisper", "LastFORESTScene", "FOREST_Scene1", "FOREST_JumpAndRun", "ZORV", kBooksScene, "Books",
     "TannwisperBook_LibraryInside"},
}};
}  // namespace

std::span<const BookRow> BookTable() { return kBooks; }

const BookRow* FindBook(std::string_view title) {
    for (const BookRow& row : kBooks)
        if (row.title == title) return &row;
    return nullptr;
}

const BookRow* FindBookOfFlowParent(std::string_view parentName) {
    for (const BookRow& row : kBooks)
        if (row.flowParent == parentName) return &row;
    return nullptr;
}

std::string ChooseBookContext(const BookRow& book, BookLoadType type, std::string_view resume,
                              const std::function<bool(std::string_view)>& isContext) {
    // The jump-and-run ignores the bookmark and is returned without asking isContext.
    if (type == BookLoadType::JumpNRun) return std::string(book.jumpAndRunContext);
    // A bookmark naming a context that is no longer registered falls back to the beginning: for
    // Tralloppa, an unknown name gives "TRUV_Scene1".
    if (!resume.empty() && isContext(resume)) return std::string(resume);
    return std::string(book.firstContext);
}

// The result points at the live field, so writing through it changes the game's bookmark; it must
// not outlive the game. A null game gives null. The names below must match the table's resumeField
// texts exactly.
std::string* ResumeField(Content* game, const BookRow& book) {
    auto* books = dynamic_cast<BooksContent*>(game);
    if (!books) return nullptr;
    for (auto [name, field] : {std::pair{"LastFENLOScene", &books->LastFENLOScene},
                               std::pair{"LastTRUVScene", &books->LastTRUVScene},
                               std::pair{"LastSCHOOLScene", &books->LastSCHOOLScene},
                               std::pair{"LastKALMOScene", &books->LastKALMOScene},
                               std::pair{"LastFORESTScene", &books->LastFORESTScene}})
        if (book.resumeField == name) return field;
    return nullptr;
}

bool PlaysIn(Content& game, const BookRow& book) {
    // True when both sides agree: a BooksContent game with a kBooksScene book, or another game
    // with a book of another scene.
    return (dynamic_cast<BooksContent*>(&game) != nullptr) == (book.scene == kBooksScene);
}

bool BookScenesExist(const BookRow& book) {
    const std::string file = host::SceneManager::ScenePath(book.scene);
    return !file.empty() && std::filesystem::exists(file);
}

}  // namespace OrbelSystem
