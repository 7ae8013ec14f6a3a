#pragma once
// XML of records that declare their fields with VisitFields (see Fields.h), on pugixml.
//   - The root element is named after the type (T::TypeName) or a name the caller gives.
//   - Each field is a child element named after it, in declaration order; FieldOpts::attribute makes a
//     scalar an attribute instead.
//   - A null string or null object is left out; an empty string is an empty element.
//   - A list is an element holding one child per item, named after the item type ("string", "int",
//     "boolean", "float", "double", "long", the record's TypeName) or FieldOpts::item. A null item of a list
//     of objects keeps its place as an item with nil="true"; a polymorphic object names its type in type="...".
//   - Booleans are "true"/"false"; numbers are locale-independent and read back exactly.
//   - Reading goes by element name in document order (setters run in the order the elements appear),
//     ignores unknown elements and keeps defaults for missing ones. Faults are error lines
//     "<context>: <element path>: <fault>"; a malformed text is one line naming the context.
// A record may write and read itself element by element instead (dynamic named entries):
//     void WriteXml(host::XmlWriter& w, pugi::xml_node& self) const;   // e.g. w.Field(self, name, value)
//     void ReadXml(host::XmlReader& r, const pugi::xml_node& self);    // e.g. r.Value(child, value)
#include <cstdint>
#include <functional>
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
#include "host/TypeRegistry.h"

namespace host {

class XmlWriter;
class XmlReader;

template <class T>
concept XmlSelfWriting = requires(const T& t, XmlWriter& w, pugi::xml_node& n) { t.WriteXml(w, n); };
template <class T>
concept XmlSelfReading = requires(T& t, XmlReader& r, const pugi::xml_node& n) { t.ReadXml(r, n); };

namespace xmldetail {
using detail::IsOptional;
using detail::IsUniquePtr;
using detail::IsVector;
using detail::IsWeak;
using detail::kAlwaysFalse;

template <class T>
concept Builtin = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Quat> ||
                  std::is_same_v<T, Color> || std::is_same_v<T, Rect> || std::is_same_v<T, Curve>;

std::string_view LastNamePart(std::string_view qualified);  // "Door::Kind" -> "Kind"
std::string Trimmed(const char* text);
std::string JoinPath(std::string_view path, std::string_view name);

// Element name of one list item of type T.
template <class T>
std::string ItemName() {
    if constexpr (std::is_same_v<T, bool>) return "boolean";
    else if constexpr (NamedEnum<T>) return std::string(LastNamePart(EnumInfo<T>::Table().typeName));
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
    else if constexpr (IsVector<T>::value) return "ArrayOf" + ItemName<typename T::value_type>();
    else {
        std::string_view n = RecordTypeName<T>();
        return n.empty() ? std::string("item") : std::string(n);
    }
}

void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Vec2& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Vec3& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Quat& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Color& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Rect& v);
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Curve& v);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Vec2& v, const std::string& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Vec3& v, const std::string& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Quat& v, const std::string& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Color& v, const std::string& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Rect& v, const std::string& path);
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Curve& v, const std::string& path);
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
    XmlWriter(XmlContext& context, pugi::xml_node element, std::string path = {})
        : ctx_(context), element_(element), path_(std::move(path)) {}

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
    static constexpr bool IsNull(const T& value) {
        if constexpr (IsOptionalLike<T>) return !value;
        else return false;
    }
    template <class T>
    static constexpr bool IsOptionalLike = xmldetail::IsOptional<T>::value || xmldetail::IsUniquePtr<T>::value;

    template <class T>
    std::optional<std::string> ScalarText(const T& value);

    XmlContext& ctx_;
    pugi::xml_node element_;
    std::string path_;
};

// Reads fields from the children of one element in document order; the visitor of VisitFields, and an
// element-level API for records that read themselves.
class XmlReader {
public:
    XmlReader(XmlContext& context, std::string path = {}) : ctx_(context), path_(std::move(path)) {}

    // Collecting: each visited field registers how to read its element or attribute.
    template <class T>
    void operator()(std::string_view name, T& value, FieldOpts opts = {}) {
        T* field = &value;
        FieldOpts o = opts;
        handlers_.push_back({std::string(name), opts.attribute,
                             [this, field, o](const pugi::xml_node& e, const pugi::xml_attribute& a,
                                              const std::string& path) {
                                 if (o.attribute) ReadAttribute(a, *field, path);
                                 else Value(e, *field, o, path);
                             }});
    }
    template <class G, class S>
    void Property(std::string_view name, G&& get, S&& set, FieldOpts opts = {}) {
        FieldOpts o = opts;
        handlers_.push_back({std::string(name), opts.attribute,
                             [this, get, set, o](const pugi::xml_node& e, const pugi::xml_attribute& a,
                                                 const std::string& path) mutable {
                                 std::decay_t<decltype(get())> value = get();
                                 bool ok = o.attribute ? ReadAttribute(a, value, path) : Value(e, value, o, path);
                                 if (ok) set(std::move(value));
                             }});
    }

    // Reads the content of one element into a value of any supported kind; false when it could not be read.
    template <class T>
    bool Value(const pugi::xml_node& element, T& out, FieldOpts opts = {}, const std::string& path = {});

    // Reads a record's fields (or its own ReadXml) from an element.
    template <class T>
    void Record(const pugi::xml_node& element, T& record, const std::string& path);

    template <class T>
    bool ReadAttribute(const pugi::xml_attribute& a, T& out, const std::string& path);

    XmlContext& Context() { return ctx_; }
    const std::string& Path() const { return path_; }
    bool Fail(const std::string& path, std::string_view message) {
        ctx_.Fault(path, message);
        return false;
    }

private:
    struct Handler {
        std::string name;
        bool attribute;
        std::function<void(const pugi::xml_node&, const pugi::xml_attribute&, const std::string&)> read;
    };
    template <class T>
    bool Scalar(std::string_view text, T& out, const std::string& path);
    void Dispatch(const pugi::xml_node& element, const std::string& path);

    XmlContext& ctx_;
    std::string path_;
    std::vector<Handler> handlers_;
};

// ---- writing

template <class T>
std::optional<std::string> XmlWriter::ScalarText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) return std::string(value ? "true" : "false");
    else if constexpr (NamedEnum<T>) return EnumName(value);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return IntToText(value);
    else if constexpr (std::is_integral_v<T>) return UIntToText(value);
    else if constexpr (std::is_same_v<T, float>) return FloatToText(value);
    else if constexpr (std::is_same_v<T, double>) return DoubleToText(value);
    else if constexpr (std::is_same_v<T, std::string>) return value;
    else return std::nullopt;
}

template <class T>
void XmlWriter::Field(pugi::xml_node& parent, std::string_view name, const T& value, FieldOpts opts) {
    if (IsNull(value)) return;
    if (opts.attribute) {
        if constexpr (xmldetail::IsOptional<T>::value) {
            Field(parent, name, *value, opts);
        } else {
            auto text = ScalarText(value);
            if (!text) {
                ctx_.Fault(xmldetail::JoinPath(path_, name), "only numbers, text, booleans and enums can be attributes");
                return;
            }
            parent.append_attribute(std::string(name).c_str()).set_value(text->c_str());
        }
        return;
    }
    pugi::xml_node e = parent.append_child(std::string(name).c_str());
    XmlWriter sub(ctx_, e, xmldetail::JoinPath(path_, name));
    sub.Content(e, value, opts);
}

template <class T>
void XmlWriter::Content(pugi::xml_node& e, const T& value, FieldOpts opts) {
    if constexpr (xmldetail::IsOptional<T>::value) {
        if (value) Content(e, *value, opts);
    } else if constexpr (std::is_same_v<T, bool> || NamedEnum<T> || std::is_arithmetic_v<T> ||
                         std::is_same_v<T, std::string>) {
        auto text = ScalarText(value);
        if (!text->empty()) e.append_child(pugi::node_pcdata).set_value(text->c_str());
    } else if constexpr (xmldetail::Builtin<T>) {
        xmldetail::WriteBuiltin(*this, e, value);
    } else if constexpr (xmldetail::IsVector<T>::value) {
        using Item = typename T::value_type;
        std::string itemName = opts.item.empty() ? xmldetail::ItemName<Item>() : std::string(opts.item);
        for (const auto& item : value) {
            if constexpr (IsOptionalLike<Item>) {
                if (!item) {
                    e.append_child(itemName.c_str()).append_attribute("nil").set_value("true");
                    continue;
                }
            }
            pugi::xml_node child = e.append_child(itemName.c_str());
            XmlWriter sub(ctx_, child, xmldetail::JoinPath(path_, itemName));
            sub.Content(child, item, {});
        }
    } else if constexpr (xmldetail::IsUniquePtr<T>::value) {
        using Base = typename T::element_type;
        if (!value) return;
        if constexpr (std::is_polymorphic_v<Base>) {
            const auto* entry = TypeRegistry<Base>::FindFor(*value);
            if (!entry) {
                ctx_.Fault(path_, "type of the object is not registered");
                return;
            }
            e.append_attribute("type").set_value(entry->name.c_str());
            XmlWriter sub(ctx_, e, path_);
            entry->writeXml(*value, sub, e);
        } else {
            Record(e, *value);
        }
    } else if constexpr (xmldetail::IsWeak<T>::value) {
        ctx_.Fault(path_, "references cannot be written as XML");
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

template <class T>
bool XmlReader::Scalar(std::string_view text, T& out, const std::string& path) {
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
bool XmlReader::ReadAttribute(const pugi::xml_attribute& a, T& out, const std::string& path) {
    if constexpr (xmldetail::IsOptional<T>::value) {
        typename T::value_type v = out ? *out : typename T::value_type{};
        if (!ReadAttribute(a, v, path)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = a.value();
        return true;
    } else if constexpr (std::is_same_v<T, bool> || NamedEnum<T> || std::is_arithmetic_v<T>) {
        return Scalar(xmldetail::Trimmed(a.value()), out, path);
    } else {
        return Fail(path, "only numbers, text, booleans and enums can be attributes");
    }
}

template <class T>
bool XmlReader::Value(const pugi::xml_node& e, T& out, FieldOpts opts, const std::string& pathIn) {
    const std::string& path = pathIn.empty() ? path_ : pathIn;
    if constexpr (xmldetail::IsOptional<T>::value) {
        typename T::value_type v = out ? *out : typename T::value_type{};
        if (!Value(e, v, opts, path)) return false;
        out = std::move(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = e.child_value();
        return true;
    } else if constexpr (std::is_same_v<T, bool> || NamedEnum<T> || std::is_arithmetic_v<T>) {
        return Scalar(xmldetail::Trimmed(e.child_value()), out, path);
    } else if constexpr (xmldetail::Builtin<T>) {
        return xmldetail::ReadBuiltin(*this, e, out, path);
    } else if constexpr (xmldetail::IsVector<T>::value) {
        using Item = typename T::value_type;
        std::string itemName = opts.item.empty() ? xmldetail::ItemName<Item>() : std::string(opts.item);
        size_t count = 0;
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element && itemName == c.name()) ++count;
        out.clear();
        out.resize(count);
        size_t i = 0;
        for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || itemName != c.name()) continue;
            std::string itemPath = path + "/" + itemName + "[" + std::to_string(i) + "]";
            if constexpr (xmldetail::IsUniquePtr<Item>::value || xmldetail::IsOptional<Item>::value) {
                if (std::string_view(c.attribute("nil").value()) == "true") {
                    ++i;
                    continue;
                }
            }
            if constexpr (std::is_same_v<Item, bool>) {
                bool b = false;  // vector<bool> has no addressable items
                Value(c, b, {}, itemPath);
                out[i] = b;
            } else {
                Value(c, out[i], {}, itemPath);
            }
            ++i;
        }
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
            Record(e, *made, path);
            out = std::move(made);
            return true;
        }
    } else if constexpr (xmldetail::IsWeak<T>::value) {
        return Fail(path, "references cannot be read from XML");
    } else if constexpr (HasFields<T> || XmlSelfReading<T>) {
        Record(e, out, path);
        return true;
    } else {
        static_assert(xmldetail::kAlwaysFalse<T>, "field kind not supported by XmlReader");
        return false;
    }
}

template <class T>
void XmlReader::Record(const pugi::xml_node& e, T& record, const std::string& path) {
    XmlReader sub(ctx_, path);
    if constexpr (XmlSelfReading<T>) {
        record.ReadXml(sub, e);
    } else if constexpr (HasFields<T>) {
        record.VisitFields(sub);
        sub.Dispatch(e, path);
    }
}

// ---- documents

struct XmlTextOptions {
    bool declaration = true;  // <?xml version="1.0" encoding="utf-8"?>
    bool byteOrderMark = false;
};

// Serialises pugixml document without indentation.
std::string XmlDocumentText(const pugi::xml_document& doc, XmlTextOptions options = {});

// Parses XML text; false (and one error line naming contextName) when malformed.
bool ParseXml(std::string_view text, pugi::xml_document& doc, std::string_view contextName);

// A record as XML text; the root element is rootName, else T::TypeName.
template <class T>
std::string ToXmlText(const T& record, std::string_view rootName = {}, XmlTextOptions options = {}) {
    std::string root(rootName.empty() ? RecordTypeName<T>() : rootName);
    XmlContext ctx;
    if (root.empty()) {
        ctx.Fault({}, "record has no type name for the root element");
        root = "Record";
    }
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child(root.c_str());
    XmlWriter writer(ctx, e, root);
    writer.Record(e, record);
    return XmlDocumentText(doc, options);
}

// Fills a record from XML text whose root element is rootName (else T::TypeName). False when the text is
// malformed, the root is another element, or any field was faulty; faults name contextName (the file).
template <class T>
bool FromXmlText(std::string_view text, T& record, std::string_view contextName, std::string_view rootName = {}) {
    pugi::xml_document doc;
    if (!ParseXml(text, doc, contextName)) return false;
    std::string root(rootName.empty() ? RecordTypeName<T>() : rootName);
    XmlContext ctx;
    ctx.prefix = std::string(contextName);
    pugi::xml_node e = doc.document_element();
    if (!root.empty() && root != e.name()) {
        ctx.Fault({}, "expected root element '" + root + "', found '" + e.name() + "'");
        return false;
    }
    XmlReader reader(ctx, e.name());
    reader.Record(e, record, e.name());
    return ctx.faults == 0;
}

namespace detail {
template <class Base, class Derived>
void ReadXmlAs(Base& target, XmlReader& reader, const pugi::xml_node& element) {
    if constexpr (HasFields<Derived> || XmlSelfReading<Derived>)
        reader.Record(element, static_cast<Derived&>(target), reader.Path());
}
template <class Base, class Derived>
void WriteXmlAs(const Base& source, XmlWriter& writer, pugi::xml_node& element) {
    if constexpr (HasFields<Derived> || XmlSelfWriting<Derived>)
        writer.Record(element, static_cast<const Derived&>(source));
}
}  // namespace detail

}  // namespace host
