#pragma once
// Polymorphic types by name, one table per base class: scene files say {"type": "Door", ...}, task assets
// {"type": "Wait", ...}. Each entry creates the type and reads or writes its fields through the type's
// VisitFields, behind plain function pointers. Registering a name again replaces the entry; an unknown name
// gives none (the caller logs). One type may be registered under several names (aliases); the first name
// is the one written. A type with a public `PrepareBuilt()` gets it called by a scene build once everything of
// the build is made and its references resolved, before any creation step (see SceneLoader.h).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/Fields.h"
#include "host/Registry.h"

namespace pugi {
class xml_node;
}

namespace host {

class JsonReader;
class JsonWriter;
class XmlReader;
class XmlWriter;

namespace detail {
template <class Base, class Derived>
void ReadJsonAs(Base& target, JsonReader& reader);
template <class Base, class Derived>
void WriteJsonAs(const Base& source, JsonWriter& writer);
template <class Base, class Derived>
void ReadXmlAs(Base& target, XmlReader& reader, const pugi::xml_node& element);
template <class Base, class Derived>
void WriteXmlAs(const Base& source, XmlWriter& writer, pugi::xml_node& element);
}  // namespace detail

template <class Base>
class TypeRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type = typeid(void);
        std::unique_ptr<Base> (*create)() = nullptr;
        void (*readJson)(Base&, JsonReader&) = nullptr;
        void (*writeJson)(const Base&, JsonWriter&) = nullptr;
        void (*readXml)(Base&, XmlReader&, const pugi::xml_node&) = nullptr;
        void (*writeXml)(const Base&, XmlWriter&, pugi::xml_node&) = nullptr;
        void (*prepare)(Base&) = nullptr;  // none for a type without PrepareBuilt()
    };

    template <class Derived>
    static void Register(std::string_view name) {
        static_assert(std::is_base_of_v<Base, Derived>, "registered type must derive from the base");
        if (name.empty()) return;
        Entry e;
        e.name = std::string(name);
        e.type = typeid(Derived);
        e.create = [] () -> std::unique_ptr<Base> { return std::make_unique<Derived>(); };
        e.readJson = &detail::ReadJsonAs<Base, Derived>;
        e.writeJson = &detail::WriteJsonAs<Base, Derived>;
        e.readXml = &detail::ReadXmlAs<Base, Derived>;
        e.writeXml = &detail::WriteXmlAs<Base, Derived>;
        if constexpr (requires(Derived& d) { d.PrepareBuilt(); })
            e.prepare = [](Base& b) { static_cast<Derived&>(b).PrepareBuilt(); };
        State& s = Get();
        if (const Entry* old = s.byName.Find(name)) {
            auto it = s.nameOfType.find(old->type);
            if (it != s.nameOfType.end() && it->second == name) s.nameOfType.erase(it);
        }
        s.nameOfType.emplace(e.type, e.name);
        s.byName.Register(name, std::move(e));
    }

    static const Entry* Find(std::string_view name) { return Get().byName.Find(name); }

    // The entry of an instance's dynamic type, or null when that type is not registered.
    static const Entry* FindFor(const Base& instance) {
        State& s = Get();
        auto it = s.nameOfType.find(std::type_index(typeid(instance)));
        return it == s.nameOfType.end() ? nullptr : s.byName.Find(it->second);
    }

    static std::unique_ptr<Base> Create(std::string_view name) {
        const Entry* e = Find(name);
        return e ? e->create() : nullptr;
    }

    // The name written for an instance; empty when its type is not registered.
    static std::string_view NameOf(const Base& instance) {
        const Entry* e = FindFor(instance);
        return e ? std::string_view(e->name) : std::string_view();
    }

    // Registered names in registration order (aliases included).
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& [name, entry] : Get().byName) out.push_back(name);
        return out;
    }

    static bool Remove(std::string_view name) {
        State& s = Get();
        if (const Entry* old = s.byName.Find(name)) {
            auto it = s.nameOfType.find(old->type);
            if (it != s.nameOfType.end() && it->second == name) s.nameOfType.erase(it);
        }
        return s.byName.Remove(name);
    }

private:
    struct State {
        Registry<Entry> byName;
        std::unordered_map<std::type_index, std::string> nameOfType;
    };
    static State& Get() {
        static State state;
        return state;
    }
};

}  // namespace host

// The entry points' bodies need the complete visitors.
#include "host/JsonFields.h"
#include "host/Xml.h"
