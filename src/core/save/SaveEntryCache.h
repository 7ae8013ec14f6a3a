#pragma once
// The text of each entry of the last save, kept with a fingerprint of the values it was written from, so
// the next save writes again only the entries whose values changed: a book's chapter step changes a few
// records of several hundred, and formatting all of them again would stall the frame that saves.
//
// Equal fingerprints (core/save/EntryPrint.h) mean equal text. The entries are expected in the order of
// the last save; one out of place is written again and takes the slot. The slots' names and fingerprints
// share one store, so a first save, which writes every entry, does not allocate twice for each, and puts
// each fingerprint there as it takes it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/EntryPrint.h"
#include "host/Storage.h"
#include "host/Xml.h"
#include "host/XmlText.h"

namespace OrbelSystem {

class SaveEntryCache {
public:
    // The next save's entries start at the first slot.
    void Begin() {
        next_ = 0;
        sameNames_ = true;
        TidyChunks();
    }

    // The entry's text: the kept one when its values are those it was written from; otherwise the entry is
    // written and kept for the next save.
    // A text once given never changes (a changed entry gets a new one), so it may be handed to another
    // thread; the cache holds it until the next save through it.
    template <class T>
    host::Storage::TextPiece Find(std::string_view name, const T& value, host::XmlContext& context) {
        static const host::XmlPath top{};
        if (next_ == slots_.size()) AddSlot();
        Slot& slot = slots_[next_++];
        const bool known = slot.text.bytes && NameOf(slot) == name;
        sameNames_ = sameNames_ && known;
        host::XmlTextWriter writer(context, scratch_, top, host::XmlTextWriter::IntoRoom{});
        if (known) {
            Fingerprint print{fingerprint_, PrintOf(slot)};
            print.Field(name, value, {});
            if (print.Same()) return slot.text;
            writer.Element(name, value);
            Keep(slot, name, print);
        } else {
            // Nothing to compare with (a new game's first save writes every entry): the fingerprint goes
            // where it is kept, after the name, taken while writing, each value read once for both.
            PrintRecording print{store_};
            print.Put(name.data(), name.size());
            if constexpr (host::XmlTextWriter::StreamsFields<T>()) {
                print.Head(name, {});
                writer.ElementWith(name, value, print);
            } else {
                print.Field(name, value, {});
                writer.Element(name, value);
            }
            KeepRecorded(slot, name, print.Offset());
        }
        ++rewritten_;
        slot.text = Piece(writer.Size());
        return slot.text;
    }

    // How many entries the last saves wrote afresh (the rest were kept).
    size_t Rewritten() const { return rewritten_; }
    // The bytes of the kept texts, and of the chunks the cache holds them in.
    size_t TextBytes() const {
        size_t bytes = 0;
        for (const Slot& slot : slots_) bytes += slot.text.size;
        return bytes;
    }
    size_t ChunkBytes() const {
        size_t bytes = 0;
        for (const Chunk& chunk : chunks_) bytes += chunk.capacity;
        return bytes;
    }

    // Whether this save's entries so far are named as the first of the last save's, whose names were all
    // different: then so are these, and they need no check for a name given twice.
    bool NamesKnownUnique() const { return sameNames_ && namesUnique_; }
    // How many entries this save has taken.
    size_t Taken() const { return next_; }
    // What the check found for this save's names.
    void NamesChecked(bool unique) { namesUnique_ = unique; }

private:
    // A slot's name and then its fingerprint lie in the store, in room of their own.
    struct Slot {
        size_t at = 0, nameSize = 0, printSize = 0, room = 0;
        host::Storage::TextPiece text;  // none until the slot is first written
    };
    std::string_view NameOf(const Slot& slot) const { return {store_.data() + slot.at, slot.nameSize}; }
    std::string_view PrintOf(const Slot& slot) const {
        return {store_.data() + slot.at + slot.nameSize, slot.printSize};
    }
    void AddSlot();
    // The first size bytes written into the scratch, as a text of their own in this save's chunks.
    host::Storage::TextPiece Piece(size_t size) { return Piece(std::string_view(scratch_.data(), size)); }
    host::Storage::TextPiece Piece(std::string_view bytes);
    // Before a save: closes the last save's chunk (it may be read by the writer thread from now on), lets
    // go of chunks no slot holds, and copies the slots' texts out of chunks mostly left behind.
    void TidyChunks();
    // Keeps the name and the fingerprint just taken in the slot, moving it to new room where they do not fit.
    void Keep(Slot& slot, std::string_view name, const Fingerprint& print);
    // Gives the slot the name and fingerprint just recorded at the store's end, up to end.
    void KeepRecorded(Slot& slot, std::string_view name, size_t end);
    // Room of the given size at the store's end.
    size_t Room(size_t size);
    void CopyIn(size_t at, std::string_view bytes);
    // The slots' room packed anew, once most of the store is room left behind.
    void Compact();

    std::vector<Slot> slots_;
    PrintStore store_;  // the slots' names and fingerprints
    size_t waste_ = 0;  // room in the store that no slot holds any more
    size_t next_ = 0;
    size_t rewritten_ = 0;
    bool sameNames_ = true;
    bool namesUnique_ = false;
    std::string fingerprint_;
    std::string scratch_;  // where an entry is written, its whole length room for the next

    // The texts written by a save lie one after another in chunks, a few allocations a save instead of
    // one for each entry. A chunk is written into only during the save that opened it, and lives while
    // a slot (or a save being written out) holds a text in it.
    struct Chunk {
        std::shared_ptr<char[]> bytes;
        size_t capacity = 0, used = 0;
        size_t held = 0;  // bytes of slots' texts in it, counted before a save
    };
    std::vector<Chunk> chunks_;  // by address
    bool chunkOpen_ = false;  // the last chunk may take this save's texts
    size_t openCapacity_ = 0;
};

}  // namespace OrbelSystem
