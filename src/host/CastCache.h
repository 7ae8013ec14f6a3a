#pragma once
// A polymorphic pointer cast to T, asked of the runtime once per dynamic type: an instance of one type is a
// T at the same offset every time or never, so each pair of type and T costs one dynamic_cast, then a look
// into a small table (the lookups of components by type run for every component of every object a step asks
// about). The table is fixed in size and each thread's own, so no frame allocates for it; a type that finds
// no room in it is asked of the runtime each time.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace host::detail {

template <class T, class Base>
T* CachedCast(Base* p) {
    if constexpr (std::is_base_of_v<T, Base>) {
        return p;
    } else {
        if (!p) return nullptr;
        struct Slot {
            const std::type_info* type;
            std::ptrdiff_t offset;
        };
        constexpr std::size_t kSlots = 64, kProbes = 8;
        constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN;
        thread_local Slot slots[kSlots];  // zeroed: empty
        using Bytes = std::conditional_t<std::is_const_v<Base>, const char*, char*>;
        const std::type_info* type = &typeid(*p);
        std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1);
        for (std::size_t probe = 0; probe < kProbes; ++probe, at = (at + 1) & (kSlots - 1)) {
            Slot& slot = slots[at];
            if (slot.type == type) {
                if (slot.offset == kNotOne) return nullptr;
                return reinterpret_cast<T*>(reinterpret_cast<Bytes>(p) + slot.offset);
            }
            if (slot.type) continue;
            T* t = dynamic_cast<T*>(p);
            slot = {type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : kNotOne};
            return t;
        }
        return dynamic_cast<T*>(p);
    }
}

}  // namespace host::detail
