#include "core/save/SaveEntryCache.h"

#include <algorithm>
#include <functional>

namespace OrbelSystem {

namespace {
// A game's saves are all about the same size: a new cache reserves what the largest one held.
size_t largestSlotCount = 0;
size_t largestStore = 0;
}  // namespace

void SaveEntryCache::AddSlot() {
    if (slots_.empty()) {
        slots_.reserve(largestSlotCount);
        store_.Reserve(largestStore, store_.used);
    }
    slots_.emplace_back();
    largestSlotCount = std::max(largestSlotCount, slots_.size());
}

namespace {
// A save's first chunk is small (a later save rewrites a few entries); each further one of the same save
// is twice as large, up to a cap, so a new game's first save takes a handful.
constexpr size_t kFirstChunk = 4096, kLargestChunk = 256 * 1024;
}  // namespace

host::Storage::TextPiece SaveEntryCache::Piece(std::string_view bytes) {
    Chunk* open = chunkOpen_ ? &chunks_.back() : nullptr;
    if (!open || open->used + bytes.size() > open->capacity) {
        openCapacity_ = chunkOpen_ ? std::min(2 * openCapacity_, kLargestChunk) : kFirstChunk;
        Chunk chunk;
        chunk.capacity = std::max(openCapacity_, bytes.size());
        chunk.bytes = std::make_shared_for_overwrite<char[]>(chunk.capacity);
        chunks_.push_back(std::move(chunk));
        chunkOpen_ = true;
        open = &chunks_.back();
    }
    char* at = open->bytes.get() + open->used;
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    open->used += bytes.size();
    open->held += bytes.size();
    return {std::shared_ptr<const char[]>(open->bytes, at), bytes.size()};
}

void SaveEntryCache::TidyChunks() {
    chunkOpen_ = false;
    if (chunks_.empty()) return;
    // Which chunk each slot's text lies in: they are found by address.
    const auto before = [](const char* a, const char* b) { return std::less<>()(a, b); };
    std::sort(chunks_.begin(), chunks_.end(),
              [&](const Chunk& a, const Chunk& b) { return before(a.bytes.get(), b.bytes.get()); });
    const auto chunkOf = [&](const Slot& slot) {
        const auto after = std::upper_bound(chunks_.begin(), chunks_.end(), slot.text.bytes.get(),
                                            [&](const char* t, const Chunk& c) { return before(t, c.bytes.get()); });
        return static_cast<size_t>(after - chunks_.begin()) - 1;  // every text lies in a chunk
    };
    for (Chunk& chunk : chunks_) chunk.held = 0;
    size_t held = 0;
    for (const Slot& slot : slots_) {
        if (!slot.text.bytes) continue;
        chunks_[chunkOf(slot)].held += slot.text.size;
        held += slot.text.size;
    }
    // A chunk no slot holds goes; a save still being written out keeps its bytes alive meanwhile.
    std::erase_if(chunks_, [](const Chunk& chunk) { return chunk.held == 0; });
    size_t room = 0;
    for (const Chunk& chunk : chunks_) room += chunk.capacity;
    if (room <= 2 * held + kLargestChunk) return;
    // The chunks hold far more than the slots' texts: those in chunks mostly left behind move to new ones.
    std::vector<Slot*> moving;
    for (Slot& slot : slots_) {
        if (!slot.text.bytes) continue;
        const Chunk& chunk = chunks_[chunkOf(slot)];
        if (4 * chunk.held < chunk.capacity) moving.push_back(&slot);
    }
    for (Slot* slot : moving) slot->text = Piece(slot->text.View());  // this save's texts follow them
}

void SaveEntryCache::CopyIn(size_t at, std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(store_.data() + at, bytes.data(), bytes.size());
}

size_t SaveEntryCache::Room(size_t size) {
    const size_t at = store_.used;
    store_.used += size;
    // What lies past the used bytes may be a fingerprint just recorded there.
    if (store_.capacity < store_.used) store_.Reserve(std::max(store_.used, 2 * store_.capacity), store_.used);
    largestStore = std::max(largestStore, store_.used);
    return at;
}

void SaveEntryCache::Keep(Slot& slot, std::string_view name, const Fingerprint& print) {
    // A fingerprint that stayed the same as far as it goes is the start of the one kept: already in place,
    // and never longer than its room.
    const size_t needed = name.size() + print.size;
    if (needed > slot.room) {
        const std::string equalPart = print.same ? std::string(print.last.substr(0, print.size)) : std::string();
        waste_ += slot.room;
        slot.room = 0;  // left behind
        if (waste_ > store_.used / 2) Compact();
        slot.room = needed + needed / 8;  // a fingerprint grows with a list or a text
        slot.at = Room(slot.room);
        CopyIn(slot.at, name);
        if (print.same) CopyIn(slot.at + name.size(), equalPart);
    } else if (name != NameOf(slot)) {
        CopyIn(slot.at, name);
    }
    if (!print.same) CopyIn(slot.at + name.size(), std::string_view(print.out).substr(0, print.size));
    slot.nameSize = name.size();
    slot.printSize = print.size;
}

void SaveEntryCache::KeepRecorded(Slot& slot, std::string_view name, size_t end) {
    waste_ += slot.room;  // an entry of another name had it
    const size_t needed = end - store_.used;
    slot.room = needed + needed / 8;
    slot.at = Room(slot.room);
    slot.nameSize = name.size();
    slot.printSize = needed - name.size();
    if (waste_ > store_.used / 2) Compact();
}

void SaveEntryCache::Compact() {
    PrintStore packed;
    packed.Reserve(store_.capacity, 0);
    for (Slot& slot : slots_) {
        if (slot.room == 0) continue;
        std::memcpy(packed.data() + packed.used, store_.data() + slot.at, slot.room);
        slot.at = packed.used;
        packed.used += slot.room;
    }
    store_ = std::move(packed);
    waste_ = 0;
}

}  // namespace OrbelSystem
