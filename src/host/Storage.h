#pragma once
// Files under the persistent data folder (save games, play-test records, preferences). Paths are relative
// to that folder with '/' separators; an absolute path or one with ".." is refused with an error line.
// Writes are atomic: the data goes to a temporary file in the same folder, is flushed to disk and renamed
// over the target, so a failed write leaves the old file intact (and is reported). Temporary files of the
// same target that an earlier run left behind (it ended mid-write) are removed by the next write.
//
// A write asked for in the middle of a frame (an autosave) can be handed to a writer thread
// (WriteTextsInBackground): the same atomic write, in the order asked. Every other call here first waits for
// those writes and logs their failures, so nobody reads an older file or overtakes a write; FlushWrites waits
// for them at a quit, and the process's normal end waits too.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class Storage {
public:
    // The folder; by default $XDG_DATA_HOME/orbel, else ~/.local/share/orbel. Created on first write.
    static void SetRoot(const std::filesystem::path& folder);
    static const std::filesystem::path& Root();
    static std::filesystem::path DefaultRoot();

    // The full path of a relative path; none (and an error line) when the path is unsafe.
    static std::optional<std::filesystem::path> FullPath(std::string_view relative);

    static bool Exists(std::string_view relative);  // file or folder
    static bool FileExists(std::string_view relative);
    static bool DirectoryExists(std::string_view relative);

    static std::optional<std::string> ReadText(std::string_view relative);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view relative);

    // Missing parent folders are created.
    static bool WriteText(std::string_view relative, std::string_view text);
    static bool WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes);
    // Hands the writes on and returns at once; they run in order and stop at the first failure, which is
    // logged with failureNote at the next call here. False (logged) at once for an unsafe path or a folder
    // that cannot be made. With a fault hook set (tests) the writes run at once instead.
    // The file holds text and then the pieces, in order. Pieces are shared and never changed once handed
    // on, so a large text kept from the last save is neither copied nor joined on the caller's thread.
    struct TextPiece {
        std::shared_ptr<const char[]> bytes;  // none: an empty piece
        size_t size = 0;
        std::string_view View() const { return bytes ? std::string_view(bytes.get(), size) : std::string_view(); }
        // A piece that holds on to a whole text.
        static TextPiece Of(std::shared_ptr<const std::string> text) {
            if (!text) return {};
            const size_t size = text->size();
            const char* data = text->data();
            return {std::shared_ptr<const char[]>(std::move(text), data), size};
        }
    };
    using TextPieces = std::vector<TextPiece>;
    struct TextFile {
        TextFile() = default;
        TextFile(std::string relative, std::string text, TextPieces pieces = {})
            : relative(std::move(relative)), text(std::move(text)), pieces(std::move(pieces)) {}
        std::string relative, text;
        TextPieces pieces;
    };
    // The text of a file handed on: its text and its pieces joined.
    static std::string Joined(const TextFile& file);
    static bool WriteTextsInBackground(std::vector<TextFile> files, std::string failureNote = {});
    // Waits until every write handed on is on disk; false when one failed (logged).
    static bool FlushWrites();

    // Deletes a file, or a folder with everything in it. Deleting what does not exist succeeds.
    static bool Delete(std::string_view relative);
    static bool CreateDirectory(std::string_view relative);  // with parents
    static bool Copy(std::string_view from, std::string_view to);  // a file; the target is written atomically

    // Names (not paths) sorted by name. extension like ".png" filters files (case-sensitive).
    static std::vector<std::string> ListFiles(std::string_view folder, std::string_view extension = {});
    static std::vector<std::string> ListDirectories(std::string_view folder);

    // Test hook: called with the target path after the temporary file is written and before it is
    // renamed; returning false makes that write fail there.
    using WriteFault = std::function<bool(const std::filesystem::path& target)>;
    static void SetWriteFault(WriteFault hook);
};

}  // namespace host
