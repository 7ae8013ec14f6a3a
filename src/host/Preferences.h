#pragma once
// Strings by key, kept in one small file in the persistent data folder ("Preferences.json"), so settings
// such as "Language" survive a restart. Every change is written at once (atomically), by the storage's writer
// thread, so the frame that changes a setting does not wait for the disk.
#include <string>
#include <string_view>

namespace host {

class Preferences {
public:
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file; false (and an error line) when that fails.
    static bool Save();

    // Forgets what is in memory; the next access reads the file again (after the data folder changed).
    static void Reload();

    static constexpr std::string_view kFileName = "Preferences.json";

private:
    static void SaveInBackground();
};

}  // namespace host
