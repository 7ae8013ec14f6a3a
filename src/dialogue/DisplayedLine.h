#pragma once
// One spoken line of the books, a row of the line table "Dialogues/" + language, and the registry of all
// lines by id. Every line made registers itself, replacing an earlier line of the same id.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dialogue/AudioFileInformation.h"
#include "dialogue/TextTable.h"

namespace OrbelSystem {

class DisplayedLine {
public:
    static inline const std::string languageFileFolder = "Dialogues";
    static std::unordered_map<std::string, std::shared_ptr<DisplayedLine>>& ById();

    std::string speaker;
    std::string _line;
    std::string targetUI;  // stored only; callers name their presenter themselves
    std::string showImage;
    std::string id;

    static std::shared_ptr<DisplayedLine> Create(const std::string& id);
    // Cells: id; speaker; text; targetUI; showImage (the last two optional).
    static std::shared_ptr<DisplayedLine> Create(const std::vector<std::string>& tableData);
    static std::shared_ptr<DisplayedLine> Create(const std::string& speaker, std::string_view line, const std::string& id,
                                                 const std::string& targetUI);

    // The registered line of that id, else a new empty one; none (logged) for an empty id.
    static std::shared_ptr<DisplayedLine> GetOrAdd(const std::string& id, const std::string& language);
    static void LoadIfNeeded(const std::string& language);
    // A language's table as last read, kept with its text.
    struct ReadTable {
        std::string text;
        TableRows rows;
    };
    // Reads "Dialogues/" + language into the registry without emptying it first.
    static void Load(const std::string& language);
    // The same, taking the rows from `read` while the file's text is the one they were read from (a game
    // starts with the whole table each time).
    static void Load(const std::string& language, ReadTable& read);
    static void Load(const TableRows& rows, bool clear);
    // The first free eight-digit hexadecimal id counting up from the number of lines plus one.
    static std::string NextFreeId(const std::string& language);

    // The name of the speaker's current entity; none when the speaker is no registered record.
    std::optional<std::string> speakerEntity(const EntityNameResolver& resolver) const;

    const std::string& text() const { return _line; }
    // Collapses whitespace runs to one blank and trims.
    void set_text(std::string_view value);
    // Collapses whitespace runs to one blank without trimming.
    void SetLine(std::string_view value);

    // The clips to play for this line, in playing order.
    std::vector<AudioFileInformation> audioFiles(const std::string& language, const EntityNameResolver& resolver) const;
    // Authoring: every clip the line can need under each name the speaker record may stand for.
    std::vector<AudioFileInformation> audioAssets(
        const std::string& language, const std::function<std::vector<std::string>(std::string_view)>& allowedNames,
        const EntityNameResolver& resolver) const;

private:
    DisplayedLine() = default;
    static std::shared_ptr<DisplayedLine> Register(std::shared_ptr<DisplayedLine> line);
};

}  // namespace OrbelSystem
