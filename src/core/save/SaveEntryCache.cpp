#include "core/save/SaveEntryCache.h"

namespace OrbelSystem {

namespace {
// A game's saves are all about the same size: a new cache reserves what the largest one held.
size_t largestSlotCount = 0;
size_t largestStore = 0;
}  // namespace

void SaveEntryCache::AddSlot() {
    if (slots_.empty()) {
        slots_.reserve(largestSlotCount);
        store_.reserve(largestStore);
    }
    slots_.emplace_back();
    largestSlotCount = std::max(largestSlotCount, slots_.size());
}

void SaveEntryCache::CopyIn(size_t at, std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(store_.data() + at, bytes.data(), bytes.size());
}

void SaveEntryCache::Keep(Slot& slot, std::string_view name, const Fingerprint& print) {
    // A fingerprint that stayed the same as far as it goes is the start of the one kept: already in place,
    // and never longer than its room.
    const size_t needed = name.size() + print.size;
    if (needed > slot.room) {
        const std::string equalPart = print.same ? std::string(print.last.substr(0, print.size)) : std::string();
        waste_ += slot.room;
        slot.room = 0;  // left behind
        if (waste_ > store_.size() / 2) Compact();
        slot.at = store_.size();
        slot.room = needed + needed / 8;  // a fingerprint grows with a list or a text
        store_.resize(slot.at + slot.room);
        largestStore = std::max(largestStore, store_.size());
        CopyIn(slot.at, name);
        if (print.same) CopyIn(slot.at + name.size(), equalPart);
    } else if (name != NameOf(slot)) {
        CopyIn(slot.at, name);
    }
    if (!print.same) CopyIn(slot.at + name.size(), std::string_view(print.out).substr(0, print.size));
    slot.nameSize = name.size();
    slot.printSize = print.size;
}

void SaveEntryCache::Compact() {
    std::string packed;
    packed.reserve(store_.size() - waste_);
    for (Slot& slot : slots_) {
        if (slot.room == 0) continue;
        const size_t at = packed.size();
        packed.append(store_, slot.at, slot.room);
        slot.at = at;
    }
    store_.swap(packed);
    waste_ = 0;
}

}  // namespace OrbelSystem
