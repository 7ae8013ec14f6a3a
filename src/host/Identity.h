#pragma once
// Identities that are never reused, and life tokens through which weak references learn of destruction.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace host {

using InstanceId = std::uint64_t;

// Next identity of the process; starts at 1, so 0 means "none".
InstanceId NextInstanceId();

// Shared flag block: the owner marks it dead when destroyed; weak references keep the block alive.
// Single-threaded by design (all scene work runs on the main thread).
class LifeToken {
public:
    static LifeToken* Create() { return new LifeToken(); }
    void Retain() { ++refs_; }
    void Release() { if (--refs_ == 0) delete this; }
    bool Alive() const { return alive_; }
    void Kill() { alive_ = false; }

private:
    LifeToken() = default;
    int refs_ = 1;
    bool alive_ = true;
};

// A counted reference to a life token.
class LifeRef {
public:
    LifeRef() = default;
    explicit LifeRef(LifeToken* t) : token_(t) { if (token_) token_->Retain(); }
    LifeRef(const LifeRef& o) : token_(o.token_) { if (token_) token_->Retain(); }
    LifeRef(LifeRef&& o) noexcept : token_(std::exchange(o.token_, nullptr)) {}
    LifeRef& operator=(LifeRef o) noexcept { std::swap(token_, o.token_); return *this; }
    ~LifeRef() { if (token_) token_->Release(); }
    bool Alive() const { return token_ && token_->Alive(); }
    bool Empty() const { return token_ == nullptr; }

private:
    LifeToken* token_ = nullptr;
};

// Base of everything that can be referred to weakly and compared by identity: scene objects, components,
// records used as gate blockers. Copies get a new identity and a new life.
class Identity {
public:
    Identity() : id_(NextInstanceId()), token_(LifeToken::Create()) {}
    Identity(const Identity&) : Identity() {}
    Identity& operator=(const Identity&) { return *this; }
    virtual ~Identity() { token_->Kill(); token_->Release(); }

    InstanceId GetInstanceId() const { return id_; }
    LifeRef Life() const { return LifeRef(token_); }
    bool IsAlive() const { return token_->Alive(); }

protected:
    // Marks the identity dead before the memory goes (deferred destruction reads as none at once).
    void MarkDead() { token_->Kill(); }

private:
    InstanceId id_;
    LifeToken* token_;
};

// Weak reference to an Identity-derived T: reads as null once the target is destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) : ptr_(p), life_(p ? p->Life() : LifeRef()), id_(p ? p->GetInstanceId() : 0) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& o) : Weak(static_cast<T*>(o.Get())) {}

    T* Get() const { return life_.Alive() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The identity it was made from, also after destruction (0 for none).
    InstanceId Id() const { return id_; }
    bool operator==(const Weak& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Weak(); }

private:
    T* ptr_ = nullptr;
    LifeRef life_;
    InstanceId id_ = 0;
};

}  // namespace host
