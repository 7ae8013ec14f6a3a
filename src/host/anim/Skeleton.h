#pragma once
// A posed instance of SkeletonData on a scene object.
//
// Skins: the current skin is "" until one is set. Slots hold attachment *names*; a name is resolved in the
// current skin, then in the "default" skin, so a skin change keeps every slot's attachment name and shows
// the new skin's region where it has one.
//
// Animation: with an Animator on the same object, each late-frame step poses the bones from the setup pose
// with the skeletal animation named like the current state's clip (the state name unless overridden), at
// the state's time; during a cross-fade the target state's animation is mixed in by the fade weight (its
// slot keys win from half way). Slots without timelines in those animations keep what was set on them.
//
// Drawing is left to a renderer: Quads() gives the world-space quads in draw order, with z spacing between
// parts and the horizontal flip applied.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Component.h"
#include "host/Listed.h"
#include "host/Math.h"
#include "host/anim/SkeletonData.h"

namespace host {

struct SkeletonQuad {
    std::string slot;
    std::string sprite;
    std::array<Vec3, 4> corners;  // world space: bottom left, bottom right, top right, top left (before flip)
    int drawOrder = 0;
};

class Skeleton : public Component {
public:
    float zSpacing = 0;  // part i of the draw order sits at local z = zSpacing * i
    // Where the whole skeleton is drawn among the scene renderers (its parts keep their draw order).
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    template <class V>
    void VisitFields(V& v) {
        v.Property("skeletonData", [this] { return dataPath_; }, [this](const std::string& p) { LoadData(p); });
        v.Property("initialSkin", [this] { return SkinName(); }, [this](const std::string& s) { if (!s.empty()) SetSkin(s); });
        v("zSpacing", zSpacing);
        v.Property("flipX", [this] { return flipX_; }, [this](bool f) { flipX_ = f; });
        v("sortingLayerName", sortingLayerName);
        v("sortingOrder", sortingOrder);
    }

    // The skeleton on the object, else the first in its children (lip sync and clothes reach it this way).
    static Skeleton* Find(const Object& object) { return ListedInTree<Skeleton>(object); }

    bool LoadData(std::string_view path);  // false (logged) when it cannot be loaded
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return data_.get(); }
    // Has a skeleton instance to work on.
    bool IsValid() const { return data_ != nullptr; }

    // False (with a warning) for an unknown skin; "" removes the skin (only "default" resolves).
    bool SetSkin(std::string_view name);
    std::string SkinName() const { return skin_ ? skin_->name : std::string(); }

    // Current skin, then the default skin; none when neither has it or the slot is unknown.
    const RegionAttachment* GetAttachment(std::string_view slot, std::string_view name) const;
    // False (with a warning) for an unknown slot or an attachment no skin resolves; "" empties the slot.
    bool SetAttachment(std::string_view slot, std::string_view name);
    std::string AttachmentName(std::string_view slot) const;
    const RegionAttachment* CurrentAttachment(std::string_view slot) const;

    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }

    // Tool listings.
    std::vector<std::string> SkinNames() const;  // "default" first
    std::vector<std::string> SlotNames() const;  // draw order
    // Per slot, the attachment names of the current skin (the default skin when none is set).
    std::vector<std::pair<std::string, std::vector<std::string>>> AttachmentNamesPerSlot() const;

    // Posing.
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Mixes the named animation at a time into the pose: alpha 1 replaces, less blends from the current pose.
    // Slot keys apply when alpha >= 0.5. False when the animation is unknown.
    bool ApplyAnimation(std::string_view name, float time, bool loop, float alpha = 1);
    // Bone transform in skeleton space (before flip and the object's transform).
    Vec2 BoneWorldPosition(std::string_view bone) const;

    std::vector<SkeletonQuad> Quads() const;
    // The same into a list the caller keeps (cleared first), so drawing every frame allocates nothing.
    void Quads(std::vector<SkeletonQuad>& out) const;

protected:
    void OnLateFrame() override;

private:
    struct Pose {
        float x, y, rotation, scaleX, scaleY;
    };
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;  // [a b; c d] + (x, y)
        Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    };
    std::vector<Affine> WorldTransforms() const;
    void WorldTransforms(std::vector<Affine>& world) const;
    static Affine Local(float x, float y, float rotation, float sx, float sy);
    static Affine Multiply(const Affine& p, const Affine& l);
    const RegionAttachment* Resolve(int slot, std::string_view name) const;

    std::shared_ptr<const SkeletonData> data_;
    std::string dataPath_;
    const SkinData* skin_ = nullptr;
    bool flipX_ = false;
    std::vector<Pose> pose_;
    std::vector<std::string> attachments_;  // per slot
    Listed<Skeleton> listed_{this};
};

}  // namespace host
