#pragma once
// A polymorphic pointer cast to T, asked of the runtime once per dynamic type: an instance of one type is a
// T at the same offset every time or never, so each pair of type and T costs one dynamic_cast, then a table
// lookup (the lookups of components by type run for every component of every object a step asks about).
// Each thread keeps its own table.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace host::detail {

template <class T, class Base>
T* CachedCast(Base* p) {
    if constexpr (std::is_base_of_v<T, Base>) {
        return p;
    } else {
        if (!p) return nullptr;
        constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
        thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
        auto [it, fresh] = offsets.try_emplace(&typeid(*p), kNotOne);
        if (fresh)
            if (T* t = dynamic_cast<T*>(p))
                it->second = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p);
        if (it->second == kNotOne) return nullptr;
        using Bytes = std::conditional_t<std::is_const_v<Base>, const char*, char*>;
        return reinterpret_cast<T*>(reinterpret_cast<Bytes>(p) + it->second);
    }
}

}  // namespace host::detail
