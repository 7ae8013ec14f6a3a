/*
 * Builds voice-over file names and looks up the clips they stand for. The constructor composes the
 * raw name once; filename() passes it through the renaming table on each call, and clip() probes
 * the resource folders with the result. The table is one process-wide copy, loaded on first use
 * and kept until ForgetFileNameOverrides drops it. Runtime lookup and authoring helpers share
 * Compose and CleanFileName, so both follow the same naming rule.
 */
#include "dialogue/AudioFileInformation.h"

#include <fstream>

#include "core/content/Content.h"
#include "dialogue/Utf8.h"
#include "dialogue/TextTable.h"
#include "host/Log.h"
#include "host/Resources.h"

namespace OrbelSystem {
namespace {

// The optional tells "not loaded yet" from "loaded but empty".
std::optional<std::map<std::string, std::string>>& Overrides() {
    static std::optional<std::map<std::string, std::string>> overrides;
    return overrides;
}

// Id "12", part "2", language "en", speaker "Anna" and text "Hello there" give
// "12_2_en_Anna_HelloThere". The text comes last, so the length limit cuts it first and keeps the
// id.
std::string Compose(const std::string& speaker, const std::string& text, const std::string& language,
                    const std::string& id, const std::string& part) {
    std::string name;
    if (!id.empty()) {
        name += id + "_";
        if (!part.empty()) name += part + "_";
    }
    name += (language.empty() ? Content::currentLanguage() : language) + "_" + speaker + "_" + text;
    return AudioFileInformation::CleanFileName(name, AudioFileInformation::MaxFileNameLength);
}

bool IsAsciiAlnum(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Returns 0 for a character without a replacement, which CleanFileName takes as a drop. Each
// replacement is one letter, so "ß" becomes "s", not "ss".
char Fold(char32_t c) {
    switch (c) {
        case 0xC4: return 'A';
        case 0xD6: return 'O';
        case 0xDC: return 'U';
        case 0xE4: return 'a';
        case 0xF6: return 'o';
        case 0xFC: return 'u';
        case 0xDF: return 's';
        default: return 0;
    }
}

}  // namespace

// The name is composed from the members, since s and t are already moved from; this relies on
// rawFilename being declared after speaker and text. Changing those later does not update
// rawFilename.
AudioFileInformation::AudioFileInformation(std::string s, std::string t, const std::string& language,
                                           const std::string& id, const std::string& part,
                                           const EntityNameResolver& resolver)
    : speaker(std::move(s)), text(std::move(t)), rawFilename(ComposeFilename(speaker, text, language, id, part, resolver)) {}

std::string AudioFileInformation::ComposeFilename(const std::string& speaker, const std::string& text,
                                                  const std::string& language, const std::string& id,
                                                  const std::string& part, const EntityNameResolver& resolver) {
    std::string name = speaker;
    if (resolver && !speaker.empty()) {
        // A speaker the resolver does not know keeps the given name.
        if (auto record = resolver(speaker)) name = *record;
    }
    return Compose(name, text, language, id, part);
}

std::string AudioFileInformation::CleanFileName(std::string_view text, size_t maxLen) {
    std::string out;
    bool capitalizeNext = false;
    // Every kept character is one byte, so out.size() counts characters and the cut never splits
    // one.
    for (size_t pos = 0; pos < text.size() && out.size() < maxLen;) {
        const char32_t c = Utf8::DecodeAt(text, pos);
        pos += Utf8::SequenceLength(text, pos);
        char kept = (IsAsciiAlnum(c) || c == '_') ? static_cast<char>(c) : Fold(c);
        if (!kept) {
            capitalizeNext = true;
            continue;
        }
        // "It's über" becomes "ItSUber". A kept digit or underscore also uses up the pending
        // capital: "Hi _you" becomes "Hi_you".
        if (capitalizeNext && kept >= 'a' && kept <= 'z') kept = static_cast<char>(kept - 'a' + 'A');
        capitalizeNext = false;
        out += kept;
    }
    return out;
}

std::string AudioFileInformation::filename() const {
    const auto& overrides = FileNameOverrides();
    auto it = overrides.find(rawFilename);
    return it != overrides.end() ? it->second : rawFilename;
}

std::optional<std::string> AudioFileInformation::clip() const {
    const std::string name = filename();
    if (name.empty()) return std::nullopt;
    // Only placeholderFolder already ends in a slash. The real recording is tried first, and the
    // returned path does not include the extension that matched.
    for (const std::string& folder : {fileFolder + "/", placeholderFolder}) {
        std::string path = folder + name;
        if (host::Resources::Find(path, {".wav", ".ogg", ".mp3", ""})) return path;
    }
    return std::nullopt;
}

const std::map<std::string, std::string>& AudioFileInformation::FileNameOverrides() {
    auto& overrides = Overrides();
    if (!overrides) {
        // Set before reading, so a missing table counts as loaded and is not looked for again on
        // each call.
        overrides.emplace();
        TextTable::ReadResourcesDict(FileNameOverridesResourcesLocation, *overrides);
    }
    return *overrides;
}

void AudioFileInformation::ForgetFileNameOverrides() { Overrides().reset(); }

void AudioFileInformation::SaveFileNameOverrides() {
    const auto& overrides = Overrides();
    // Without a loaded table there is nothing to write, and opening the file would empty the
    // existing one.
    if (!overrides) return;
    auto file = host::Resources::ResourceRoot() / (FileNameOverridesResourcesLocation + ".csv");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        host::Log::Error("Could not write " + file.string());
        return;
    }
    // Doubles quotes inside a cell, so that a quote or semicolon in a name does not end it: a"b is
    // written as "a""b".
    auto quoted = [](const std::string& cell) {
        std::string q = "\"";
        for (char c : cell) q += (c == '"') ? std::string("\"\"") : std::string(1, c);
        return q + "\"";
    };
    for (const auto& [raw, name] : *overrides) out << quoted(raw) << ";" << quoted(name) << ";\n";
}

std::string DialogueAudio::DefaultFileName(const std::string& speaker, const std::string& text,
                                           const std::string& language, const std::string& id, const std::string& part) {
    return Compose(speaker, text, language, id, part);
}

std::string DialogueAudio::CleanText(std::string_view text, size_t maxLen) {
    return AudioFileInformation::CleanFileName(text, maxLen);
}

}  // namespace OrbelSystem
