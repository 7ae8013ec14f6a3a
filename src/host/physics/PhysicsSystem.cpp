/*
 * Keeps a Box2D world in step with the host's objects and turns its results back into transforms
 * and notifications. Registration mostly fills tables; fixtures and joints are made at the start
 * of FixedStep, which pushes outside changes into Box2D, steps it, writes moved bodies back and
 * then delivers events. Transform stamps tell outside writes from the system's own. A solid
 * collider is simulated through a proxy, whose fixtures sit on its rigid body or, lacking one, on
 * a static body of its own. Serials rather than pointers name colliders in contacts and pairs, so
 * an entry can outlive its collider.
 */
#include "host/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/physics/Box2DConvert.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/physics/ShapeTransform.h"
#include "host/physics/SpringJoint2D.h"

namespace host {
namespace {

// One list per thread: Find sees a system only on the thread that constructed it.
thread_local std::vector<std::pair<const World*, PhysicsSystem*>> systems;


using box2d::B2;
using box2d::ToBox2D;
using box2d::V2;

float ZRadians(const Object& o) { return o.Rotation().ZAngle() * kDegToRad; }

// A single convex path of at most 8 well-spaced points, which the simulation takes as a solid polygon.
bool IsSolidConvex(const std::vector<Vec2>& path) {
    // The winding may go either way, since only a change of turn direction is refused. The polygon
    // type wraps its points in a convex hull, so a concave outline let through here would have its
    // dents filled.
    const size_t n = path.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    float area = 0;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = path[i], b = path[(i + 1) % n], c = path[(i + 2) % n];
        if ((b - a).Length() <= 2 * b2_linearSlop) return false;
        area += Vec2::Cross(a, b);
        float turn = Vec2::Cross(b - a, c - b);
        int s = turn > 0 ? 1 : (turn < 0 ? -1 : 0);
        // No turn means three points in line; a rectangle with an extra point halfway along a side
        // therefore collides by its edges instead.
        if (s == 0) return false;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return std::fabs(area) * 0.5f > 4 * b2_linearSlop * b2_linearSlop;
}

}  // namespace

// Box2D calls back during its step; contacts are queued and handled after it.
struct PhysicsSystem::Listeners : b2ContactListener, b2DestructionListener {
    PhysicsSystem* system = nullptr;

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        PendingContact pc;
        // The fixture's user data holds the serial set in BuildFixtures. A number can wait in the
        // queue after the collider is gone, and BySerial then finds nothing.
        pc.a = static_cast<std::uint32_t>(fa->GetUserData().pointer);
        pc.b = static_cast<std::uint32_t>(fb->GetUserData().pointer);
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        int points = contact->GetManifold()->pointCount;
        // The world manifold fills in only as many points as the manifold has, so with none the
        // body's position stands in.
        pc.point = points > 0 ? V2(m.points[0]) : V2(fa->GetBody()->GetPosition());
        pc.normal = V2(m.normal);
        // Velocities are taken at the contact point, so spin counts too. With A moving at (3, 0)
        // and B at rest the result is (-3, 0).
        b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(B2(pc.point));
        b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(B2(pc.point));
        pc.relativeVelocity = V2(vb - va);
        system->contacts_.push_back(pc);
    }
    void SayGoodbye(b2Joint* joint) override {
        auto* owner = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer);
        // Clears the component's handle as Box2D frees the joint along with one of its bodies; the
        // test spares a joint the component has made since.
        if (owner && owner->joint_ == joint) owner->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}
};

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), listeners_(std::make_unique<Listeners>()), b2world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    listeners_->system = this;
    // The two contact queues swap each step; room for a few keeps the first steps from growing them.
    contacts_.reserve(16);
    delivering_.reserve(16);
    b2world_->SetContactListener(listeners_.get());
    b2world_->SetDestructionListener(listeners_.get());
    // A default body is static, at the origin and unrotated, so its local coordinates are world
    // coordinates. SyncJoints relies on this for joints without a connected body.
    b2BodyDef groundDef;
    ground_ = b2world_->CreateBody(&groundDef);
    systems.emplace_back(&world, this);
    world.AddSystem(this);
    // Adopt what is already running: bodies first, so colliders find them.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<SpringJoint2D*> joints;
    world.ForEachActiveObject([&](const Object& o) {
        for (auto* b : o.GetComponents<Rigidbody2D>()) if (b->IsActiveAndEnabled()) bodies.push_back(b);
        for (auto* c : o.GetComponents<Collider2D>()) if (c->IsActiveAndEnabled()) colliders.push_back(c);
        for (auto* j : o.GetComponents<SpringJoint2D>()) if (j->IsActiveAndEnabled()) joints.push_back(j);
        return true;
    });
    for (auto* b : bodies) AddBody(*b);
    for (auto* c : colliders) AddCollider(*c);
    for (auto* j : joints) AddJoint(*j);
}

PhysicsSystem::~PhysicsSystem() {
    world_.RemoveSystem(this);
    std::erase_if(systems, [this](auto& e) { return e.second == this; });
    for (auto& p : colliders_) {
        Hold(*p->collider, nullptr);
        p->collider->proxy_ = nullptr;
    }
    for (auto& bp : bodies_) {
        Rigidbody2D* rb = bp.body;
        // Read while body_ is still set; AddBody starts the next body from these two fields, so
        // motion carries over to another system.
        rb->velocity_ = rb->Velocity();
        rb->angularVelocity_ = rb->AngularVelocity();
        rb->body_ = nullptr;
        Hold(*rb, nullptr);
    }
    for (auto* j : joints_) {
        j->joint_ = nullptr;
        Hold(*j, nullptr);
    }
    b2world_->SetDestructionListener(nullptr);
    b2world_.reset();
}

PhysicsSystem* PhysicsSystem::Find(const World& world) {
    for (auto& [w, s] : systems)
        if (w == &world) return s;
    return nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    World* w = World::CurrentOrNull();
    return w ? Find(*w) : nullptr;
}

Vec2 PhysicsSystem::Gravity() const { return V2(b2world_->GetGravity()); }
void PhysicsSystem::SetGravity(Vec2 g) { b2world_->SetGravity(B2(g)); }

std::uint64_t PhysicsSystem::PairKey(std::uint32_t a, std::uint32_t b) {
    // Ordering the two makes the key the same from either side: (5, 2) and (2, 5) both give 2 in
    // the high half and 5 in the low half, 8589934597.
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

ColliderProxy* PhysicsSystem::BySerial(std::uint32_t serial) const {
    auto it = bySerial_.find(serial);
    return it == bySerial_.end() ? nullptr : it->second;
}

// --- Registration -------------------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider2D& c) {
    if (c.system_ == this) return;
    if (c.system_) c.system_->RemoveCollider(c, false);
    // The proxy is allocated on its own, so the raw pointers in the collider and in bySerial_ stay
    // good when colliders_ grows. Fixtures follow in the next FitCollider.
    auto p = std::make_unique<ColliderProxy>();
    p->collider = &c;
    p->serial = nextSerial_++;
    Hold(c, this);
    c.proxy_ = p.get();
    bySerial_[p->serial] = p.get();
    colliders_.push_back(std::move(p));
    // Room for as many overlaps as colliders, taken as a room loads: an overlap that begins mid-drag
    // allocates nothing.
    if (pairs_.capacity() < colliders_.size()) pairs_.reserve(2 * colliders_.size());
}

void PhysicsSystem::RemoveCollider(Collider2D& c, bool notify) {
    if (c.system_ != this || !c.proxy_) return;
    ColliderProxy* p = c.proxy_;
    const std::uint32_t serial = p->serial;
    // Pairs it was in end now; the partners hear of it after the collider is out of the tables.
    std::vector<ColliderProxy*> partners;
    std::erase_if(pairs_, [&](std::uint64_t key) {
        auto a = static_cast<std::uint32_t>(key >> 32), b = static_cast<std::uint32_t>(key);
        if (a != serial && b != serial) return false;
        if (ColliderProxy* other = BySerial(a == serial ? b : a)) partners.push_back(other);
        return true;
    });
    // Noted because Box2D works out a body's mass anew when it loses a fixture, and ApplyMass has
    // to put the component's mass back.
    if (p->attached) massDirty_.insert(p->attached);
    DropFixtures(*p);
    DropOwnBody(*p);
    bySerial_.erase(serial);
    Hold(c, nullptr);
    c.proxy_ = nullptr;
    std::unique_ptr<ColliderProxy> keep;
    for (auto it = colliders_.begin(); it != colliders_.end(); ++it)
        if (it->get() == p) {
            keep = std::move(*it);
            colliders_.erase(it);
            break;
        }
    if (!notify) return;
    // Partners are looked up again before each call: a handler may remove them.
    std::vector<std::uint32_t> serials;
    for (auto* o : partners) serials.push_back(o->serial);
    for (auto s : serials) {
        ColliderProxy* other = BySerial(s);
        if (!other) continue;
        SendTrigger(TriggerKind::Exit, c, *other->collider);
        if ((other = BySerial(s))) SendTrigger(TriggerKind::Exit, *other->collider, c);
    }
}

void PhysicsSystem::AddBody(Rigidbody2D& rb) {
    if (rb.system_ == this) return;
    // Box2D's world is locked during Step and refuses new bodies. The component stays
    // unregistered, so a later call can still add it.
    if (stepping_) {
        Log::Error("Rigidbody2D: a body cannot be added during the simulation step");
        return;
    }
    Object* o = rb.GetObject();
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType_);
    def.position = B2(o->Position().xy());
    def.angle = ZRadians(*o);
    def.linearVelocity = B2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.fixedRotation = rb.freezeRotation_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = b2world_->CreateBody(&def);
    Hold(rb, this);
    bodies_.push_back({&rb, TransformStamp(*o), V2(def.position), def.angle});
    massDirty_.insert(&rb);
    // Makes each collider ask again for its rigid body in the next SyncColliders, even if it has
    // not moved.
    ++attachEpoch_;
}

void PhysicsSystem::RemoveBody(Rigidbody2D& rb) {
    if (rb.system_ != this || !rb.body_) return;
    // Fixtures go before the body: DestroyBody frees them as well, and the proxies would be left
    // with dead handles.
    for (auto& p : colliders_)
        if (p->attached == &rb) {
            DropFixtures(*p);
            p->attached = nullptr;
        }
    rb.velocity_ = rb.Velocity();
    rb.angularVelocity_ = rb.AngularVelocity();
    b2world_->DestroyBody(rb.body_);  // its joints say goodbye through the listener
    rb.body_ = nullptr;
    Hold(rb, nullptr);
    // FixedStep dereferences whatever is left in this set.
    massDirty_.erase(&rb);
    std::erase_if(bodies_, [&](const BodyProxy& b) { return b.body == &rb; });
    ++attachEpoch_;
}

void PhysicsSystem::MassChanged(Rigidbody2D& rb) {
    if (rb.system_ == this) massDirty_.insert(&rb);
}

void PhysicsSystem::AddJoint(SpringJoint2D& j) {
    if (j.system_ == this) return;
    Hold(j, this);
    joints_.push_back(&j);
}

void PhysicsSystem::RemoveJoint(SpringJoint2D& j) {
    if (j.system_ != this) return;
    // DestroyJoint does not call the destruction listener, so the handle is cleared by hand.
    if (j.joint_) b2world_->DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    Hold(j, nullptr);
    std::erase(joints_, &j);
}

void PhysicsSystem::ObjectFreed(Object& object) {
    // Components unregister in their disable step; this only catches any that did not.
    for (auto& c : object.Components()) {
        if (!c->HeldBySystem()) continue;
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->system_ == this) RemoveCollider(*col, false);
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->system_ == this) RemoveBody(*rb);
        if (auto* j = dynamic_cast<SpringJoint2D*>(c.get()); j && j->system_ == this) RemoveJoint(*j);
    }
}

// --- Fixed step ---------------------------------------------------------------------------------------

void PhysicsSystem::FixedStep(float dt) {
    // The order matters. Poses go first, because a new joint measures its anchors on the bodies.
    // Fitting colliders changes fixtures and marks bodies for ApplyMass, and the spring stiffness
    // in SyncJoints needs the final masses. Writing back before the two delivery passes lets them
    // work with the new transforms.
    SyncBodies();
    SyncColliders();
    for (Rigidbody2D* rb : massDirty_) ApplyMass(*rb);
    massDirty_.clear();
    SyncJoints();
    stepping_ = true;
    b2world_->Step(dt, velocityIterations, positionIterations);
    stepping_ = false;
    WriteBack();
    DeliverCollisions();
    RunTriggerPass();
}

PhysicsSystem::BodyProxy* PhysicsSystem::FindBodyProxy(const Rigidbody2D& rb) {
    for (auto& b : bodies_)
        if (b.body == &rb) return &b;
    return nullptr;
}

void PhysicsSystem::SyncBodies() {
    for (auto& bp : bodies_) {
        Object* o = bp.body->GetObject();
        std::uint64_t stamp = TransformStamp(*o);
        if (stamp == bp.stamp) continue;
        // Written from outside: the body goes there and keeps its velocity.
        bp.stamp = stamp;
        bp.lastPosition = o->Position().xy();
        bp.lastAngle = ZRadians(*o);
        bp.body->body_->SetTransform(B2(bp.lastPosition), bp.lastAngle);
        // SetTransform does not wake a sleeping body, which would then hang where it was put.
        bp.body->body_->SetAwake(true);
    }
}

void PhysicsSystem::SyncColliders() {
    for (auto& p : colliders_) FitCollider(*p);
}

void PhysicsSystem::FitCollider(ColliderProxy& p) {
    Collider2D& c = *p.collider;
    if (!c.IsActiveAndEnabled()) {  // destroyed this frame, freed at its end
        DropFixtures(p);
        DropOwnBody(p);
        p.attached = nullptr;
        return;
    }
    Object& o = *c.GetObject();
    const std::uint64_t stamp = TransformStamp(o);
    const bool moved = stamp != p.stamp;
    Rigidbody2D* rb = p.attached;
    // Looking up the rigid body is left out unless the object moved or a body came or went since
    // the last fit.
    if (moved || p.attachEpoch != attachEpoch_) {
        rb = c.AttachedRigidbody();
        if (rb && !rb->body_) rb = nullptr;
        p.attachEpoch = attachEpoch_;
    }
    bool rebuild = !p.built || moved || c.ShapeVersion() != p.shapeVersion;
    if (rb != p.attached) {
        if (p.attached) massDirty_.insert(p.attached);
        DropFixtures(p);
        p.attached = rb;
        rebuild = true;
    }
    p.stamp = stamp;
    p.shapeVersion = c.ShapeVersion();
    if (c.IsTrigger()) {  // triggers are handled by our own pass only
        // DropFixtures also clears built, so a collider that turns solid again is rebuilt even
        // when nothing else changed.
        DropFixtures(p);
        DropOwnBody(p);
        return;
    }
    if (rb) DropOwnBody(p);
    b2Body* body = rb ? rb->body_ : p.ownBody;
    if (!rb) {
        if (!body) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = B2(o.Position().xy());
            def.angle = ZRadians(o);
            body = p.ownBody = b2world_->CreateBody(&def);
        } else if (moved) {
            body->SetTransform(B2(o.Position().xy()), ZRadians(o));
        }
    }
    if (!rebuild) return;
    // Fixtures live in their body's coordinates. A body at (10, 0) with a child collider at (12,
    // 0), unrotated and unscaled, sees the outline 2 to the right; when both move by 5 that stays
    // so, and the comparison below saves the rebuild.
    const Object& frame = rb ? *rb->GetObject() : o;
    geom2d::Shape& shape = bodyShapeScratch_;  // kept: a moving collider maps its outline every step
    MapShapeInto(c.KeptLocalShape(), RelativeAffine(o, frame), RadiusScale(o), shape);
    if (p.built && shape == p.bodyShape) return;
    DropFixtures(p);
    BuildFixtures(p, body, shape);
    p.bodyShape = shape;
    if (rb) massDirty_.insert(rb);
}

void PhysicsSystem::BuildFixtures(ColliderProxy& p, b2Body* body, const geom2d::Shape& shape) {
    // Set even when the shape yields no fixture, such as a circle of radius 0; otherwise
    // FitCollider would map it again in each step.
    p.built = true;
    b2FixtureDef def;
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.userData.pointer = p.serial;
    auto add = [&](const b2Shape& s) {
        def.shape = &s;
        p.fixtures.push_back(body->CreateFixture(&def));
    };
    auto addEdge = [&](Vec2 a, Vec2 b) {
        if ((b - a).Length() <= b2_linearSlop) return;
        b2EdgeShape e;
        e.SetTwoSided(B2(a), B2(b));
        add(e);
    };
    switch (shape.kind) {
        case geom2d::Shape::Kind::Circle: {
            if (shape.radius <= 0) return;
            b2CircleShape s;
            s.m_p = B2(shape.center);
            s.m_radius = shape.radius;
            add(s);
            return;
        }
        case geom2d::Shape::Kind::Area: {
            if (shape.paths.size() == 1 && IsSolidConvex(shape.paths[0])) {
                // IsSolidConvex has limited the count to the array's size, and Set puts the points
                // in its own order.
                b2Vec2 pts[b2_maxPolygonVertices];
                for (size_t i = 0; i < shape.paths[0].size(); ++i) pts[i] = B2(shape.paths[0][i]);
                b2PolygonShape s;
                s.Set(pts, static_cast<int32>(shape.paths[0].size()));
                add(s);
                return;
            }
            // Concave or holed outlines collide along their edges.
            for (const auto& path : shape.paths)
                if (path.size() >= 2)
                    for (size_t i = 0; i < path.size(); ++i) addEdge(path[i], path[(i + 1) % path.size()]);
            return;
        }
        case geom2d::Shape::Kind::Line:
            // The test is i + 1 < size because size - 1 would wrap round on an empty path. Three
            // points give two edges here and three in a closed path.
            for (const auto& path : shape.paths)
                for (size_t i = 0; i + 1 < path.size(); ++i) addEdge(path[i], path[i + 1]);
            return;
    }
}

void PhysicsSystem::DropFixtures(ColliderProxy& p) {
    for (b2Fixture* f : p.fixtures) f->GetBody()->DestroyFixture(f);
    p.fixtures.clear();
    p.built = false;
}

void PhysicsSystem::DropOwnBody(ColliderProxy& p) {
    if (!p.ownBody) return;
    DropFixtures(p);
    b2world_->DestroyBody(p.ownBody);
    p.ownBody = nullptr;
}

void PhysicsSystem::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body) return;
    body->ResetMassData();
    if (body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    body->GetMassData(&md);
    // Keep the shape's centre and distribution, with the body's own mass.
    const float scale = md.mass > 0 ? rb.mass_ / md.mass : 0.0f;
    // Inertia grows in proportion to mass: a 2 by 3 box of density 1 weighs 6, so a body set to 3
    // gets scale 0.5 and half the inertia. A derived mass of 0 gives scale 0 instead of a division
    // by zero.
    md.I *= scale;
    md.mass = rb.mass_;
    body->SetMassData(&md);
}

void PhysicsSystem::SyncJoints() {
    for (SpringJoint2D* j : joints_) {
        Rigidbody2D* own = nullptr;
        if (Object* o = j->GetObject())
            o->ForEachComponent<Rigidbody2D>([&](Rigidbody2D& rb) {
                if (rb.body_) own = &rb;
                return own == nullptr;
            });
        Rigidbody2D* connected = j->connectedBody.Get();
        // An id with no object behind it means the connected body is gone; the joint is then
        // dropped rather than tied to the ground.
        const bool wantsBody = j->connectedBody.Id() != 0;
        bool want = j->IsActiveAndEnabled() && own && (!wantsBody || (connected && connected->body_)) &&
                    connected != own;
        const InstanceId with = connected ? connected->GetInstanceId() : 0;
        // Partner and collision flag are fixed when a joint is created, so a change of either
        // needs a new one; madeWith_ is 0 for the ground.
        if (j->joint_ && (!want || j->madeWith_ != with || j->madeCollide_ != j->enableCollision)) {
            b2world_->DestroyJoint(j->joint_);
            j->joint_ = nullptr;
        }
        if (!want) continue;
        b2Body* a = own->body_;
        b2Body* b = connected ? connected->body_ : ground_;
        if (!j->joint_) {
            Vec2 worldA = V2(a->GetWorldPoint(B2(j->anchor)));
            Vec2 worldB = connected ? V2(b->GetWorldPoint(B2(j->connectedAnchor))) : j->connectedAnchor;
            // Measured only when the joint is made, and it overwrites the component's distance:
            // anchors at (0, 0) and (3, 4) give 5.
            if (j->autoConfigureDistance) j->distance = Vec2::Distance(worldA, worldB);
            b2DistanceJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = B2(j->anchor);
            def.localAnchorB = B2(j->connectedAnchor);
            def.length = std::max(j->distance, b2_linearSlop);
            // The wide range between the limits leaves the length to the spring; equal limits
            // would make a rigid rod.
            def.minLength = 0;
            def.maxLength = 1e6f;
            def.collideConnected = j->enableCollision;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(j);
            b2LinearStiffness(def.stiffness, def.damping, j->frequency, j->dampingRatio, a, b);
            j->joint_ = b2world_->CreateJoint(&def);
            j->madeWith_ = with;
            j->madeCollide_ = j->enableCollision;
        }
        // Masses and settings may change at any time.
        auto* dj = static_cast<b2DistanceJoint*>(j->joint_);
        float stiffness = 0, damping = 0;
        // Stiffness depends on both masses, so it is worked out anew each step. Mass 2 tied to the
        // ground at 1 Hz with damping ratio 0.5 gives about 79 for stiffness and 12.6 for damping.
        b2LinearStiffness(stiffness, damping, j->frequency, j->dampingRatio, a, b);
        dj->SetLength(std::max(j->distance, b2_linearSlop));
        dj->SetMaxLength(1e6f);
        dj->SetStiffness(stiffness);
        dj->SetDamping(damping);
    }
}

void PhysicsSystem::WriteBack() {
    for (auto& bp : bodies_) {
        b2Body* body = bp.body->body_;
        if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        Vec2 pos = V2(body->GetPosition());
        float angle = body->GetAngle();
        if (pos == bp.lastPosition && angle == bp.lastAngle) continue;
        Object* o = bp.body->GetObject();
        o->SetPosition({pos, o->Position().z});
        if (angle != bp.lastAngle) o->SetRotation(Quat::Euler(0, 0, angle * kRadToDeg));
        bp.lastPosition = pos;
        bp.lastAngle = angle;
        // Takes in the writes just made; otherwise the next SyncBodies would take them for an
        // outside change and reset the body's pose.
        bp.stamp = TransformStamp(*o);
    }
}

}  // namespace host
