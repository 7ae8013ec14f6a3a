#pragma once
// The script tables of every book whose file exists (Resources/Content/Scripts/<Book>), compiled, with the
// order in which the scene set-ups attach to their contexts (Resources/Content/Scripts/SetUpOrder). Faults
// across files (a key in two books, a set-up given twice or missing from the order) join the books' own;
// loading logs each fault as an error line. The compiled tables hold no content of their own (a content
// is given to each run), so one compilation serves every content of the process while the files' texts
// stay the same: a restart or a return from the library only registers them again.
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
    // Every key of the books, in increasing key order.
    std::vector<std::pair<std::string, const Program*>> instructions;
    std::vector<std::pair<std::string, const Condition*>> conditions;
    std::vector<std::pair<std::string, const Program*>> setUps;  // in attachment order
    std::vector<std::string> faults;                             // every book's and the ones across them
};

struct LoadSettings {
    bool logFaults = true;  // false: the caller logs the tables' faults when it is ready to
};
std::shared_ptr<const ScriptTables> LoadScriptTables(const NameTable& names, LoadSettings settings = {});
// Compiles the tables on a thread of its own, for the next LoadScriptTables to take (and wait for) while the
// files' texts are still the ones read here; logs nothing.
void PrepareScriptTables(const NameTable& names);
// The files compiled anew, whatever was compiled before; logs nothing.
std::unique_ptr<ScriptTables> CompileScriptTables(const NameTable& names);

}  // namespace OrbelSystem::BookScripts
