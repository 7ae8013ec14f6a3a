#pragma once
// Tracing dots in order. A PaintPattern is the parent of its dots (PaintPatternElement, each with a circle
// collider) and lists the allowed connections between them. A drag that begins on a dot makes a stroke from
// PaintStrokeTemplate; each move appends the pointer's ray-cast hit while it stays on a connection of the
// dot the stroke continues from (within LineTolerance, measured as a distance excess against its square).
// Reaching the other end of such a connection marks it drawn and continues from there, so one stroke may
// trace several connections. A move off every connection ends the stroke: it is cut back to the last dot
// reached, or removed when it reached none. Once every connection is drawn, each further move of a stroke
// raises the game event "win". Guides from PreviewStrokeTemplate show the connections. Progress lives as
// long as the room.
#include <optional>
#include <vector>

#include "host/Component.h"
#include "host/Identity.h"
#include "host/Math.h"
#include "host/input/PointerHandlers.h"
#include "host/physics/CircleCollider2D.h"
#include "host/render/LineRenderer.h"
#include "world/Line.h"

namespace OrbelSystem {

class PaintPattern;

class PaintPatternElement : public host::Component,
                            public host::IBeginDragHandler,
                            public host::IDragHandler,
                            public host::IEndDragHandler {
public:
    PaintPattern* pattern();
    float radius();
    host::Vec3 position() const;
    // Inclusive, in x and y only.
    bool InRadius(host::Vec3 point);

    void OnBeginDrag(host::PointerEventData& eventData) override;
    void OnDrag(host::PointerEventData& eventData) override;
    void OnEndDrag(host::PointerEventData& eventData) override;

private:
    host::Weak<PaintPattern> _pattern;
    host::Weak<host::CircleCollider2D> _circleCollider;
};

class PaintPattern : public host::Component {
public:
    struct PaintPatternConnection {
        host::Weak<PaintPatternElement> a;
        host::Weak<PaintPatternElement> b;
        bool _isDrawn = false;

        template <class V>
        void VisitFields(V& v) {
            v("a", a);
            v("b", b);
        }
        bool isDrawn() const { return _isDrawn; }
        void SetDrawn() { _isDrawn = true; }
        Line line() const;
        PaintPatternElement* OtherEnd(const PaintPatternElement* reference) const;
        bool Touches(const PaintPatternElement* element) const;
    };

    // -- designer data
    std::vector<PaintPatternConnection> Connections;
    host::Weak<host::Object> PreviewStrokeTemplate;
    int PreviewLayer = 99;
    host::Weak<host::Object> PaintStrokeTemplate;
    int PaintLayer = 100;
    float LineTolerance = 0.4f;

    template <class V>
    void VisitFields(V& v) {
        v("Connections", Connections);
        v("PreviewStrokeTemplate", PreviewStrokeTemplate);
        v("PreviewLayer", PreviewLayer);
        v("PaintStrokeTemplate", PaintStrokeTemplate);
        v("PaintLayer", PaintLayer);
        v("LineTolerance", LineTolerance);
    }

    void Connect(PaintPatternElement* a, PaintPatternElement* b);
    bool IsConnected(const PaintPatternElement* a, const PaintPatternElement* b) const;
    // The other ends, and the connections, touching the element, in list order.
    template <class F> void ForEachConnectedElementOf(const PaintPatternElement* element, F&& visit) const {
        for (const auto& c : Connections)
            if (PaintPatternElement* other = c.OtherEnd(element)) visit(*other);
    }
    template <class F> void ForEachConnectionOf(const PaintPatternElement* element, F&& visit) {
        for (auto& c : Connections)
            if (c.Touches(element)) visit(c);
    }

    // The stroke's steps in world points; the dots call them with their pointer's ray-cast hits.
    void HandleBeginDraw(PaintPatternElement* element, host::Vec3 pressPoint);
    // No point when the pointer hits nothing now: the stroke only shows its path.
    void HandleDraw(std::optional<host::Vec3> point);
    void HandleDrawEnd();

    bool AllDrawn() const;
    host::LineRenderer* currentStroke() const { return _CurrentPaintStroke.Get(); }
    const std::vector<host::Vec3>& currentPath() const { return _CurrentPaintPath; }
    PaintPatternElement* referenceElement() const { return _ReferenceElement.Get(); }

protected:
    void OnStart() override;

private:
    void EndStroke();

    host::Weak<host::LineRenderer> _CurrentPaintStroke;
    std::vector<host::Vec3> _CurrentPaintPath;
    host::Weak<PaintPatternElement> _ReferenceElement;
    bool _MadeAConnection = false;
    size_t LastGoodVertex = 0;
};

}  // namespace OrbelSystem
