#pragma once
// The names a book's script table may use, each bound once to how a running content reaches it: records
// and entity variables, categories, saved variables, the content's text fields, interface elements, flow
// contexts, and the content's named routines. A binding reaches its object through the content object it
// is given, so one table serves every content; a record replaced by a load is the one the field holds.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/AbstractEntityContent.h"

namespace OrbelSystem {

class BooksContent;
class EntityCategory;
class FlowContext;
class IInterfaceElement;
class SavedVariable;
class VariableEntityContent;

namespace BookScripts {

enum class NameKind : std::uint8_t { Record, Variable, Category, Saved, Field, Element, Context, Routine, Test, Count };

struct NameBinding {
    NameKind kind = NameKind::Record;
    std::string_view name;
    // Records, and entity variables read as the record they stand for.
    AbstractEntityContent* (*record)(BooksContent&) = nullptr;
    EntityPtr (*shared)(BooksContent&) = nullptr;
    VariableEntityContent* (*variable)(BooksContent&) = nullptr;
    EntityCategory* (*category)(BooksContent&) = nullptr;
    SavedVariable* (*saved)(BooksContent&) = nullptr;
    bool savedIsBoolean = false;
    std::string* (*field)(BooksContent&) = nullptr;
    IInterfaceElement* (*element)(BooksContent&) = nullptr;
    FlowContext* (*context)(BooksContent&) = nullptr;
    void (BooksContent::*routine)() = nullptr;
    bool (BooksContent::*test)() = nullptr;
};

class NameTable {
public:
    void Add(const NameBinding& binding) { byKind_[Index(binding.kind)].emplace(binding.name, binding); }
    // The binding of that name in that kind; none for an unknown name.
    const NameBinding* Find(NameKind kind, std::string_view name) const {
        const auto& names = byKind_[Index(kind)];
        const auto it = names.find(name);
        return it == names.end() ? nullptr : &it->second;
    }
    bool Knows(std::string_view name) const {
        for (const auto& names : byKind_)
            if (names.count(name)) return true;
        return false;
    }

private:
    static size_t Index(NameKind kind) { return static_cast<size_t>(kind); }
    std::array<std::unordered_map<std::string_view, NameBinding>, static_cast<size_t>(NameKind::Count)> byKind_;
};

}  // namespace BookScripts
}  // namespace OrbelSystem
