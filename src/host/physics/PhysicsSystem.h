#pragma once
// The 2D physics of one world: the simulation of rigid bodies, colliders and spring joints, collision
// notifications, and our own trigger-overlap pass (the simulation makes no contacts between two bodies that
// are not dynamic, yet a collider moved by its transform must still trigger on a static one).
//
// Make one after the world and before the objects that use it, and let it go before the world:
//     host::World world;
//     host::PhysicsSystem physics(world);
// It adds itself to the world's systems and adopts colliders, bodies and joints that are already active.
//
// Each fixed step: bodies follow transform writes, colliders are fitted to their bodies, joints are made or
// updated, the simulation steps, transforms take the bodies' poses, collision notifications go out, then the
// trigger pass sends Exit, Enter and Stay (PhysicsHandlers.h).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/Math.h"
#include "host/System.h"
#include "host/physics/Geometry2D.h"
#include "host/physics/PhysicsHandlers.h"

class b2World;
class b2Body;
class b2Fixture;

namespace host {

class Collider2D;
class Rigidbody2D;
class SpringJoint2D;
class World;

// What the system keeps per registered collider.
struct ColliderProxy {
    Collider2D* collider = nullptr;
    std::uint32_t serial = 0;
    Rigidbody2D* attached = nullptr;  // the body it belongs to, or none (then a static body of its own)
    b2Body* ownBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    bool built = false;
    geom2d::Shape bodyShape;  // what the fixtures were made from, in the body's frame
    std::uint64_t stamp = 0;
    std::uint64_t shapeVersion = 0;
    std::uint64_t attachEpoch = 0;
};

class PhysicsSystem : public System {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system of a world, or none.
    static PhysicsSystem* Find(const World& world);
    // The system of the current world, or none.
    static PhysicsSystem* Current();

    World& GetWorld() const { return world_; }
    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;

    void FixedStep(float dt) override;
    void ObjectFreed(Object& object) override;

    // Registered colliders in registration order: the active and enabled ones, and those destroyed this frame
    // (check IsActiveAndEnabled).
    template <class F> void ForEachCollider(F&& f) const {
        for (const auto& p : colliders_) f(*p->collider);
    }
    size_t ColliderCount() const { return colliders_.size(); }
    // Trigger pairs overlapping after the last pass.
    size_t TriggerPairCount() const { return pairs_.size(); }

    // The trigger pass alone; FixedStep runs it after the simulation.
    void RunTriggerPass();

    // Called by the components.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider, bool notify = true);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void MassChanged(Rigidbody2D& body);
    void AddJoint(SpringJoint2D& joint);
    void RemoveJoint(SpringJoint2D& joint);

private:
    struct BodyProxy {
        Rigidbody2D* body = nullptr;
        std::uint64_t stamp = 0;
        Vec2 lastPosition;
        float lastAngle = 0;
    };
    struct PendingContact {
        std::uint32_t a = 0, b = 0;
        Vec2 point, normal, relativeVelocity;
    };
    struct Listeners;
    friend struct Listeners;
    enum class TriggerKind { Enter, Stay, Exit };

    void SyncBodies();
    void SyncColliders();
    void SyncJoints();
    void WriteBack();
    void DeliverCollisions();
    void FitCollider(ColliderProxy& p);
    void BuildFixtures(ColliderProxy& p, b2Body* body, const geom2d::Shape& shape);
    void DropFixtures(ColliderProxy& p);
    void DropOwnBody(ColliderProxy& p);
    void ApplyMass(Rigidbody2D& body);
    BodyProxy* FindBodyProxy(const Rigidbody2D& body);
    ColliderProxy* BySerial(std::uint32_t serial) const;
    bool HasPair(std::uint64_t key) const { return std::binary_search(pairs_.begin(), pairs_.end(), key); }
    void SendTrigger(TriggerKind kind, Collider2D& self, Collider2D& other);
    static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b);
    // Links a collider, body or joint to a system (or to none), flagging it for ObjectFreed.
    template <class C> static void Hold(C& c, PhysicsSystem* system) {
        c.system_ = system;
        c.SetHeldBySystem(system != nullptr);
    }

    World& world_;
    std::unique_ptr<Listeners> listeners_;
    std::unique_ptr<b2World> b2world_;
    b2Body* ground_ = nullptr;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::unordered_map<std::uint32_t, ColliderProxy*> bySerial_;
    std::uint32_t nextSerial_ = 1;
    std::vector<BodyProxy> bodies_;
    std::unordered_set<Rigidbody2D*> massDirty_;
    std::uint64_t attachEpoch_ = 1;
    std::vector<SpringJoint2D*> joints_;
    std::vector<PendingContact> contacts_;
    std::vector<PendingContact> delivering_;  // the queue being delivered, kept for its capacity
    std::vector<std::uint64_t> pairs_;  // overlapping trigger pairs by serials, sorted
    bool stepping_ = false;
    geom2d::Shape bodyShapeScratch_;
};

}  // namespace host
