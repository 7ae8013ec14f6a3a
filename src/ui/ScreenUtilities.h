#pragma once
// Screen helpers for interface canvases and texts:
// - CanvasCenterer: late in each frame pins its object to the world origin without rotation and, with
//   constantScale, undoes the parent's world scale in x and y so the canvas keeps its size.
// - ScreenTextScaler: on enable, the larger font below a screen diagonal (inches), else the normal one.
// - ShowFramerate: every UpdateTime seconds writes "fps" and the whole frames per second of the smoothed
//   frame time.
// - GetSystemTime: on enable shows the device's hour and minute ("HH", "mm"); the separator blinks, one
//   second visible and one invisible.
#include "host/Component.h"
#include "host/Identity.h"
#include "host/Math.h"
#include "host/ui/Text.h"

namespace OrbelSystem {

class CanvasCenterer : public host::Component {
public:
    bool constantScale = true;
    host::Vec3 originalScale{1, 1, 1};
    template <class V>
    void VisitFields(V& v) {
        v("constantScale", constantScale);
    }

protected:
    void OnCreate() override;
    void OnLateFrame() override;
};

class ScreenTextScaler : public host::Component {
public:
    float treshold = 0;
    int normalSize = 14;
    int enlargedSize = 14;
    template <class V>
    void VisitFields(V& v) {
        v("treshold", treshold);
        v("normalSize", normalSize);
        v("enlargedSize", enlargedSize);
    }

protected:
    void OnEnable() override;
};

class ShowFramerate : public host::Component {
public:
    float UpdateTime = 0.5f;
    template <class V>
    void VisitFields(V& v) {
        v("UpdateTime", UpdateTime);
    }

protected:
    void OnFrame() override;

private:
    float smoothed_ = 0;
    float sinceUpdate_ = 0;
};

class GetSystemTime : public host::Component {
public:
    host::Weak<host::Text> hours, minutes, separator;
    float t = 0;
    template <class V>
    void VisitFields(V& v) {
        v("hours", hours);
        v("minutes", minutes);
        v("separator", separator);
    }
    bool on() const { return _on; }
    void on(bool value);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    bool _on = false;
};

}  // namespace OrbelSystem
