/*
 * Holds the changing part of a skeleton, one pose per bone and one attachment name per slot, over
 * shared constant SkeletonData. SetData must come first, since it sizes pose_ and attachments_ to
 * match the data's bone and slot indices. On each late frame a running Animator drives the pose
 * through ApplyAnimation. Quads then chains the bone poses into transforms, resolves the slot
 * names through the skins and outputs corners.
 */
#include "host/anim/Skeleton.h"

#include "host/Scratch.h"

#include <cmath>

#include "host/Log.h"
#include "host/Object.h"
#include "host/anim/Animator.h"

namespace host {

namespace {
// Looped time wraps, so 2.5 s of a 1 s animation gives 0.5 and exactly 1 s gives 0. Unlooped time
// holds at the end. Negative time becomes 0 either way, and the early return keeps fmod from
// dividing by zero.
float Wrap(float time, float duration, bool loop) {
    if (duration <= 0) return 0;
    return loop ? std::fmod(std::max(0.0f, time), duration) : std::clamp(time, 0.0f, duration);
}
}  // namespace

// An empty path unloads the data and counts as success. When loading fails, the data already in
// use stays in place.
bool Skeleton::LoadData(std::string_view path) {
    dataPath_ = std::string(path);
    if (path.empty()) {
        SetData(nullptr);
        return true;
    }
    auto data = SkeletonData::Load(path);
    if (!data) return false;
    SetData(std::move(data));
    return true;
}

void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    // skin_ points into the data just replaced, so it must not outlive it.
    skin_ = nullptr;
    pose_.clear();
    attachments_.clear();
    if (!data_) return;
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    if (!data_) return;
    pose_.clear();
    // Poses are pushed in bone order, so pose_[i] belongs to Bones()[i]; the timelines and
    // WorldTransforms index by that.
    for (auto& b : data_->Bones()) pose_.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
}

void Skeleton::SetSlotsToSetupPose() {
    if (!data_) return;
    attachments_.clear();
    for (auto& s : data_->Slots()) attachments_.push_back(s.attachment);
}

bool Skeleton::SetSkin(std::string_view name) {
    if (!data_) {
        Log::Warning("Skeleton without data: cannot set skin " + std::string(name));
        return false;
    }
    if (name.empty()) {
        skin_ = nullptr;
        return true;
    }
    const SkinData* skin = data_->FindSkin(name);
    if (!skin) {
        Log::Warning("Skeleton " + data_->Name() + ": unknown skin " + std::string(name) +
                     (GetObject() ? " (" + GetObject()->HierarchyPath() + ")" : ""));
        return false;
    }
    skin_ = skin;
    return true;
}

// The result points into data_, so it is good only while that data is held. An empty name means an
// empty slot and resolves to nothing.
const RegionAttachment* Skeleton::Resolve(int slot, std::string_view name) const {
    if (!data_ || slot < 0 || name.empty()) return nullptr;
    if (skin_)
        if (auto* a = skin_->Find(slot, name)) return a;
    return data_->DefaultSkin().Find(slot, name);
}

const RegionAttachment* Skeleton::GetAttachment(std::string_view slot, std::string_view name) const {
    return data_ ? Resolve(data_->FindSlot(slot), name) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view name) {
    int s = data_ ? data_->FindSlot(slot) : -1;
    if (s < 0) {
        Log::Warning("Skeleton: unknown slot " + std::string(slot));
        return false;
    }
    // The check covers the current skin and the default one. A later skin change does not repeat
    // it, so a stored name may then resolve to nothing and the slot is not drawn.
    if (!name.empty() && !Resolve(s, name)) {
        Log::Warning("Skeleton " + data_->Name() + ": no attachment " + std::string(name) + " for slot " +
                     std::string(slot));
        return false;
    }
    attachments_[s] = std::string(name);
    return true;
}

std::string Skeleton::AttachmentName(std::string_view slot) const {
    int s = data_ ? data_->FindSlot(slot) : -1;
    return s < 0 ? std::string() : attachments_[s];
}

const RegionAttachment* Skeleton::CurrentAttachment(std::string_view slot) const {
    int s = data_ ? data_->FindSlot(slot) : -1;
    return s < 0 ? nullptr : Resolve(s, attachments_[s]);
}

std::vector<std::string> Skeleton::SkinNames() const {
    std::vector<std::string> out;
    if (data_)
        for (auto& s : data_->Skins()) out.push_back(s.name);
    return out;
}

std::vector<std::string> Skeleton::SlotNames() const {
    std::vector<std::string> out;
    if (data_)
        for (auto& s : data_->Slots()) out.push_back(s.name);
    return out;
}

std::vector<std::pair<std::string, std::vector<std::string>>> Skeleton::AttachmentNamesPerSlot() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    if (!data_) return out;
    const SkinData& skin = skin_ ? *skin_ : data_->DefaultSkin();
    for (size_t i = 0; i < data_->Slots().size(); ++i) {
        std::vector<std::string> names;
        // Attachments are keyed by (slot index, name), so each slot picks out its own. A slot
        // without any still gets an entry with an empty list.
        for (auto& [key, attachment] : skin.attachments)
            if (key.first == static_cast<int>(i)) names.push_back(key.second);
        out.emplace_back(data_->Slots()[i].name, std::move(names));
    }
    return out;
}

bool Skeleton::ApplyAnimation(std::string_view name, float time, bool loop, float alpha) {
    const SkeletonAnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim) return false;
    float t = Wrap(time, anim->duration, loop);
    alpha = Clamp01(alpha);
    for (auto& tl : anim->bones) {
        Pose& p = pose_[tl.bone];
        auto mix = [&](float& value, const Curve& c) {
            // Values without a curve keep what they had. Rotation mixes as a plain number, not the
            // shorter way round: 350 towards 10 at alpha 0.5 gives 180.
            if (!c.Empty()) value = Lerp(value, c.Evaluate(t), alpha);
        };
        mix(p.rotation, tl.rotate);
        mix(p.x, tl.x);
        mix(p.y, tl.y);
        mix(p.scaleX, tl.scaleX);
        mix(p.scaleY, tl.scaleY);
    }
    // Names cannot be blended, so slots switch in one go at half weight.
    if (alpha >= 0.5f)
        for (auto& tl : anim->slots) {
            const SlotKey* key = nullptr;
            for (auto& k : tl.keys)
                if (k.time <= t) key = &k;
            // Before the first key, that key already applies: with a first key at 0.5, time 0.2
            // shows its attachment.
            if (!key && !tl.keys.empty()) key = &tl.keys.front();
            if (key) attachments_[tl.slot] = key->attachment;
        }
    return true;
}

void Skeleton::OnLateFrame() {
    if (!data_) return;
    auto* animator = GetComponent<Animator>();
    if (!animator || !animator->IsInitialized() || !animator->IsEnabled()) return;
    // Starting from the setup pose keeps the last frame's mix from building up, and returns bones
    // without a timeline to rest. The current clip must go in before the next one, which blends
    // over its result. Slots are not reset here.
    SetBonesToSetupPose();
    if (auto current = animator->CurrentPlayback()) ApplyAnimation(*current->clip, current->seconds, current->loop, 1);
    if (auto next = animator->NextPlayback())
        ApplyAnimation(*next->clip, next->seconds, next->loop, animator->TransitionWeight());
}

// Scales first, then rotates, then moves. With rotation 90 and scale (2, 1), the point (1, 0)
// becomes (2, 0) and then (0, 2), before x and y are added.
Skeleton::Affine Skeleton::Local(float x, float y, float rotation, float sx, float sy) {
    float r = rotation * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {c * sx, -s * sy, s * sx, c * sy, x, y};
}

// The result applies l first and p second, so the parent goes on the left.
Skeleton::Affine Skeleton::Multiply(const Affine& p, const Affine& l) {
    return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c,
            p.c * l.b + p.d * l.d, p.a * l.x + p.b * l.y + p.x, p.c * l.x + p.d * l.y + p.y};
}

std::vector<Skeleton::Affine> Skeleton::WorldTransforms() const {
    std::vector<Affine> world;
    WorldTransforms(world);
    return world;
}

// Needs data_ to be set; the callers check it first. One forward pass is enough because the loader
// only accepts parents listed before their children, so world[parent] is already final.
void Skeleton::WorldTransforms(std::vector<Affine>& world) const {
    world.assign(pose_.size(), Affine{});
    const auto& bones = data_->Bones();
    for (size_t i = 0; i < pose_.size(); ++i) {
        const Pose& p = pose_[i];
        Affine local = Local(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        world[i] = bones[i].parent >= 0 ? Multiply(world[bones[i].parent], local) : local;
    }
}

Vec2 Skeleton::BoneWorldPosition(std::string_view bone) const {
    int b = data_ ? data_->FindBone(bone) : -1;
    if (b < 0) return {};
    auto world = WorldTransforms();
    return {world[b].x, world[b].y};
}

std::vector<SkeletonQuad> Skeleton::Quads() const {
    std::vector<SkeletonQuad> out;
    Quads(out);
    return out;
}

void Skeleton::Quads(std::vector<SkeletonQuad>& out) const {
    out.clear();
    if (!data_) return;
    Scratch<Affine> scratchWorld;
    std::vector<Affine>& world = *scratchWorld;
    WorldTransforms(world);
    const Object* o = GetObject();
    int order = 0;
    for (size_t i = 0; i < data_->Slots().size(); ++i) {
        const RegionAttachment* a = Resolve(static_cast<int>(i), attachments_[i]);
        // An empty or unresolved slot is skipped without raising order, so the drawn parts are
        // numbered without gaps.
        if (!a) continue;
        Affine m = Multiply(world[data_->Slots()[i].bone], Local(a->x, a->y, a->rotation, a->scaleX, a->scaleY));
        SkeletonQuad q;
        q.slot = data_->Slots()[i].name;
        q.sprite = a->sprite;
        q.drawOrder = order;
        const float hw = a->width / 2, hh = a->height / 2;
        const Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        for (int k = 0; k < 4; ++k) {
            Vec2 p = m.Apply(corners[k]);
            // The flip comes after the bone transforms and before the object's, so the whole
            // figure mirrors about its own origin. It also reverses the winding of the corners.
            if (flipX_) p.x = -p.x;
            // With zSpacing -0.01 the third drawn part sits at local z -0.02.
            Vec3 local{p.x, p.y, zSpacing * static_cast<float>(order)};
            q.corners[k] = o ? o->TransformPoint(local) : local;
        }
        out.push_back(std::move(q));
        ++order;
    }
}

}  // namespace host
