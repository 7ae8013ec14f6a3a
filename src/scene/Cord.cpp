/*
 * Builds, cuts, draws and stores the chain held in RopeElements. Setup and ReloadState clear the
 * old chain, then append start, segments and end, each joint running from the new element back to
 * the last one in the list. The renderer pieces are derived from that list and its joints: Setup
 * rebuilds them at once, while CutAt and ReloadState leave it to the end of the frame. Control
 * comes in through the room-change event, which loads or builds a chain, the saving event and
 * OnDisable.
 */
#include "scene/Cord.h"

#include <cmath>

#include "core/content/Content.h"
#include "core/save/SavingContent.h"
#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/physics/Rigidbody2D.h"
#include "host/physics/SpringJoint2D.h"
#include "host/render/SpriteRenderer.h"

namespace OrbelSystem {

namespace {
// floor(D / L) can fall one short through rounding after L was set to D / count.
constexpr float kCountSlack = 1e-4f;
// Spans up to this size are not stored as the joint distance: a stored 0 would make the next Setup
// fall back to a count of 1, however far apart the ends are by then.
constexpr float kNoDistance = 1e-6f;

// Without a captured transform the object keeps the one it has.
void Apply(const SavedTransform& t, host::Object& o) {
    if (!t.hasTransformSaved) return;
    o.SetLocalScale({t.localScaleX, t.localScaleY, t.localScaleZ});
    o.SetPosition({t.positionX, t.positionY, t.positionZ});
    o.SetRotation(host::Quat{t.rotationX, t.rotationY, t.rotationZ, t.rotationW});
}

SavedTransform Capture(const host::Object& o) {
    SavedTransform t;
    t.hasTransformSaved = true;
    host::Vec3 p = o.Position(), s = o.LocalScale();
    host::Quat q = o.Rotation();
    t.positionX = p.x, t.positionY = p.y, t.positionZ = p.z;
    t.rotationX = q.x, t.rotationY = q.y, t.rotationZ = q.z, t.rotationW = q.w;
    t.localScaleX = s.x, t.localScaleY = s.y, t.localScaleZ = s.z;
    return t;
}
}  // namespace

host::Rigidbody2D& EnsureBody(host::Object& object) {
    if (auto* body = object.GetComponent<host::Rigidbody2D>()) return *body;
    return *object.AddComponent<host::Rigidbody2D>();
}

bool HasEnabledJoint(const host::Object& element) {
    auto* joint = element.GetComponent<host::SpringJoint2D>();
    return joint && joint->IsEnabled();
}

void TurnChainLink(host::Object& element, host::Vec3 target) {
    // Looking along the link with world forward as up, then turned (-90, 0, 90) locally: in the plane that
    // is the direction's angle plus a half turn.
    host::Vec2 d = target.xy() - element.Position().xy();
    // Coinciding points give no direction; the link keeps its rotation instead of snapping to 180
    // degrees.
    if (d.SqrLength() <= 0) return;
    // A target to the right, d = (1, 0), gives 0 + 180 = 180 degrees; one straight above gives 90
    // + 180 = 270.
    element.SetRotation(host::Quat::Euler(0, 0, std::atan2(d.y, d.x) * host::kRadToDeg + 180));
}

// The joint sits on a and points at b's body. Each call adds a new joint without looking for an
// old one, so an end that is reused has to pass through ClearElements first.
void JointConnectionsSettings::Connect(host::Object& a, host::Object& b, float overrideDistance) const {
    EnsureBody(a);
    host::Rigidbody2D& other = EnsureBody(b);
    auto* joint = a.AddComponent<host::SpringJoint2D>();
    joint->connectedBody = &other;
    joint->distance = overrideDistance > 0 ? overrideDistance : distance;
    joint->dampingRatio = dampingRatio;
    joint->frequency = frequency;
    joint->autoConfigureDistance = autoConfigureDistance;
}

// -- RopeRenderer

host::LineRenderer* RopeRenderer::line() {
    if (!_lineRenderer) _lineRenderer = host::Weak<host::LineRenderer>(GetComponent<host::LineRenderer>());
    return _lineRenderer.Get();
}

// Sets size and sorting order; the line's points get their positions in OnFrame.
void RopeRenderer::Setup() {
    if (renderType == RenderType::Line) {
        if (host::LineRenderer* l = line()) {
            l->positions.resize(Elements.size());
            l->sortingOrder = sortingOrder;
        }
        return;
    }
    for (auto& e : Elements)
        if (e)
            if (auto* sprite = e->GetComponent<host::SpriteRenderer>()) sprite->sortingOrder = sortingOrder;
}

void RopeRenderer::OnFrame() {
    if (renderType == RenderType::Line) {
        host::LineRenderer* l = line();
        if (!l) return;
        l->positions.resize(Elements.size());
        // An element that has vanished leaves its point at the last position written.
        for (size_t i = 0; i < Elements.size(); ++i)
            if (Elements[i]) l->positions[i] = Elements[i]->Position();
        return;
    }
    if (Elements.size() < 2) return;
    for (size_t i = 0; i < Elements.size(); ++i) {
        host::Object* e = Elements[i].Get();
        // The last link has no successor and faces its predecessor: of three elements, 0 looks at
        // 1, 1 at 2 and 2 at 1. The size check above keeps i - 1 from wrapping below zero.
        host::Object* toward = Elements[i + 1 < Elements.size() ? i + 1 : i - 1].Get();
        if (e && toward) TurnChainLink(*e, toward->Position());
    }
}

// -- Cord

host::Object& Cord::ElementParent() { return _elementParent ? *_elementParent : *GetObject(); }

host::Object* Cord::NewSegment(int number) {
    host::World& world = GetWorld();
    host::Object* segment = SegmentTemplate ? world.Instantiate(*SegmentTemplate, &ElementParent())
                                            : world.CreateObject("", &ElementParent());
    segment->SetName("Segment_" + std::to_string(number));
    // Activated explicitly, so a template kept inactive in the scene still yields a live segment.
    segment->SetActive(true);
    return segment;
}

void Cord::ClearElements() {
    for (size_t i = 0; i < RopeElements.size(); ++i) {
        host::Object* e = RopeElements[i].Get();
        if (!e || e == start.Get() || e == end.Get()) continue;
        e->Destroy();
    }
    // The ends stay, without the joint that tied them into the chain.
    for (host::Object* tip : {start.Get(), end.Get()})
        if (tip)
            if (auto* joint = tip->GetComponent<host::SpringJoint2D>()) joint->Destroy();
    RopeElements.clear();
}

void Cord::ClearRenderers() {
    for (auto& r : renderers)
        if (r) r->GetObject()->Destroy();
    renderers.clear();
}

void Cord::Setup() {
    ClearElements();
    if (!start || !end) {
        host::Log::Warning("Cord " + GetObject()->HierarchyPath() + " needs a start and an end");
        return;
    }
    float span = host::Vec2::Distance(start->Position().xy(), end->Position().xy());
    float wanted = connectionSettings.distance;
    // A span of 2.2 with a wanted distance of 0.5 gives floor(4.4) = 4 and a length of 0.55.
    // Storing 0.55 makes a later Setup over the same span arrive at 4 again, with the slack
    // absorbing a quotient just under 4.
    int count = wanted > 0 ? static_cast<int>(std::floor(span / wanted + kCountSlack)) : 1;
    if (count < 1) count = 1;
    float length = span / static_cast<float>(count);
    if (span > kNoDistance) connectionSettings.distance = length;

    host::Vec3 from = start->Position(), to = end->Position();
    RopeElements.push_back(start);
    for (int e = 1; e <= count - 2; ++e) {
        host::Object* segment = NewSegment(e);
        segment->SetPosition(host::Vec3::Lerp(from, to, static_cast<float>(e) / static_cast<float>(count)));
        connectionSettings.Connect(*segment, *RopeElements.back(), length);
        RopeElements.push_back(segment);
    }
    connectionSettings.Connect(*end, *RopeElements.back(), length);
    RopeElements.push_back(end);
    UpdateRenderers();
}

void Cord::UpdateRenderers() {
    ClearRenderers();
    if (!RendererTemplate || RopeElements.empty()) return;
    host::World& world = GetWorld();
    auto newPiece = [&]() {
        host::Object* o = world.Instantiate(*RendererTemplate, &ElementParent());
        o->SetName("RopeRenderer_" + std::to_string(renderers.size()));
        o->SetActive(true);
        auto* piece = o->GetComponent<RopeRenderer>();
        if (!piece) piece = o->AddComponent<RopeRenderer>();
        // Drops elements the copy may have brought along from the template.
        piece->Elements.clear();
        renderers.push_back(piece);
        return piece;
    };
    RopeRenderer* piece = newPiece();
    piece->Elements.push_back(RopeElements.back());
    // Walks from end to start because a joint ties an element to the one before it: an element
    // without a joint closes its piece, and the next piece begins at its predecessor. For start,
    // S1, S2, end with S2 cut, the pieces are end-S2 and S1-start. The test runs before the
    // decrement, so i goes from size - 2 down to 1.
    for (size_t i = RopeElements.size() - 1; i-- > 1;) {
        piece->Elements.push_back(RopeElements[i]);
        if (!RopeElements[i] || !HasEnabledJoint(*RopeElements[i])) {
            piece->Setup();
            piece = newPiece();
        }
    }
    piece->Elements.push_back(RopeElements.front());
    piece->Setup();
}

void Cord::CutAt(host::Vec3 point) {
    if (RopeElements.size() < 2) return;
    size_t nearest = 0;
    float best = 0;
    for (size_t i = 0; i + 1 < RopeElements.size(); ++i) {
        if (!RopeElements[i]) continue;
        float d = host::Vec2::Distance(RopeElements[i]->Position().xy(), point.xy());
        if (i == 0 || d < best) nearest = i, best = d;
    }
    if (host::Object* e = RopeElements[nearest].Get())
        if (auto* joint = e->GetComponent<host::SpringJoint2D>()) {
            // Once disabled, the joint no longer counts in HasEnabledJoint, even if it can still
            // be found on the object until its destruction takes effect.
            joint->SetEnabled(false);
            joint->Destroy();
        }
    UpdateNextFrame();
}

void Cord::UpdateNextFrame() {
    // Stopping the pending routine folds several requests within one frame into a single rebuild.
    StopAllRoutines();
    // The cord is passed as a parameter, not captured: a coroutine copies its parameters into its
    // frame, while the captures would die with this temporary lambda.
    StartRoutine([](Cord* self) -> host::Routine {
        co_await host::EndOfFrame{};
        self->UpdateRenderers();
    }(this));
}

SavedRopeState Cord::GetState() const {
    SavedRopeState state;
    state.segmentLength = connectionSettings.distance;
    for (const auto& e : RopeElements) {
        RopeElementState element;
        if (e) {
            element.transformValues = Capture(*e);
            element.isJoint = HasEnabledJoint(*e);
        }
        // A vanished element is stored too, with default values, so the saved indices match those
        // of RopeElements.
        state.elements.push_back(element);
    }
    return state;
}

bool Cord::Saves() const { return Content::Instance() && !SaveAsParasite.empty(); }

void Cord::SaveToParasite() const {
    if (!Saves()) return;
    Content::Instance()->SetString(SaveAsParasite, host::ToJsonText(GetState()));
}

bool Cord::LoadFromParasite(bool updateRenderers) {
    if (!Saves()) return false;
    std::string text = Content::Instance()->GetString(SaveAsParasite);
    if (text.empty()) return false;
    SavedRopeState state;
    if (!host::FromJsonText(text, state, "Cord " + GetObject()->HierarchyPath() + " parasite " + SaveAsParasite))
        return false;
    // A state saved while no chain was live has no elements. It is refused here, and the false
    // result sends HandleRoomChange on to Setup.
    return state.elements.size() > 1 && ReloadState(state, updateRenderers);
}

bool Cord::ReloadState(const SavedRopeState& state, bool updateRenderers) {
    // Checked before anything is cleared, so a refused state leaves the present chain intact.
    if (state.elements.size() < 2 || !start || !end) return false;
    ClearElements();
    // Has to be set before the joints are made: they pass 0 as override and so take their length
    // from here.
    connectionSettings.distance = state.segmentLength;
    Apply(state.elements.front().transformValues, *start);
    RopeElements.push_back(start);
    for (size_t i = 1; i + 1 < state.elements.size(); ++i) {
        host::Object* segment = NewSegment(static_cast<int>(i));
        Apply(state.elements[i].transformValues, *segment);
        if (state.elements[i].isJoint) connectionSettings.Connect(*segment, *RopeElements.back(), 0);
        else EnsureBody(*segment);
        RopeElements.push_back(segment);
    }
    Apply(state.elements.back().transformValues, *end);
    if (state.elements.back().isJoint) connectionSettings.Connect(*end, *RopeElements.back(), 0);
    RopeElements.push_back(end);
    if (updateRenderers) UpdateNextFrame();
    return true;
}

void Cord::SaveStateOnSaveGame(const SavingGameEventData&) { SaveToParasite(); }

void Cord::HandleRoomChange(const ChangeRoomEventData&) {
    if (IsLive()) return;
    if (LoadFromParasite()) return;
    Setup();
}

void Cord::OnStart() {
    // Keeps one handler per event if OnStart runs again.
    Unsubscribe();
    SavingContent::Saving().Add(*this, [this](const SavingGameEventData& e) { SaveStateOnSaveGame(e); });
    Content::AfterPlacingOnRoomChange().Add(*this, [this](const ChangeRoomEventData& e) { HandleRoomChange(e); });
}

void Cord::OnDisable() {
    // Saving comes first because GetState reads RopeElements and the joints, which ClearElements
    // removes.
    SaveToParasite();
    ClearRenderers();
    ClearElements();
    Unsubscribe();
}

void Cord::Unsubscribe() {
    SavingContent::Saving().Remove(*this);
    Content::AfterPlacingOnRoomChange().Remove(*this);
}

}  // namespace OrbelSystem
