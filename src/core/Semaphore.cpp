/*
 * Keeps the list of blockers that hold the gate and runs queued callbacks once the list is empty.
 * Blocking calls end in _CheckBecameLocked and releasing calls in _CheckBecameOpend, which share
 * wasLocked so that repeated blocks or releases are not announced again. The silent resets change
 * the lists without either check.
 */
#include "core/Semaphore.h"

#include <algorithm>
#include <utility>

namespace OrbelSystem {

bool Semaphore::Holds(host::InstanceId blocker) const {
    return std::find(blockingObjects.begin(), blockingObjects.end(), blocker) != blockingObjects.end();
}

void Semaphore::Remove(host::InstanceId blocker) {
    auto it = std::find(blockingObjects.begin(), blockingObjects.end(), blocker);
    if (it != blockingObjects.end()) blockingObjects.erase(it);
}

void Semaphore::Block(host::InstanceId blockingObject) {
    if (blockingObject != 0 && !Holds(blockingObject)) blockingObjects.push_back(blockingObject);
    _CheckBecameLocked();
}

host::InstanceId Semaphore::Block() {
    const host::InstanceId blocker = host::NextInstanceId();
    blockingObjects.push_back(blocker);
    _CheckBecameLocked();
    return blocker;
}

void Semaphore::Unblock(host::InstanceId unblockingObject) {
    Remove(unblockingObject);
    _CheckBecameOpend();
}

void Semaphore::StackedBlock() {
    // The same id goes on both lists: blockingObjects holds the gate, blockStack only remembers
    // which id StackedUnblock has to release next.
    blockStack.push_back(Block());
    _CheckBecameLocked();
}

void Semaphore::StackedUnblock() {
    if (blockStack.empty()) return;
    const host::InstanceId top = blockStack.back();
    blockStack.pop_back();
    Unblock(top);
    _CheckBecameOpend();
}

void Semaphore::ClearStacked() {
    for (host::InstanceId blocker : blockStack) Remove(blocker);
    blockStack.clear();
    _CheckBecameOpend();
}

void Semaphore::Free() {
    blockingObjects.clear();
    blockStack.clear();
    _CheckBecameOpend();
}

void Semaphore::ResetSilently(const std::vector<host::InstanceId>& newBlocking) {
    // The callback queue and wasLocked stay, so a later release that finds the gate open still
    // runs the waiting callbacks and raises OnUnLock.
    blockingObjects.clear();
    blockStack.clear();
    for (host::InstanceId blocker : newBlocking)
        if (blocker != 0 && !Holds(blocker)) blockingObjects.push_back(blocker);
}

void Semaphore::FreeAndForgetPendingCallbacks() {
    _PendingCallbacks.clear();
    blockingObjects.clear();
    blockStack.clear();
}

void Semaphore::WhenUnlocked(Callback cb) {
    if (!cb) return;
    // During an opening even an open gate queues, so a callback added by a running one waits until
    // the current batch is through.
    if (!currentlyHandleingPendingCallbacks && !IsLocked()) {
        cb();
        return;
    }
    _PendingCallbacks.push_back(std::move(cb));
}

void Semaphore::_CheckBecameLocked() {
    if (!IsLocked()) return;
    if (!wasLocked) OnLock.Raise();
    wasLocked = true;
}

void Semaphore::_CheckBecameOpend() {
    // A callback may block and unblock the gate itself. The flag turns that inner release away,
    // and the loop below picks up whatever was queued.
    if (currentlyHandleingPendingCallbacks || IsLocked()) return;
    currentlyHandleingPendingCallbacks = true;
    while (!_PendingCallbacks.empty() && !IsLocked()) {
        // Swapping leaves _PendingCallbacks empty for new entries, so a push during the batch
        // cannot move the elements being walked.
        std::swap(_WorkList, _PendingCallbacks);
        // Every callback of the batch runs, even when one locks the gate; what they queue lands in
        // _PendingCallbacks and forms the next batch.
        for (size_t i = 0; i < _WorkList.size(); ++i) {
            Callback cb = std::move(_WorkList[i]);
            if (cb) cb();
        }
        _WorkList.clear();
    }
    currentlyHandleingPendingCallbacks = false;
    // Raised also when a callback locked the gate again; the next block then announces anew.
    if (wasLocked) OnUnLock.Raise();
    wasLocked = false;
}

}  // namespace OrbelSystem
