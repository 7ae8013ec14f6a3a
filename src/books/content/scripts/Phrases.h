#pragma once
// The phrases of the books' script tables: one entry per phrase, its pattern in the tables' own words and
// the operation it compiles to. A pattern is a list of words; these stand for a bound name or a value:
//   E, F  a record, an entity variable (the record it stands for) or "the involved C"
//   V     an entity variable          C  a category            S  a saved variable
//   B     a saved boolean             I  a saved integer       X  a text field of the content
//   U     an interface element        R  a routine of the content (instructions and set-ups)
//   T     a test routine of the content (conditions)           D  a gaze direction
//   N     a number                    "…"  any quoted text
// Every other word or sign must stand as it is. Adding a phrase is one entry in ActionPhrases() or
// TestPhrases() (Phrases.cpp) and, when no existing one fits, its operation beside it.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "books/content/scripts/Program.h"

namespace OrbelSystem::BookScripts {

struct Token {
    enum class Kind { Word, Number, Text, Sign };
    Kind kind = Kind::Word;
    std::string_view text;  // a text without its quotes
};

// The tokens of a phrase; false, with the fault, on an unclosed quote or a character no token takes.
bool Tokenize(std::string_view phrase, std::vector<Token>& tokens, std::string& fault);

// What a book file's header line says for all its rows.
struct BookConventions {
    const NameBinding* bookmark = nullptr;  // the field a set-up's bookmark writes its context's name to
    bool ignoreDeactivate = false;          // what mouth and cloth changes pass unless they say
};

// The row a phrase stands in.
struct RowContext {
    const BookConventions& book;
    const NameTable& names;
    std::string_view setUpContext;  // the context of a set-up row; empty in other rows
};

struct Phrase {
    // Fills what the pattern leaves to the row or the book; a fault when the phrase cannot stand there.
    using Prepare = std::string (*)(Op&, const RowContext&);
    constexpr Phrase(std::string_view pattern_, Op::Run run_, Prepare prepare_ = nullptr)
        : pattern(pattern_), run(run_), prepare(prepare_) {}
    std::string_view pattern;
    Op::Run run;
    Prepare prepare;
};

std::span<const Phrase> ActionPhrases();  // instruction scripts and scene set-ups
std::span<const Phrase> TestPhrases();    // condition scripts, joined by "and" and "or"

// The guards of a row's rest ("unless …: rest", "if …: rest"): whether the row goes on.
bool Unless(const Op& op, BooksContent& content);
bool If(const Op& op, BooksContent& content);

// Whether the operation's text names a place of the scene (walks to, jumps to).
bool NamesPlace(const Op& op);

// The one phrase of the table that the tokens say, compiled into op; false with the fault otherwise
// (an unknown name, or words no phrase has).
bool CompilePhrase(std::span<const Phrase> table, const std::vector<Token>& tokens, const RowContext& row, Op& op,
                   std::string& fault);

}  // namespace OrbelSystem::BookScripts
