#pragma once
// The controls of the play-test menu, placed by scene data: a list with one button per recording, a button
// that starts a recorded game and one that replays a recording, and a marker showing the pointer.
// Both buttons create an object kept across scene loads ("Recording" with a recorder, "Replay" with a
// replayer), start a new game and open "MasterScene" alone, showing the load on the slider when set.
#include <string>

#include "host/Component.h"
#include "host/Identity.h"
#include "host/Object.h"
#include "host/ui/Slider.h"

namespace host {
class Button;
class SpriteRenderer;
}  // namespace host

namespace OrbelSystem {

// One StartReplayButton per folder below "Tests/Recorded/", made from the template when first enabled.
class ReplayUIList : public host::Component {
public:
    host::Weak<host::Object> ButtonTemplate;  // holds a StartReplayButton and a text
    host::Weak<host::Slider> LoadingSlider;
    bool isInitalized = false;

    template <class V>
    void VisitFields(V& v) {
        v("ButtonTemplate", ButtonTemplate);
        v("LoadingSlider", LoadingSlider);
    }

protected:
    void OnEnable() override;
};

class StartRecordingButton : public host::Component {
public:
    host::Weak<host::Slider> loadingSlider;

    template <class V>
    void VisitFields(V& v) {
        v("loadingSlider", loadingSlider);
    }

    void StartRecording();

protected:
    void OnStart() override;

private:
    host::Weak<host::Button> _button;
};

class StartReplayButton : public host::Component {
public:
    std::string TestToRun;
    host::Weak<host::Object> PositionIndicator;  // copied under "Replay" when set
    host::Weak<host::Slider> loadingSlider;

    template <class V>
    void VisitFields(V& v) {
        v("TestToRun", TestToRun);
        v("PositionIndicator", PositionIndicator);
        v("loadingSlider", loadingSlider);
    }

    void StartReplay();

protected:
    void OnStart() override;

private:
    host::Weak<host::Button> _button;
};

// Shows its sprite where the pointer is while it is down, through the room camera: red in the down frame,
// green in the up frame, white between.
class ScreenPositionIndicator : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

    void screenPosition(host::Vec2 position);
    void color(host::Color color);
    void shown(bool shown);

protected:
    void OnFrame() override;

private:
    host::SpriteRenderer* spriteRenderer();
    host::Weak<host::SpriteRenderer> _spriteRenderer;
};

}  // namespace OrbelSystem
