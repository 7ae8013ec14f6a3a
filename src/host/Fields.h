#pragma once
// The one declaration of a type's designer or saved fields. A type lists its fields once:
//
//     template <class V> void VisitFields(V& v) {
//         Base::VisitFields(v);                       // base fields first
//         v("speed", speed);                          // a member
//         v.Property("IsEnabled", [this] { return IsEnabled(); }, [this](bool b) { IsEnabled(b); });
//     }
//
// and every visitor (JSON reader and writer, XML reader and writer, scene loading, cloning) walks that list.
// Names are passed as string views and may be built at run time (records with dynamic entries).
//
// Enums are read and written by member name. Declare the names beside the enum, at namespace scope:
//     HOST_ENUM(Door::Kind, Open, Closed);         // plain enum
//     HOST_FLAGS(SnapMode, None, Snap, Unsnap);    // flags: a value may combine several names
// or specialise host::EnumInfo<E> with `static const EnumTable<E>& Table()`.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include <memory>

#include "host/Identity.h"

namespace host {

// Per-field options; visitors that have no use for an option ignore it.
struct FieldOpts {
    std::string_view item = {};  // XML: element name of list items (default: the item type's name)
    bool attribute = false;      // XML: written as an attribute of the record's element
    std::string_view formerItem = {};  // XML: an item name older files used, still read
};

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
struct EnumTable {
    std::string_view typeName;
    bool flags = false;
    std::vector<EnumEntry<E>> entries;
};

namespace detail {

// Kind traits shared by the field visitors.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsWeak : std::false_type {};
template <class T>
struct IsWeak<Weak<T>> : std::true_type {};
template <class T>
struct WeakTarget;
template <class T>
struct WeakTarget<Weak<T>> {
    using type = T;
};
template <class>
inline constexpr bool kAlwaysFalse = false;

// "<prefix>: <path>: <message>", leaving out empty parts: the one form of every field fault line.
std::string FaultLine(std::string_view prefix, std::string_view path, std::string_view message);

// Splits "A, B,C" (the stringised macro arguments) into trimmed names.
std::vector<std::string_view> SplitNames(std::string_view text);

template <class E>
EnumTable<E> MakeEnumTable(std::string_view typeName, bool flags, std::string_view names,
                           std::initializer_list<E> values) {
    EnumTable<E> table{typeName, flags, {}};
    auto split = SplitNames(names);
    size_t i = 0;
    for (E v : values) {
        if (i < split.size()) table.entries.push_back({v, split[i]});
        ++i;
    }
    return table;
}

// Probe visitor used only to detect VisitFields.
struct FieldProbe {
    template <class T>
    void operator()(std::string_view, T&, FieldOpts = {});
    template <class G, class S>
    void Property(std::string_view, G&&, S&&, FieldOpts = {});
};

}  // namespace detail

template <class E>
struct EnumInfo {
    static const EnumTable<E>& Table()
        requires requires { HostEnumTable(E{}); }
    {
        return HostEnumTable(E{});
    }
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumInfo<E>::Table(); };

template <class T>
concept HasFields = requires(T& t, detail::FieldProbe& v) { t.VisitFields(v); };

// The record's own name (`static constexpr std::string_view TypeName`), or empty.
template <class T>
constexpr std::string_view RecordTypeName() {
    if constexpr (requires { std::string_view(T::TypeName); })
        return std::string_view(T::TypeName);
    else
        return {};
}

// Member by name; flags also "A, B" or "A | B". Names are case-sensitive. None when a name is unknown.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view text) {
    const auto& table = EnumInfo<E>::Table();
    for (const auto& e : table.entries)
        if (e.name == text) return e.value;
    if (!table.flags) return std::nullopt;
    using U = std::underlying_type_t<E>;
    U bits = 0;
    bool any = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(",|", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        bool found = false;
        for (const auto& e : table.entries)
            if (e.name == part) {
                bits = static_cast<U>(bits | static_cast<U>(e.value));
                found = true;
                break;
            }
        if (!found) return std::nullopt;
        any = true;
        start = end + 1;
    }
    if (!any) return std::nullopt;
    return static_cast<E>(bits);
}

// Name of a member; flags give the names of the set members joined by ", " ("Snap, Unsnap");
// a value without a name is written as its number.
template <NamedEnum E>
std::string EnumName(E value) {
    const auto& table = EnumInfo<E>::Table();
    for (const auto& e : table.entries)
        if (e.value == value) return std::string(e.name);
    using U = std::underlying_type_t<E>;
    U bits = static_cast<U>(value);
    if (table.flags && bits != 0) {
        std::string out;
        U left = bits;
        for (const auto& e : table.entries) {
            U b = static_cast<U>(e.value);
            if (b != 0 && (bits & b) == b && (left & b) != 0) {
                if (!out.empty()) out += ", ";
                out += e.name;
                left = static_cast<U>(left & ~b);
            }
        }
        if (left == 0) return out;
    }
    return std::to_string(static_cast<std::conditional_t<std::is_signed_v<U>, long long, unsigned long long>>(bits));
}

}  // namespace host

#define HOST_ENUM_TABLE_(E, isFlags, ...)                                                               \
    inline const ::host::EnumTable<E>& HostEnumTable(E) {                                               \
        using enum E;                                                                                   \
        static const ::host::EnumTable<E> table =                                                       \
            ::host::detail::MakeEnumTable<E>(#E, isFlags, #__VA_ARGS__, {__VA_ARGS__});                 \
        return table;                                                                                   \
    }                                                                                                   \
    static_assert(true)

#define HOST_ENUM(E, ...) HOST_ENUM_TABLE_(E, false, __VA_ARGS__)
#define HOST_FLAGS(E, ...) HOST_ENUM_TABLE_(E, true, __VA_ARGS__)
