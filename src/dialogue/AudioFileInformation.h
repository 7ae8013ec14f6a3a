#pragma once
// One voice-over clip of a line or of a chunk of a line: its file name composed from id, chunk number,
// language, speaker and text, an optional renaming table, and the clip lookup with a placeholder fallback.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrbelSystem {

// The name of the current value of a registered entity record; none when the name is empty or unknown or
// the record holds nothing. Supplied by the engine core.
using EntityNameResolver = std::function<std::optional<std::string>(std::string_view)>;

class AudioFileInformation {
public:
    static inline const std::string fileFolder = "DialogueAudio";
    static inline const std::string placeholderFolder = "PlaceholderAudio/";
    static inline const std::string FileNameOverridesResourcesLocation = "Dialogues/NameOverrides";
    static constexpr size_t MaxFileNameLength = 127;

    AudioFileInformation(std::string speaker, std::string text, const std::string& language, const std::string& id,
                         const std::string& part, const EntityNameResolver& resolver = {});

    std::string speaker;
    std::string text;
    std::string rawFilename;

    // [id_][part_]language_speaker_text, cleaned; a part without an id is ignored, an empty language is
    // the current one.
    static std::string ComposeFilename(const std::string& speaker, const std::string& text, const std::string& language,
                                       const std::string& id, const std::string& part,
                                       const EntityNameResolver& resolver = {});
    // Keeps ASCII letters, digits and "_", folds the German umlauts and ß, drops everything else and
    // capitalizes the next kept character after a drop; at most maxLen characters.
    static std::string CleanFileName(std::string_view text, size_t maxLen);

    // The renamed file name, else the raw one.
    std::string filename() const;
    // The resource path of the clip: "DialogueAudio/" + filename, else "PlaceholderAudio/" + filename;
    // none when neither exists.
    std::optional<std::string> clip() const;
    std::vector<std::string> lineInAssetFile() const { return {speaker, text, filename()}; }

    // Loaded from "Dialogues/NameOverrides" on first use; a missing table is logged once and stays empty.
    static const std::map<std::string, std::string>& FileNameOverrides();
    static void ForgetFileNameOverrides();  // the next use loads again
    // Authoring: writes the loaded renaming table back to the resource folder.
    static void SaveFileNameOverrides();
};

// Authoring helpers: the same naming without any speaker lookup.
struct DialogueAudio {
    static constexpr size_t MaxFileNameLength = 127;
    static std::string DefaultFileName(const std::string& speaker, const std::string& text, const std::string& language,
                                       const std::string& id, const std::string& part);
    static std::string CleanText(std::string_view text, size_t maxLen);
};

}  // namespace OrbelSystem
