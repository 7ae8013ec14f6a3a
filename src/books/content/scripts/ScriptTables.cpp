#include "books/content/scripts/ScriptTables.h"

#include <algorithm>
#include <map>

#include "host/Log.h"
#include "host/Resources.h"

namespace OrbelSystem::BookScripts {

namespace {

constexpr std::string_view kFolder = "Content/Scripts/";
constexpr std::string_view kBookFiles[] = {"Garden", "School", "Forest", "Circus", "Library", "Bear"};

std::string Label(std::string_view file) { return "Resources/" + std::string(kFolder) + std::string(file) + ".txt"; }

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

std::vector<std::pair<std::string, const Program*>> ScriptTables::Instructions() const {
    return InKeyOrder(books, &CompiledBook::instructions);
}

std::vector<std::pair<std::string, const Condition*>> ScriptTables::Conditions() const {
    return InKeyOrder(books, &CompiledBook::conditions);
}

std::unique_ptr<ScriptTables> LoadScriptTables(const NameTable& names) {
    auto tables = std::make_unique<ScriptTables>();
    for (std::string_view file : kBookFiles) {
        const auto text = host::Resources::LoadText(std::string(kFolder) + std::string(file));
        if (!text) continue;  // a book still to come
        tables->books.push_back(CompileBook(Label(file), *text, names));
        const auto& faults = tables->books.back()->faults;
        tables->faults.insert(tables->faults.end(), faults.begin(), faults.end());
    }
    // A key in two books.
    std::map<std::string, std::string> owners;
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
    const auto order = host::Resources::LoadText(std::string(kFolder) + "SetUpOrder");
    if (!order && !setUps.empty()) tables->faults.push_back(orderFile + ": the order of the set-ups is missing");
    int line = 0;
    std::string rest = order.value_or("");
    for (size_t begin = 0; begin < rest.size();) {
        size_t end = rest.find('\n', begin);
        if (end == std::string::npos) end = rest.size();
        std::string name = rest.substr(begin, end - begin);
        begin = end + 1;
        ++line;
        if (const size_t hash = name.find('#'); hash != std::string::npos) name.resize(hash);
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
        setUps.erase(found);
    }
    for (const auto& [context, where] : setUps)
        tables->faults.push_back(where.second->file + ": the set-up of " + context + " has no place in " + orderFile);
    for (const std::string& fault : tables->faults) host::Log::Error(fault);
    return tables;
}

}  // namespace OrbelSystem::BookScripts
