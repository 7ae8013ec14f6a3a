#include "core/save/SaveGameRecords.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

namespace OrbelSystem {

namespace {
// Finds whether a record declares a field of the given name.
struct FieldNameProbe {
    std::string_view sought;
    bool found = false;
    template <class T>
    void operator()(std::string_view name, T&, host::FieldOpts = {}) {
        found = found || name == sought;
    }
};
}  // namespace

bool ContentGameStateFields::IsFieldName(std::string_view name) {
    FieldNameProbe probe{name};
    VisitFields(probe);
    return probe.found;
}

namespace {
// A game's saves are all about the same size; reserving the last one's spares the growing copies.
size_t lastWrittenSize = 0;
size_t lastEntryCount = 0;
}  // namespace

ContentGameState::ContentGameState() { readContext_.prefix = std::string(TypeName); }

ContentGameState::~ContentGameState() {
    lastWrittenSize = std::max(lastWrittenSize, written_.size());
    lastEntryCount = std::max(lastEntryCount, entries_.size());
    // The list's storage, emptied, serves the next save.
    entries_.clear();
    if (entries_.capacity() > SpareEntries().capacity()) SpareEntries().swap(entries_);
}

std::vector<ContentGameState::Entry>& ContentGameState::SpareEntries() {
    // Never destroyed: records kept in other statics may end after it would.
    static auto* spare = new std::vector<Entry>();
    return *spare;
}

void ContentGameState::ReserveWritten() { written_.reserve(lastWrittenSize + lastWrittenSize / 16); }
void ContentGameState::ReserveEntries() {
    if (SpareEntries().capacity() >= lastEntryCount) entries_.swap(SpareEntries());
    entries_.reserve(lastEntryCount);
}

std::string_view ContentGameState::NameOf(const Entry& entry) const {
    if (!entry.written) return entry.parsedName;
    return TextOf(entry).substr(1, entry.nameSize);
}

namespace {
// Entry names are a few dozen bytes: read eight at a time (the last word overlapping the one before),
// each mixed in by a multiply, so a save's few hundred names cost little to index.
size_t HashOf(std::string_view name) {
    const char* at = name.data();
    const size_t n = name.size();
    const auto word = [](const char* from) {
        std::uint64_t w;
        std::memcpy(&w, from, sizeof w);
        return w;
    };
    const auto mix = [](std::uint64_t h, std::uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15u;
        return h ^ (h >> 29);
    };
    std::uint64_t h = n;
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8) h = mix(h, word(at + i));
        h = mix(h, word(at + n - 8));
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, at, 4), std::memcpy(&tail, at + n - 4, 4);
        h = mix(h, std::uint64_t{head} << 32 | tail);
    } else if (n > 0) {
        h = mix(h, std::uint64_t(static_cast<unsigned char>(at[0])) << 16 |
                       std::uint64_t(static_cast<unsigned char>(at[n / 2])) << 8 | static_cast<unsigned char>(at[n - 1]));
    }
    h = (h ^ (h >> 32)) * 0xD6E8FEB86659FD93u;
    return static_cast<size_t>(h ^ (h >> 32));
}
}  // namespace

void ContentGameState::UpdateIndex() const {
    if (!indexStale_) return;
    indexStale_ = false;
    // Open addressing, at most half full, so a probe seldom passes more than one other name.
    index_.assign(std::max<size_t>(16, std::bit_ceil(entries_.size() * 2)), IndexEntry{});
    const size_t mask = index_.size() - 1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].kept) continue;
        const std::string_view name = NameOf(entries_[i]);
        const size_t hash = HashOf(name);
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            IndexEntry& at = index_[slot];
            if (at.entry == kNoEntry) {
                at = {hash, name, i};
                break;
            }
            if (at.hash != hash || at.name != name) continue;
            // Of equal names the last written counts, else the first read (written ones come after the read).
            if (entries_[i].written) {
                entries_[at.entry].kept = false;
                at = {hash, name, i};
            } else {
                entries_[i].kept = false;
            }
            break;
        }
    }
}

const ContentGameState::Entry* ContentGameState::FindEntry(std::string_view name) const {
    UpdateIndex();
    // The game reads its entries in the order it wrote them: the one after the one found last, or that one
    // again, is most often the one asked for.
    for (const size_t i : {lastFound_ + 1, lastFound_})
        if (i < entries_.size() && entries_[i].kept && NameOf(entries_[i]) == name) {
            lastFound_ = i;
            return &entries_[i];
        }
    const size_t hash = HashOf(name);
    const size_t mask = index_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const IndexEntry& at = index_[slot];
        if (at.entry == kNoEntry) return nullptr;
        if (at.hash != hash || at.name != name) continue;
        lastFound_ = at.entry;
        return &entries_[at.entry];
    }
}

pugi::xml_node ContentGameState::Find(std::string_view name) const {
    const Entry* found = FindEntry(name);
    if (!found) return {};
    Entry& entry = entries_[static_cast<size_t>(found - entries_.data())];
    if (!entry.node) {
        if (!writtenRead_) writtenRead_ = doc_.append_child("written");
        entry.node = host::AppendXmlFragment(writtenRead_, TextOf(entry));
    }
    return entry.node;
}

std::vector<std::string> ContentGameState::EntryNames() const {
    UpdateIndex();
    std::vector<std::string> out;
    for (bool trailing : {false, true})
        for (const Entry& entry : entries_)
            if (entry.kept && entry.trailing == trailing) out.emplace_back(NameOf(entry));
    return out;
}

namespace {
void EndRun(std::string& run, host::Storage::TextPieces& pieces) {
    if (run.empty()) return;
    pieces.push_back(host::Storage::TextPiece::Of(std::make_shared<const std::string>(std::move(run))));
    run.clear();
}
}  // namespace

void ContentGameState::AppendEntries(std::string& run, host::Storage::TextPieces* pieces, bool trailing) const {
    for (const Entry& entry : entries_) {
        if (!entry.kept || entry.trailing != trailing) continue;
        if (entry.cached.bytes && pieces) {
            EndRun(run, *pieces);
            pieces->push_back(entry.cached);
        } else if (entry.written) {
            run.append(TextOf(entry));
        } else {
            host::AppendXmlNode(run, entry.node);
        }
    }
}

void ContentGameState::Compose(std::string& run, host::Storage::TextPieces* pieces) {
    // A save named as the last one needs no index; a lookup after it still builds one.
    if (!cache_ || !cache_->NamesKnownUnique() || cache_->Taken() != entries_.size()) {
        UpdateIndex();
        if (cache_)
            cache_->NamesChecked(std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.kept; }));
    }
    host::AppendXmlPrologue(run, {});
    run += "<ContentGameState>";
    AppendEntries(run, pieces, false);
    const host::XmlPath root{nullptr, TypeName};
    host::XmlTextWriter writer(writeContext_, run, root);
    writer.Fields(static_cast<const ContentGameStateFields&>(*this));
    AppendEntries(run, pieces, true);
    run += "</ContentGameState>";
    if (pieces) EndRun(run, *pieces);
}

std::string ContentGameState::Text() {
    // A game's saves are all about the same size; reserving the last one's spares the growing copies.
    static size_t lastSize = 0;
    std::string text;
    text.reserve(lastSize + lastSize / 16);
    Compose(text, nullptr);
    lastSize = text.size();
    return text;
}

host::Storage::TextPieces ContentGameState::Pieces() {
    host::Storage::TextPieces pieces;
    pieces.reserve(entries_.size() + 3);
    std::string run;
    Compose(run, &pieces);
    return pieces;
}

bool ContentGameState::Parse(std::string text, std::string_view contextName) {
    text_ = std::move(text);
    entries_.clear();
    written_.clear();
    writtenRead_ = {};
    indexStale_ = true;
    readContext_.prefix = std::string(contextName);
    if (!host::ParseXmlInPlace(text_, doc_, contextName)) return false;
    const pugi::xml_node root = doc_.document_element();
    if (!host::xmldetail::NameIs(root, TypeName)) {
        readContext_.Fault({}, "expected root element '" + std::string(TypeName) + "', found '" + root.name() + "'");
        doc_.reset();
        return false;
    }
    // Entries before the first runtime field lead, the others trail; the runtime fields are read from the
    // first of them on.
    pugi::xml_node firstField;
    bool inFields = false;
    host::xmldetail::ForEachElementFrom(root.first_child(), [&](const pugi::xml_node& c) {
        const std::string_view name = host::xmldetail::TextOf(c.name());
        if (!IsFieldName(name)) {
            entries_.push_back({c, name, 0, 0, 0, false, inFields, true, {}});
        } else if (!inFields) {
            firstField = c;
            inFields = true;
        }
    });
    const size_t before = readContext_.faults;
    host::XmlReader reader(readContext_, TypeName);
    reader.RecordFrom(root, firstField, static_cast<ContentGameStateFields&>(*this), reader.PathChain());
    return readContext_.faults == before;
}

}  // namespace OrbelSystem
