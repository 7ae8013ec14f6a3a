/*
 * Finds out in Set who owns a pointer record and asks that owner for it again in each Get. The
 * current input module is tried first, then the replayer. A record that neither knows is held as a
 * plain pointer, so its maker must keep it alive as long as the reference is used.
 */
#include "core/input/PointerRef.h"

#include "core/input/IOrbelTestRunner.h"
#include "host/input/EventSystem.h"
#include "host/input/PointerEventData.h"
#include "host/input/PointerInputModule.h"

namespace OrbelSystem {

namespace {
host::PointerInputModule* CurrentModule() {
    host::EventSystem* events = host::EventSystem::Current();
    return events ? events->CurrentInputModule() : nullptr;
}
host::PointerEventData* ReplayedPointer() {
    IOrbelTestRunner* runner = IOrbelTestRunner::current;
    return runner ? runner->currentPointerEvent() : nullptr;
}
}  // namespace

void PointerRef::Set(host::PointerEventData* pointer) {
    *this = PointerRef();
    if (!pointer) return;
    id_ = pointer->pointerId;
    // The address is compared as well as the id, since a record from elsewhere may carry an id the
    // module also uses.
    if (host::PointerInputModule* module = CurrentModule(); module && module->FindPointerData(id_) == pointer) {
        owner_ = Owner::Module;
        module_ = host::Weak<host::Component>(module);
    } else if (ReplayedPointer() == pointer) {
        owner_ = Owner::Replay;
    } else {
        owner_ = Owner::Caller;
        callers_ = pointer;
    }
}

host::PointerEventData* PointerRef::Get() const {
    switch (owner_) {
        case Owner::None: return nullptr;
        case Owner::Module: {
            // The cast holds because Set stores nothing but a PointerInputModule here.
            auto* module = static_cast<host::PointerInputModule*>(module_.Get());
            return module ? module->FindPointerData(id_) : nullptr;
        }
        case Owner::Replay: {
            host::PointerEventData* replayed = ReplayedPointer();
            // Only the id is compared, so a later stroke replayed under the same id is returned
            // too.
            return replayed && replayed->pointerId == id_ ? replayed : nullptr;
        }
        case Owner::Caller: return callers_;
    }
    return nullptr;
}

}  // namespace OrbelSystem
