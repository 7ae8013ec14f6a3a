#pragma once
// A physical chain between two objects: rigid bodies joined by spring joints, drawn by RopeRenderer pieces
// (a new piece begins wherever the chain is cut). Its state (every element's transform, whether its joint
// holds) is kept as JSON in a parasite of the facade, so a cut cord stays cut across rooms and save games.
//
// - Setup divides the plane distance into `count` = floor(D / distance) segments, at least one: ends closer
//   than one distance are joined directly, and a distance of (almost) zero is never written back.
// - A chain already live when a room change places (a close-up opening over the room) is left alone:
//   rebuilding it would heal a cut or revert it to the last save.
// - Reloading a saved state clears the live chain first.
// - The elements are start, "Segment_1".., end; each element's joint runs to the previous one.
#include <string>
#include <vector>

#include "core/SavedTransform.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/render/LineRenderer.h"

namespace host {
class Object;
class Rigidbody2D;
}  // namespace host

namespace OrbelSystem {

struct ChangeRoomEventData;
struct SavingGameEventData;

struct JointConnectionsSettings {
    float distance = 0.5f;  // wanted joint length
    float dampingRatio = 1;
    float frequency = 10;
    bool autoConfigureDistance = false;

    template <class V>
    void VisitFields(V& v) {
        v("distance", distance);
        v("dampingRatio", dampingRatio);
        v("frequency", frequency);
        v("autoConfigureDistance", autoConfigureDistance);
    }

    // Gives a and b rigid bodies when they have none and joins a to b's body; overrideDistance > 0 replaces
    // `distance`.
    void Connect(host::Object& a, host::Object& b, float overrideDistance) const;
};

// The element has an enabled spring joint (to the previous element).
bool HasEnabledJoint(const host::Object& element);
// The body of the object, added (dynamic) when it has none.
host::Rigidbody2D& EnsureBody(host::Object& object);
// Turns an element toward a target point in the plane, as a chain link is drawn.
void TurnChainLink(host::Object& element, host::Vec3 target);

class RopeRenderer : public host::Component {
public:
    enum class RenderType { Line = 0, Chain = 1 };

    host::Weak<host::LineRenderer> _lineRenderer;
    RenderType renderType = RenderType::Line;
    int sortingOrder = 100;
    std::vector<host::Weak<host::Object>> Elements;  // in drawing order

    template <class V>
    void VisitFields(V& v) {
        v("_lineRenderer", _lineRenderer);
        v("renderType", renderType);
        v("sortingOrder", sortingOrder);
        v("Elements", Elements);
    }

    void Setup();

protected:
    void OnStart() override { Setup(); }
    void OnFrame() override;

private:
    host::LineRenderer* line();
};
HOST_ENUM(RopeRenderer::RenderType, Line, Chain);

struct RopeElementState {
    SavedTransform transformValues;
    bool isJoint = false;

    template <class V>
    void VisitFields(V& v) {
        v("transformValues", transformValues);
        v("isJoint", isJoint);
    }
};

struct SavedRopeState {
    std::vector<RopeElementState> elements;  // start first
    float segmentLength = 0.5f;

    template <class V>
    void VisitFields(V& v) {
        v("elements", elements);
        v("segmentLength", segmentLength);
    }
};

class Cord : public host::Component {
public:
    host::Weak<host::LineRenderer> _lineRenderer;
    JointConnectionsSettings connectionSettings;
    host::Weak<host::Object> start, end;
    host::Weak<host::Object> SegmentTemplate;
    std::string SaveAsParasite;  // empty: not saved
    host::Weak<host::Object> _elementParent;
    std::vector<host::Weak<host::Object>> RopeElements;  // start first, end last
    host::Weak<host::Object> RendererTemplate;
    std::vector<host::Weak<RopeRenderer>> renderers;

    template <class V>
    void VisitFields(V& v) {
        v("_lineRenderer", _lineRenderer);
        v("connectionSettings", connectionSettings);
        v("start", start);
        v("end", end);
        v("SegmentTemplate", SegmentTemplate);
        v("SaveAsParasite", SaveAsParasite);
        v("_elementParent", _elementParent);
        v("RopeElements", RopeElements);
        v("RendererTemplate", RendererTemplate);
        v("renderers", renderers);
    }

    void Setup();
    void CutAt(host::Vec3 point);
    SavedRopeState GetState() const;
    void SaveToParasite() const;
    bool LoadFromParasite(bool updateRenderers = true);
    bool ReloadState(const SavedRopeState& state, bool updateRenderers = true);
    void UpdateRenderers();
    void UpdateNextFrame();
    void SaveStateOnSaveGame(const SavingGameEventData&);
    void HandleRoomChange(const ChangeRoomEventData&);
    // The chain exists (set up or reloaded, not yet cleared).
    bool IsLive() const { return !RopeElements.empty(); }

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    host::Object& ElementParent();
    host::Object* NewSegment(int number);
    void ClearElements();
    void ClearRenderers();
    void Unsubscribe();
    bool Saves() const;

};

}  // namespace OrbelSystem
