#pragma once
// Logical gate that orders the story and the child's input (main thread only, not a thread lock).
// Held by a set of blockers (identities that are never reused) and a stack of anonymous blockers;
// callbacks queued while it is held run batch after batch when it opens.
#include <functional>
#include <vector>

#include "host/Event.h"
#include "host/Identity.h"

namespace OrbelSystem {

class Semaphore {
public:
    using Callback = std::function<void()>;

    Semaphore() = default;
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    bool IsLocked() const { return !blockingObjects.empty(); }
    // A missing gate counts as open.
    static bool ToBool(const Semaphore* gate) { return gate != nullptr && gate->IsLocked(); }

    int currentStackSize() const { return static_cast<int>(blockStack.size()); }
    int currentBlockSetSize() const { return static_cast<int>(blockingObjects.size()); }

    // Blocking twice with the same blocker keeps one entry. Identity 0 ("none") blocks nothing.
    void Block(host::InstanceId blockingObject);
    void Block(const host::Identity& blockingObject) { Block(blockingObject.GetInstanceId()); }
    // Blocks with a fresh anonymous blocker and returns it.
    host::InstanceId Block();

    void Unblock(host::InstanceId unblockingObject);
    void Unblock(const host::Identity& unblockingObject) { Unblock(unblockingObject.GetInstanceId()); }

    void StackedBlock();
    void StackedUnblock();
    void ClearStacked();
    // Drops every blocker and opens (queued callbacks run, the unlock event follows a lock announced).
    void Free();

    // Replaces every blocker without opening: no callback runs, no event, the announcement stays.
    void ResetSilently(const std::vector<host::InstanceId>& newBlocking);
    // Drops queued callbacks and blockers without opening and without an event.
    void FreeAndForgetPendingCallbacks();

    // Runs the callback now when the gate is open and no opening is under way; queues it otherwise.
    void WhenUnlocked(Callback cb);

    host::Event<> OnLock;
    host::Event<> OnUnLock;

private:
    bool Holds(host::InstanceId blocker) const;
    void Remove(host::InstanceId blocker);
    void _CheckBecameLocked();
    void _CheckBecameOpend();

    std::vector<host::InstanceId> blockStack;
    std::vector<host::InstanceId> blockingObjects;  // few entries: a vector beats a hash set
    std::vector<Callback> _PendingCallbacks;
    std::vector<Callback> _WorkList;
    bool currentlyHandleingPendingCallbacks = false;
    bool wasLocked = false;
};

}  // namespace OrbelSystem
