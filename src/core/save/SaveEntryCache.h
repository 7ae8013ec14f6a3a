#pragma once
// The text of each entry of the last save, kept with a fingerprint of the values it was written from, so
// the next save writes again only the entries whose values changed: a book's chapter step changes a few
// records of several hundred, and formatting all of them again would stall the frame that saves.
//
// A fingerprint holds every name, option and value the XML writer would read, each with its length, so
// equal fingerprints mean equal text (a field's name by the address of its literal in the declaration).
// Numbers go in as their bytes (0 and -0 differ: a needless rewrite, never a stale one); kinds the writer
// does not stream itself (references, self-writing records, curves, objects owned through a pointer to a
// polymorphic type) go in as their written text. The entries are expected in the order of the last save;
// one out of place is written again and takes the slot. The slots' names and fingerprints share one
// store, so a first save, which writes every entry, does not allocate twice for each.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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
        Fingerprint print{fingerprint_, known ? PrintOf(slot) : std::string_view()};
        print.same = known;
        host::XmlTextWriter writer(context, scratch_, top, host::XmlTextWriter::IntoRoom{});
        if constexpr (host::XmlTextWriter::StreamsFields<T>()) {
            if (!known) {
                // Nothing to compare with (a new game's first save writes every entry): the fingerprint is
                // taken while writing, each value read once for both.
                print.Head(name, {});
                writer.ElementWith(name, value, print);
            }
        }
        if (known || !host::XmlTextWriter::StreamsFields<T>()) {
            print.Field(name, value, {});
            if (known && print.Same()) return slot.text;
            writer.Element(name, value);
        }
        ++rewritten_;
        Keep(slot, name, print);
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
    struct Fingerprint;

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
    void CopyIn(size_t at, std::string_view bytes);
    // The slots' room packed anew, once most of the store is room left behind.
    void Compact();

    // The visitor of VisitFields that records what the XML writer would read, into a buffer that only grows.
    // Field names are string literals of the records' declarations: their address and length name them.
    struct Fingerprint {
        std::string& out;
        std::string_view last;  // the slot's fingerprint from the last save
        size_t size = 0;
        bool same = true;

        template <class T>
        [[gnu::always_inline]] void operator()(std::string_view name, const T& value, host::FieldOpts opts = {}) {
            Field(name, value, opts);
        }
        template <class G, class S>
        [[gnu::always_inline]] void Property(std::string_view name, G&& get, S&&, host::FieldOpts opts = {}) {
            Field(name, get(), opts);
        }

        // While the bytes are those of the last fingerprint they are only compared; from the first that
        // differs on, the fingerprint is written out, the equal part first.
        [[gnu::always_inline]] void PutInLine(const void* bytes, size_t count) {
            if (same) {
                if (size + count <= last.size() && std::memcmp(last.data() + size, bytes, count) == 0) {
                    size += count;
                    return;
                }
                Diverge();
            }
            if (size + count > out.size()) Grow(size + count);
            std::memcpy(out.data() + size, bytes, count);
            size += count;
        }
        void Put(const void* bytes, size_t count) {
            if (count > 0) PutInLine(bytes, count);
        }
        // A value of fixed size, in line: most fields are a flag or a number.
        template <size_t N>
        [[gnu::always_inline]] void PutFixed(const void* bytes) {
            PutInLine(bytes, N);
        }
        // The equal part copied out, to be followed by what differs.
        [[gnu::noinline]] void Diverge() {
            same = false;
            if (size > out.size()) Grow(size);
            if (size > 0) std::memcpy(out.data(), last.data(), size);
        }
        [[gnu::noinline]] void Grow(size_t needed) { out.resize(std::max(2 * out.size(), needed + 1024)); }
        bool Same() const { return same && size == last.size(); }
        template <class T>
        void Bytes(const T& value) {
            PutFixed<sizeof value>(&value);
        }
        void Text(std::string_view text) {
            Bytes(text.size());
            Put(text.data(), text.size());
        }
        void Name(std::string_view name) {
            const struct {
                const char* at;
                size_t size;
            } named{name.data(), name.size()};
            Bytes(named);
        }

        template <class T>
        static constexpr bool kFixedSize =
            std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, host::Vec2> ||
            std::is_same_v<T, host::Vec3> || std::is_same_v<T, host::Quat> || std::is_same_v<T, host::Color> ||
            std::is_same_v<T, host::Rect>;

        template <class T>
        [[gnu::always_inline]] void Field(std::string_view name, const T& value, const host::FieldOpts& opts) {
            const bool plain = opts.item.empty() && !opts.attribute;
            // Most fields are a plain flag, number or text: their name, plainness and value (a text's
            // length) are the same bytes as below, compared in one go.
            if constexpr (kFixedSize<T> || std::is_same_v<T, std::string>) {
                if (plain) {
                    if constexpr (kFixedSize<T>) {
                        PlainField(name, value);
                    } else {
                        PlainField(name, value.size());
                        Put(value.data(), value.size());
                    }
                    return;
                }
            }
            Head(name, opts);
            Value(value, opts);
        }
        // What comes before any other value: its name and options.
        void Head(std::string_view name, const host::FieldOpts& opts) {
            const bool plain = opts.item.empty() && !opts.attribute;
            Name(name);
            Bytes(plain);
            if (!plain) {
                Name(opts.item);
                Bytes(opts.attribute);
            }
        }

        template <class T>
        [[gnu::always_inline]] void PlainField(std::string_view name, const T& value) {
            const char* at = name.data();
            const size_t size = name.size();
            const bool plain = true;
            unsigned char bytes[sizeof at + sizeof size + sizeof plain + sizeof value];
            std::memcpy(bytes, &at, sizeof at);
            std::memcpy(bytes + sizeof at, &size, sizeof size);
            std::memcpy(bytes + sizeof at + sizeof size, &plain, sizeof plain);
            std::memcpy(bytes + sizeof at + sizeof size + sizeof plain, &value, sizeof value);
            PutFixed<sizeof bytes>(bytes);
        }

        template <class T>
        void Value(const T& value, host::FieldOpts opts) {
            namespace d = host::xmldetail;
            if constexpr (d::IsOptional<T>::value || d::IsUniquePtr<T>::value) {
                Bytes(static_cast<bool>(value));
                if constexpr (d::IsOptional<T>::value) {
                    if (value) Value(*value, opts);
                } else if constexpr (std::is_polymorphic_v<typename T::element_type>) {
                    if (value) Written(value, opts);
                } else {
                    if (value) Value(*value, {});
                }
            } else if constexpr (std::is_same_v<T, std::string>) {
                Text(value);
            } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
                Bytes(value);
            } else if constexpr (std::is_same_v<T, host::Vec2> || std::is_same_v<T, host::Vec3> ||
                                 std::is_same_v<T, host::Quat> || std::is_same_v<T, host::Color> ||
                                 std::is_same_v<T, host::Rect>) {
                Bytes(value);
            } else if constexpr (d::IsVector<T>::value) {
                Bytes(value.size());
                for (const auto& item : value) Value(item, {});
            } else if constexpr (host::HasFields<T> && !host::XmlSelfWriting<T> && !d::IsWeak<T>::value) {
                if constexpr (host::TellsDefault<T>) {
                    if (value.IsDefaultValue()) return Put(DefaultPrint<T>().data(), DefaultPrint<T>().size());
                }
                const_cast<T&>(value).VisitFields(*this);
            } else {
                Written(value, opts);
            }
        }

        // The fingerprint of the type's default value, taken once.
        template <class T>
        static const std::string& DefaultPrint() {
            static const std::string print = [] {
                std::string bytes;
                Fingerprint f{bytes, {}};
                f.same = false;
                T value{};
                value.VisitFields(f);
                bytes.resize(f.size);
                return bytes;
            }();
            return print;
        }

        // What the writer itself makes of the value.
        template <class T>
        void Written(const T& value, host::FieldOpts opts) {
            host::XmlContext context;
            const host::XmlPath path{};
            std::string text;
            host::XmlTextWriter writer(context, text, path);
            writer.Element("v", value, opts);
            Text(text);
        }
    };

    std::vector<Slot> slots_;
    std::string store_;  // the slots' names and fingerprints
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
