#pragma once
// The script tables of every book whose file exists (Resources/Content/Scripts/<Book>), compiled, with the
// order in which the scene set-ups attach to their contexts (Resources/Content/Scripts/SetUpOrder). Faults
// across files (a key in two books, a set-up given twice or missing from the order) join the books' own;
// loading logs each fault once as an error line.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "books/content/scripts/ScriptBook.h"

namespace OrbelSystem::BookScripts {

// The books' file names, without folder and extension.
std::span<const std::string_view> BookFiles();

struct ScriptTables {
    std::vector<std::unique_ptr<CompiledBook>> books;
    std::vector<std::pair<std::string, const Program*>> setUps;  // in attachment order
    std::vector<std::string> faults;                             // every book's and the ones across them

    // Every key of the books, in increasing key order.
    std::vector<std::pair<std::string, const Program*>> Instructions() const;
    std::vector<std::pair<std::string, const Condition*>> Conditions() const;
};

std::unique_ptr<ScriptTables> LoadScriptTables(const NameTable& names);

}  // namespace OrbelSystem::BookScripts
