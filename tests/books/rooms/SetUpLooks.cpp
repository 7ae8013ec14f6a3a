/*
 * Turns the [set-ups] sections of the script tables into rows, and one row's text into the list of
 * looks it gives. SetUpRows does the file reading; ReadSetUpLooks then has Unfold rewrite the
 * row's short forms into plain phrases and tries each phrase against the patterns of LookPhrases.
 * The first pattern that fits hands its match to a reader, which writes through Gathered into the
 * result, so phrases have to be handled in row order for later words to win. Category forms ask
 * EntityCategory for their members, so the content has to be there before a row is read.
 */
#include "SetUpLooks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "core/EntityCategory.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

// Cuts blanks and tabs only. The early return matters: on an all-blank string substr would be
// given npos as its start and throw.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The text cut at each separator outside quotes.
std::vector<std::string> Split(const std::string& text, char separator) {
    // Starting with one empty part gives parts.back() something to append to from the first
    // character on.
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (char c : text) {
        // The quote itself is kept, as the patterns match on it. Cut at ';', the text Duck "a;b";
        // Key on gives Duck "a;b" and Key on.
        if (c == '"') quoted = !quoted;
        if (c == separator && !quoted) parts.emplace_back();
        else parts.back() += c;
    }
    for (std::string& p : parts) p = Trim(p);
    // Runs after the trimming so that blank parts go too: "a; ;b" leaves two parts, and an empty
    // text leaves none.
    std::erase(parts, "");
    return parts;
}

// An unknown category gives an empty list, so a form over it unfolds to no phrases at all.
std::vector<std::string> Members(const std::string& category) {
    std::vector<std::string> names;
    if (const OrbelSystem::EntityCategory* c = OrbelSystem::EntityCategory::FromName(category))
        for (const auto& member : c->entities()) names.push_back(member->name());
    return names;
}

// A phrase of a form said of the member ("jumps to its name + \"_Bench\"" of Duck: Duck jumps to "Duck_Bench").
std::string SaidOf(const std::string& member, const std::string& part) {
    // The longer form has to be replaced first. Replacing a bare "its name" before it would leave
    // the + "_Bench" behind as loose text.
    std::string text = std::regex_replace(part, std::regex(R"re(its name \+ "([^"]*)")re"), "\"" + member + "$1\"");
    text = std::regex_replace(text, std::regex("its name"), "\"" + member + "\"");
    return member + " " + text;
}

// The first row of a context wins. The pointer goes into the caller's vector, so it holds only
// while that vector is unchanged.
const SetUpRow* RowOf(const std::vector<SetUpRow>& rows, const std::string& context) {
    for (const SetUpRow& row : rows)
        if (row.context == context) return &row;
    return nullptr;
}

// The row's phrases with its forms unfolded; false once the rest of the row depends on the game.
bool Unfold(const std::string& text, const std::vector<SetUpRow>& rows, std::vector<std::string>& out, int depth = 0) {
    // Static, so the expressions are built once. They are used with regex_match, which wants the
    // whole phrase to fit, and are tried in the order of the branches below.
    static const std::regex as(R"(as (\w+))"), each(R"((?:each member of (\w+)|every member of (\w+) in turn):\s*(.*))"),
        forEach(R"(for ([\w, ]+):\s*(.*))"), many(R"((\w+(?:\s*,\s*\w+)+) := (.*))"),
        letters(R"(letters of (\w+) from (\d+))"), unpacking(R"(unpacking reset of (\w+))"),
        categoryLook(R"re((\w+) (on|off|"[^"]*"))re");
    // Semicolons part the phrases of a row; commas part the items inside one phrase and are cut
    // later, in the branch that knows them.
    for (const std::string& phrase : Split(text, ';')) {
        std::smatch m;
        // What was put in out before this point stays there. The false passes up through every
        // "as" level, so a condition inside a borrowed row also ends the row that borrowed it.
        if (phrase.rfind("unless ", 0) == 0 || phrase.rfind("if ", 0) == 0) return false;
        if (std::regex_match(phrase, m, as)) {
            const SetUpRow* other = RowOf(rows, m[1]);
            // The depth bound ends rows that name each other in a circle: a row saying "as" itself
            // is opened down to depth 5, where the phrase is kept as it stands.
            if (!other || depth > 4) out.push_back(phrase);  // left unknown: the test names it
            else if (!Unfold(other->row, rows, out, depth + 1)) return false;
        } else if (std::regex_match(phrase, m, each)) {
            // Each wording has its own group for the category and only one of them matches. With
            // members A and B, "on, gaze Left" becomes A on, A gaze Left, B on, B gaze Left.
            for (const std::string& member : Members(m[1].matched ? m[1] : m[2]))
                for (const std::string& part : Split(m[3], ',')) out.push_back(SaidOf(member, part));
        } else if (std::regex_match(phrase, m, forEach)) {
            for (const std::string& record : Split(m[1], ','))
                for (const std::string& part : Split(m[2], ',')) out.push_back(SaidOf(record, part));
        } else if (std::regex_match(phrase, m, many)) {
            // Only the names are cut at commas, the value is copied whole: "A, B := x" becomes "A
            // := x" and "B := x".
            for (const std::string& name : Split(m[1], ',')) out.push_back(name + " := " + m[2].str());
        } else if (std::regex_match(phrase, m, letters)) {
            // Numbers follow the member order of the category. From 3, the first member goes to
            // "Letter3_Room" and the second to "Letter4_Room".
            int place = std::stoi(m[2]);
            for (const std::string& member : Members(m[1])) {
                out.push_back(member + " on");
                out.push_back(member + " \"static\"");
                out.push_back(member + " jumps to \"Letter" + std::to_string(place++) + "_Room\"");
            }
        } else if (std::regex_match(phrase, m, unpacking)) {
            for (const std::string& member : Members(m[1])) {
                out.push_back(member + " on");
                out.push_back(member + " snapped to nothing");
                out.push_back(member + " when loaded \"bag\" if it has that state else \"\"");
            }
        } else if (std::regex_match(phrase, m, categoryLook) && OrbelSystem::EntityCategory::FromName(m[1].str())) {
            // The category lookup in the condition keeps records apart: "Duck on" has the same
            // shape, but goes on unchanged below when Duck is no category.
            for (const std::string& member : Members(m[1])) out.push_back(member + " " + m[2].str());
        } else {
            out.push_back(phrase);
        }
    }
    return true;
}

// The looks gathered, the last word on a subject and kind replacing the earlier in its place.
struct Gathered {
    SetUpLooks& result;
    // Subject and kind together are the key, so two cloths of one record stand side by side, while
    // a mouth phrase and a cloth "Mouth" phrase replace each other.
    void Give(Look look) {
        auto same = [&](const Look& l) { return l.subject == look.subject && l.kind == look.kind; };
        auto it = std::find_if(result.looks.begin(), result.looks.end(), same);
        if (it != result.looks.end()) *it = std::move(look);
        else result.looks.push_back(std::move(look));
    }
    // A record moved: its earlier place and where it or others turned to face it no longer hold.
    void Moved(const std::string& record, const std::string& kind) {
        // Only facing "toward" a record depends on places; left and right stay. If Duck looks at
        // Key and Key then jumps, Duck's facing is dropped, because the alternative holds the
        // record looked at.
        std::erase_if(result.looks, [&](const Look& l) {
            return (l.subject == record && (l.kind == kind || (l.kind == "faces" && l.value == "toward"))) ||
                   (l.kind == "faces" && l.value == "toward" && l.alternative == record);
        });
    }
};

using Reader = std::function<void(const std::smatch&, Gathered&)>;

// A reader gets the match of its own pattern, so the group numbers it uses have to follow any
// change to that pattern.
struct LookPhrase {
    std::regex pattern;
    Reader read;
};

// Builds the reader for the common case: group 1 is the subject, and the value is the fixed one or
// else group 2. A pattern without a second group therefore needs a fixed value, as "-" for none.
Reader Kind(const std::string& kind, const std::string& value = "") {
    return [=](const std::smatch& m, Gathered& g) { g.Give({m[1], kind, value.empty() ? m[2].str() : value, ""}); };
}

const std::vector<LookPhrase>& LookPhrases() {
    // The order counts, since the first fitting pattern wins. "snapped to nothing" has to come
    // before "snapped to" a record, and none, true, false and numbers before the general word: "X
    // := 12" is saved, "X := Duck" a variable.
    static const std::vector<LookPhrase> phrases = {
        // Not looks: what the game plays or logs, counters stepped, and the shared routines.
        {std::regex(R"re((?:run|hear|log) "[^"]*"|clear segments|stop sounds|camera jumps to \w+|\w+ \+ 1|\w+ start here|\w+)re"),
         [](const std::smatch&, Gathered&) {}},
        {std::regex(R"((\w+) on)"), Kind("enabled", "on")},
        {std::regex(R"((\w+) off)"), Kind("enabled", "off")},
        {std::regex(R"re((\w+) "([^"]+)")re"), Kind("state")},
        {std::regex(R"re((\w+) skin "([^"]+)")re"), Kind("skin")},
        {std::regex(R"re((\w+) mouth "([^"]+)"(?: \(ignoreDeactivate (?:true|false)\))?)re"), Kind("cloth Mouth")},
        {std::regex(R"re((\w+) cloth "([^"]+)" "([^"]+)")re"),
         [](const std::smatch& m, Gathered& g) { g.Give({m[1], "cloth " + m[2].str(), m[3], ""}); }},
        {std::regex(R"((\w+) gaze (Forward|Back|Right|Left|Up|Down))"), Kind("gaze")},
        {std::regex(R"((\w+) looks (left|right))"), Kind("faces")},
        {std::regex(R"((\w+) looks at (\w+))"),
         [](const std::smatch& m, Gathered& g) { g.Give({m[1], "faces", "toward", m[2]}); }},
        {std::regex(R"re((\w+) bool "([^"]+)" (on|off))re"),
         [](const std::smatch& m, Gathered& g) { g.Give({m[1], "bool " + m[2].str(), m[3], ""}); }},
        {std::regex(R"re((\w+) jumps to "([^"]+)")re"),
         [](const std::smatch& m, Gathered& g) {
             // Has to come before Give, as it removes the record's "at" looks and would otherwise
             // take the new one away as well.
             g.Moved(m[1], "at");
             g.Give({m[1], "at", m[2], ""});
         }},
        {std::regex(R"((\w+) jumps onto (\w+))"),
         [](const std::smatch& m, Gathered& g) {
             // Here the value stays empty and the target record goes into the alternative, which
             // tells a jump onto a record from a jump to a named place.
             g.Moved(m[1], "at");
             g.Give({m[1], "at", "", m[2]});
         }},
        {std::regex(R"((\w+) (?:snapped to nothing|unsnapped))"), Kind("snapped", "-")},
        {std::regex(R"((\w+) snapped to (\w+))"),
         [](const std::smatch& m, Gathered& g) {
             // Snapping also moves the record, so an earlier "at" must not stand beside the new
             // "snapped" look.
             g.Moved(m[1], "at");
             g.Give({m[1], "snapped", m[2], ""});
         }},
        {std::regex(R"re((\w+) when loaded "([^"]+)" if it has that state else "([^"]*)")re"),
         [](const std::smatch& m, Gathered& g) { g.Give({m[1], "state if present", m[2], m[3]}); }},
        {std::regex(R"(player is (\w+))"), [](const std::smatch& m, Gathered& g) { g.Give({"", "player", m[1], ""}); }},
        {std::regex(R"re((\w+) := "([^"]*)")re"), Kind("text")},
        {std::regex(R"((\w+) := none)"), Kind("none", "-")},
        {std::regex(R"((\w+) := (true|false|-?\d+))"), Kind("saved")},
        {std::regex(R"((\w+) := (\w+))"), Kind("variable")},
        {std::regex("story"), [](const std::smatch&, Gathered& g) { g.Give({"Settings_IsMiniGame", "saved", "false", ""}); }},
        {std::regex("mini game"),
         [](const std::smatch&, Gathered& g) { g.Give({"Settings_IsMiniGame", "saved", "true", ""}); }},
        {std::regex("from book"),
         [](const std::smatch&, Gathered& g) { g.Give({"Settings_CameFromBook", "saved", "true", ""}); }},
        {std::regex(R"((show|hide) (\w+))"),
         [](const std::smatch& m, Gathered& g) { g.Give({m[2], "element", m[1] == "show" ? "on" : "off", ""}); }},
        {std::regex("bookmark"), [](const std::smatch&, Gathered& g) { g.result.bookmarked = true; }},
    };
    return phrases;
}

}  // namespace

std::vector<SetUpRow> SetUpRows() {
    std::vector<SetUpRow> rows;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::DataDir() / "Resources/Content/Scripts"))
        files.push_back(entry.path());
    // A directory iterator promises no order; sorting keeps the rows the same from run to run,
    // which RowOf needs for contexts that occur twice.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream file(path);
        std::string line;
        // Set anew for each file, so a section left open at the end of one table doesn't run on
        // into the next.
        bool inSetUps = false;
        int number = 0;
        while (std::getline(file, line)) {
            // Counts skipped lines too, so a row carries the true line of its first line in the
            // file, starting at 1.
            ++number;
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '[') {
                // Any other header ends the section; the header line has to match exactly.
                inSetUps = line == "[set-ups]";
                continue;
            }
            if (!inSetUps) continue;
            // The cast is needed because isspace is undefined for negative char values, which
            // bytes of non-ASCII text can be. An indented line goes onto the row before it, with
            // one blank between.
            if (std::isspace(static_cast<unsigned char>(line[0])) && !rows.empty()) {
                rows.back().row += ' ';
                rows.back().row += Trim(line);
                continue;
            }
            // Cuts at the first colon only, so the colons of forms such as "each member of C: ..."
            // stay in the row.
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
                rows.push_back({path.stem().string(), line.substr(0, colon), line.substr(colon + 1), number});
        }
    }
    return rows;
}

SetUpLooks ReadSetUpLooks(const SetUpRow& row, const std::vector<SetUpRow>& rows) {
    SetUpLooks result;
    std::vector<std::string> phrases;
    // The return value isn't needed: phrases found before a condition are read all the same.
    Unfold(row.row, rows, phrases);
    Gathered gathered{result};
    for (const std::string& phrase : phrases) {
        const auto& table = LookPhrases();
        // The search does the work as well: the fitting entry's reader runs inside the predicate,
        // and as find_if stops there, one phrase is read at most once.
        auto known = std::find_if(table.begin(), table.end(), [&](const LookPhrase& p) {
            std::smatch m;
            if (!std::regex_match(phrase, m, p.pattern)) return false;
            p.read(m, gathered);
            return true;
        });
        if (known == table.end()) result.unknown.push_back(phrase);
    }
    return result;
}

}  // namespace booktest
