#pragma once
// XML of records that declare their fields with VisitFields (see Fields.h), on pugixml.
//   - The root element is named after the type (T::TypeName) or a name the caller gives.
//   - Each field is a child element named after it, in declaration order; FieldOpts::attribute makes a
//     scalar an attribute instead.
//   - A null string or null object is left out; an empty string is an empty element.
//   - A list is an element holding one child per item, named after the item type ("string", "int",
//     "boolean", "float", "double", "long", the record's TypeName) or FieldOpts::item; items named
//     FieldOpts::formerItem (what older files wrote) are read too. A null item of a list of objects keeps
//     its place as an item with nil="true"; a polymorphic object names its type in type="...".
//   - Booleans are "true"/"false"; numbers are locale-independent and read back exactly. Any text reads
//     back exactly: a carriage return is written as "&#13;" and line ends are not rewritten on reading.
//   - Reading goes by element name in document order (setters run in the order the elements appear),
//     ignores unknown elements and keeps defaults for missing ones. Fields are matched in declaration
//     order, so a file in written order is read in one pass; other orders fall back to a search by name.
//     Faults are error lines "<context>: <element path>: <fault>"; a malformed text is one line naming the
//     context. Paths are made into text only when a fault is reported.
// A record may write and read itself element by element instead (dynamic named entries):
//     void WriteXml(host::XmlWriter& w, pugi::xml_node& self) const;   // e.g. w.Field(self, name, value)
//     void ReadXml(host::XmlReader& r, const pugi::xml_node& self);    // e.g. r.Value(child, value)
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "host/Curve.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/NumberText.h"
#include "host/NumberTextChars.h"
#include "host/TypeRegistry.h"

namespace host {

class XmlWriter;
class XmlReader;

template <class T>
concept XmlSelfWriting = requires(const T& t, XmlWriter& w, pugi::xml_node& n) { t.WriteXml(w, n); };
template <class T>
concept XmlSelfReading = requires(T& t, XmlReader& r, const pugi::xml_node& n) { t.ReadXml(r, n); };

// Where a value sits: a chain of element names on the stack of the reader or writer.
struct XmlPath {
    const XmlPath* parent = nullptr;
    std::string_view name;
    long index = -1;  // a list item's place
    std::string Text() const;  // "Root/field/item[2]"
};

namespace xmldetail {
using detail::IsOptional;
using detail::IsUniquePtr;
using detail::IsVector;
using detail::IsWeak;
using detail::kAlwaysFalse;

template <class T>
concept Builtin = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> ||
                  std::is_same_v<T, Color> || std::is_same_v<T, Rect> || std::is_same_v<T, Curve>;
template <class T>
concept Scalar = std::is_same_v<T, bool> || NamedEnum<T> || std::is_arithmetic_v<T>;

std::string_view LastNamePart(std::string_view qualified);  // "Door::Kind" -> "Kind"
// The text without surrounding spaces, tabs and line ends; one pass in line (scalar texts are short).
inline std::string_view Trimmed(const char* text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (space(*text)) ++text;
    const char* end = text;  // one past the last character that is no space
    for (const char* c = text; *c; ++c)
        if (!space(*c)) end = c + 1;
    return {text, static_cast<size_t>(end - text)};
}
// pugixml wants names with a terminating zero; these take any view.
pugi::xml_node AppendElement(pugi::xml_node parent, std::string_view name);
pugi::xml_attribute AppendAttribute(pugi::xml_node parent, std::string_view name);
pugi::xml_attribute FindAttribute(const pugi::xml_node& element, std::string_view name);
// Calls f with n and each element after it: one call into the library per node, and one at the end (an
// empty node's type is node_null).
template <class F>
void ForEachElementFrom(pugi::xml_node n, F&& f) {
    for (;; n = n.next_sibling()) {
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_null) return;
        if (type == pugi::node_element) f(n);
    }
}
// Equal bytes, compared a word at a time (names and short texts).
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, size_t size) {
    const auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const auto half = [](const char* p) {
        std::uint32_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (size >= 8) {
        for (size_t i = 0; i + 8 < size; i += 8)
            if (word(a + i) != word(b + i)) return false;
        return word(a + size - 8) == word(b + size - 8);  // the last, perhaps overlapping, word
    }
    if (size >= 4) return half(a) == half(b) && half(a + size - 4) == half(b + size - 4);
    for (size_t i = 0; i < size; ++i)
        if (a[i] != b[i]) return false;
    return true;
}
// A node's name against a field's; a nameless node (text, the end of a walk) is no field.
[[gnu::always_inline]] inline bool SameName(std::string_view nodeName, std::string_view name) {
    return nodeName.size() == name.size() && !name.empty() && SameBytes(nodeName.data(), name.data(), name.size());
}
// A text the library holds, measured in line.
[[gnu::always_inline]] inline std::string_view TextOf(const char* text) { return {text, std::strlen(text)}; }
inline bool NameIs(const pugi::xml_node& e, std::string_view name) { return SameName(TextOf(e.name()), name); }
// Whether a zero-terminated text is word exactly; it stops at the first difference, so it reads no further
// than the text's end.
template <size_t N>
[[gnu::always_inline]] inline bool IsText(const char* text, const char (&word)[N]) {
    for (size_t i = 0; i + 1 < N; ++i)
        if (text[i] != word[i]) return false;
    return text[N - 1] == 0;
}

// Element name of one list item of type T.
template <class T>
std::string_view ItemName() {
    if constexpr (std::is_same_v<T, bool>) return "boolean";
    else if constexpr (NamedEnum<T>) return LastNamePart(EnumInfo<T>::Table().typeName);
    else if constexpr (std::is_same_v<T, std::int32_t>) return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "long";
    else if constexpr (std::is_same_v<T, std::int16_t>) return "short";
    else if constexpr (std::is_same_v<T, std::uint8_t>) return "unsignedByte";
    else if constexpr (std::is_same_v<T, std::uint32_t>) return "unsignedInt";
    else if constexpr (std::is_same_v<T, std::uint64_t>) return "unsignedLong";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, Vec2>) return "Vector2";
    else if constexpr (std::is_same_v<T, Vec3>) return "Vector3";
    else if constexpr (std::is_same_v<T, Quat>) return "Quaternion";
    else if constexpr (std::is_same_v<T, Color>) return "Color";
    else if constexpr (std::is_same_v<T, Rect>) return "Rect";
    else if constexpr (std::is_same_v<T, Curve>) return "AnimationCurve";
    else if constexpr (IsOptional<T>::value) return ItemName<typename T::value_type>();
    else if constexpr (IsUniquePtr<T>::value) return ItemName<typename T::element_type>();
    else if constexpr (IsVector<T>::value) {
        static const std::string name = "ArrayOf" + std::string(ItemName<typename T::value_type>());
        return name;
    } else {
        std::string_view n = RecordTypeName<T>();
        return n.empty() ? std::string_view("item") : n;
    }
}

// Calls use(text, plain) with the scalar's text; plain when it holds nothing to escape.
template <class T, class Use>
[[gnu::always_inline]] inline void UseScalarText(const T& value, Use&& use) {
    if constexpr (std::is_same_v<T, bool>) use(value ? std::string_view("true") : std::string_view("false"), true);
    else if constexpr (NamedEnum<T>) use(std::string_view(EnumName(value)), false);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) use(IntChars(value).View(), true);
    else if constexpr (std::is_integral_v<T>) use(UIntChars(value).View(), true);
    else if constexpr (std::is_same_v<T, float>) use(FloatChars(value).View(), true);
    else if constexpr (std::is_same_v<T, double>) use(DoubleChars(value).View(), true);
    else static_assert(kAlwaysFalse<T>, "not a scalar");
}

template <class T>
std::string ScalarText(const T& value) {
    std::string text;
    UseScalarText(value, [&](std::string_view t, bool) { text.assign(t); });
    return text;
}

void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Vec2& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Vec3& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Quat& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Color& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Rect& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Curve& v);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Vec2& v, const XmlPath& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Vec3& v, const XmlPath& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Quat& v, const XmlPath& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Color& v, const XmlPath& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Rect& v, const XmlPath& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Curve& v, const XmlPath& path);
}  // namespace xmldetail

struct XmlContext {
    std::string prefix;  // names the file in fault lines
    size_t faults = 0;
    void Fault(std::string_view path, std::string_view message);
};

// Writes fields as child elements of one element; the visitor of VisitFields, and an element-level API
// for records that write themselves.
class XmlWriter {
public:
    // root names the element in fault lines.
    XmlWriter(XmlContext& context, pugi::xml_node element, std::string_view root = {})
        : ctx_(context), element_(element), rootName_(root), path_{nullptr, rootName_} {}
    // path names the element in fault lines and must outlive the writer.
    XmlWriter(XmlContext& context, pugi::xml_node element, const XmlPath& path)
        : ctx_(context), element_(element), path_(path) {}
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    template <class T>
    void operator()(std::string_view name, const T& value, FieldOpts opts = {}) {
        Field(element_, name, value, opts);
    }
    template <class G, class S>
    void Property(std::string_view name, G&& get, S&&, FieldOpts opts = {}) {
        Field(element_, name, get(), opts);
    }

    // Writes one named value under parent (an element, or an attribute with opts.attribute); nothing for null.
    template <class T>
    void Field(pugi::xml_node& parent, std::string_view name, const T& value, FieldOpts opts = {});

    // Writes a value as the content of an existing element.
    template <class T>
    void Content(pugi::xml_node& element, const T& value, FieldOpts opts = {});

    // Writes a record's fields (or its own WriteXml) into an existing element.
    template <class T>
    void Record(pugi::xml_node& element, const T& record);

    XmlContext& Context() { return ctx_; }

private:
    template <class T>
    static constexpr bool IsOptionalLike = xmldetail::IsOptional<T>::value || xmldetail::IsUniquePtr<T>::value;
    template <class T>
    static constexpr bool IsNull(const T& value) {
        if constexpr (IsOptionalLike<T>) return !value;
        else return false;
    }

    XmlContext& ctx_;
    pugi::xml_node element_;
    std::string rootName_;
    XmlPath path_;
};

// Reads fields from the children of one element in document order; the visitor of VisitFields, and an
// element-level API for records that read themselves. The steps of one field are kept in line in each
// record's visit: a save's load takes them ten thousand times.
class XmlReader {
public:
    // root names the element in fault lines.
    explicit XmlReader(XmlContext& context, std::string_view root = {})
        : ctx_(context), rootName_(root), path_{nullptr, rootName_} {}
    // path names the element in fault lines and must outlive the reader.
    XmlReader(XmlContext& context, const XmlPath& path) : ctx_(context), path_(path) {}
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Visiting: reads the field whose element is next in the walk, or the one being searched for.
    template <class T>
    [[gnu::always_inline]] void operator()(std::string_view name, T& value, FieldOpts opts = {}) {
        if (opts.attribute) [[unlikely]] {
            if (const pugi::xml_attribute a = MatchAttribute(name)) ReadAttributeAt(a, value, XmlPath{&path_, name});
        } else if (const pugi::xml_node* e = Match(name)) {
            ValueAt(*e, value, opts, XmlPath{&path_, name});
        }
    }
    template <class G, class S>
    void Property(std::string_view name, G&& get, S&& set, FieldOpts opts = {});

    // Reads the content of one element into a value of any supported kind; false when it could not be read.
    // An empty path means this reader's own.
    template <class T>
    bool Value(const pugi::xml_node& element, T& out, FieldOpts opts = {}, std::string_view path = {}) {
        return path.empty() ? ValueAt(element, out, opts, path_) : ValueAt(element, out, opts, XmlPath{nullptr, path});
    }
    // Reads a record's fields (or its own ReadXml) from an element.
    template <class T>
    void Record(const pugi::xml_node& element, T& record, std::string_view path) {
        RecordAt(element, record, XmlPath{nullptr, path});
    }
    template <class T>
    bool ReadAttribute(const pugi::xml_attribute& a, T& out, std::string_view path) {
        return ReadAttributeAt(a, out, XmlPath{nullptr, path});
    }

    // The same, below a path of this reader (made into text only for a fault line).
    template <class T>
    bool ValueAt(const pugi::xml_node& element, T& out, FieldOpts opts, const XmlPath& path);
    template <class T>
    void RecordAt(const pugi::xml_node& element, T& record, const XmlPath& path);
    template <class T>
    bool ReadAttributeAt(const pugi::xml_attribute& a, T& out, const XmlPath& path);
    // As RecordAt, the walk starting at first, a child element of element: those before it are no fields.
    template <class T>
    void RecordFrom(const pugi::xml_node& element, pugi::xml_node first, T& record, const XmlPath& path);

    XmlContext& Context() { return ctx_; }
    const XmlPath& PathChain() const { return path_; }
    std::string Path() const { return path_.Text(); }
    bool Fail(std::string_view path, std::string_view message) {
        ctx_.Fault(path, message);
        return false;
    }
    bool Fail(const XmlPath& path, std::string_view message) { return Fail(path.Text(), message); }

private:
    // Every node is copied from one at hand: a node made empty is a call into the library.
    XmlReader(XmlContext& context, const XmlPath& path, pugi::xml_node element, pugi::xml_node first)
        : ctx_(context), path_(path), element_(element), cursor_(first), cursorName_(xmldetail::TextOf(first.name())),
          matched_(first), sought_(first) {}

    // The field's element if it is the one in turn, else none. Tested by name alone, as every call into the
    // library counts on a load: text has no name, so no field matches it.
    const pugi::xml_node* Match(std::string_view name);
    pugi::xml_attribute MatchAttribute(std::string_view name) const;
    // A property's value from its element or attribute, through its setter.
    template <class Source, class G, class S>
    void PropertyFrom(const Source& source, std::string_view name, G& get, S& set, FieldOpts opts);
    [[gnu::always_inline]] void Advance() {
        cursor_ = cursor_.next_sibling();
        cursorName_ = xmldetail::TextOf(cursor_.name());
    }
    template <class T>
    bool ScalarAt(const char* text, T& out, const XmlPath& path);
    template <class T>
    bool Scalar(std::string_view text, T& out, const XmlPath& path);

    XmlContext& ctx_;
    std::string rootName_;
    XmlPath path_;
    // Visiting a record: its element; the node after the last one read and its name (walk in declaration
    // order; the walk ends at text between elements); the element the last match gave; and, after the
    // walk, each element left over, searched for among the fields by name (none once found).
    pugi::xml_node element_;
    pugi::xml_node cursor_;
    std::string_view cursorName_;
    pugi::xml_node matched_;
    pugi::xml_node sought_;
    std::string_view soughtName_;
    bool seeking_ = false;
};

// ---- writing

template <class T>
void XmlWriter::Field(pugi::xml_node& parent, std::string_view name, const T& value, FieldOpts opts) {
    if (IsNull(value)) return;
    if (opts.attribute) {
        if constexpr (xmldetail::IsOptional<T>::value) {
            Field(parent, name, *value, opts);
        } else if constexpr (std::is_same_v<T, std::string>) {
            xmldetail::AppendAttribute(parent, name).set_value(value.data(), value.size());
        } else if constexpr (xmldetail::Scalar<T>) {
            const std::string text = xmldetail::ScalarText(value);
            xmldetail::AppendAttribute(parent, name).set_value(text.data(), text.size());
        } else {
            ctx_.Fault(XmlPath{&path_, name}.Text(), "only numbers, text, booleans and enums can be attributes");
        }
        return;
    }
    pugi::xml_node e = xmldetail::AppendElement(parent, name);
    XmlWriter sub(ctx_, e, XmlPath{&path_, name});
    sub.Content(e, value, opts);
}

template <class T>
void XmlWriter::Content(pugi::xml_node& e, const T& value, FieldOpts opts) {
    if constexpr (xmldetail::IsOptional<T>::value) {
        if (value) Content(e, *value, opts);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.empty()) e.append_child(pugi::node_pcdata).set_value(value.data(), value.size());
    } else if constexpr (xmldetail::Scalar<T>) {
        const std::string text = xmldetail::ScalarText(value);
        if (!text.empty()) e.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
    } else if constexpr (xmldetail::Builtin<T>) {
        xmldetail::WriteBuiltin(*this, e, value);
    } else if constexpr (xmldetail::IsVector<T>::value) {
        using Item = typename T::value_type;
        const std::string_view itemName = opts.item.empty() ? xmldetail::ItemName<Item>() : opts.item;
        const XmlPath itemPath{&path_, itemName};
        for (const auto& item : value) {
            if constexpr (IsOptionalLike<Item>) {
                if (!item) {
                    xmldetail::AppendElement(e, itemName).append_attribute("nil").set_value("true");
                    continue;
                }
            }
            pugi::xml_node child = xmldetail::AppendElement(e, itemName);
            XmlWriter sub(ctx_, child, itemPath);
            sub.Content(child, item, {});
        }
    } else if constexpr (xmldetail::IsUniquePtr<T>::value) {
        using Base = typename T::element_type;
        if (!value) return;
        if constexpr (std::is_polymorphic_v<Base>) {
            const auto* entry = TypeRegistry<Base>::FindFor(*value);
            if (!entry) {
                ctx_.Fault(path_.Text(), "type of the object is not registered");
                return;
            }
            e.append_attribute("type").set_value(entry->name.c_str());
            XmlWriter sub(ctx_, e, path_);
            entry->writeXml(*value, sub, e);
        } else {
            Record(e, *value);
        }
    } else if constexpr (xmldetail::IsWeak<T>::value) {
        ctx_.Fault(path_.Text(), "references cannot be written as XML");
    } else if constexpr (HasFields<T> || XmlSelfWriting<T>) {
        Record(e, value);
    } else {
        static_assert(xmldetail::kAlwaysFalse<T>, "field kind not supported by XmlWriter");
    }
}

template <class T>
void XmlWriter::Record(pugi::xml_node& e, const T& record) {
    XmlWriter sub(ctx_, e, path_);
    if constexpr (XmlSelfWriting<T>) record.WriteXml(sub, e);
    else if constexpr (HasFields<T>) const_cast<T&>(record).VisitFields(sub);
}

// ---- reading

[[gnu::always_inline]] inline const pugi::xml_node* XmlReader::Match(std::string_view name) {
    if (!seeking_) [[likely]] {
        if (!xmldetail::SameName(cursorName_, name)) return nullptr;
        matched_ = cursor_;
        Advance();
        return &matched_;
    }
    if (!xmldetail::SameName(soughtName_, name)) return nullptr;
    soughtName_ = {};
    return &sought_;
}

inline pugi::xml_attribute XmlReader::MatchAttribute(std::string_view name) const {
    if (seeking_ || !element_) return {};
    return xmldetail::FindAttribute(element_, name);
}

template <class G, class S>
[[gnu::always_inline]] inline void XmlReader::Property(std::string_view name, G&& get, S&& set, FieldOpts opts) {
    if (opts.attribute) [[unlikely]] {
        if (const pugi::xml_attribute a = MatchAttribute(name)) PropertyFrom(a, name, get, set, opts);
    } else if (const pugi::xml_node* e = Match(name)) {
        PropertyFrom(*e, name, get, set, opts);
    }
}

template <class Source, class G, class S>
[[gnu::always_inline]] inline void XmlReader::PropertyFrom(const Source& source, std::string_view name, G& get,
                                                           S& set, FieldOpts opts) {
    using V = std::decay_t<decltype(get())>;
    constexpr bool kElement = std::is_same_v<Source, pugi::xml_node>;
    if constexpr (std::is_same_v<V, std::string> && std::is_invocable_v<S&, std::string_view>) {
        // A setter that takes a view gets the text in the document, not a copy of it.
        if constexpr (kElement) set(xmldetail::TextOf(source.child_value()));
        else set(xmldetail::TextOf(source.value()));
    } else {
        // A scalar, text or list is replaced whole by what is read; other kinds start from the current value.
        V value{};
        if constexpr (!(xmldetail::Scalar<V> || std::is_same_v<V, std::string> || xmldetail::IsVector<V>::value))
            value = get();
        const XmlPath path{&path_, name};
        bool read;
        if constexpr (kElement) read = ValueAt(source, value, opts, path);
        else read = ReadAttributeAt(source, value, path);
        if (read) set(std::move(value));
    }
}

template <class T>
[[gnu::always_inline]] inline bool XmlReader::ScalarAt(const char* text, T& out, const XmlPath& path) {
    // The texts most saved values have are read straight from the document, without trimming.
    if constexpr (std::is_same_v<T, bool>) {
        if (xmldetail::IsText(text, "false")) {
            out = false;
            return true;
        }
        if (xmldetail::IsText(text, "true")) {
            out = true;
            return true;
        }
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (text[0] >= '0' && text[0] <= '9' && text[1] == 0) {
            out = static_cast<T>(text[0] - '0');
            return true;
        }
    }
    return Scalar(xmldetail::Trimmed(text), out, path);
}

template <class T>
bool XmlReader::Scalar(std::string_view text, T& out, const XmlPath& path) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        // Most saved numbers are a single digit (zeros above all), which needs no general parse.
        if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
            out = static_cast<T>(text[0] - '0');
            return true;
        }
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (text == "true" || text == "1") out = true;
        else if (text == "false" || text == "0") out = false;
        else return Fail(path, "expected true or false, got '" + std::string(text) + "'");
        return true;
    } else if constexpr (NamedEnum<T>) {
        auto v = EnumFromName<T>(text);
        if (!v && EnumInfo<T>::Table().flags && !text.empty()) {
            // Also "A B", as other XML writers separate flags.
            std::string commas(text);
            for (char& c : commas)
                if (c == ' ') c = ',';
            std::string cleaned;
            for (size_t i = 0; i < commas.size(); ++i)
                if (!(commas[i] == ',' && !cleaned.empty() && cleaned.back() == ',')) cleaned += commas[i];
            v = EnumFromName<T>(cleaned);
        }
        if (!v)
            return Fail(path, "unknown " + std::string(EnumInfo<T>::Table().typeName) + " member '" +
                                  std::string(text) + "'");
        out = *v;
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        auto v = ParseInteger<T>(text);
        if (!v) return Fail(path, "expected a whole number, got '" + std::string(text) + "'");
        out = *v;
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        auto v = ParseFloat(text);
        if (!v) return Fail(path, "expected a number, got '" + std::string(text) + "'");
        out = *v;
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        auto v = ParseDouble(text);
        if (!v) return Fail(path, "expected a number, got '" + std::string(text) + "'");
        out = *v;
        return true;
    } else {
        static_assert(xmldetail::kAlwaysFalse<T>, "not a scalar");
        return false;
    }
}

template <class T>
bool XmlReader::ReadAttributeAt(const pugi::xml_attribute& a, T& out, const XmlPath& path) {
    if constexpr (xmldetail::IsOptional<T>::value) {
        typename T::value_type v = out ? *out : typename T::value_type{};
        if (!ReadAttributeAt(a, v, path)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = a.value();
        return true;
    } else if constexpr (xmldetail::Scalar<T>) {
        return Scalar(xmldetail::Trimmed(a.value()), out, path);
    } else {
        return Fail(path, "only numbers, text, booleans and enums can be attributes");
    }
}

template <class T>
[[gnu::always_inline]] inline bool XmlReader::ValueAt(const pugi::xml_node& e, T& out, FieldOpts opts,
                                                      const XmlPath& path) {
    if constexpr (xmldetail::IsOptional<T>::value) {
        typename T::value_type v = out ? *out : typename T::value_type{};
        if (!ValueAt(e, v, opts, path)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = e.child_value();
        return true;
    } else if constexpr (xmldetail::Scalar<T>) {
        return ScalarAt(e.child_value(), out, path);
    } else if constexpr (xmldetail::Builtin<T>) {
        return xmldetail::ReadBuiltin(*this, e, out, path);
    } else if constexpr (xmldetail::IsVector<T>::value) {
        using Item = typename T::value_type;
        const std::string_view itemName = opts.item.empty() ? xmldetail::ItemName<Item>() : opts.item;
        const pugi::xml_node first = e.first_child();
        size_t count = 0;
        xmldetail::ForEachElementFrom(first, [&](const pugi::xml_node& c) {
            const std::string_view n = xmldetail::TextOf(c.name());
            count += xmldetail::SameName(n, itemName) || xmldetail::SameName(n, opts.formerItem);
        });
        out.clear();
        if (count == 0) return true;
        out.resize(count);
        long i = 0;
        xmldetail::ForEachElementFrom(first, [&](const pugi::xml_node& c) {
            const std::string_view n = xmldetail::TextOf(c.name());
            if (!xmldetail::SameName(n, itemName) && !xmldetail::SameName(n, opts.formerItem)) return;
            const XmlPath itemPath{&path, n, i};
            if constexpr (xmldetail::IsUniquePtr<Item>::value || xmldetail::IsOptional<Item>::value) {
                if (std::string_view(c.attribute("nil").value()) == "true") {
                    ++i;
                    return;
                }
            }
            if constexpr (std::is_same_v<Item, bool>) {
                bool b = false;  // vector<bool> has no addressable items
                ValueAt(c, b, {}, itemPath);
                out[static_cast<size_t>(i)] = b;
            } else {
                ValueAt(c, out[static_cast<size_t>(i)], {}, itemPath);
            }
            ++i;
        });
        return true;
    } else if constexpr (xmldetail::IsUniquePtr<T>::value) {
        using Base = typename T::element_type;
        if (std::string_view(e.attribute("nil").value()) == "true") {
            out.reset();
            return true;
        }
        if constexpr (std::is_polymorphic_v<Base>) {
            std::string_view type = e.attribute("type").value();
            if (type.empty()) return Fail(path, "missing type attribute");
            const auto* entry = TypeRegistry<Base>::Find(type);
            if (!entry) return Fail(path, "unknown type '" + std::string(type) + "'");
            std::unique_ptr<Base> made = entry->create();
            XmlReader sub(ctx_, path);
            entry->readXml(*made, sub, e);
            out = std::move(made);
            return true;
        } else {
            auto made = std::make_unique<Base>();
            RecordAt(e, *made, path);
            out = std::move(made);
            return true;
        }
    } else if constexpr (xmldetail::IsWeak<T>::value) {
        return Fail(path, "references cannot be read from XML");
    } else if constexpr (HasFields<T> || XmlSelfReading<T>) {
        RecordAt(e, out, path);
        return true;
    } else {
        static_assert(xmldetail::kAlwaysFalse<T>, "field kind not supported by XmlReader");
        return false;
    }
}

template <class T>
void XmlReader::RecordAt(const pugi::xml_node& e, T& record, const XmlPath& path) {
    if constexpr (XmlSelfReading<T>) {
        XmlReader sub(ctx_, path);
        record.ReadXml(sub, e);
    } else if constexpr (HasFields<T>) {
        RecordFrom(e, e.first_child(), record, path);
    }
}

template <class T>
void XmlReader::RecordFrom(const pugi::xml_node& e, pugi::xml_node first, T& record, const XmlPath& path) {
    if constexpr (HasFields<T>) {
        // One walk reads the elements that come in declaration order; from the first that does not, each
        // element is looked up among the fields by name, so setters still run in document order.
        XmlReader sub(ctx_, path, e, first);
        record.VisitFields(sub);
        sub.seeking_ = true;
        xmldetail::ForEachElementFrom(sub.cursor_, [&](const pugi::xml_node& c) {
            sub.sought_ = c;
            sub.soughtName_ = xmldetail::TextOf(c.name());
            record.VisitFields(sub);
        });
    }
}

// ---- documents

struct XmlTextOptions {
    bool declaration = true;  // <?xml version="1.0" encoding="utf-8"?>
    bool byteOrderMark = false;
};

// Appends the byte order mark and declaration the options ask for.
void AppendXmlPrologue(std::string& out, XmlTextOptions options);
// Appends text escaped as element text or an attribute value; it ends at a zero byte, as a stored value does.
void AppendXmlEscaped(std::string& out, std::string_view text, bool attribute);
// Appends a node and everything in it, without indentation.
void AppendXmlNode(std::string& out, const pugi::xml_node& node);
// Serialises a pugixml document without indentation.
std::string XmlDocumentText(const pugi::xml_document& doc, XmlTextOptions options = {});

// Parses a text of whole elements and appends them to parent; the first one appended, none when malformed.
pugi::xml_node AppendXmlFragment(pugi::xml_node parent, std::string_view text);
// Parses XML text; false (and one error line naming contextName) when malformed.
bool ParseXml(std::string_view text, pugi::xml_document& doc, std::string_view contextName);
// The same in the text's own bytes, which must outlive the document. An element's leading text is kept as
// the element's own value (read it with child_value() or text(), not as a first child node).
bool ParseXmlInPlace(std::string& text, pugi::xml_document& doc, std::string_view contextName);

// A record as XML text; the root element is rootName, else T::TypeName.
template <class T>
std::string ToXmlText(const T& record, std::string_view rootName = {}, XmlTextOptions options = {}) {
    std::string_view root = rootName.empty() ? RecordTypeName<T>() : rootName;
    XmlContext ctx;
    if (root.empty()) {
        ctx.Fault({}, "record has no type name for the root element");
        root = "Record";
    }
    pugi::xml_document doc;
    pugi::xml_node e = xmldetail::AppendElement(doc, root);
    XmlWriter writer(ctx, e, root);
    writer.Record(e, record);
    return XmlDocumentText(doc, options);
}

// Reads a record from a parsed root element, checking its name (rootName, else T::TypeName). False when
// the root is another element or any field was faulty; faults name contextName (the file).
template <class T>
bool FromXmlElement(const pugi::xml_node& e, T& record, std::string_view contextName, std::string_view rootName = {}) {
    std::string_view root = rootName.empty() ? RecordTypeName<T>() : rootName;
    XmlContext ctx;
    ctx.prefix = std::string(contextName);
    if (!root.empty() && !xmldetail::NameIs(e, root)) {
        ctx.Fault({}, "expected root element '" + std::string(root) + "', found '" + e.name() + "'");
        return false;
    }
    XmlReader reader(ctx, e.name());
    reader.RecordAt(e, record, reader.PathChain());
    return ctx.faults == 0;
}

// Fills a record from XML text; false when the text is malformed or as FromXmlElement.
template <class T>
bool FromXmlText(std::string_view text, T& record, std::string_view contextName, std::string_view rootName = {}) {
    pugi::xml_document doc;
    if (!ParseXml(text, doc, contextName)) return false;
    return FromXmlElement(doc.document_element(), record, contextName, rootName);
}

namespace detail {
template <class Base, class Derived>
void ReadXmlAs(Base& target, XmlReader& reader, const pugi::xml_node& element) {
    if constexpr (HasFields<Derived> || XmlSelfReading<Derived>)
        reader.RecordAt(element, static_cast<Derived&>(target), reader.PathChain());
}
template <class Base, class Derived>
void WriteXmlAs(const Base& source, XmlWriter& writer, pugi::xml_node& element) {
    if constexpr (HasFields<Derived> || XmlSelfWriting<Derived>)
        writer.Record(element, static_cast<const Derived&>(source));
}
}  // namespace detail

}  // namespace host
