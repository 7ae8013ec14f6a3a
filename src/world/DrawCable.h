#pragma once
// A cable without physics: the cubic curve through four objects (start, its control, the end's control,
// end), sampled into the line on the same object every frame. Nothing is drawn until all four are set.
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/render/LineRenderer.h"
#include "scene/EntityContracts.h"

namespace OrbelSystem {

// Designer data kept with the cable; nothing reads it.
struct CableImage {
    host::Vec3 cableStart, cableEnd, controlStart, controlEnd;
    host::Color bezierColor;
    host::Vec3 cableStartControlOffset, controlsOffset;

    template <class V>
    void VisitFields(V& v) {
        v("cableStart", cableStart);
        v("cableEnd", cableEnd);
        v("controlStart", controlStart);
        v("controlEnd", controlEnd);
        v("bezierColor", bezierColor);
        v("cableStartControlOffset", cableStartControlOffset);
        v("controlsOffset", controlsOffset);
    }
};

class DrawCable : public host::Component, public ICableLine {
public:
    std::vector<CableImage> cableStatuses;
    CableImage currentCableImage;
    host::Weak<host::Object> StartPoint, ControlStartPoint, ControlEndPoint, EndPoint;
    int samplesNumber = 10;  // at least 2
    int sortingOrder = 100;
    host::Weak<host::LineRenderer> _lineRenderer;

    template <class V>
    void VisitFields(V& v) {
        v("cableStatuses", cableStatuses);
        v("currentCableImage", currentCableImage);
        v("StartPoint", StartPoint);
        v("ControlStartPoint", ControlStartPoint);
        v("ControlEndPoint", ControlEndPoint);
        v("EndPoint", EndPoint);
        v("samplesNumber", samplesNumber);
        v("sortingOrder", sortingOrder);
        v("_lineRenderer", _lineRenderer);
    }

    bool isSetup() const { return StartPoint && ControlStartPoint && ControlEndPoint && EndPoint; }
    const std::vector<host::Vec3>& samples() const { return _samples; }
    // The sorting order of the entity state now shown, kept for a line set up later.
    void LineSortingOrder(int order) override;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    host::LineRenderer* line();
    std::vector<host::Vec3> _samples;
};

}  // namespace OrbelSystem
