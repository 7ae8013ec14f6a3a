/*
 * Works out whether a book can be continued and whether it was read. ProgressOf asks the running
 * game when it plays the book and the save on disk otherwise, so the sample's game can run while
 * the five books are still answered from their file. FromGame and FromSave apply the same rules to
 * different sources. Parsed saves are kept in one map shared by all calls, so asking for several
 * books of one slot parses its file once while it is unchanged.
 */
#include "books/shell/BookProgress.h"

#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "core/save/SaveGameRecords.h"
#include "core/save/SavingContent.h"
#include "host/Object.h"
#include "host/Storage.h"
#include "story/flow/FlowContext.h"

namespace OrbelSystem {

namespace {
// A save game as the library last read it; state is none when the file was missing or faulty.
struct ReadSave {
    bool checked = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    std::unique_ptr<ContentGameState> state;
};

std::map<std::string, ReadSave>& ReadSaves() {
    static std::map<std::string, ReadSave> saves;
    return saves;
}

// The returned state belongs to the cache: it is gone once the file is found changed or missing,
// or after ForgetSavedProgress, so use it at once and don't keep it.
const ContentGameState* SavedState(std::string_view slot) {
    const std::string file = SaveGameFiles::ForSlot(slot).state;
    const std::optional<std::filesystem::path> path = host::Storage::FullPath(file);
    if (!path) return nullptr;
    ReadSave& read = ReadSaves()[path->string()];
    if (!host::Storage::FileExists(file)) {  // waits for a save still being written
        // Dropping the entry makes a file that appears later count as unread, whatever its time
        // and size.
        read = {};
        return nullptr;
    }
    std::error_code error;
    const auto time = std::filesystem::last_write_time(*path, error);
    const auto size = std::filesystem::file_size(*path, error);
    if (read.checked && read.time == time && read.size == size) return read.state.get();
    // The time and size are noted before reading, so a faulty file is remembered with no state and
    // isn't parsed again until it changes.
    read = {true, time, size, nullptr};
    std::optional<std::string> text = host::Storage::ReadText(file);
    if (!text) return nullptr;
    auto state = std::make_unique<ContentGameState>();
    if (!SavingContent::ReadState(std::move(*text), *state, path->string())) return nullptr;
    read.state = std::move(state);
    return read.state.get();
}

// The chapters of a book are named after its first chapter's prefix ("FENLO_Scene1": "FENLO_...").
bool IsChapterOf(const BookRow& book, std::string_view context) {
    const size_t underscore = book.firstContext.find('_');
    // The underscore stays in the prefix, so "FENLO_JumpAndRun" belongs to the book but
    // "FENLOX_Scene1" would not. A first context without an underscore matches nothing.
    return underscore != std::string_view::npos && context.starts_with(book.firstContext.substr(0, underscore + 1));
}

// Only the cover's state is asked for; the record's other elements are passed over.
struct CoverEntry {
    std::string state;
    template <class V>
    void VisitFields(V& v) {
        v("state", state);
    }
};

BookProgress FromSave(const BookRow& book) {
    const ContentGameState* state = SavedState(book.slot);
    if (!state) return {};
    if (book.scene != kBooksScene) return {.toContinue = true};
    BookProgress progress;
    std::string bookmark;
    if (!book.resumeField.empty() && state->HasEntry(book.resumeField)) state->ReadEntry(book.resumeField, bookmark);
    // Either sign is enough: with no bookmark, an active "TRUV_JumpAndRun" still lets Tralloppa
    // continue, while an active "MOSK_Scene1" does not.
    progress.toContinue = !bookmark.empty() || (state->ActiveContext && IsChapterOf(book, *state->ActiveContext));
    CoverEntry cover;
    progress.read = !book.coverRecord.empty() && state->HasEntry(book.coverRecord) &&
                    state->ReadEntry(book.coverRecord, cover) && cover.state == "read";
    return progress;
}

BookProgress FromGame(Content& game, const BookRow& book) {
    if (book.scene != kBooksScene) return {.toContinue = true};
    BookProgress progress;
    const std::string* bookmark = ResumeField(&game, book);
    const FlowContext* active = FlowContext::Active();
    progress.toContinue = (bookmark && !bookmark->empty()) || (active && IsChapterOf(book, FlowContext::NameOf(active)));
    const AbstractEntityContent* cover = AbstractEntityContent::FromName(book.coverRecord);
    progress.read = cover && cover->IsInState("read");
    return progress;
}
}  // namespace

BookProgress ProgressOf(const BookRow& book) {
    Content* game = Content::Instance();
    return game && PlaysIn(*game, book) ? FromGame(*game, book) : FromSave(book);
}

void ForgetSavedProgress() { ReadSaves().clear(); }

}  // namespace OrbelSystem
