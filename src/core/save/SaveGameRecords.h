#pragma once
// The records of a save game as XML: the meta record, the camera and interface states, and the state
// record, whose generated part (one element per entity record, saved variable and interface element, and
// the books' resume strings) is kept as ordered named entries around the runtime fields.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/Parasite.h"
#include "core/save/SaveEntryCache.h"
#include "host/Storage.h"
#include "host/Xml.h"
#include "host/XmlText.h"

namespace OrbelSystem {

struct SaveGameMetaInformation {
    static constexpr std::string_view TypeName = "SaveGameMetaInformation";
    float timePlayed = 0;
    std::string currentRoom;

    template <class V>
    void VisitFields(V& v) {
        v("timePlayed", timePlayed);
        v("currentRoom", currentRoom);
    }
};

struct _InterfaceState {
    static constexpr std::string_view TypeName = "_InterfaceState";
    bool visible = false;

    template <class V>
    void VisitFields(V& v) {
        v("visible", visible);
    }
};

struct _CameraState {
    static constexpr std::string_view TypeName = "_CameraState";
    float positionX = 0, positionY = 0, positionZ = 0, size = 0;
    bool hasRestriction = false;
    float restrictionCenterX = 0, restrictionCenterY = 0, restrictionVertical = 0, restrictionHorizontal = 0;

    template <class V>
    void VisitFields(V& v) {
        v("positionX", positionX);
        v("positionY", positionY);
        v("positionZ", positionZ);
        v("size", size);
        v("hasRestriction", hasRestriction);
        v("restrictionCenterX", restrictionCenterX);
        v("restrictionCenterY", restrictionCenterY);
        v("restrictionVertical", restrictionVertical);
        v("restrictionHorizontal", restrictionHorizontal);
    }
};

// The runtime fields of the state record, in their order.
struct ContentGameStateFields {
    std::vector<Parasite> mixerGroupVolumes;
    std::string gameStarted;
    std::string LastRoom;
    std::string CurrentRoom;
    std::optional<std::string> ActiveContext;  // left out when no context is active
    _CameraState cameraState;
    std::vector<Parasite> Parasites;
    int timesLoaded = 0;
    float timePlayed = 0;
    bool gameStartedWithSkip = false;

    bool IsFieldName(std::string_view name);

    template <class V>
    void VisitFields(V& v) {
        v("mixerGroupVolumes", mixerGroupVolumes, host::FieldOpts{.item = "Parasite"});
        v("gameStarted", gameStarted);
        v("LastRoom", LastRoom);
        v("CurrentRoom", CurrentRoom);
        v("ActiveContext", ActiveContext);
        v("cameraState", cameraState);
        v("Parasites", Parasites, host::FieldOpts{.item = "Parasite"});
        v("timesLoaded", timesLoaded);
        v("timePlayed", timePlayed);
        v("gameStartedWithSkip", gameStartedWithSkip);
    }
};

// The state record. Its entries are written straight to text, and a parsed file is kept as it was read:
// entries are read from it by name when the game asks for them (a written one is parsed on that demand).
class ContentGameState : public ContentGameStateFields {
public:
    static constexpr std::string_view TypeName = "ContentGameState";

    ContentGameState();
    ~ContentGameState();
    ContentGameState(const ContentGameState&) = delete;
    ContentGameState& operator=(const ContentGameState&) = delete;

    // Entries written from here on take their text from the cache where their values have not changed
    // since the cache's last save; the cache must outlive this record, and no other record may write
    // through it meanwhile.
    void UseCache(SaveEntryCache& cache) {
        cache.Begin();
        cache_ = &cache;
    }

    // Generated entries before the runtime fields (entity records, saved variables, interface states), in
    // the order added; adding a name again replaces the entry (the last one written counts).
    template <class T>
    void SetEntry(std::string_view name, const T& value) {
        Write(name, value, false);
    }
    // Generated entries after the runtime fields (the books' resume strings).
    void SetTrailing(std::string_view name, const std::string& value) { Write(name, value, true); }

    bool HasEntry(std::string_view name) const { return FindEntry(name) != nullptr; }
    // Reads an entry into value through its setters, in element order; false when it is missing or had
    // faults (each logged; the readable parts are applied). Of a name a file holds twice, the first counts.
    template <class T>
    bool ReadEntry(std::string_view name, T& value) const {
        pugi::xml_node node = Find(name);
        if (!node) return false;
        const size_t before = readContext_.faults;
        const host::XmlPath root{nullptr, TypeName};
        host::XmlReader reader(readContext_, root);
        reader.ValueAt(node, value, {}, host::XmlPath{&root, name});
        return readContext_.faults == before;
    }
    std::vector<std::string> EntryNames() const;

    // The text of a state file.
    std::string Text();
    // The same text in pieces, to be joined by whoever writes it: the entries kept by the cache are shared,
    // not copied, and so stay as they are while the game goes on and saves again.
    host::Storage::TextPieces Pieces();
    // Reads a state file's text, which the record keeps; false (logged, naming contextName) when it is
    // malformed, another record, or a runtime field is faulty.
    bool Parse(std::string text, std::string_view contextName);

private:
    // A parsed entry is its element (and its name, taken once); a written one, its text in written_ or in the cache.
    struct Entry {
        pugi::xml_node node;
        std::string_view parsedName;
        size_t offset = 0, size = 0, nameSize = 0;
        bool written = false;
        bool trailing = false;
        bool kept = true;  // false once another entry of its name counts
        host::Storage::TextPiece cached;  // a written entry's text kept by the cache, not in written_
    };

    template <class T>
    void Write(std::string_view name, const T& value, bool trailing) {
        static const host::XmlPath top{};
        if (entries_.empty()) ReserveEntries();
        if (!cache_ && written_.empty()) ReserveWritten();  // with a cache it holds nothing
        const size_t offset = written_.size();
        if (cache_) {
            host::Storage::TextPiece kept = cache_->Find(name, value, writeContext_);
            const size_t size = kept.size;
            entries_.push_back({{}, {}, 0, size, name.size(), true, trailing, true, std::move(kept)});
        } else {
            host::XmlTextWriter writer(writeContext_, written_, top);
            writer.Element(name, value);
            entries_.push_back({{}, {}, offset, written_.size() - offset, name.size(), true, trailing, true, {}});
        }
        indexStale_ = true;
    }
    // A written entry's text.
    std::string_view TextOf(const Entry& entry) const {
        return entry.cached.bytes ? entry.cached.View() : std::string_view(written_).substr(entry.offset, entry.size);
    }
    void ReserveWritten();
    void ReserveEntries();
    static std::vector<Entry>& SpareEntries();
    std::string_view NameOf(const Entry& entry) const;
    const Entry* FindEntry(std::string_view name) const;
    pugi::xml_node Find(std::string_view name) const;
    void UpdateIndex() const;
    // The whole text into run; with pieces, each entry the cache keeps is shared as a piece of its own
    // between the runs of the rest.
    void Compose(std::string& run, host::Storage::TextPieces* pieces);
    void AppendEntries(std::string& run, host::Storage::TextPieces* pieces, bool trailing) const;

    std::string text_;  // a parsed file, in whose bytes the document lives
    mutable pugi::xml_document doc_;
    mutable pugi::xml_node writtenRead_;  // written entries parsed for reading
    std::string written_;
    SaveEntryCache* cache_ = nullptr;
    host::XmlContext writeContext_;
    mutable host::XmlContext readContext_;
    // Parsed entries in file order, then written ones in the order added.
    mutable std::vector<Entry> entries_;
    // Kept entries by the hash of their name.
    static constexpr size_t kNoEntry = static_cast<size_t>(-1);
    struct IndexEntry {
        size_t hash = 0;
        std::string_view name;
        size_t entry = kNoEntry;
    };
    mutable std::vector<IndexEntry> index_;
    mutable size_t lastFound_ = 0;  // entries are mostly asked for in file order
    mutable bool indexStale_ = false;
};

}  // namespace OrbelSystem
