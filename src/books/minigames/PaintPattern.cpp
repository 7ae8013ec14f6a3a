/*
 * Lets dots joined by connections be traced with a stroke and raises the game event "win" once all
 * connections are drawn. The dots forward their pointer events to the PaintPattern above them:
 * HandleBeginDraw, HandleDraw for each move, HandleDrawEnd. While the stroke lasts,
 * _ReferenceElement moves from dot to dot as connections are completed, and LastGoodVertex
 * remembers where to cut the overhang. A stroke ends on release or as soon as it strays from the
 * reference dot's connections.
 */
#include "books/minigames/PaintPattern.h"

#include "core/content/GameEvent.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/CircleCollider2D.h"
#include "host/render/LineRenderer.h"

namespace OrbelSystem {

namespace {

constexpr size_t kStrokeRoom = 1024;  // points of a stroke before its lists grow

// Null without a template or without a LineRenderer on the copy, so callers must check. The copy
// is activated, which lets the template itself stay inactive.
host::LineRenderer* CopyLine(host::Object* original, host::Object* parent, int sortingOrder) {
    if (!original) return nullptr;
    host::Object* copy = parent->GetWorld().Instantiate(*original, parent);
    copy->SetActive(true);
    host::LineRenderer* line = copy->GetComponent<host::LineRenderer>();
    if (line) line->sortingOrder = sortingOrder;
    return line;
}

}  // namespace

// -- dots

PaintPattern* PaintPatternElement::pattern() {
    if (!_pattern) _pattern = GetObject()->GetComponentInParent<PaintPattern>(true);
    return _pattern.Get();
}

float PaintPatternElement::radius() {
    if (!_circleCollider) _circleCollider = GetComponent<host::CircleCollider2D>();
    // Without a collider the radius is 0, and InRadius then holds only at the exact centre.
    return _circleCollider ? _circleCollider->Radius() : 0;
}

host::Vec3 PaintPatternElement::position() const { return GetObject()->Position(); }

bool PaintPatternElement::InRadius(host::Vec3 point) {
    return host::Vec2::Distance(position().xy(), point.xy()) <= radius();
}

void PaintPatternElement::OnBeginDrag(host::PointerEventData& eventData) {
    if (PaintPattern* p = pattern()) p->HandleBeginDraw(this, eventData.pointerPressRaycast.worldPosition);
}

void PaintPatternElement::OnDrag(host::PointerEventData& eventData) {
    PaintPattern* p = pattern();
    if (!p) return;
    const host::RaycastResult& hit = eventData.pointerCurrentRaycast;
    // A pointer over nothing is passed on as no point, which HandleDraw does not treat as
    // straying: the stroke goes on.
    p->HandleDraw(hit.IsValid() ? std::optional(hit.worldPosition) : std::nullopt);
}

void PaintPatternElement::OnEndDrag(host::PointerEventData&) {
    if (PaintPattern* p = pattern()) p->HandleDrawEnd();
}

// -- connections

Line PaintPattern::PaintPatternConnection::line() const {
    return Line(a ? a->position() : host::Vec3{}, b ? b->position() : host::Vec3{});
}

PaintPatternElement* PaintPattern::PaintPatternConnection::OtherEnd(const PaintPatternElement* reference) const {
    // Needed because an end that is gone also reads as null and would otherwise match a null
    // reference.
    if (!reference) return nullptr;
    if (a.Get() == reference) return b.Get();
    if (b.Get() == reference) return a.Get();
    return nullptr;
}

bool PaintPattern::PaintPatternConnection::Touches(const PaintPatternElement* element) const {
    return element && (a.Get() == element || b.Get() == element);
}

void PaintPattern::Connect(PaintPatternElement* a, PaintPatternElement* b) {
    // Refuses missing ends, a dot joined to itself and pairs already known in either direction.
    if (!a || !b || a == b || IsConnected(a, b)) return;
    Connections.push_back({a, b});
}

bool PaintPattern::IsConnected(const PaintPatternElement* a, const PaintPatternElement* b) const {
    for (const auto& c : Connections)
        if ((c.a.Get() == a && c.b.Get() == b) || (c.a.Get() == b && c.b.Get() == a)) return true;
    return false;
}

// True for an empty list as well.
bool PaintPattern::AllDrawn() const {
    for (const auto& c : Connections)
        if (!c.isDrawn()) return false;
    return true;
}

// -- the stroke

void PaintPattern::OnStart() {
    // Guides are made once from the connections present at this step; one added later gets none.
    for (const auto& c : Connections) {
        host::LineRenderer* guide = CopyLine(PreviewStrokeTemplate.Get(), GetObject(), PreviewLayer);
        if (guide) guide->positions = {c.line().start, c.line().end};
    }
}

void PaintPattern::HandleBeginDraw(PaintPatternElement* element, host::Vec3 pressPoint) {
    _ReferenceElement = element;
    _CurrentPaintPath.clear();
    _CurrentPaintPath.reserve(kStrokeRoom);  // a stroke adds a point every frame it moves
    _MadeAConnection = false;
    _CurrentPaintStroke = CopyLine(PaintStrokeTemplate.Get(), GetObject(), PaintLayer);
    if (host::LineRenderer* stroke = _CurrentPaintStroke.Get()) stroke->positions.reserve(kStrokeRoom);
    _CurrentPaintPath.push_back(pressPoint);
    LastGoodVertex = 0;
}

void PaintPattern::HandleDraw(std::optional<host::Vec3> point) {
    host::LineRenderer* stroke = _CurrentPaintStroke.Get();
    if (!stroke) return;
    if (point) {
        const host::Vec3 p = *point;
        PaintPatternElement* reference = _ReferenceElement.Get();
        PaintPatternElement* next = nullptr;
        bool onConnection = false;
        ForEachConnectionOf(reference, [&](PaintPatternConnection& c) {
            onConnection = onConnection || c.line().PointOnLine2D(p.xy(), LineTolerance);
            PaintPatternElement* other = c.OtherEnd(reference);
            if (other && other->InRadius(p)) {
                c.SetDrawn();
                _MadeAConnection = true;
                // Taken before the push below, so it is the index of the current point. If that is
                // 5, a cut keeps points 0 to 4.
                LastGoodVertex = _CurrentPaintPath.size();
                next = other;
            }
            // Moves the cut along while the stroke is still inside the dot, so only what lies
            // beyond the dot is lost.
            if (reference->InRadius(p)) LastGoodVertex = _CurrentPaintPath.size();
        });
        _CurrentPaintPath.push_back(p);
        // Changed only after the walk, so that all connections are tested against the same dot.
        if (next) _ReferenceElement = next;
        // The stroke's own positions are filled further down, so the point that strayed is never
        // shown.
        if (!onConnection) {
            EndStroke();
            return;
        }
    }
    // The press alone leaves one point, too few for a line.
    if (_CurrentPaintPath.size() < 2) return;
    // Grown ahead as the path is, so a move does not reallocate the stroke each time.
    if (stroke->positions.capacity() < _CurrentPaintPath.size()) stroke->positions.reserve(_CurrentPaintPath.capacity());
    stroke->positions.assign(_CurrentPaintPath.begin(), _CurrentPaintPath.end());
    if (AllDrawn()) GameEvent::TriggerEvent("win", {});
}

void PaintPattern::HandleDrawEnd() {
    // Straying may already have ended the stroke during the drag, and EndStroke uses the renderer
    // unchecked.
    if (_CurrentPaintStroke) EndStroke();
}

void PaintPattern::EndStroke() {
    host::LineRenderer* stroke = _CurrentPaintStroke.Get();
    if (_MadeAConnection) {
        // Only ever shortens: resizing a shorter stroke would pad it with default points.
        if (stroke->positions.size() > LastGoodVertex) stroke->positions.resize(LastGoodVertex);
    } else {
        stroke->GetObject()->Destroy();
    }
    // Further moves of the same drag now return at once in HandleDraw, until a new drag begins.
    _CurrentPaintStroke = nullptr;
}

}  // namespace OrbelSystem
