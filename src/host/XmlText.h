#pragma once
// Writes records as XML text straight away, byte for byte as XmlWriter's document would print with
// AppendXmlNode, without building the document. Kinds it does not stream itself (records that write
// themselves, polymorphic objects, curves, references) are built as a small document for their element
// and printed from it, so faults and bytes stay those of XmlWriter.
// Most of a save is short elements of plain flags, numbers and names: those are written in one piece,
// numbers without a string, and text is escaped only where it holds a character that needs it. The
// bytes go straight into the text's own storage, which holds room past what is written while a call
// writes; out is as long as what was written again when the call returns.
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/Xml.h"

namespace host {
namespace xmltext {
// The bytes AppendXmlEscaped changes, or stops at (the zero), in text and in an attribute's value.
constexpr unsigned char kInText = 1, kInAttribute = 2;
inline constexpr std::array<unsigned char, 256> kEscaped = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 32; ++c) table[c] = (c == '\t' || c == '\n') ? kInAttribute : kInText | kInAttribute;
    table['&'] = table['<'] = kInText | kInAttribute;
    table['>'] = kInText;
    table['"'] = kInAttribute;
    return table;
}();

// Whether any of the eight bytes is one text may need to escape: below a space, '&', '<' or '>' (a tab or a
// line break passes on to the bytewise check).
[[gnu::always_inline]] inline bool MayEscapeInText(std::uint64_t w) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    const auto zeroIn = [](std::uint64_t x) { return (x - kOnes) & ~x & kHigh; };
    return (((w - 0x20 * kOnes) & ~w & kHigh) | zeroIn(w ^ ('&' * kOnes)) | zeroIn(w ^ ('<' * kOnes)) |
            zeroIn(w ^ ('>' * kOnes))) != 0;
}
// How many bytes from the start need no escaping; text, the most of a save's, eight bytes at a time.
[[gnu::always_inline]] inline size_t PlainLength(std::string_view text, unsigned char kind) {
    size_t i = 0;
    if (kind == kInText) {
        for (std::uint64_t w; i + 8 <= text.size(); i += 8) {
            std::memcpy(&w, text.data() + i, sizeof w);
            if (MayEscapeInText(w)) break;
        }
    }
    while (i < text.size() && !(kEscaped[static_cast<unsigned char>(text[i])] & kind)) ++i;
    return i;
}

// Past a few dozen bytes, a call.
char* CopyLong(char* to, const char* from, size_t n);
// n bytes, K <= n <= 2K, as two overlapping moves of K.
template <size_t K>
[[gnu::always_inline]] inline void CopyTwo(char* to, const char* from, size_t n) {
    char head[K], tail[K];
    std::memcpy(head, from, K), std::memcpy(tail, from + n - K, K);
    std::memcpy(to, head, K), std::memcpy(to + n - K, tail, K);
}
// memcpy for the few bytes of a name or a number, without a call.
[[gnu::always_inline]] inline char* CopyShort(char* to, const char* from, size_t n) {
    if (n > 32) return CopyLong(to, from, n);
    if (n >= 16) CopyTwo<16>(to, from, n);
    else if (n >= 8) CopyTwo<8>(to, from, n);
    else if (n >= 4) CopyTwo<4>(to, from, n);
    else if (n > 0) to[0] = from[0], to[n / 2] = from[n / 2], to[n - 1] = from[n - 1];
    return to + n;
}
}  // namespace xmltext

// A record that tells when it is its default value bit for bit (-0 is not 0), and has no attribute
// fields, is written from the default's text, made once: most records' transforms and outfits in a save
// are untouched defaults.
template <class T>
concept TellsDefault = requires(const T& t) {
    { t.IsDefaultValue() } -> std::same_as<bool>;
};

class XmlTextWriter {
public:
    // Appends elements to out, outside any start tag; path names the element in fault lines and must outlive the writer.
    XmlTextWriter(XmlContext& context, std::string& out, const XmlPath& path)
        : ctx_(context), own_{out, out.size()}, sink_(own_), path_(path) {}
    // Writes from the start of buffer, all of whose length is room to write into (grown as needed) and
    // stays so; Size() tells how much is written. For one who takes each piece out and writes the next
    // over it: the room is not made anew for each.
    struct IntoRoom {};
    XmlTextWriter(XmlContext& context, std::string& buffer, const XmlPath& path, IntoRoom)
        : ctx_(context), own_{buffer, 0}, sink_(own_), path_(path), keepsRoom_(true) {}
    size_t Size() const { return sink_.size; }
    XmlTextWriter(const XmlTextWriter&) = delete;
    XmlTextWriter& operator=(const XmlTextWriter&) = delete;

    template <class T>
    void operator()(std::string_view name, const T& value, FieldOpts opts = {}) {
        Field(name, value, opts);
    }
    template <class G, class S>
    void Property(std::string_view name, G&& get, S&&, FieldOpts opts = {}) {
        Field(name, get(), opts);
    }

    // One whole element holding value (an empty one for null).
    template <class T>
    void Element(std::string_view name, const T& value, FieldOpts opts = {}) {
        WriteElement(name, value, opts);
        Settle();
    }
    // Whether T is a record whose fields the writer streams one by one (the kinds ElementWith takes).
    template <class T>
    static constexpr bool StreamsFields();
    // The element of such a record as Element writes it, each field's value also handed to also (a visitor
    // of VisitFields), so a getter is read once for both.
    template <class T, class Also>
    void ElementWith(std::string_view name, const T& record, Also& also);
    // A record's fields as the content of an element whose start tag is already closed; its attribute
    // fields are left out, as a printed document's children carry none of their parent's.
    template <class T>
    void Fields(const T& record) {
        XmlTextWriter sub(*this, path_);
        const_cast<T&>(record).VisitFields(sub);
        Settle();
    }

private:
    enum class Tag { Open, Closed, Done };  // start tag awaiting attributes; closed by content; none to add to
    template <class Also>
    struct Both;
    // The text written into and how much of it is written; past that it may hold room while a call writes.
    struct Sink {
        std::string& text;
        size_t size;
    };

    // A writer inside an element of parent's, writing into the same text.
    XmlTextWriter(XmlTextWriter& parent, const XmlPath& path)
        : ctx_(parent.ctx_), own_{parent.sink_.text, 0}, sink_(parent.sink_), path_(path) {}

    // Room for n more bytes at the end of what is written.
    [[gnu::always_inline]] char* Room(size_t n) {
        if (sink_.size + n > sink_.text.size()) Grow(n);
        return sink_.text.data() + sink_.size;
    }
    [[gnu::always_inline]] void Written(const char* end) { sink_.size = static_cast<size_t>(end - sink_.text.data()); }
    void Grow(size_t n);
    [[gnu::always_inline]] void Put(char c) {
        *Room(1) = c;
        ++sink_.size;
    }
    void Put(std::string_view text) {
        if (text.empty()) return;
        std::memcpy(Room(text.size()), text.data(), text.size());
        sink_.size += text.size();
    }
    // The text cut to what is written, for what appends to it as a string; Resume after.
    std::string& Cut() {
        sink_.text.resize(sink_.size);
        return sink_.text;
    }
    void Resume() { sink_.size = sink_.text.size(); }
    // The writer that was given the text leaves it as long as what was written (never longer: its owner
    // may have taken the end off since).
    void Settle() {
        if (&sink_ == &own_ && !keepsRoom_ && sink_.text.size() > sink_.size) sink_.text.resize(sink_.size);
    }
    template <class T>
    void WriteElement(std::string_view name, const T& value, FieldOpts opts);
    template <class T>
    void DefaultElement(std::string_view name);
    // <name ...>, what write gives a writer inside it, and the end.
    template <class Write>
    void StreamedElement(std::string_view name, Write&& write);

    template <class T>
    static constexpr bool Streams();
    // As AppendXmlEscaped, copying text that holds nothing to escape in one go.
    static void AppendEscaped(std::string& out, std::string_view text, bool attribute);
    void Escaped(std::string_view text, bool attribute);
    // <name>text</name>, or <name/> for no text; in line where the text needs no escaping, as a flag's or a
    // number's never does, so a record's short elements are written without a call.
    [[gnu::always_inline]] void TextElement(std::string_view name, std::string_view text, bool plain) {
        using xmltext::CopyShort;
        const size_t n = name.size();
        if (text.empty()) {
            char* at = Room(n + 3);
            *at++ = '<';
            at = CopyShort(at, name.data(), n);
            *at++ = '/', *at++ = '>';
            Written(at);
        } else if (plain || xmltext::PlainLength(text, xmltext::kInText) == text.size()) {
            char* at = Room(2 * n + text.size() + 5);
            *at++ = '<';
            at = CopyShort(at, name.data(), n);
            *at++ = '>';
            at = CopyShort(at, text.data(), text.size());
            *at++ = '<', *at++ = '/';
            at = CopyShort(at, name.data(), n);
            *at++ = '>';
            Written(at);
        } else {
            EscapedTextElement(name, text);
        }
    }
    void EscapedTextElement(std::string_view name, std::string_view text);
    // <name>true</name> or <name>false</name>: the flag's text and the end tag's start in one fixed copy.
    [[gnu::always_inline]] void FlagElement(std::string_view name, bool value) {
        using xmltext::CopyShort;
        static constexpr char kTrue[8] = {'t', 'r', 'u', 'e', '<', '/'};
        static constexpr char kFalse[8] = {'f', 'a', 'l', 's', 'e', '<', '/'};
        const size_t n = name.size();
        char* at = Room(2 * n + 11);
        *at++ = '<';
        at = CopyShort(at, name.data(), n);
        *at++ = '>';
        std::memcpy(at, value ? kTrue : kFalse, 8);
        at += value ? 6 : 7;
        at = CopyShort(at, name.data(), n);
        *at++ = '>';
        Written(at);
    }
    // A flag, number, name or text as an element, in line.
    template <class T>
    [[gnu::always_inline]] void ScalarElement(std::string_view name, const T& value) {
        OpenContent();
        if constexpr (std::is_same_v<T, std::string>) TextElement(name, value, false);
        else if constexpr (std::is_same_v<T, bool>) FlagElement(name, value);
        else
            xmldetail::UseScalarText(value, [&](std::string_view text, bool plain) __attribute__((always_inline)) {
                TextElement(name, text, plain);
            });
    }
    template <class T>
    void Field(std::string_view name, const T& value, FieldOpts opts);
    template <class T>
    void Content(const T& value, FieldOpts opts);
    void Attribute(std::string_view name, std::string_view value);
    // Closes the start tag before content.
    [[gnu::always_inline]] void OpenContent() {
        if (state_ != Tag::Open) return;
        tagEnd_ = sink_.size;
        Put('>');
        state_ = Tag::Closed;
    }
    void End(std::string_view name);

    XmlContext& ctx_;
    Sink own_;  // a writer given the text keeps what is written here; one inside another's element shares its
    Sink& sink_;
    const XmlPath& path_;
    Tag state_ = Tag::Done;  // a writer of its own starts outside any element
    size_t tagEnd_ = 0;  // where a late attribute goes once the start tag is closed
    bool keepsRoom_ = false;
};

template <class T>
constexpr bool XmlTextWriter::Streams() {
    if constexpr (xmldetail::IsOptional<T>::value) return Streams<typename T::value_type>();
    else if constexpr (std::is_same_v<T, std::string> || xmldetail::Scalar<T>) return true;
    else if constexpr (xmldetail::Builtin<T>) return !std::is_same_v<T, Curve>;
    else if constexpr (xmldetail::IsVector<T>::value) return true;
    else if constexpr (xmldetail::IsUniquePtr<T>::value)
        return !std::is_polymorphic_v<typename T::element_type> && HasFields<typename T::element_type> &&
               !XmlSelfWriting<typename T::element_type>;
    else if constexpr (xmldetail::IsWeak<T>::value || XmlSelfWriting<T>) return false;
    else return HasFields<T>;
}

// Hands each field to the writer and to another visitor.
template <class Also>
struct XmlTextWriter::Both {
    XmlTextWriter& writer;
    Also& also;
    template <class V>
    [[gnu::always_inline]] void operator()(std::string_view field, const V& value, FieldOpts opts = {}) {
        writer.Field(field, value, opts);
        also(field, value, opts);
    }
    template <class G, class S>
    [[gnu::always_inline]] void Property(std::string_view field, G&& get, S&&, FieldOpts opts = {}) {
        decltype(auto) value = get();
        writer.Field(field, value, opts);
        also(field, value, opts);
    }
};

template <class T>
constexpr bool XmlTextWriter::StreamsFields() {
    return Streams<T>() && !xmldetail::IsOptional<T>::value && !std::is_same_v<T, std::string> &&
           !xmldetail::Scalar<T> && !xmldetail::Builtin<T> && !xmldetail::IsVector<T>::value &&
           !xmldetail::IsUniquePtr<T>::value;
}

template <class T, class Also>
void XmlTextWriter::ElementWith(std::string_view name, const T& record, Also& also) {
    static_assert(StreamsFields<T>());
    StreamedElement(name, [&](XmlTextWriter& sub) {
        Both<Also> both{sub, also};
        const_cast<T&>(record).VisitFields(both);
    });
    Settle();
}

template <class Write>
void XmlTextWriter::StreamedElement(std::string_view name, Write&& write) {
    OpenContent();
    Put('<');
    Put(name);
    const XmlPath path{&path_, name};
    XmlTextWriter sub(*this, path);
    sub.state_ = Tag::Open;
    write(sub);
    sub.End(name);
}

template <class T>
[[gnu::always_inline]] inline void XmlTextWriter::Field(std::string_view name, const T& value, FieldOpts opts) {
    if constexpr (xmldetail::IsOptional<T>::value || xmldetail::IsUniquePtr<T>::value) {
        if (!value) return;
    }
    if constexpr (std::is_same_v<T, std::string> || xmldetail::Scalar<T>) {
        if (!opts.attribute) {
            ScalarElement(name, value);
            return;
        }
    }
    if (!opts.attribute) {
        WriteElement(name, value, opts);
    } else if constexpr (xmldetail::IsOptional<T>::value) {
        Field(name, *value, opts);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Attribute(name, value);
    } else if constexpr (xmldetail::Scalar<T>) {
        xmldetail::UseScalarText(value, [&](std::string_view text, bool) { Attribute(name, text); });
    } else {
        ctx_.Fault(XmlPath{&path_, name}.Text(), "only numbers, text, booleans and enums can be attributes");
    }
}

template <class T>
void XmlTextWriter::WriteElement(std::string_view name, const T& value, FieldOpts opts) {
    if constexpr (std::is_same_v<T, std::string> || xmldetail::Scalar<T>) {
        ScalarElement(name, value);
    } else if constexpr (Streams<T>()) {
        if constexpr (TellsDefault<T>) {
            if (value.IsDefaultValue()) return DefaultElement<T>(name);
        }
        StreamedElement(name, [&](XmlTextWriter& sub) { sub.Content(value, opts); });
    } else {
        OpenContent();
        pugi::xml_document doc;
        pugi::xml_node e = xmldetail::AppendElement(doc, name);
        const XmlPath path{&path_, name};
        XmlWriter writer(ctx_, e, path);
        writer.Content(e, value, opts);
        AppendXmlNode(Cut(), e);
        Resume();
    }
}

template <class T>
void XmlTextWriter::DefaultElement(std::string_view name) {
    static const std::string content = [] {
        std::string text;
        XmlContext context;
        const XmlPath path{};
        XmlTextWriter writer(context, text, path);
        writer.Fields(T{});
        return text;
    }();
    using xmltext::CopyShort;
    OpenContent();
    const size_t n = name.size();
    // One room for the whole element: a record's defaults come two or three to an entry.
    char* at = Room(2 * n + content.size() + 5);
    *at++ = '<';
    at = CopyShort(at, name.data(), n);
    if (content.empty()) {
        *at++ = '/', *at++ = '>';
    } else {
        *at++ = '>';
        at = CopyShort(at, content.data(), content.size());
        *at++ = '<', *at++ = '/';
        at = CopyShort(at, name.data(), n);
        *at++ = '>';
    }
    Written(at);
}

template <class T>
void XmlTextWriter::Content(const T& value, FieldOpts opts) {
    if constexpr (xmldetail::IsOptional<T>::value) {
        if (value) Content(*value, opts);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.empty()) return;
        OpenContent();
        Escaped(value, false);
    } else if constexpr (xmldetail::Scalar<T>) {
        xmldetail::UseScalarText(value, [&](std::string_view text, bool) {
            if (text.empty()) return;
            OpenContent();
            Escaped(text, false);
        });
    } else if constexpr (std::is_same_v<T, Vec2>) {
        Field("x", value.x, {}), Field("y", value.y, {});
    } else if constexpr (std::is_same_v<T, Vec3>) {
        Field("x", value.x, {}), Field("y", value.y, {}), Field("z", value.z, {});
    } else if constexpr (std::is_same_v<T, Quat>) {
        Field("x", value.x, {}), Field("y", value.y, {}), Field("z", value.z, {}), Field("w", value.w, {});
    } else if constexpr (std::is_same_v<T, Color>) {
        Field("r", value.r, {}), Field("g", value.g, {}), Field("b", value.b, {}), Field("a", value.a, {});
    } else if constexpr (std::is_same_v<T, Rect>) {
        Field("x", value.x, {}), Field("y", value.y, {}), Field("width", value.width, {});
        Field("height", value.height, {});
    } else if constexpr (xmldetail::IsVector<T>::value) {
        using Item = typename T::value_type;
        const std::string_view itemName = opts.item.empty() ? xmldetail::ItemName<Item>() : opts.item;
        for (const auto& item : value) {
            if constexpr (xmldetail::IsOptional<Item>::value || xmldetail::IsUniquePtr<Item>::value) {
                if (!item) {
                    OpenContent();
                    Put('<');
                    Put(itemName);
                    Put(" nil=\"true\"/>");
                    continue;
                }
            }
            WriteElement(itemName, item, {});
        }
    } else if constexpr (xmldetail::IsUniquePtr<T>::value) {
        if (value) Content(*value, {});
    } else {
        const_cast<T&>(value).VisitFields(*this);
    }
}

}  // namespace host
