#include "host/Preferences.h"

#include <filesystem>
#include <optional>

#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/Storage.h"

namespace host {
namespace {

struct State {
    bool loaded = false;
    std::filesystem::path root;  // folder the values were read from
    Json values = Json::object();
};

State& Raw() {
    static State s;
    return s;
}

State& Loaded() {
    State& s = Raw();
    if (!s.loaded || s.root != Storage::Root()) {
        s.loaded = true;
        s.root = Storage::Root();
        s.values = Json::object();
        if (auto text = Storage::ReadText(Preferences::kFileName)) {
            std::string context = (s.root / Preferences::kFileName).string();
            auto j = ParseJson(*text, context);
            if (j && j->is_object()) {
                for (auto it = j->begin(); it != j->end(); ++it) {
                    if (it->is_string()) s.values[it.key()] = *it;
                    else Log::Error(context + ": " + it.key() + ": expected a string, got " + detail::JsonKind(*it));
                }
            } else if (j) {
                Log::Error(context + ": expected an object of strings");
            }
        }
    }
    return s;
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Json& values = Loaded().values;
    auto it = values.find(key);  // by view: asked every frame by the reading settings' toggles
    return it == values.end() ? std::string(fallback) : it->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Loaded().values[std::string(key)] = std::string(value);
    SaveInBackground();
}

bool Preferences::HasKey(std::string_view key) { return Loaded().values.contains(std::string(key)); }

void Preferences::DeleteKey(std::string_view key) {
    if (Loaded().values.erase(std::string(key)) > 0) SaveInBackground();
}

void Preferences::DeleteAll() {
    Loaded().values = Json::object();
    SaveInBackground();
}

namespace {
std::string FileText() { return Loaded().values.dump(1, '\t', false, Json::error_handler_t::replace); }
}  // namespace

bool Preferences::Save() { return Storage::WriteText(kFileName, FileText()); }

// A setting changes in the middle of a frame (a toggle, a slider): the storage's writer thread waits for the
// disk instead of the frame, and every later read of the folder waits for it.
void Preferences::SaveInBackground() {
    Storage::WriteTextsInBackground({{std::string(kFileName), FileText()}},
                                    "Could not write the settings to " + std::string(kFileName));
}

void Preferences::Reload() { Raw().loaded = false; }

}  // namespace host
