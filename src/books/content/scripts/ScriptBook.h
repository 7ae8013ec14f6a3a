#pragma once
// One book's script table, read and compiled (the language: docs/BOOK_SCRIPTS.md). A file holds a header
// line of the book's conventions and three sections of rows:
//   book: instructions "00000000" to "00000077"; conditions "00000000" to "00000020"; bookmark LastFENLOScene
//   [set-ups]       FENLO_Scene2: bookmark; story; Watercan_Garden2 on
//   [instructions]  "00000007", "00000008": wait 1 s
//   [conditions]    "00000004": all Flowers_Garden_FlowerBed "End"
// Compiling reads every row into bound operations and checks every name once. Each fault (a name that
// does not resolve, a phrase that does not parse, a key given twice, outside the book's block or missing
// from it) is one entry naming the file, the line and the name; the rows without a fault still compile.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "books/content/scripts/Program.h"

namespace OrbelSystem::BookScripts {

struct KeyBlock {
    unsigned first = 0, last = 0;
    bool Contains(unsigned number) const { return number >= first && number <= last; }
};

struct CompiledBook {
    std::string file;  // as the faults name it
    std::vector<KeyBlock> instructionBlocks, conditionBlocks;
    std::deque<Program> programs;  // stable: the keys and set-ups point into them
    std::deque<Condition> tests;
    std::vector<std::pair<std::string, const Program*>> instructions;  // in the file's order
    std::vector<std::pair<std::string, const Condition*>> conditions;
    std::vector<std::pair<std::string, const Program*>> setUps;
    std::vector<std::string> faults;
};

std::unique_ptr<CompiledBook> CompileBook(std::string file, std::string_view text, const NameTable& names);

// The number of a key of eight upper-case hexadecimal digits; false for any other text.
bool KeyNumber(std::string_view key, unsigned& number);

}  // namespace OrbelSystem::BookScripts
