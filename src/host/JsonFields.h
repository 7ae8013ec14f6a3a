#pragma once
// JSON reading and writing of records that declare their fields with VisitFields (see Fields.h).
// Reading fills what it finds and keeps defaults for missing fields. Every fault is one error line
//     "<context>: <field path>: <fault>"      e.g. "Scenes/Garden1.json: Root/Door: RoomPortal: targets[2].name: expected a string, got number"
// and the rest still loads. Objects keep their keys in file order (host::Json is the ordered variant).
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/CastCache.h"
#include "host/Curve.h"
#include "host/Fields.h"
#include "host/Identity.h"
#include "host/Math.h"
#include "host/TypeRegistry.h"

namespace host {

using Json = nlohmann::ordered_json;

// Extension point for further value kinds (asset references and the like): specialise with
//     static bool Read(const Json& j, T& out, std::string& fault);   // false + fault text on bad input
//     static Json Write(const T& value);
template <class T>
struct JsonCodec;

template <class T>
concept HasJsonCodec = requires(const Json& j, T& t, const T& ct, std::string& f) {
    { JsonCodec<T>::Read(j, t, f) } -> std::convertible_to<bool>;
    { JsonCodec<T>::Write(ct) } -> std::convertible_to<Json>;
};

// Assigns the referenced identity to the field; false (nothing assigned) when it is not of the field's type,
// so a resolver may try an object and then each of its components. The field's address stays valid for the
// life of the record, so the resolver may keep the callback and call it after all objects exist.
using ReferenceAssign = std::function<bool(Identity*)>;

struct JsonReadContext {
    std::string prefix;  // names the file, object and component of the fault lines
    // Spells the prefix instead, for a fault line only: a reader of many records names none of them up front.
    std::string (*makePrefix)(const void* source) = nullptr;
    const void* prefixSource = nullptr;
    // Resolves a reference field (Weak<T>); gets the JSON value, the field path and the assign callback.
    // Not called for null (the field is cleared). Without it, a non-null reference is a fault.
    std::function<void(const Json& value, const std::string& path, ReferenceAssign assign)> readReference;
    bool reportUnknownFields = true;
    size_t faults = 0;

    void Fault(std::string_view path, std::string_view message);
};

struct JsonWriteContext {
    std::string prefix;
    // Writes a reference to a live identity. Without it, a set reference is a fault and written as null.
    std::function<Json(const Identity& target)> writeReference;
    size_t faults = 0;

    void Fault(std::string_view path, std::string_view message);
};

namespace detail {

std::string JoinPath(std::string_view path, std::string_view name);
std::string IndexPath(std::string_view path, size_t index);
const char* JsonKind(const Json& j);
// A point of two or three numbers, a missing z being `missingZ`; the faults of a vector's.
bool ReadJsonPoint(const Json& j, float missingZ, Vec3& out, std::string& fault);

// Value kinds read and written outside the templates. Read gives false and a fault text on bad input.
bool ReadJsonValue(const Json& j, Vec2& out, std::string& fault);
bool ReadJsonValue(const Json& j, Vec3& out, std::string& fault);
bool ReadJsonValue(const Json& j, Quat& out, std::string& fault);
bool ReadJsonValue(const Json& j, Color& out, std::string& fault);
bool ReadJsonValue(const Json& j, Rect& out, std::string& fault);
bool ReadJsonValue(const Json& j, Curve& out, std::string& fault);
Json WriteJsonValue(const Vec2& v);
Json WriteJsonValue(const Vec3& v);
Json WriteJsonValue(const Quat& v);
Json WriteJsonValue(const Color& v);
Json WriteJsonValue(const Rect& v);
Json WriteJsonValue(const Curve& v);

// A float as the JSON number that reads back to exactly the same float (and prints short: 0.1f as 0.1).
Json FloatJson(float f);
bool ReadJsonFloat(const Json& j, double& out, std::string& fault);
bool ReadJsonFloat(const Json& j, float& out, std::string& fault);  // refuses numbers beyond float
bool ReadJsonInteger(const Json& j, std::int64_t lo, std::uint64_t hi, std::int64_t& sOut, std::uint64_t& uOut,
                     bool& isUnsigned, std::string& fault);

template <class T>
concept JsonBuiltin = std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Quat> ||
                      std::same_as<T, Color> || std::same_as<T, Rect> || std::same_as<T, Curve>;
}  // namespace detail

// The path of a value in its record ("targets[2].name"), spelled out only for a fault line: a node names a
// field or an index below the node it was made from, which outlives it (they live on the reading's stack).
class JsonPath {
public:
    JsonPath() = default;
    JsonPath(const std::string& whole) : text_(whole) {}
    JsonPath(std::string_view whole) : text_(whole) {}
    JsonPath(const char* whole) : text_(whole) {}
    JsonPath(const JsonPath& parent, std::string_view name) : parent_(&parent), text_(name) {}
    JsonPath(const JsonPath& parent, size_t index) : parent_(&parent), index_(index) {}

    std::string Text() const;

private:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    const JsonPath* parent_ = nullptr;
    std::string_view text_;  // the whole path at the top, else the field's name
    size_t index_ = kNoIndex;
};

// Reads the fields of one JSON object into a record; used as the visitor of VisitFields.
class JsonReader {
public:
    JsonReader(JsonReadContext& context, const Json& object, std::string path = {})
        : ctx_(context), object_(object), ownPath_(std::move(path)), top_(ownPath_), path_(top_) {}
    // A reader of a record inside another; `path` outlives it.
    JsonReader(JsonReadContext& context, const Json& object, const JsonPath& path)
        : ctx_(context), object_(object), path_(path) {}
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    template <class T>
    void operator()(std::string_view name, T& value, FieldOpts = {}) {
        const Json* j = Take(name);
        if (j) Read(*j, value, JsonPath(path_, name));
    }

    template <class G, class S>
    void Property(std::string_view name, G&& get, S&& set, FieldOpts = {}) {
        const Json* j = Take(name);
        if (!j) return;
        std::decay_t<decltype(get())> value = get();
        if (Read(*j, value, JsonPath(path_, name))) set(std::move(value));
    }

    // Marks a key as known without reading it (the "type" key of polymorphic objects).
    void Known(std::string_view name) { Take(name); }

    // Reports the keys no field took. Called once after VisitFields.
    void ReportUnknown();

    JsonReadContext& Context() { return ctx_; }
    const Json& Object() const { return object_; }
    std::string Path() const { return path_.Text(); }

    // Reads one value of any supported kind; false when it could not be read (the value is kept).
    template <class T>
    bool Read(const Json& j, T& out, const JsonPath& path);

    // Reads a record from a JSON object (faults inside are logged; the rest is read).
    template <class T>
    bool ReadRecord(const Json& j, T& record, const JsonPath& path);

private:
    const Json* Take(std::string_view name);
    void MarkSeen(size_t index);
    bool Seen(size_t index) const;
    bool Fail(const JsonPath& path, std::string_view message) {
        ctx_.Fault(path.Text(), message);
        return false;
    }

    JsonReadContext& ctx_;
    const Json& object_;
    std::string ownPath_;
    JsonPath top_{ownPath_};
    const JsonPath& path_;
    // The object's keys some field took, by place; most records have fewer than 64.
    std::uint64_t seen_ = 0;
    std::vector<bool> seenBeyond_;
    size_t next_ = 0;  // where the next key is looked for first: fields mostly come in file order
};

// Writes the fields of a record into a JSON object; used as the visitor of VisitFields.
class JsonWriter {
public:
    JsonWriter(JsonWriteContext& context, Json& object, std::string path = {})
        : ctx_(context), object_(object), path_(std::move(path)) {}

    template <class T>
    void operator()(std::string_view name, const T& value, FieldOpts = {}) {
        object_[std::string(name)] = Write(value, detail::JoinPath(path_, name));
    }

    template <class G, class S>
    void Property(std::string_view name, G&& get, S&&, FieldOpts = {}) {
        object_[std::string(name)] = Write(get(), detail::JoinPath(path_, name));
    }

    JsonWriteContext& Context() { return ctx_; }
    Json& Object() { return object_; }

    template <class T>
    Json Write(const T& value, const std::string& path);

    template <class T>
    Json WriteRecord(const T& record, const std::string& path);

private:
    JsonWriteContext& ctx_;
    Json& object_;
    std::string path_;
};

template <class T>
bool JsonReader::ReadRecord(const Json& j, T& record, const JsonPath& path) {
    if (!j.is_object()) return Fail(path, std::string("expected an object, got ") + detail::JsonKind(j));
    JsonReader sub(ctx_, j, path);
    if constexpr (HasFields<T>) record.VisitFields(sub);
    sub.ReportUnknown();
    return true;
}

template <class T>
bool JsonReader::Read(const Json& j, T& out, const JsonPath& path) {
    std::string fault;
    if constexpr (HasJsonCodec<T>) {
        if (!JsonCodec<T>::Read(j, out, fault)) return Fail(path, fault);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return Fail(path, std::string("expected true or false, got ") + detail::JsonKind(j));
        out = j.get<bool>();
        return true;
    } else if constexpr (NamedEnum<T>) {
        using U = std::underlying_type_t<T>;
        const auto& table = EnumInfo<T>::Table();
        if (j.is_string()) {
            auto v = EnumFromName<T>(j.get_ref<const std::string&>());
            if (!v)
                return Fail(path, "unknown " + std::string(table.typeName) + " member '" +
                                      j.get<std::string>() + "'");
            out = *v;
            return true;
        }
        if (table.flags && j.is_array()) {
            U bits = 0;
            for (const auto& item : j) {
                if (!item.is_string())
                    return Fail(path, std::string("expected member names, got ") + detail::JsonKind(item));
                auto v = EnumFromName<T>(item.get_ref<const std::string&>());
                if (!v)
                    return Fail(path, "unknown " + std::string(table.typeName) + " member '" +
                                          item.get<std::string>() + "'");
                bits = static_cast<U>(bits | static_cast<U>(*v));
            }
            out = static_cast<T>(bits);
            return true;
        }
        if (table.flags && j.is_number()) {
            std::int64_t s = 0;
            std::uint64_t u = 0;
            bool isUnsigned = false;
            if (!detail::ReadJsonInteger(j, static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                                         static_cast<std::uint64_t>(std::numeric_limits<U>::max()), s, u,
                                         isUnsigned, fault))
                return Fail(path, fault);
            out = static_cast<T>(isUnsigned ? static_cast<U>(u) : static_cast<U>(s));
            return true;
        }
        return Fail(path, std::string("expected a member name of ") + std::string(table.typeName) + ", got " +
                              detail::JsonKind(j));
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t s = 0;
        std::uint64_t u = 0;
        bool isUnsigned = false;
        if (!detail::ReadJsonInteger(j, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                     static_cast<std::uint64_t>(std::numeric_limits<T>::max()), s, u, isUnsigned,
                                     fault))
            return Fail(path, fault);
        out = isUnsigned ? static_cast<T>(u) : static_cast<T>(s);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        T value = 0;
        if (!detail::ReadJsonFloat(j, value, fault)) return Fail(path, fault);
        out = value;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return Fail(path, std::string("expected a string, got ") + detail::JsonKind(j));
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (detail::IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value = out ? *out : typename T::value_type{};
        if (!Read(j, value, path)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (detail::JsonBuiltin<T>) {
        if (!detail::ReadJsonValue(j, out, fault)) return Fail(path, fault);
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) return Fail(path, std::string("expected a list, got ") + detail::JsonKind(j));
        // Sized first and filled in place: reference fields keep their addresses for later assignment.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool b = false;  // vector<bool> has no addressable items
                Read(j[i], b, JsonPath(path, i));
                out[i] = b;
            } else {
                Read(j[i], out[i], JsonPath(path, i));
            }
        }
        return true;
    } else if constexpr (detail::IsUniquePtr<T>::value) {
        using Base = typename T::element_type;
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if constexpr (std::is_polymorphic_v<Base>) {
            if (!j.is_object()) return Fail(path, std::string("expected an object, got ") + detail::JsonKind(j));
            auto type = j.find("type");
            if (type == j.end() || !type->is_string()) return Fail(path, "missing \"type\"");
            const auto* entry = TypeRegistry<Base>::Find(type->template get_ref<const std::string&>());
            if (!entry) return Fail(path, "unknown type '" + type->template get<std::string>() + "'");
            std::unique_ptr<Base> made = entry->create();
            JsonReader sub(ctx_, j, path);
            sub.Known("type");
            entry->readJson(*made, sub);
            sub.ReportUnknown();
            out = std::move(made);
            return true;
        } else {
            auto made = std::make_unique<Base>();
            if (!ReadRecord(j, *made, path)) return false;
            out = std::move(made);
            return true;
        }
    } else if constexpr (detail::IsWeak<T>::value) {
        using Target = typename detail::WeakTarget<T>::type;
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!ctx_.readReference) return Fail(path, "reference fields cannot be read here");
        T* field = &out;
        ctx_.readReference(j, path.Text(), [field](Identity* target) {
            if (!target) {
                field->Reset();
                return true;
            }
            auto* typed = detail::CachedCast<Target>(target);
            if (!typed) return false;
            *field = typed;
            return true;
        });
        return true;
    } else if constexpr (HasFields<T>) {
        return ReadRecord(j, out, path);
    } else {
        static_assert(detail::kAlwaysFalse<T>, "field kind not supported by JsonReader");
        return false;
    }
}

template <class T>
Json JsonWriter::WriteRecord(const T& record, const std::string& path) {
    Json obj = Json::object();
    JsonWriter sub(ctx_, obj, path);
    if constexpr (HasFields<T>) const_cast<T&>(record).VisitFields(sub);
    return obj;
}

template <class T>
Json JsonWriter::Write(const T& value, const std::string& path) {
    if constexpr (HasJsonCodec<T>) {
        return JsonCodec<T>::Write(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (NamedEnum<T>) {
        const auto& table = EnumInfo<T>::Table();
        if (!table.flags) return EnumName(value);
        using U = std::underlying_type_t<T>;
        for (const auto& e : table.entries)
            if (e.value == value) return Json::array({std::string(e.name)});
        Json names = Json::array();
        U left = static_cast<U>(value);
        for (const auto& e : table.entries) {
            U b = static_cast<U>(e.value);
            if (b != 0 && (static_cast<U>(value) & b) == b && (left & b) != 0) {
                names.push_back(std::string(e.name));
                left = static_cast<U>(left & ~b);
            }
        }
        if (left != 0) return Json(static_cast<U>(value));
        return names;
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::FloatJson(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (detail::IsOptional<T>::value) {
        return value ? Write(*value, path) : Json(nullptr);
    } else if constexpr (detail::JsonBuiltin<T>) {
        return detail::WriteJsonValue(value);
    } else if constexpr (detail::IsVector<T>::value) {
        Json arr = Json::array();
        for (size_t i = 0; i < value.size(); ++i) arr.push_back(Write(value[i], detail::IndexPath(path, i)));
        return arr;
    } else if constexpr (detail::IsUniquePtr<T>::value) {
        using Base = typename T::element_type;
        if (!value) return nullptr;
        if constexpr (std::is_polymorphic_v<Base>) {
            const auto* entry = TypeRegistry<Base>::FindFor(*value);
            if (!entry) {
                ctx_.Fault(path, "type of the object is not registered");
                return nullptr;
            }
            Json obj = Json::object();
            obj["type"] = entry->name;
            JsonWriter sub(ctx_, obj, path);
            entry->writeJson(*value, sub);
            return obj;
        } else {
            return WriteRecord(*value, path);
        }
    } else if constexpr (detail::IsWeak<T>::value) {
        auto* target = value.Get();
        if (!target) return nullptr;
        if (!ctx_.writeReference) {
            ctx_.Fault(path, "reference fields cannot be written here");
            return nullptr;
        }
        return ctx_.writeReference(*target);
    } else if constexpr (HasFields<T>) {
        return WriteRecord(value, path);
    } else {
        static_assert(detail::kAlwaysFalse<T>, "field kind not supported by JsonWriter");
        return nullptr;
    }
}

template <class T>
bool ReadJsonFields(const Json& j, T& record, JsonReadContext& ctx);

// Reads one value with the checks of a field of its kind, for formats read by hand; a fault is one line
// under the context's prefix and `path`, and the value is kept.
template <class T>
bool ReadJsonChecked(const Json& j, T& out, JsonReadContext& ctx, const std::string& path) {
    static const Json empty = Json::object();
    return JsonReader(ctx, empty).Read(j, out, path);
}

// Plain records (their fields as a JSON object and back), e.g. component state strings.
template <class T>
Json ToJson(const T& record) {
    JsonWriteContext ctx;
    Json obj = Json::object();
    JsonWriter writer(ctx, obj);
    const_cast<T&>(record).VisitFields(writer);
    return obj;
}

// Fills the record from a JSON object; false when anything was faulty (each fault logged under contextName).
template <class T>
bool FromJson(const Json& j, T& record, std::string_view contextName) {
    JsonReadContext ctx;
    ctx.prefix = std::string(contextName);
    return ReadJsonFields(j, record, ctx);
}

// Reads with a caller's context (hooks, prefix); false when anything was faulty.
template <class T>
bool ReadJsonFields(const Json& j, T& record, JsonReadContext& ctx) {
    size_t before = ctx.faults;
    static const Json empty = Json::object();
    JsonReader top(ctx, empty);
    top.ReadRecord(j, record, {});
    return ctx.faults == before;
}

template <class T>
Json WriteJsonFields(const T& record, JsonWriteContext& ctx) {
    Json obj = Json::object();
    JsonWriter writer(ctx, obj);
    const_cast<T&>(record).VisitFields(writer);
    return obj;
}

// Parses JSON text without throwing; none (and an error line naming contextName) when malformed.
std::optional<Json> ParseJson(std::string_view text, std::string_view contextName);

// Compact text of a record.
template <class T>
std::string ToJsonText(const T& record) {
    return ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class T>
bool FromJsonText(std::string_view text, T& record, std::string_view contextName) {
    auto j = ParseJson(text, contextName);
    if (!j) return false;
    return FromJson(*j, record, contextName);
}

namespace detail {
template <class Base, class Derived>
void ReadJsonAs(Base& target, JsonReader& reader) {
    if constexpr (HasFields<Derived>) static_cast<Derived&>(target).VisitFields(reader);
}
template <class Base, class Derived>
void WriteJsonAs(const Base& source, JsonWriter& writer) {
    if constexpr (HasFields<Derived>) const_cast<Derived&>(static_cast<const Derived&>(source)).VisitFields(writer);
}
}  // namespace detail

}  // namespace host
