#pragma once
// What a scene set-up row of the books' tables says a chapter starts with, read from the row's own words
// so that a test can hold the running game against it: each look the row gives a record (state, enabled,
// skin, cloth and mouth, gaze, facing, animator bool, place, snapped-to) and each value it writes (player,
// saved variables, text fields, entity variables, interface elements), the last word on each winning.
//
// The row's forms are unfolded first: "as K" (the row of context K), "each member of C: ...", "every member
// of C in turn: ...", "for E, F: ...", "A, B := x", "letters of C from N", "unpacking reset of C" and a
// category's on, off and state. The rest of a row after "unless ...:" or "if ...:" depends on the game and
// is not read. A shared routine's name (a single word) is left to the routines' own tests; in the tables
// the routines come before the looks a row gives itself.
#include <map>
#include <string>
#include <vector>

namespace booktest {

struct SetUpRow {
    std::string file, context, row;
    int line = 0;
};

// The set-up rows of every table in the data folder, continuation lines joined on, in file and row order.
std::vector<SetUpRow> SetUpRows();

// One thing the row gives: a record's look of a kind ("state", "enabled", "skin", "cloth Mouth", "gaze",
// "faces", "bool Torch", "at", "snapped", "state if present": the value where the loaded scene
// object has that state, else the alternative, none when that is empty) or a value ("player", "saved", "text",
// "variable", "element"), with its value in the tables' words.
struct Look {
    std::string subject, kind, value, alternative;
    bool operator==(const Look&) const = default;
};

struct SetUpLooks {
    std::vector<Look> looks;               // the last word on each subject and kind, in the order first given
    std::vector<std::string> unknown;      // phrases this reading does not know: a new kind of look to check
    bool bookmarked = false;
};

// The looks of a row; `rows` resolves "as K"; the categories' members come from the running content.
SetUpLooks ReadSetUpLooks(const SetUpRow& row, const std::vector<SetUpRow>& rows);

}  // namespace booktest
