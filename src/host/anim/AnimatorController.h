#pragma once
// Designer data of an animator: parameters, states, clips and transitions, loaded from a JSON asset by
// resource path ("Animators/Door"):
//
//   {"parameters": [{"name": "Open", "type": "Bool"}, {"name": "Knock", "type": "Trigger"},
//                   {"name": "Speed", "type": "Float", "defaultValue": 1}],
//    "defaultState": "Closed",
//    "states": [{"name": "Closed", "length": 1, "loop": true},
//               {"name": "Opening", "clip": "DoorOpen", "speed": 1}],
//    "clips": [{"name": "DoorOpen", "length": 0.5, "loop": false,
//               "tracks": [{"path": "Wing", "property": "RotationZ", "curve": [[0, 0], [0.5, 90]]},
//                          {"property": "Sprite", "sprites": [{"time": 0, "sprite": "Door/Half"}]}]}],
//    "transitions": [{"from": "Closed", "to": "Opening", "duration": 0.25,
//                     "conditions": [{"parameter": "Open", "mode": "If"}]},
//                    {"from": "Opening", "to": "Open", "hasExitTime": true, "exitTime": 1},
//                    {"from": "Any", "to": "Closed", "conditions": [{"parameter": "Knock", "mode": "If"}]}]}
//
// A state plays the clip named by "clip" (its own name when empty). Its length and loop flag are the clip's
// when the clip is defined, else the state's own "length" (1 s by default) and "loop". Transition durations
// and exit times are fractions of the source state's length. "from": "Any" (or "") is checked from every
// state except the target itself.
//
// An override asset replaces clips per room: {"controller": "Animators/Kid", "overrides": [{"original":
// "Talk", "clip": "TalkCold"}], "clips": [...]} (its clips are added to the base controller's).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Curve.h"
#include "host/Fields.h"

namespace host {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
// Properties a clip track can drive on the target object.
enum class AnimatedProperty {
    PositionX, PositionY, PositionZ, RotationZ, ScaleX, ScaleY, ColorR, ColorG, ColorB, ColorA, Active, Sprite
};

HOST_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger);
HOST_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);
HOST_ENUM(AnimatedProperty, PositionX, PositionY, PositionZ, RotationZ, ScaleX, ScaleY, ColorR, ColorG, ColorB,
          ColorA, Active, Sprite);

struct AnimatorParameterData {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: non-zero is set
    template <class V> void VisitFields(V& v) { v("name", name); v("type", type); v("defaultValue", defaultValue); }
};

struct AnimatorConditionData {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    template <class V> void VisitFields(V& v) { v("parameter", parameter); v("mode", mode); v("threshold", threshold); }
};

struct SpriteKeyData {
    float time = 0;
    std::string sprite;
    template <class V> void VisitFields(V& v) { v("time", time); v("sprite", sprite); }
};

struct AnimationTrackData {
    std::string path;  // child object path below the animator's object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::PositionX;
    Curve curve;                       // number properties; Active is on above 0.5
    std::vector<SpriteKeyData> sprites;  // Sprite: the last key at or before the time
    template <class V> void VisitFields(V& v) {
        v("path", path); v("property", property); v("curve", curve); v("sprites", sprites);
    }
};

struct AnimationClipData {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrackData> tracks;
    template <class V> void VisitFields(V& v) { v("name", name); v("length", length); v("loop", loop); v("tracks", tracks); }
};

struct AnimatorStateData {
    std::string name;
    std::string clip;
    float length = 1;
    bool loop = false;
    float speed = 1;
    template <class V> void VisitFields(V& v) {
        v("name", name); v("clip", clip); v("length", length); v("loop", loop); v("speed", speed);
    }
};

struct AnimatorTransitionData {
    std::string from;
    std::string to;
    float duration = 0;
    bool hasExitTime = false;
    float exitTime = 1;
    std::vector<AnimatorConditionData> conditions;
    template <class V> void VisitFields(V& v) {
        v("from", from); v("to", to); v("duration", duration); v("hasExitTime", hasExitTime);
        v("exitTime", exitTime); v("conditions", conditions);
    }
};

struct AnimatorClipOverrideData {
    std::string original;
    std::string clip;
    template <class V> void VisitFields(V& v) { v("original", original); v("clip", clip); }
};

// A checked controller: every transition names known states and parameters (others were dropped with an
// error line), states are indexed in file order.
class AnimatorController {
public:
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        AnimatorTransitionData data;
        std::vector<int> conditionParameters;  // index into parameters, per condition
    };

    // Cached by path; none (with error lines naming the file) when missing or without states.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    static std::shared_ptr<const AnimatorController> FromJsonText(std::string_view text, std::string_view contextName);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    const std::vector<AnimatorParameterData>& Parameters() const { return parameters_; }
    const std::vector<AnimatorStateData>& States() const { return states_; }
    const std::vector<AnimationClipData>& Clips() const { return clips_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    const AnimationClipData* FindClip(std::string_view name) const;
    // Clip overrides of an override asset (empty for a base controller).
    const std::vector<AnimatorClipOverrideData>& Overrides() const { return overrides_; }

private:
    std::string name_;
    std::vector<AnimatorParameterData> parameters_;
    std::vector<AnimatorStateData> states_;
    std::vector<AnimationClipData> clips_;
    std::vector<Transition> transitions_;
    std::vector<AnimatorClipOverrideData> overrides_;
    int defaultState_ = 0;
};

}  // namespace host
