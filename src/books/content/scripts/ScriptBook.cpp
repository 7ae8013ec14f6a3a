/*
 * Turns the text of one book file into a CompiledBook: programs for its set-ups and instructions,
 * tests for its conditions, and a list of faults with their lines. Compilation takes two passes
 * over the rows. The first enters each row under its keys or context and reads the header; the
 * second compiles the bodies, so a phrase may borrow from a row further down. Shorthand phrases
 * (lists, members, borrowed rows) are expanded and sent back through the same routines until plain
 * phrases are left for CompilePhrase. A faulty row is left out while the reading goes on, so one
 * run reports as many faults as it can.
 */
#include "books/content/scripts/ScriptBook.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

#include "books/content/scripts/Phrases.h"

namespace OrbelSystem::BookScripts {

// Eight digits fill 32 bits exactly, so the value cannot overflow: "0000001F" gives 1 * 16 + 15 =
// 31. Lower-case digits are refused, which leaves one spelling for each number. On a false result
// number may already hold part of the key and must not be used.
bool KeyNumber(std::string_view key, unsigned& number) {
    if (key.size() != 8) return false;
    number = 0;
    for (char c : key) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return false;
        number = number * 16 + digit;
    }
    return true;
}

namespace {

// None is the state before the first section line, where the header belongs; once a section has
// begun, no line leads back to it.
enum class Section { None, SetUps, Instructions, Conditions };

// The compiler's maps and lists point at rows, so a row must stay where it is once it has been
// collected.
struct Row {
    int line = 0;
    Section section = Section::None;
    std::string text;  // continuation lines joined with their line breaks
};

// The text is a view into what was split and lasts no longer than that.
struct Piece {
    std::string_view text;
    int line = 0;
};

// The reverse of KeyNumber: 31 becomes "0000001F", the spelling a row's key must have.
std::string KeyText(unsigned number) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", number);
    return buffer;
}

// Splits at the separator where it stands outside quotes (lines: anywhere), each piece with the line it
// starts on.
std::vector<Piece> Split(std::string_view text, char separator, int line) {
    std::vector<Piece> pieces;
    bool quoted = false;
    size_t begin = 0;
    int beginLine = line;
    // The step past the last character closes the final piece, which has no separator after it.
    for (size_t i = 0; i <= text.size(); ++i) {
        // Quotes count for nothing when splitting into lines, so an unclosed quote cannot swallow
        // the rest of the file.
        if (i < text.size() && text[i] == '"' && separator != '\n') quoted = !quoted;
        if (i == text.size() || (!quoted && text[i] == separator)) {
            std::string_view piece = text.substr(begin, i - begin);
            int at = beginLine;
            size_t skip = 0;
            while (skip < piece.size() && std::isspace(static_cast<unsigned char>(piece[skip]))) {
                // Line breaks ahead of the first visible character belong to the piece's start: a
                // phrase on a continuation line is reported there, not on the line of the
                // separator before it.
                if (piece[skip] == '\n') ++at;
                ++skip;
            }
            pieces.push_back({piece.substr(skip), at});
            // The piece's own breaks move the count on; a line break used as the separator is not
            // part of a piece and is added below.
            for (char c : piece) beginLine += c == '\n';
            if (separator == '\n') ++beginLine;
            begin = i + 1;
        }
    }
    return pieces;
}

// Where a row's keys (or context) end: the first colon outside quotes that is not an assignment.
size_t HeadEnd(std::string_view text) {
    // In "A := x: y" the colon at index 2 is passed over because '=' follows it, and the one at
    // index 6 is returned. A colon inside quotes is passed over as well.
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') quoted = !quoted;
        if (!quoted && text[i] == ':' && (i + 1 >= text.size() || text[i + 1] != '=')) return i;
    }
    return std::string_view::npos;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// An index past the end is simply false, so callers may probe positions without checking the
// length first. A quoted text with the same letters does not count as the word.
bool IsWord(const std::vector<Token>& tokens, size_t i, std::string_view word) {
    return i < tokens.size() && tokens[i].kind == Token::Kind::Word && tokens[i].text == word;
}

// Serves for one Read of one book: the maps and conventions gather over the rows and are not
// reset. Faults and compiled scripts go straight into the book it was given.
class Compiler {
public:
    Compiler(CompiledBook& book, const NameTable& names) : book_(book), names_(names) {}

    // All rows are collected before the first is compiled, because "as" looks other rows up by
    // name and compiling needs the header's conventions. The row vector lives here and must not
    // change after collecting, since instructionKeys_, conditionKeys_, byName_ and bodies_ point
    // into it.
    void Read(std::string_view text) {
        std::vector<Row> rows = Rows(text);
        // A first row that already has a section means that no header came before it. The reading
        // goes on regardless, to find further faults.
        if (rows.empty() || rows.front().section != Section::None) {
            Fault(1, "the file does not begin with its header line (book: ...)");
        }
        for (const Row& row : rows) Collect(row);
        for (const Row* row : bodies_) Compile(*row);
        CheckBlocks(book_.instructionBlocks, instructionKeys_, "instruction");
        CheckBlocks(book_.conditionBlocks, conditionKeys_, "condition");
    }

private:
    // Only records the fault, as "file:12: what"; stopping or skipping is left to the caller.
    void Fault(int line, const std::string& what) {
        book_.faults.push_back(book_.file + ":" + std::to_string(line) + ": " + what);
    }

    std::vector<Row> Rows(std::string_view text) {
        std::vector<Row> rows;
        Section section = Section::None;
        int line = 0;
        for (const Piece& physical : Split(text, '\n', 1)) {
            line = physical.line;
            // The '#' that starts a comment is looked for outside quotes, so "a#b" in quotes stays
            // whole.
            std::string_view content = physical.text;
            // Split's pieces begin after leading space; a continuation is told by the raw line.
            const size_t rawStart = static_cast<size_t>(physical.text.data() - text.data());
            // Split has already dropped the indentation, so the character before the piece tells:
            // a line break, or the start of the text, means the line was not indented.
            const bool continues = rawStart > 0 && text[rawStart - 1] != '\n';
            bool quoted = false;
            for (size_t i = 0; i < content.size(); ++i) {
                if (content[i] == '"') quoted = !quoted;
                if (!quoted && content[i] == '#') {
                    content = content.substr(0, i);
                    break;
                }
            }
            content = Trim(content);
            // Blank and comment lines vanish before the indentation is looked at, so they do not
            // end a row: an indented line after them still continues it.
            if (content.empty()) continue;
            if (continues) {
                if (rows.empty()) {
                    Fault(line, "an indented line continues no row");
                    continue;
                }
                // The break keeps the last word of one line apart from the first of the next, and
                // lets Split count lines within the row.
                rows.back().text += "\n";
                rows.back().text.append(content);
                continue;
            }
            if (content.front() == '[') {
                if (content == "[set-ups]") section = Section::SetUps;
                else if (content == "[instructions]") section = Section::Instructions;
                else if (content == "[conditions]") section = Section::Conditions;
                else Fault(line, "unknown section " + std::string(content));
                // After an unknown section line the former section stays in force for the rows
                // that follow.
                continue;
            }
            rows.push_back({line, section, std::string(content)});
        }
        return rows;
    }

    // Enters a row under its names and queues it for compiling; no phrase is looked at yet. Where
    // two rows claim the same name, the first in the file holds it.
    void Collect(const Row& row) {
        const std::string_view text = row.text;
        const size_t end = HeadEnd(text);
        if (end == std::string_view::npos) {
            Fault(row.line, "a row begins with its keys or its context and a colon");
            return;
        }
        const std::string_view head = Trim(text.substr(0, end));
        // Rows without a section all stand before the first section line, so the key blocks are
        // known by the time any key is tested against them.
        if (row.section == Section::None) {
            if (head != "book") Fault(row.line, "a row stands before any section");
            else Header(row, text.substr(end + 1));
            return;
        }
        std::vector<Token> tokens;
        std::string fault;
        if (!Tokenize(head, tokens, fault)) {
            Fault(row.line, fault);
            return;
        }
        if (row.section == Section::SetUps) {
            if (tokens.size() != 1 || tokens[0].kind != Token::Kind::Word ||
                !names_.Find(NameKind::Context, tokens[0].text)) {
                Fault(row.line, "unknown context " + std::string(head));
                return;
            }
            // emplace leaves the earlier row in place, so a second set-up of a context is reported
            // and not compiled.
            if (!byName_.emplace(std::string(tokens[0].text), &row).second) {
                Fault(row.line, "the set-up of " + std::string(tokens[0].text) + " is given twice");
                return;
            }
            bodies_.push_back(&row);
            return;
        }
        const bool instructions = row.section == Section::Instructions;
        auto& keys = instructions ? instructionKeys_ : conditionKeys_;
        const auto& blocks = instructions ? book_.instructionBlocks : book_.conditionBlocks;
        bool any = false;
        // Keys stand at the even positions and commas at the odd ones: "00000010", "00000011" are
        // three tokens, with keys at 0 and 2.
        for (size_t i = 0; i < tokens.size(); i += 2) {
            const Token& t = tokens[i];
            unsigned number = 0;
            if (t.kind != Token::Kind::Text || (i + 1 < tokens.size() && tokens[i + 1].text != ",")) {
                Fault(row.line, "keys are quoted and separated by commas: " + std::string(head));
                return;
            }
            if (!KeyNumber(t.text, number)) {
                Fault(row.line, "the key \"" + std::string(t.text) + "\" is not eight upper-case hexadecimal digits");
                // A bad key costs only itself; the row's other keys are still entered.
                continue;
            }
            bool inBlock = false;
            for (const KeyBlock& block : blocks) inBlock = inBlock || block.Contains(number);
            if (!inBlock) {
                Fault(row.line, "the key \"" + std::string(t.text) + "\" lies outside the book's block");
                continue;
            }
            if (!keys.emplace(number, &row).second) {
                Fault(row.line, "the key \"" + std::string(t.text) + "\" is given twice");
                continue;
            }
            // The "?" keeps the two families apart in one map: an instruction "0000001A" and a
            // condition "0000001A" may both exist, the latter stored as "0000001A?".
            if (byName_.emplace(std::string(t.text) + (instructions ? "" : "?"), &row).second) any = true;
        }
        // Queued once however many keys it holds, and not at all when it holds none; Compile then
        // gives the one result to each of its keys.
        if (any) bodies_.push_back(&row);
    }

    // Each piece between semicolons is one setting. A faulty one is reported and the others still
    // count. Block settings add up, while a repeated bookmark or ignoreDeactivate replaces the
    // former.
    void Header(const Row& row, std::string_view body) {
        headerLine_ = row.line;
        for (const Piece& piece : Split(body, ';', row.line)) {
            std::vector<Token> t;
            std::string fault;
            if (!Tokenize(piece.text, t, fault)) {
                Fault(piece.line, fault);
                continue;
            }
            // The test itself fills the block through KeyNumber: instructions "00000010" to
            // "0000001F" gives first 16 and last 31, both included. When a later part of the test
            // fails, the half-filled block is dropped.
            KeyBlock block;
            if (t.size() == 4 && (IsWord(t, 0, "instructions") || IsWord(t, 0, "conditions")) &&
                t[1].kind == Token::Kind::Text && IsWord(t, 2, "to") && t[3].kind == Token::Kind::Text &&
                KeyNumber(t[1].text, block.first) && KeyNumber(t[3].text, block.last) && block.first <= block.last) {
                (IsWord(t, 0, "instructions") ? book_.instructionBlocks : book_.conditionBlocks).push_back(block);
            } else if (t.size() == 2 && IsWord(t, 0, "bookmark") && names_.Find(NameKind::Field, t[1].text)) {
                conventions_.bookmark = names_.Find(NameKind::Field, t[1].text);
            } else if (t.size() == 2 && IsWord(t, 0, "ignoreDeactivate") &&
                       (IsWord(t, 1, "true") || IsWord(t, 1, "false"))) {
                conventions_.ignoreDeactivate = IsWord(t, 1, "true");
            } else if (!t.empty()) {
                // An empty piece is no fault, so the header may end with a semicolon.
                Fault(piece.line, "the header does not say \"" + std::string(piece.text) + "\"");
            }
        }
    }

    // Every key of the book's blocks has its row.
    void CheckBlocks(const std::vector<KeyBlock>& blocks, const std::map<unsigned, const Row*>& keys,
                     const char* family) {
        for (const KeyBlock& block : blocks)
            for (unsigned n = block.first; n <= block.last; ++n)
                if (!keys.count(n))
                    Fault(headerLine_, std::string("the ") + family + " key \"" + KeyText(n) + "\" has no row");
    }

    // Holds for collected rows only, whose colon is known to exist: without one, npos + 1 would
    // wrap to 0 and the whole row would pass as its body.
    std::string_view Body(const Row& row) const { return std::string_view(row.text).substr(HeadEnd(row.text) + 1); }

    // Adds a row's script to the book only when all of it compiled. A condition is compiled as one
    // expression, an instruction or set-up phrase by phrase.
    void Compile(const Row& row) {
        const std::string_view text = row.text;
        const std::string_view head = Trim(text.substr(0, HeadEnd(text)));
        if (row.section == Section::Conditions) {
            Condition condition;
            std::vector<Token> tokens;
            std::string fault;
            if (!Tokenize(Body(row), tokens, fault) || !CompileCondition(tokens, {}, condition, fault)) {
                Fault(row.line, fault + " in \"" + std::string(Trim(Body(row))) + "\"");
                return;
            }
            // The address is kept for each key of the row, so the container of tests must not move
            // its elements as it grows; the same goes for the programs below.
            const Condition* compiled = &book_.tests.emplace_back(std::move(condition));
            for (const std::string& key : Keys(row, head)) book_.conditions.emplace_back(key, compiled);
            return;
        }
        const bool setUp = row.section == Section::SetUps;
        Program program;
        const RowContext context{conventions_, names_, setUp ? head : std::string_view()};
        // The faults are already recorded per phrase, and the partly filled program is dropped, so
        // no script runs with a phrase left out.
        if (!CompileActions(Body(row), row.line, context, program, 0)) return;
        const Program* compiled = &book_.programs.emplace_back(std::move(program));
        if (setUp) book_.setUps.emplace_back(std::string(head), compiled);
        else
            for (const std::string& key : Keys(row, head)) book_.instructions.emplace_back(key, compiled);
    }

    // The keys of the row's head that this row holds (not those another row took first).
    std::vector<std::string> Keys(const Row& row, std::string_view head) const {
        // Reads the head a second time and asks the key map who holds each key. That leaves out
        // malformed keys, keys outside the blocks and keys an earlier row took.
        const auto& taken = row.section == Section::Instructions ? instructionKeys_ : conditionKeys_;
        std::vector<std::string> keys;
        for (const Piece& piece : Split(head, ',', 0)) {
            std::string_view key = Trim(piece.text);
            if (key.size() >= 2 && key.front() == '"') key = key.substr(1, key.size() - 2);
            unsigned number = 0;
            const auto holder = KeyNumber(key, number) ? taken.find(number) : taken.end();
            // A key written twice in the same row is still held by this row both times, so the
            // find keeps it from being entered twice.
            if (holder != taken.end() && holder->second == &row && std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.emplace_back(key);
        }
        return keys;
    }

    // Goes on after a faulty phrase so that the others are checked too. On false the program may
    // hold operations of some phrases, and the caller must discard it.
    bool CompileActions(std::string_view body, int line, const RowContext& row, Program& program, int depth) {
        bool clean = true;
        for (const Piece& piece : Split(body, ';', line)) {
            if (Trim(piece.text).empty()) continue;
            std::vector<Token> tokens;
            std::string fault;
            if (!Tokenize(piece.text, tokens, fault) || !CompileAction(tokens, piece.line, row, program, depth, fault)) {
                // An empty fault means that a nested call has already reported the faults of its
                // own phrases.
                if (!fault.empty()) Fault(piece.line, fault + " in \"" + std::string(Trim(piece.text)) + "\"");
                clean = false;
            }
        }
        return clean;
    }

    // Chooses by the first word, then by a comma in second place, and takes anything else as one
    // phrase of the action table. The result is appended to program, in running order; depth tells
    // whether the phrase comes from a row borrowed with "as".
    bool CompileAction(const std::vector<Token>& tokens, int line, const RowContext& row, Program& program,
                       int depth, std::string& fault) {
        if (IsWord(tokens, 0, "as")) return CompileAs(tokens, line, row, program, depth, fault);
        if (IsWord(tokens, 0, "each") || IsWord(tokens, 0, "every") || IsWord(tokens, 0, "for"))
            return CompileMembers(tokens, line, row, program, depth, fault);
        if (IsWord(tokens, 0, "unless") || IsWord(tokens, 0, "if")) {
            size_t colon = 1;
            while (colon < tokens.size() && tokens[colon].text != ":") ++colon;
            if (colon + 1 >= tokens.size()) {
                fault = "a guard is followed by a colon and a phrase";
                return false;
            }
            Op guard;
            guard.run = IsWord(tokens, 0, "unless") ? Unless : If;
            if (!CompileCondition(tokens, {1, colon}, guard.condition, fault)) return false;
            // The guard goes in ahead of its phrase. RunProgram stops at the first false, so in
            // "if T: P; Q" a failed guard skips Q as well as P.
            program.push_back(std::move(guard));
            // What follows the colon is compiled as a phrase of its own, so guards can be chained:
            // "if T: unless V: P" gives two guards and then P.
            return CompileAction({tokens.begin() + static_cast<long>(colon) + 1, tokens.end()}, line, row, program,
                                 depth, fault);
        }
        if (tokens.size() > 3 && tokens[1].text == ",") return CompileEach(tokens, line, row, program, depth, fault);
        Op op;
        if (!CompilePhrase(ActionPhrases(), tokens, row, op, fault)) return false;
        program.push_back(std::move(op));
        return true;
    }

    // "A, B, C := x": each name given the value in turn.
    bool CompileEach(const std::vector<Token>& tokens, int line, const RowContext& row, Program& program, int depth,
                     std::string& fault) {
        size_t assign = 0;
        while (assign < tokens.size() && tokens[assign].text != ":=") ++assign;
        // With names and commas taking turns, ":=" lands on an odd index: 5 in "A, B, C := x". An
        // even index means a name or a comma is missing.
        if (assign == tokens.size() || assign % 2 == 0) {
            fault = "names joined by commas are given one value with \":=\"";
            return false;
        }
        for (size_t i = 0; i < assign; i += 2) {
            if (i + 1 < assign && tokens[i + 1].text != ",") {
                fault = "names joined by commas are given one value with \":=\"";
                return false;
            }
            std::vector<Token> one{tokens[i]};
            // Builds "A := x", then "B := x" and so on. With ":=" now in second place, each goes
            // through CompileAction as a plain phrase and does not come back here.
            one.insert(one.end(), tokens.begin() + static_cast<long>(assign), tokens.end());
            if (!CompileAction(one, line, row, program, depth, fault)) return false;
        }
        return true;
    }

    // "as "K" with A and B": the row of K with the values its variables are given replaced, in order.
    bool CompileAs(const std::vector<Token>& tokens, int line, const RowContext& row, Program& program, int depth,
                   std::string& fault) {
        if (tokens.size() < 2 || (tokens[1].kind != Token::Kind::Text && tokens[1].kind != Token::Kind::Word)) {
            fault = "\"as\" names a key or a context";
            return false;
        }
        const auto source = byName_.find(std::string(tokens[1].text));
        // Only one level of borrowing is allowed, which also keeps a row that names itself from
        // expanding without end. Condition rows cannot be borrowed, since they hold tests and not
        // actions.
        if (source == byName_.end() || source->second->section == Section::Conditions || depth > 0) {
            fault = "\"as\" names no other row: " + std::string(tokens[1].text);
            return false;
        }
        std::vector<std::string_view> values;
        // In "as K with A and B" the names stand at 3 and 5, with "and" or a comma between them.
        for (size_t i = 3; i < tokens.size(); i += 2) {
            if (tokens[i].kind != Token::Kind::Word || (i + 1 < tokens.size() && !IsWord(tokens, i + 1, "and") &&
                                                         tokens[i + 1].text != ",")) {
                fault = "\"as … with\" lists names joined by \"and\"";
                return false;
            }
            values.push_back(tokens[i].text);
        }
        if (tokens.size() > 2 && !IsWord(tokens, 2, "with")) {
            fault = "\"as\" is followed by \"with\"";
            return false;
        }
        std::string expanded;
        size_t used = 0;
        for (const Piece& piece : Split(Body(*source->second), ';', 0)) {
            std::vector<Token> t;
            std::string ignored;
            std::string phrase(Trim(piece.text));
            // Only a phrase of the exact form "name := word" takes a new value; "none", quoted
            // texts and numbers stay. With X and Y, the row "A := P; B := none; C := Q" becomes "A
            // := X; B := none; C := Y".
            if (Tokenize(phrase, t, ignored) && t.size() == 3 && t[1].text == ":=" && t[2].kind == Token::Kind::Word &&
                t[2].text != "none" && used < values.size())
                phrase = std::string(t[0].text) + " := " + std::string(values[used++]);
            expanded += phrase + ";";
        }
        // A name left over is a fault. Fewer names than values are allowed, and the later values
        // then stay as the borrowed row has them.
        if (used != values.size()) {
            fault = "\"as\" gives " + std::to_string(values.size()) + " names for " + std::to_string(used) +
                    " values of " + std::string(tokens[1].text);
            return false;
        }
        // Compiled for the borrowing row: its context applies, and faults are counted from the
        // line of the "as" phrase.
        if (!CompileActions(expanded, line, row, program, depth + 1)) {
            fault.clear();  // told per phrase
            return false;
        }
        return true;
    }

    // "each member of C: P, Q" (also "every member of C in turn: P, Q") and "for E, F: P, Q": the phrases P, Q
    // with each member of C (or E, then F) in
    // front, member after member, in member order; "its name" in them is the member's. The members are
    // the generated category's, so the row compiles to the phrases of every member in turn.
    bool CompileMembers(const std::vector<Token>& tokens, int line, const RowContext& row, Program& program, int depth,
                     std::string& fault) {
        size_t colon = 1;
        while (colon < tokens.size() && tokens[colon].text != ":") ++colon;
        if (colon + 1 >= tokens.size()) {
            fault = "\"" + std::string(tokens[0].text) + "\" is followed by its members, a colon and phrases";
            return false;
        }
        std::vector<std::string> members;
        if (!IsWord(tokens, 0, "for")) {
            const bool every = IsWord(tokens, 0, "every");
            // The colon's place fixes the form: index 4 in "each member of C:", index 6 in "every
            // member of C in turn:". The test comes before tokens[3] is read, so a short phrase is
            // not read past its end.
            const bool shaped = IsWord(tokens, 1, "member") && IsWord(tokens, 2, "of") &&
                                (every ? colon == 6 && IsWord(tokens, 4, "in") && IsWord(tokens, 5, "turn") : colon == 4);
            const NameBinding* category = shaped ? names_.Find(NameKind::Category, tokens[3].text) : nullptr;
            if (!category) {
                fault = "\"each member of\" names one category";
                return false;
            }
            for (const Piece& member : Split(category->members ? category->members : "", ',', 0)) members.emplace_back(Trim(member.text));
        } else {
            for (size_t i = 1; i < colon; i += 2) {
                if (tokens[i].kind != Token::Kind::Word || (i + 1 < colon && tokens[i + 1].text != ",")) {
                    fault = "\"for\" lists names separated by commas";
                    return false;
                }
                members.emplace_back(tokens[i].text);
            }
        }
        // The phrases as they stand in the row, quotes included.
        const Token& first = tokens[colon + 1];
        const Token& last = tokens.back();
        // The tokens are views into one text, so the stretch from the first to the last gives the
        // phrases as written. A quoted token's view lacks its quotes, hence the one character more
        // at either end; without them a comma inside the text would split it.
        const char* begin = first.text.data() - (first.kind == Token::Kind::Text ? 1 : 0);
        const char* end = last.text.data() + last.text.size() + (last.kind == Token::Kind::Text ? 1 : 0);
        const std::vector<Piece> phrases = Split(std::string_view(begin, static_cast<size_t>(end - begin)), ',', line);
        // For members A and B with phrases P and Q this becomes "A P;A Q;B P;B Q;", which is
        // compiled like a row's body.
        std::string rows;
        for (const std::string& member : members)
            for (const Piece& phrase : phrases) rows += member + " " + std::string(Trim(phrase.text)) + ";";
        if (!CompileActions(rows, line, row, program, depth)) {
            fault.clear();  // told per phrase
            return false;
        }
        return true;
    }

    // Alternatives joined by "or", each of tests joined by "and".
    bool CompileCondition(const std::vector<Token>& tokens, std::pair<size_t, size_t> range, Condition& condition,
                          std::string& fault) {
        // A range ending at 0 stands for all tokens; a guard passes the stretch between its first
        // word and its colon.
        if (range.second == 0) range.second = tokens.size();
        const RowContext row{conventions_, names_, {}};
        std::vector<Op> all;
        std::vector<Token> term;
        // The step at range.second acts as a last separator and closes the final test. "A and B or
        // C" becomes two alternatives, {A, B} and {C}, so "and" binds more closely than "or".
        for (size_t i = range.first; i <= range.second; ++i) {
            const bool end = i == range.second;
            if (!end && !IsWord(tokens, i, "and") && !IsWord(tokens, i, "or")) {
                term.push_back(tokens[i]);
                continue;
            }
            Op op;
            if (!CompilePhrase(TestPhrases(), term, row, op, fault)) return false;
            all.push_back(std::move(op));
            term.clear();
            // Only "or" and the end close an alternative; after "and" the list goes on growing.
            // The clear makes the moved-from list empty again for the next alternative.
            if (end || IsWord(tokens, i, "or")) condition.push_back(std::move(all)), all.clear();
        }
        return true;
    }

    CompiledBook& book_;
    const NameTable& names_;
    BookConventions conventions_;
    int headerLine_ = 1;
    // Each key with the row that holds it, used to find duplicates, to share out compiled scripts
    // and to spot keys without a row.
    std::map<unsigned, const Row*> instructionKeys_, conditionKeys_;
    std::map<std::string, const Row*> byName_;  // instruction keys, condition keys + "?", set-up contexts
    // The rows to compile, in file order. Like the maps' pointers, these are valid only while Read
    // runs.
    std::vector<const Row*> bodies_;
};

}  // namespace

// Returns a book even when the text has faults, so the caller must look at its faults. Compiled
// operations point at their NameBinding, so the bindings that names hands out must outlive the
// book.
std::unique_ptr<CompiledBook> CompileBook(std::string file, std::string_view text, const NameTable& names) {
    auto book = std::make_unique<CompiledBook>();
    book->file = std::move(file);
    Compiler(*book, names).Read(text);
    return book;
}

}  // namespace OrbelSystem::BookScripts
