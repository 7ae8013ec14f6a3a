#pragma once
// Shared data of a 2D skeleton, loaded from a JSON asset by resource path ("Skeletons/Kid"):
//
//   {"bones": [{"name": "root"}, {"name": "head", "parent": "root", "x": 0, "y": 1.2, "rotation": 0,
//               "scaleX": 1, "scaleY": 1}],
//    "slots": [{"name": "body", "bone": "root", "attachment": "body"},      // list order = draw order
//              {"name": "mouth", "bone": "head", "attachment": "mouthRest"}],
//    "skins": {"default": {"body": {"body": {"sprite": "Kid/Body", "y": 0.5, "width": 1, "height": 1.4}}},
//              "Winter": {"body": {"body": {"sprite": "Kid/BodyCoat", "rotation": 0, "scaleX": 1}}}},
//    "animations": {"Idle": {"bones": {"head": {"rotate": [[0, 0], [0.5, 5], [1, 0]], "x": ..., "y": ...,
//                                               "scaleX": ..., "scaleY": ...}},
//                            "slots": {"mouth": [{"time": 0, "name": "mouthOpen"}]}}}}
//
// Bone positions and rotations are relative to the parent (degrees, counter-clockwise). Region attachments
// are quads of width x height centred on their offset in the slot bone's space. Bone timelines are curves
// (host::Curve keys) giving the value that replaces the setup value; an animation lasts until its last key.
// A skeleton always has a "default" skin (empty when the file has none).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Curve.h"

namespace host {

struct BoneData {
    std::string name;
    int parent = -1;  // parents come before their children
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment name, empty for none
};

struct RegionAttachment {
    std::string name;
    std::string sprite;  // sprite resource path
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 1, height = 1;
};

// Orders (slot, name) keys and finds one by a viewed name, so a lookup while drawing copies no name.
struct SlotAttachmentLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        if (a.first != b.first) return a.first < b.first;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

struct SkinData {
    std::string name;
    std::map<std::pair<int, std::string>, RegionAttachment, SlotAttachmentLess> attachments;  // (slot, name)
    const RegionAttachment* Find(int slot, std::string_view name) const;
};

struct BoneTimeline {
    int bone = 0;
    Curve rotate, x, y, scaleX, scaleY;  // empty curves leave that value alone
};

struct SlotKey {
    float time = 0;
    std::string attachment;  // empty clears the slot
};

struct SlotTimeline {
    int slot = 0;
    std::vector<SlotKey> keys;  // by time
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

class SkeletonData {
public:
    // Cached by path; none (error lines name the file and the fault) when missing or malformed.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);
    static std::shared_ptr<const SkeletonData> FromJsonText(std::string_view text, std::string_view contextName);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    const std::vector<SkinData>& Skins() const { return skins_; }  // "default" first
    const std::vector<SkeletonAnimationData>& Animations() const { return animations_; }
    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    const SkinData& DefaultSkin() const { return skins_.front(); }
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;

private:
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<SkinData> skins_;
    std::vector<SkeletonAnimationData> animations_;
};

}  // namespace host
