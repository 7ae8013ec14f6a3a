#pragma once
// A save entry's fingerprint: every name, option and value the XML writer would read, each with its length,
// so equal fingerprints mean equal text. Field names are string literals of the records' declarations:
// their address and length name them. Numbers go in as their bytes (0 and -0 differ: a needless rewrite,
// never a stale one); kinds the writer does not stream itself (references, self-writing records, curves,
// objects owned through a pointer to a polymorphic type) go in as their written text.
//
// PrintEncoding is the visitor of VisitFields that says which bytes; where they go is its Out's: a
// Fingerprint compares them with the last save's, a PrintRecording writes them where nothing is to compare.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/Xml.h"
#include "host/XmlText.h"

namespace OrbelSystem {

// A record that is its default stands as this address, one for every kind of Out: a walk of a record's
// fields starts with a packed name, whose length bits this lacks.
inline const void* DefaultMark() {
    static char mark;
    return &mark;
}

template <class Out>
struct PrintEncoding {
    template <class T>
    [[gnu::always_inline]] void operator()(std::string_view name, const T& value, host::FieldOpts opts = {}) {
        Field(name, value, opts);
    }
    template <class G, class S>
    [[gnu::always_inline]] void Property(std::string_view name, G&& get, S&&, host::FieldOpts opts = {}) {
        Field(name, get(), opts);
    }

    template <class T>
    void Bytes(const T& value) {
        out().template PutFixed<sizeof value>(&value);
    }
    void Text(std::string_view text) {
        Bytes(text.size());
        out().Put(text.data(), text.size());
    }
    // A name and its field's plainness in one word: the literal's address (below bit 47 on every platform
    // we run on), the flag at bit 47, the length above. A name that does not fit is the word kFullName,
    // which no packed one can be, and then address, length and flag in full.
    static constexpr std::uint64_t kFullName = ~std::uint64_t{0};
    [[gnu::always_inline]] static std::uint64_t PackedName(std::string_view name, bool plain) {
        const auto at = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name.data()));
        if ((at >> 47) != 0 || name.size() >= 0xFFFF) [[unlikely]]
            return kFullName;
        return at | std::uint64_t{plain} << 47 | std::uint64_t{name.size()} << 48;
    }
    [[gnu::always_inline]] void Name(std::string_view name, bool plain) {
        const std::uint64_t word = PackedName(name, plain);
        Bytes(word);
        if (word != kFullName) [[likely]]
            return;
        Bytes(name.data());
        Bytes(name.size());
        Bytes(plain);
    }

    template <class T>
    static constexpr bool kFixedSize = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, host::Vec2> ||
                                       std::is_same_v<T, host::Vec3> || std::is_same_v<T, host::Quat> ||
                                       std::is_same_v<T, host::Color> || std::is_same_v<T, host::Rect>;

    template <class T>
    [[gnu::always_inline]] void Field(std::string_view name, const T& value, const host::FieldOpts& opts) {
        const bool plain = opts.item.empty() && !opts.attribute;
        // Most fields are a plain flag, number or text: their name and value (a text's length) are the
        // same bytes as below, put in one go.
        if constexpr (kFixedSize<T> || std::is_same_v<T, std::string>) {
            if (plain) {
                if constexpr (kFixedSize<T>) {
                    PlainField(name, value);
                } else {
                    PlainField(name, value.size());
                    out().Put(value.data(), value.size());
                }
                return;
            }
        }
        Head(name, opts);
        Value(value, opts);
    }
    // What comes before any other value: its name and options.
    [[gnu::always_inline]] void Head(std::string_view name, const host::FieldOpts& opts) {
        const bool plain = opts.item.empty() && !opts.attribute;
        Name(name, plain);
        if (!plain) Name(opts.item, opts.attribute);
    }

    template <class T>
    [[gnu::always_inline]] void PlainField(std::string_view name, const T& value) {
        const std::uint64_t word = PackedName(name, true);
        if (word == kFullName) [[unlikely]] {
            Name(name, true);
            return Bytes(value);
        }
        unsigned char bytes[sizeof word + sizeof value];
        std::memcpy(bytes, &word, sizeof word);
        std::memcpy(bytes + sizeof word, &value, sizeof value);
        out().template PutFixed<sizeof bytes>(bytes);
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
        } else if constexpr (kFixedSize<T>) {
            Bytes(value);
        } else if constexpr (d::IsVector<T>::value) {
            Bytes(value.size());
            for (const auto& item : value) Value(item, {});
        } else if constexpr (host::HasFields<T> && !host::XmlSelfWriting<T> && !d::IsWeak<T>::value) {
            if constexpr (host::TellsDefault<T>) {
                if (value.IsDefaultValue()) return Bytes(DefaultMark());
            }
            const_cast<T&>(value).VisitFields(*this);
        } else {
            Written(value, opts);
        }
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

private:
    Out& out() { return static_cast<Out&>(*this); }
};

// Compares with the last save's fingerprint while the bytes are the same; from the first that differs on,
// writes the fingerprint out, the equal part first, into a buffer that only grows.
struct Fingerprint : PrintEncoding<Fingerprint> {
    Fingerprint(std::string& into, std::string_view lastPrint) : out(into), last(lastPrint) {}

    std::string& out;
    std::string_view last;
    size_t size = 0;
    bool same = true;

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
    [[gnu::noinline]] void Diverge() {
        same = false;
        if (size > out.size()) Grow(size);
        if (size > 0) std::memcpy(out.data(), last.data(), size);
    }
    [[gnu::noinline]] void Grow(size_t needed) { out.resize(std::max(2 * out.size(), needed + 1024)); }
    bool Same() const { return same && size == last.size(); }
};

// Bytes that grow without being cleared first: a new game's first save fills a few hundred kilobytes.
struct PrintStore {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
    size_t used = 0;

    char* data() const { return bytes.get(); }
    // Room for at least size bytes, the first keep of them kept.
    [[gnu::noinline]] void Reserve(size_t size, size_t keep) {
        if (size <= capacity) return;
        auto grown = std::make_unique_for_overwrite<char[]>(size);
        if (keep > 0) std::memcpy(grown.get(), bytes.get(), std::min(keep, capacity));
        bytes = std::move(grown);
        capacity = size;
    }
};

// Writes a fingerprint into a store from its used bytes on, growing it as needed: with nothing to compare,
// a new game's first save puts each entry's fingerprint straight where it is kept.
struct PrintRecording : PrintEncoding<PrintRecording> {
    explicit PrintRecording(PrintStore& into)
        : store(into), at(into.data() + into.used), end(into.data() + into.capacity) {}

    PrintStore& store;
    char* at;
    char* end;

    size_t Offset() const { return static_cast<size_t>(at - store.data()); }
    [[gnu::always_inline]] void Put(const void* bytes, size_t count) {
        if (static_cast<size_t>(end - at) < count) Grow(count);
        if (count > 0) std::memcpy(at, bytes, count);
        at += count;
    }
    template <size_t N>
    [[gnu::always_inline]] void PutFixed(const void* bytes) {
        if (static_cast<size_t>(end - at) < N) Grow(N);
        std::memcpy(at, bytes, N);
        at += N;
    }
    [[gnu::noinline]] void Grow(size_t count) {
        const size_t offset = Offset();
        store.Reserve(std::max(2 * store.capacity, offset + count + 4096), offset);
        at = store.data() + offset;
        end = store.data() + store.capacity;
    }
};

}  // namespace OrbelSystem
