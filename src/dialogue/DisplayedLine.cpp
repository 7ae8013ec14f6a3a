/*
 * Fills the shared registry of lines from a language's table and splits a line's text into the
 * audio clips it needs. Load fetches the table text, parses it or reuses the rows parsed before,
 * and passes rows that are long enough to Create, which collapses white space and registers the
 * line by id. GetOrAdd and NextFreeId load the table first, but only while the registry is empty.
 * audioFiles and audioAssets render the stored text through the shared markup settings and number
 * the resulting chunks in hexadecimal from 01.
 */
#include "dialogue/DisplayedLine.h"

#include <cstdio>

#include "core/CSVFormat.h"
#include "dialogue/MarkUp.h"
#include "host/Log.h"
#include "host/Regex.h"
#include "host/Resources.h"

namespace OrbelSystem {
namespace {

// The bytes of the white-space character at `at`, or 0: the ASCII controls tab to carriage return, the blank,
// and the Unicode spaces and separators (U+0085, U+00A0, U+1680, U+180E, U+2000-U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000), in UTF-8. A book's table holds a few hundred lines: one plain pass each.
size_t SpaceAt(std::string_view text, size_t at) {
    // Reads past the end give 0, which matches no case below, so a character cut off at the end of
    // the text is not taken for a space.
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead > ' ' && lead < 0x80) return 0;  // most bytes of a line
    if (lead == ' ' || (lead >= '\t' && lead <= '\r')) return 1;
    // No listed character starts outside this range. The 0 read at the end of the text also leaves
    // here, which ends the run loop in Collapse.
    if (lead < 0xC2 || lead > 0xE3) return 0;
    const unsigned second = byte(at + 1), third = byte(at + 2);
    switch (lead) {
    case 0xC2: return second == 0x85 || second == 0xA0 ? 2 : 0;
    case 0xE1: return (second == 0x9A && third == 0x80) || (second == 0xA0 && third == 0x8E) ? 3 : 0;
    case 0xE2:
        if (second == 0x80)
            return (third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF ? 3 : 0;
        return second == 0x81 && third == 0x9F ? 3 : 0;
    case 0xE3: return second == 0x80 && third == 0x80 ? 3 : 0;
    default: return 0;
    }
}

// Every run of white space becomes one blank; the text between runs is copied whole.
std::string Collapse(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        // Outlives the inner loop: it holds the width of the space that stopped the loop, or 0
        // when the text ran out.
        size_t space = 0;
        while (i < text.size() && (space = SpaceAt(text, i)) == 0) ++i;
        out.append(text.substr(start, i - start));
        // The text ended without another space, so no blank may be added.
        if (space == 0) break;
        // Swallows the whole run by byte width: a blank (1), a tab (1) and U+00A0 (2) advance i by
        // 4 and yield one blank. Runs at either end of the text also leave a blank.
        while (space > 0) {
            i += space;
            space = SpaceAt(text, i);
        }
        out += ' ';
    }
    return out;
}

// Strips only the blank character, which is enough after Collapse has turned other white space
// into blanks. Text of blanks alone gives an empty string; " ab " gives first 1, last 2 and so a
// length of 2.
std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Pads with zeros to at least `digits` upper-case digits and never cuts: 10 with two digits gives
// "0A", 256 gives "100".
std::string Hex(size_t number, int digits) {
    char buffer[24];
    std::snprintf(buffer, sizeof(buffer), "%0*zX", digits, number);
    return buffer;
}

// Keeps chunks of mere punctuation or blanks, such as "...", from becoming clips.
bool HasWordCharacter(const std::string& chunk) { return host::Regex::Cached(R"(\w)").IsMatch(chunk); }

}  // namespace

// The map is built on the first call and handed out by reference, so a change made by one caller
// is seen by all.
std::unordered_map<std::string, std::shared_ptr<DisplayedLine>>& DisplayedLine::ById() {
    static std::unordered_map<std::string, std::shared_ptr<DisplayedLine>> lines;
    return lines;
}

// The id must be set before this call, as it becomes the key; changing it later does not move the
// entry. A replaced line lives on while someone still holds it.
std::shared_ptr<DisplayedLine> DisplayedLine::Register(std::shared_ptr<DisplayedLine> line) {
    ById()[line->id] = line;
    return line;
}

std::shared_ptr<DisplayedLine> DisplayedLine::Create(const std::string& id) {
    std::shared_ptr<DisplayedLine> line(new DisplayedLine());
    line->id = id;
    return Register(std::move(line));
}

std::shared_ptr<DisplayedLine> DisplayedLine::Create(const std::vector<std::string>& cells) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<DisplayedLine> line(new DisplayedLine());
    if (cells.size() > 0) line->id = cells[0];
    if (cells.size() > 1) line->speaker = cells[1];
    if (cells.size() > 2) line->SetLine(cells[2]);
    if (cells.size() > 3) line->targetUI = cells[3];
    if (cells.size() > 4) line->showImage = cells[4];
    return Register(std::move(line));
}

// Uses SetLine, as table rows do, so a blank at the start or end of the text is kept.
std::shared_ptr<DisplayedLine> DisplayedLine::Create(const std::string& speaker, std::string_view text,
                                                     const std::string& id, const std::string& targetUI) {
    std::shared_ptr<DisplayedLine> line(new DisplayedLine());
    line->speaker = speaker;
    line->SetLine(text);
    line->id = id;
    line->targetUI = targetUI;
    return Register(std::move(line));
}

// An unknown id is registered as an empty line, so later calls with that id return the same
// object.
std::shared_ptr<DisplayedLine> DisplayedLine::GetOrAdd(const std::string& id, const std::string& language) {
    if (id.empty()) {
        host::Log::Error("DisplayedLine.GetOrAdd called without an id");
        return nullptr;
    }
    LoadIfNeeded(language);
    auto it = ById().find(id);
    if (it != ById().end()) return it->second;
    return Create(id);
}

// One registered line, even an empty one from GetOrAdd, counts as loaded. The language of the
// lines already there is not compared.
void DisplayedLine::LoadIfNeeded(const std::string& language) {
    if (ById().empty()) Load(language);
}

// The cache here lives for this call only, so the table is parsed anew each time.
void DisplayedLine::Load(const std::string& language) {
    ReadTable read;
    Load(language, read);
}

void DisplayedLine::Load(const std::string& language, ReadTable& read) {
    const std::string path = languageFileFolder + "/" + language;
    auto text = host::Resources::LoadText(path);
    if (!text) {
        host::Log::Error("Dialogues not found in Resources folder at " + path);
        return;
    }
    // Empty rows mean nothing was read yet. Otherwise the full text is compared, so a change of
    // language or content causes a new parse. The text is moved into the cache only after the
    // parse, which still reads it.
    if (read.rows.empty() || *text != read.text) {
        read.rows = CSVFormat::ReadString(*text, path);  // the path names the table in the reader's log
        read.text = std::move(*text);
    }
    Load(read.rows, false);
}

void DisplayedLine::Load(const TableRows& rows, bool clear) {
    if (clear) ById().clear();
    // Row 0 never becomes a line. A row needs at least four cells, though Create itself accepts
    // fewer; only the fifth, showImage, may be absent.
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].size() > 3) Create(rows[i]);  // shorter rows are no lines
    }
}

// With 41 lines the search starts at 42, "0000002A", and moves on to "0000002B" if that is taken.
// The id is not reserved: until a line is registered under it, a second call can return the same
// one.
std::string DisplayedLine::NextFreeId(const std::string& language) {
    LoadIfNeeded(language);
    for (size_t number = ById().size() + 1;; ++number) {
        std::string id = Hex(number, 8);
        if (!ById().count(id)) return id;
    }
}

std::optional<std::string> DisplayedLine::speakerEntity(const EntityNameResolver& resolver) const {
    if (speaker.empty() || !resolver) return std::nullopt;
    return resolver(speaker);
}

// Collapse must run first, because Trim would not recognise a leading tab or Unicode space.
void DisplayedLine::set_text(std::string_view value) { _line = Trim(Collapse(value)); }

void DisplayedLine::SetLine(std::string_view value) { _line = Collapse(value); }

std::vector<AudioFileInformation> DisplayedLine::audioFiles(const std::string& language,
                                                            const EntityNameResolver& resolver) const {
    std::vector<AudioFileInformation> clips;
    // An unresolved speaker does not stop the clips; they are made with an empty name.
    const std::string speakerName = speakerEntity(resolver).value_or("");
    auto markup = TextMarkup::MarkUp::Instance();
    // Text without tags is one clip, known by the line's id with an empty part number.
    if (!markup->HasTokens(_line)) {
        clips.emplace_back(speakerName, _line, language, id, "", resolver);
        return clips;
    }
    TextMarkup::MarkupRenderingContext context(
        {TextMarkup::MarkupRenderTags::None, TextMarkup::HandleRuntimeTokens::Resolve, true});
    TextMarkup::TokenizedSequence sequence = markup->Tokenize(_line);
    sequence.Render(context);
    size_t counter = 1;
    for (size_t i = 0; i < context.Results.size(); ++i) {
        const std::string& chunk = context.Results[i];
        if (!HasWordCharacter(chunk)) continue;
        // A chunk without a flag of its own counts as the line's own text.
        const bool isRuntime = i < context.ResultChunkIsRuntime.size() && context.ResultChunkIsRuntime[i];
        if (isRuntime) {
            // Words are shared by all lines: no id, no number.
            clips.emplace_back(speakerName, chunk, language, "", "", resolver);
        } else {
            // Only the line's own chunks advance the counter: own, runtime, own gives "01", no
            // number, "02".
            clips.emplace_back(speakerName, chunk, language, id, Hex(counter++, 2), resolver);
        }
    }
    return clips;
}

std::vector<AudioFileInformation> DisplayedLine::audioAssets(
    const std::string& language, const std::function<std::vector<std::string>(std::string_view)>& allowedNames,
    const EntityNameResolver& resolver) const {
    std::vector<AudioFileInformation> clips;
    // Without the function there are no names, and so no clips.
    const std::vector<std::string> names = allowedNames ? allowedNames(speaker) : std::vector<std::string>{};
    auto markup = TextMarkup::MarkUp::Instance();
    if (!markup->HasTokens(_line)) {
        for (const auto& name : names) clips.emplace_back(name, _line, language, id, "", resolver);
        return clips;
    }
    // Unlike audioFiles, this renders with the Annotation tags and has runtime tokens removed
    // instead of resolved.
    TextMarkup::MarkupRenderingContext context(
        {TextMarkup::MarkupRenderTags::Annotation, TextMarkup::HandleRuntimeTokens::Remove, true});
    TextMarkup::TokenizedSequence sequence = markup->Tokenize(_line);
    sequence.Render(context);
    size_t counter = 1;
    for (const auto& chunk : context.Results) {
        // Skipped before the counter moves, so a chunk that still holds markup uses up no number.
        if (!HasWordCharacter(chunk) || markup->HasTokens(chunk)) continue;
        // Made once per chunk, so the clips of all names share it: two names and two chunks give
        // four clips, numbered 01, 01, 02, 02.
        const std::string part = Hex(counter++, 2);
        for (const auto& name : names) clips.emplace_back(name, chunk, language, id, part, resolver);
    }
    return clips;
}

}  // namespace OrbelSystem
