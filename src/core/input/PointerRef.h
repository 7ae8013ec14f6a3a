#pragma once
// A pointer record held across frames: by its id, looked up again at each use in the input module that
// owns it (or in the replayer that feeds it), so a module or replayer gone mid-press leaves nothing
// dangling: the lookup then gives none. A record neither owns (one a test made) is kept as given.
#include "host/Identity.h"

namespace host {
class Component;
class PointerEventData;
}  // namespace host

namespace OrbelSystem {

class PointerRef {
public:
    PointerRef() = default;
    explicit PointerRef(host::PointerEventData* pointer) { Set(pointer); }
    void Set(host::PointerEventData* pointer);
    void Reset() { *this = PointerRef(); }
    host::PointerEventData* Get() const;

private:
    enum class Owner { None, Module, Replay, Caller };
    Owner owner_ = Owner::None;
    int id_ = 0;
    host::Weak<host::Component> module_;
    host::PointerEventData* callers_ = nullptr;
};

}  // namespace OrbelSystem
