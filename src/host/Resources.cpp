/*
 * Maps resource names to files below the data folder and serves their text from a cache. A name is
 * checked, tried with each extension in turn and read whole, and the outcome is kept under the
 * name as given. The root and the cache are process-wide, so changing the root empties the cache.
 */
#include "host/Resources.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "host/Log.h"

namespace host {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = "data";
    return root;
}

std::unordered_map<std::string, std::optional<std::string>>& TextCache() {
    static std::unordered_map<std::string, std::optional<std::string>> cache;
    return cache;
}

}  // namespace

void Resources::SetDataRoot(const std::filesystem::path& dataDir) {
    Root() = dataDir;
    ClearCache();
}

const std::filesystem::path& Resources::DataRoot() { return Root(); }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    // A ".." part is refused even in a/../b, which would stay inside; the root name test catches a
    // drive such as C: on Windows.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == ".." || part.has_root_name()) return false;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(path)) {
        Log::Error("Refused resource path '" + std::string(path) + "'");
        return std::nullopt;
    }
    std::filesystem::path base = ResourceRoot() / std::filesystem::path(path);
    std::error_code ec;
    for (auto ext : extensions) {
        std::filesystem::path candidate = base;
        // Adds the extension without a separator and, unlike replace_extension, keeps a dot in the
        // name: v1.2 becomes v1.2.txt.
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string key(path);
    auto& cache = TextCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::optional<std::string> text;
    if (auto file = Find(path, {".txt", ".csv", ".json", ".xml", ""})) text = ReadFileText(*file);
    // Misses are kept too, so a file added later is not seen until ClearCache.
    cache.emplace(key, text);
    return text;
}

bool Resources::Exists(std::string_view path) { return LoadText(path).has_value(); }

void Resources::ClearCache() { TextCache().clear(); }

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    // Binary, so no line ends are translated and the size matches the bytes read.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Read straight into the text at its size: a font or a voice clip is read at its first use, in a frame.
    std::string text;
    if (in.seekg(0, std::ios::end)) {
        const std::streamoff size = in.tellg();
        if (size > 0 && in.seekg(0, std::ios::beg)) {
            text.resize(static_cast<std::size_t>(size));
            in.read(text.data(), size);
            text.resize(static_cast<std::size_t>(in.gcount()));
        }
    }
    // Whatever the size did not tell (a pipe, a file that grew meanwhile).
    in.clear();
    std::ostringstream rest;
    // With nothing left to read, inserting no characters sets rest's failbit, and str() gives an
    // empty string.
    rest << in.rdbuf();
    text += rest.str();
    return text;
}

}  // namespace host
