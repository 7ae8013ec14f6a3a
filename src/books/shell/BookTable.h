#pragma once
// The books on the library's shelf, one row per title: where the book resumes (the name of its resume
// field on the running game), its first flow context, its jump-and-run context, the parent object of
// its flow contexts, the game scene that plays it, the save slot it is opened in (the five books share
// one game and one save, the sample adventure has its own) and the record of its cover in the library
// room, which the book's end sets "read". A book's row is looked up by its exact title.
//
// ChooseBookContext: the jump-and-run context for JumpNRun; otherwise the resume field when it names a
// registered context, else the first context. ResumeField: the field on the running game, none where
// the game keeps no bookmark of that name (the sample resumes through its save game).
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace OrbelSystem {

class Content;

enum class BookLoadType { Alone = 0, Together = 1, JumpNRun = 2 };

struct BookRow {
    std::string_view title;
    std::string_view resumeField;
    std::string_view firstContext;
    std::string_view jumpAndRunContext;
    std::string_view flowParent;
    std::string_view scene;
    std::string_view slot;  // the save game the library opens the book in
    std::string_view coverRecord;
};

std::span<const BookRow> BookTable();
const BookRow* FindBook(std::string_view title);
const BookRow* FindBookOfFlowParent(std::string_view parentName);

std::string ChooseBookContext(const BookRow& book, BookLoadType type, std::string_view resume,
                              const std::function<bool(std::string_view)>& isContext);

std::string* ResumeField(Content* game, const BookRow& book);
// Whether the running game is the one that plays the book.
bool PlaysIn(Content& game, const BookRow& book);

// Whether the book's game scene exists; a book still to come does not have one.
bool BookScenesExist(const BookRow& book);
// The five books' game scene (the sample plays in its own).
inline constexpr std::string_view kBooksScene = "BooksMasterScene";

}  // namespace OrbelSystem
