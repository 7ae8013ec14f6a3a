/*
 * Builds a chain of rigid bodies linked by springs between two scene objects and keeps its drawing
 * in step with the bodies. The placing event of a room change leads to GenerateSteps, which drops
 * the old chain and fills ropeNodes; after that OnFrame pins the ends and has AssignRenderNodes
 * redraw. ropeNodes is the shared state and its order matters: a node carries the joint to the
 * node before it, and Split relies on this to part the chain.
 */
#include "scene/Rope.h"

#include <cmath>
#include <string>

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/physics/Rigidbody2D.h"
#include "host/physics/SpringJoint2D.h"
#include "scene/Cord.h"
#include "scene/Entity.h"

namespace OrbelSystem {

Entity* Rope::entity() {
    if (!_entity) _entity = host::Weak<Entity>(GetComponent<Entity>());
    return _entity.Get();
}

host::LineRenderer* Rope::line() {
    if (!_lineRenderer) _lineRenderer = host::Weak<host::LineRenderer>(GetComponent<host::LineRenderer>());
    return _lineRenderer.Get();
}

void Rope::OnCreate() {
    // Removing first keeps a repeated OnCreate from subscribing twice.
    Content::AfterPlacingOnRoomChange().Remove(*this);
    Content::AfterPlacingOnRoomChange().Add(*this, [this](const ChangeRoomEventData& e) { Setup(e); });
}

void Rope::OnDestroy() { Content::AfterPlacingOnRoomChange().Remove(*this); }

void Rope::Setup(const ChangeRoomEventData&) {
    host::Log::Info("Setup");
    GenerateSteps();
}

// The joint sits on the later node and points back to the earlier one. The rest length is the
// given spacing, so automatic distance must be off or it would be measured from the bodies
// instead.
void Rope::AddJoint(host::Object& segment, host::Rigidbody2D& previous, float length) {
    auto* joint = segment.AddComponent<host::SpringJoint2D>();
    joint->connectedBody = &previous;
    joint->distance = length;
    joint->dampingRatio = 1;
    joint->frequency = 10;
    joint->autoConfigureDistance = false;
}

void Rope::GenerateSteps() {
    // The end point is itself the last entry of ropeNodes, so it is spared while the segments of
    // the previous chain are destroyed.
    for (auto& node : ropeNodes)
        if (node && node.Get() != endPoint.Get()) node->Destroy();
    // The end point outlives the rebuild, so its old joint has to go before the loop below adds a
    // new one.
    if (endPoint)
        if (auto* joint = endPoint->GetComponent<host::SpringJoint2D>()) joint->Destroy();
    ropeNodes.clear();
    ropeNodesRenderers.clear();
    // With an end missing the rope stays empty. Both halves of a cut rope arrive here on the next
    // rebuild, since Split takes one point from each.
    if (!startPoint || !endPoint) return;
    if (steps < 1) {
        host::Log::Warning("Rope " + GetObject()->HierarchyPath() + " has no steps");
        return;
    }
    // Example: from (0,0) to (0,-4) with 4 steps gives span 4, angle -90 degrees, length 1 and
    // step (0,-1). The segments are placed at y -0.5, -1.5 and -2.5, and the end point stays at
    // -4.
    host::Vec2 from = startPoint->Position().xy(), to = endPoint->Position().xy();
    float span = host::Vec2::Distance(from, to);
    float angle = std::atan2(to.y - from.y, to.x - from.x);
    float length = span / static_cast<float>(steps);
    host::Vec2 step{std::cos(angle) * length, std::sin(angle) * length};
    host::World& world = GetWorld();
    host::Rigidbody2D* previous = nullptr;
    for (int i = 0; i < steps; ++i) {
        bool last = i == steps - 1;
        host::Object* node = endPoint.Get();
        if (!last) {
            node = stepTemplate ? world.Instantiate(*stepTemplate, GetObject()) : world.CreateObject("", GetObject());
            node->SetName("Segment_" + std::to_string(i));
            node->SetActive(true);
            node->SetPosition(host::Vec3(from + step * (static_cast<float>(i) + 0.5f), 0));
        } else {
            node->SetParent(GetObject(), true);
        }
        ropeNodes.push_back(node);
        // The minus 90 makes the node's up axis run along the rope: a rope going straight up has
        // angle 90 and gets rotation 0.
        node->SetRotation(host::Quat::Euler(0, 0, angle * host::kRadToDeg - 90));
        if (auto* sprite = node->GetComponent<host::SpriteRenderer>()) {
            sprite->sortingOrder = layerOrder;
            ropeNodesRenderers.push_back(sprite);
        }
        host::Rigidbody2D& body = EnsureBody(*node);
        if (i == 0 || last) body.SetKinematic(kinematicEnd);
        // The first node has no predecessor and so no joint; with one step the end point is the
        // whole chain and no joint is made.
        if (previous) AddJoint(*node, *previous, length);
        previous = &body;
    }
    if (host::LineRenderer* l = line()) l->sortingOrder = layerOrder;
    SizeLine();
    if (Entity* e = entity())
        if (AbstractEntityContent* record = e->contentEntity()) record->SetFloat("ropeLength", span);
    AssignRenderNodes();
}

void Rope::SizeLine() {
    if (host::LineRenderer* l = line()) l->positions.resize(ropeNodes.size());
}

void Rope::AssignRenderNodes() {
    if (host::LineRenderer* l = line()) {
        l->positions.resize(ropeNodes.size());
        for (size_t i = 0; i < ropeNodes.size(); ++i)
            if (ropeNodes[i]) l->positions[i] = ropeNodes[i]->Position();
        return;
    }
    if (ropeNodes.size() < 2) return;
    for (size_t i = 0; i < ropeNodes.size(); ++i) {
        host::Object* node = ropeNodes[i].Get();
        // Without a line each node turns toward the next one, and the last toward the one before:
        // with 3 nodes 0 looks at 1, 1 at 2, and 2 at 1. The size check above keeps i - 1 from
        // going below zero.
        host::Object* toward = ropeNodes[i + 1 < ropeNodes.size() ? i + 1 : i - 1].Get();
        if (node && toward) TurnChainLink(*node, toward->Position());
    }
}

void Rope::OnFrame() {
    if (ropeNodes.empty()) return;
    if (startPoint && ropeNodes.front()) ropeNodes.front()->SetPosition(startPoint->Position());
    // In a freshly built chain the last node is the end point, so there is nothing to move.
    if (endPoint && ropeNodes.back() && ropeNodes.back().Get() != endPoint.Get())
        ropeNodes.back()->SetPosition(endPoint->Position());
    AssignRenderNodes();
}

void Rope::Split(int stepNum) {
    if (stepNum < 0 || static_cast<size_t>(stepNum) >= ropeNodes.size()) return;
    // This joint is the link to node stepNum - 1, so destroying it is the actual cut.
    if (host::Object* cutNode = ropeNodes[stepNum].Get())
        if (auto* joint = cutNode->GetComponent<host::SpringJoint2D>()) joint->Destroy();
    host::Object* copy = GetWorld().Instantiate(*GetObject(), GetObject()->Parent(), true);
    copy->SetName(GetObject()->Name() + "_Split");
    // The copy brought duplicates of the segments along; they are dropped because the real nodes
    // move over below.
    for (host::Object* child : copy->Children()) child->Destroy();
    Rope* other = copy->GetComponent<Rope>();
    if (!other) return;
    // Otherwise the copy's OnFrame would pull its first node back to the start point.
    other->startPoint.Reset();
    other->endPoint = endPoint;
    // With 5 nodes and stepNum 2 the copy takes nodes 2, 3 and 4 and this rope keeps 0 and 1. This
    // must happen before the resize below.
    other->ropeNodes.assign(ropeNodes.begin() + stepNum, ropeNodes.end());
    other->ropeNodesRenderers.clear();
    for (auto& node : other->ropeNodes)
        if (node) {
            node->SetParent(copy, true);
            if (auto* sprite = node->GetComponent<host::SpriteRenderer>()) other->ropeNodesRenderers.push_back(sprite);
        }
    other->SizeLine();
    other->AssignRenderNodes();
    ropeNodes.resize(stepNum);
    ropeNodesRenderers.clear();
    for (auto& node : ropeNodes)
        if (node)
            if (auto* sprite = node->GetComponent<host::SpriteRenderer>()) ropeNodesRenderers.push_back(sprite);
    // Otherwise OnFrame would drag the new last node of this rope to the old end point.
    endPoint.Reset();
    SizeLine();
    AssignRenderNodes();
}

// Sets the order on the line, or on the sprites when there is no line. layerOrder is not changed,
// so the next rebuild applies that value again.
void Rope::ChangeRopeLayer(int layer) {
    if (host::LineRenderer* l = line()) {
        l->sortingOrder = layer;
        return;
    }
    for (auto& sprite : ropeNodesRenderers)
        if (sprite) sprite->sortingOrder = layer;
}

}  // namespace OrbelSystem
