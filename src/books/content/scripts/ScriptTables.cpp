/*
 * Turns the texts of the book files and of the set-up order into one ScriptTables, and keeps the
 * last result together with the texts it came from. PrepareScriptTables reads the texts on the
 * caller's thread and compiles them on another; LoadScriptTables reads them again and compares, to
 * decide between the prepared result, the kept one and a new compilation. The kept result and the
 * pending future are process-wide and have no lock, so calls to these two functions must not
 * overlap.
 */
#include "books/content/scripts/ScriptTables.h"

#include <algorithm>
#include <future>
#include <map>
#include <optional>

#include "host/Log.h"
#include "host/Resources.h"

namespace OrbelSystem::BookScripts {

namespace {

constexpr std::string_view kFolder = "Content/Scripts/";
// Compile pairs these names with the texts by index. Their order also decides which book counts as
// the first owner of a key found in two.
constexpr std::string_view kBookFiles[] = {"Garden", "School", "Forest", "Circus", "Library", "Bear"};

std::string Label(std::string_view file) { return "Resources/" + std::string(kFolder) + std::string(file) + ".txt"; }

// Joins one family of rows from all books. Keys compare as text, which for eight upper-case
// hexadecimal digits is also numeric order: "00000009" comes before "0000000A". The sort is
// stable, so equal keys stay in book order.
template <class Script>
std::vector<std::pair<std::string, const Script*>> InKeyOrder(
    const std::vector<std::unique_ptr<CompiledBook>>& books,
    std::vector<std::pair<std::string, const Script*>> CompiledBook::*family) {
    std::vector<std::pair<std::string, const Script*>> all;
    for (const auto& book : books) all.insert(all.end(), ((*book).*family).begin(), ((*book).*family).end());
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

}  // namespace

std::span<const std::string_view> BookFiles() { return kBookFiles; }

namespace {

// The files' texts (the books', then the order) and what they compiled to.
struct Compiled {
    // An empty optional stands for a text that did not load, so a file that appears or vanishes
    // also counts as a change.
    std::vector<std::optional<std::string>> texts;
    // Shared, so tables a caller still holds survive their replacement here.
    std::shared_ptr<const ScriptTables> tables;
};

std::unique_ptr<ScriptTables> Compile(const std::vector<std::optional<std::string>>& texts, const NameTable& names);

std::vector<std::optional<std::string>> Texts() {
    std::vector<std::optional<std::string>> texts;
    for (std::string_view file : kBookFiles) texts.push_back(host::Resources::LoadText(std::string(kFolder) + std::string(file)));
    texts.push_back(host::Resources::LoadText(std::string(kFolder) + "SetUpOrder"));
    return texts;
}

Compiled& Last() {
    static Compiled last;
    return last;
}

// Valid from the start of a preparation until LoadScriptTables takes its result with get().
std::future<Compiled>& Preparing() {
    static std::future<Compiled> preparing;
    return preparing;
}

}  // namespace

std::unique_ptr<ScriptTables> CompileScriptTables(const NameTable& names) { return Compile(Texts(), names); }

void PrepareScriptTables(const NameTable& names) {
    // A pending preparation is kept even if the files have changed since; LoadScriptTables
    // compares the texts and drops a stale result.
    if (Preparing().valid()) return;
    std::vector<std::optional<std::string>> texts = Texts();
    if (Last().tables && Last().texts == texts) return;
    // The names are captured by reference and must outlive the thread's work.
    Preparing() = std::async(std::launch::async, [texts = std::move(texts), &names]() mutable {
        Compiled compiled{.texts = std::move(texts), .tables = nullptr};
        compiled.tables = Compile(compiled.texts, names);
        return compiled;
    });
}

std::shared_ptr<const ScriptTables> LoadScriptTables(const NameTable& names, LoadSettings settings) {
    Compiled& last = Last();
    std::vector<std::optional<std::string>> texts = Texts();
    // Compiled ahead from the same texts, it is the same compilation.
    if (Preparing().valid())
        if (Compiled prepared = Preparing().get(); prepared.texts == texts && (!last.tables || last.texts != texts))
            last = std::move(prepared);
    // Compile comes before the move because it still reads the texts.
    if (!last.tables || last.texts != texts) {
        last.tables = Compile(texts, names);
        last.texts = std::move(texts);
    }
    // Runs on each load, so the faults of reused tables are logged again.
    if (settings.logFaults)
        for (const std::string& fault : last.tables->faults) host::Log::Error(fault);
    return last.tables;
}

namespace {

std::unique_ptr<ScriptTables> Compile(const std::vector<std::optional<std::string>>& texts, const NameTable& names) {
    auto tables = std::make_unique<ScriptTables>();
    for (size_t i = 0; i < std::size(kBookFiles); ++i) {
        if (!texts[i]) continue;  // a book still to come
        tables->books.push_back(CompileBook(Label(kBookFiles[i]), *texts[i], names));
        const auto& faults = tables->books.back()->faults;
        tables->faults.insert(tables->faults.end(), faults.begin(), faults.end());
    }
    tables->instructions = InKeyOrder(tables->books, &CompiledBook::instructions);
    tables->conditions = InKeyOrder(tables->books, &CompiledBook::conditions);
    // A key in two books.
    std::map<std::string, std::string> owners;
    // The family is part of the map key, so instruction "00000004" and condition "00000004" do not
    // clash. emplace keeps the first owner, which the fault then names. A clash only adds a fault;
    // both rows stay in the joined lists.
    const auto claim = [&](const std::string& key, const std::string& family, const CompiledBook& book) {
        const auto [at, fresh] = owners.emplace(family + key, book.file);
        if (!fresh)
            tables->faults.push_back(book.file + ": the " + family + " key \"" + key + "\" is " + at->second + "'s too");
    };
    std::map<std::string, std::pair<const Program*, const CompiledBook*>> setUps;
    for (const auto& book : tables->books) {
        for (const auto& [key, program] : book->instructions) claim(key, "instruction", *book);
        for (const auto& [key, condition] : book->conditions) claim(key, "condition", *book);
        for (const auto& [context, program] : book->setUps)
            if (!setUps.emplace(context, std::make_pair(program, book.get())).second)
                tables->faults.push_back(book->file + ": the set-up of " + context + " is another book's too");
    }
    // The attachment order: every set-up of the files, each once.
    const std::string orderFile = Label("SetUpOrder");
    const std::optional<std::string>& order = texts.back();
    // With no order the loop below has nothing to read, so each set-up is reported at the end too:
    // two set-ups give three faults.
    if (!order && !setUps.empty()) tables->faults.push_back(orderFile + ": the order of the set-ups is missing");
    int line = 0;
    std::string rest = order.value_or("");
    // The last line needs no newline: for "A\nB" the second search finds none, end becomes 3, and
    // begin = 4 ends the loop.
    for (size_t begin = 0; begin < rest.size();) {
        size_t end = rest.find('\n', begin);
        if (end == std::string::npos) end = rest.size();
        std::string name = rest.substr(begin, end - begin);
        begin = end + 1;
        ++line;
        if (const size_t hash = name.find('#'); hash != std::string::npos) name.resize(hash);
        // On a blank line the search returns npos, so this clears the name, and npos + 1 wraps to
        // 0 in the next erase.
        name.erase(0, name.find_first_not_of(" \t\r"));
        name.erase(name.find_last_not_of(" \t\r") + 1);
        if (name.empty()) continue;
        if (!names.Find(NameKind::Context, name)) {
            tables->faults.push_back(orderFile + ":" + std::to_string(line) + ": unknown context " + name);
            continue;
        }
        const auto found = setUps.find(name);
        if (found == setUps.end()) continue;  // its book still to come, or a context without a set-up
        tables->setUps.emplace_back(name, found->second.first);
        // What remains in the map after the loop is what the order never placed. A context listed
        // twice finds nothing the second time and is skipped without a fault.
        setUps.erase(found);
    }
    for (const auto& [context, where] : setUps)
        tables->faults.push_back(where.second->file + ": the set-up of " + context + " has no place in " + orderFile);
    return tables;
}

}  // namespace

}  // namespace OrbelSystem::BookScripts
