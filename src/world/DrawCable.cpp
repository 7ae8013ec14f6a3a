/*
 * Samples a curve into a point buffer and copies the points to a line renderer. OnCreate fixes the
 * buffer's size and OnFrame passes that size on as the sample count, so a later change of
 * samplesNumber has no effect.
 */
#include "world/DrawCable.h"

#include <algorithm>

#include "host/Log.h"
#include "host/Object.h"
#include "world/Bezier.h"

namespace OrbelSystem {

// Null when neither the designer nor the object supplies a line renderer, so callers test the
// result.
host::LineRenderer* DrawCable::line() {
    if (!_lineRenderer) _lineRenderer = host::Weak<host::LineRenderer>(GetComponent<host::LineRenderer>());
    return _lineRenderer.Get();
}

void DrawCable::OnCreate() {
    if (samplesNumber < 2) {
        host::Log::Warning("DrawCable " + GetObject()->HierarchyPath() + ": samplesNumber below 2, using 2");
        samplesNumber = 2;
    }
    _samples.assign(static_cast<size_t>(samplesNumber), host::Vec3{});
    if (host::LineRenderer* l = line()) {
        l->positions.assign(_samples.size(), host::Vec3{});
        l->sortingOrder = sortingOrder;
    }
}

void DrawCable::LineSortingOrder(int order) {
    sortingOrder = order;
    if (host::LineRenderer* l = line()) l->sortingOrder = order;
}

void DrawCable::OnFrame() {
    // The buffer is empty until OnCreate has run.
    if (!isSetup() || _samples.empty()) return;
    Bezier::Evaluate(*StartPoint, *ControlStartPoint, *ControlEndPoint, *EndPoint, static_cast<int>(_samples.size()),
                     _samples);
    if (host::LineRenderer* l = line()) {
        l->positions.resize(_samples.size());
        std::copy(_samples.begin(), _samples.end(), l->positions.begin());
    }
}

}  // namespace OrbelSystem
