/*
 * Turns skeleton JSON into constant, index-linked data and shares it by path. FromJsonText reads
 * bones, slots, skins and animations in that order, because each section refers by name to earlier
 * ones and stores the index found. The first fault logs its place in the file and gives up the
 * whole skeleton, so callers get complete data or null. Load puts the cache and the resource
 * lookup in front of that parse.
 */
#include "host/anim/SkeletonData.h"

#include <algorithm>
#include <unordered_map>

#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/Resources.h"

namespace host {

namespace {

// The entries share ownership with whoever loaded them, so emptying the map does not free data
// still in use.
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

// Reads the named numbers of an object; false with a fault naming the key when one is not a number.
bool ReadNumbers(const Json& j, std::initializer_list<std::pair<const char*, float*>> fields, std::string& fault) {
    for (auto& [key, out] : fields) {
        auto it = j.find(key);
        // A missing key is no fault: the target keeps the default it came with.
        if (it == j.end()) continue;
        if (!detail::ReadJsonFloat(*it, *out, fault)) {
            fault = std::string(key) + ": " + fault;
            return false;
        }
    }
    return true;
}

// A missing key and a value that is not a string both give an empty text, so callers test for
// emptiness to catch either.
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The pointer leads into the skin's own map, so it lives no longer than the skin data.
const RegionAttachment* SkinData::Find(int slot, std::string_view name) const {
    auto it = attachments.find(std::pair<int, std::string_view>(slot, name));
    return it == attachments.end() ? nullptr : &it->second;
}

// A linear search whose index is also the bone's place in a Skeleton's pose list. While loading it
// sees only the bones read so far, which the parent and repeat checks rely on.
int SkeletonData::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}
int SkeletonData::FindSlot(std::string_view name) const {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}
const SkinData* SkeletonData::FindSkin(std::string_view name) const {
    for (auto& s : skins_)
        if (s.name == name) return &s;
    return nullptr;
}
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJsonText(std::string_view text, std::string_view contextName) {
    std::string context(contextName);
    auto parsed = ParseJson(text, contextName);
    if (!parsed) return nullptr;
    const Json& root = *parsed;
    // Logs the context, the place and the fault, then returns a typed null, so each check below
    // can report and leave in a single statement.
    auto fail = [&](const std::string& where, const std::string& fault) {
        Log::Error(context + ": " + where + ": " + fault);
        return std::shared_ptr<const SkeletonData>();
    };
    if (!root.is_object()) return fail("skeleton", "expected an object");
    auto data = std::make_shared<SkeletonData>();
    data->name_ = context;
    std::string fault;

    auto bones = root.find("bones");
    if (bones == root.end() || !bones->is_array() || bones->empty()) return fail("bones", "expected a list of bones");
    for (size_t i = 0; i < bones->size(); ++i) {
        const Json& b = (*bones)[i];
        std::string where = "bones[" + std::to_string(i) + "]";
        if (!b.is_object() || Text(b, "name").empty()) return fail(where, "a bone needs a name");
        BoneData bone;
        bone.name = Text(b, "name");
        if (data->FindBone(bone.name) >= 0) return fail(where, "repeated bone " + bone.name);
        if (auto p = b.find("parent"); p != b.end()) {
            // Only bones already stored can be found, so a bone naming itself, a later bone or a
            // value that is not a string is refused. That rules out cycles and lets
            // Skeleton::WorldTransforms run in one pass.
            bone.parent = p->is_string() ? data->FindBone(p->get<std::string>()) : -1;
            if (bone.parent < 0) return fail(where, "the parent must be a bone listed before it");
        }
        if (!ReadNumbers(b, {{"x", &bone.x}, {"y", &bone.y}, {"rotation", &bone.rotation},
                             {"scaleX", &bone.scaleX}, {"scaleY", &bone.scaleY}}, fault))
            return fail(where, fault);
        data->bones_.push_back(std::move(bone));
    }

    if (auto slots = root.find("slots"); slots != root.end()) {
        if (!slots->is_array()) return fail("slots", "expected a list");
        for (size_t i = 0; i < slots->size(); ++i) {
            const Json& s = (*slots)[i];
            std::string where = "slots[" + std::to_string(i) + "]";
            if (!s.is_object() || Text(s, "name").empty()) return fail(where, "a slot needs a name");
            // A slot without a bone looks up the empty name. Since bones with empty names were
            // refused, that gives -1 and is caught below.
            SlotData slot{Text(s, "name"), data->FindBone(Text(s, "bone")), Text(s, "attachment")};
            if (data->FindSlot(slot.name) >= 0) return fail(where, "repeated slot " + slot.name);
            if (slot.bone < 0) return fail(where, "unknown bone '" + Text(s, "bone") + "'");
            data->slots_.push_back(std::move(slot));
        }
    }

    // The default skin is added before the file's skins are read, so it exists and comes first
    // even when the file has none.
    data->skins_.push_back(SkinData{"default", {}});
    if (auto skins = root.find("skins"); skins != root.end()) {
        if (!skins->is_object()) return fail("skins", "expected an object of skins by name");
        for (auto skin = skins->begin(); skin != skins->end(); ++skin) {
            std::string where = "skins." + skin.key();
            if (!skin->is_object()) return fail(where, "expected an object of slots");
            // Entries under "default" fill the skin made above instead of adding a second one with
            // that name.
            SkinData* target = skin.key() == "default" ? &data->skins_.front() : nullptr;
            if (!target) {
                data->skins_.push_back(SkinData{skin.key(), {}});
                // Taken after push_back, which may move the whole list and leave earlier pointers
                // into it dangling.
                target = &data->skins_.back();
            }
            for (auto slot = skin->begin(); slot != skin->end(); ++slot) {
                int slotIndex = data->FindSlot(slot.key());
                // Slots are stored by index, so every name must match one from the slots section;
                // one unknown name refuses the whole file.
                if (slotIndex < 0) return fail(where, "unknown slot '" + slot.key() + "'");
                if (!slot->is_object()) return fail(where + "." + slot.key(), "expected an object of attachments");
                for (auto att = slot->begin(); att != slot->end(); ++att) {
                    std::string at = where + "." + slot.key() + "." + att.key();
                    if (!att->is_object()) return fail(at, "expected an attachment object");
                    RegionAttachment a;
                    a.name = att.key();
                    a.sprite = Text(*att, "sprite");
                    if (!ReadNumbers(*att, {{"x", &a.x}, {"y", &a.y}, {"rotation", &a.rotation}, {"scaleX", &a.scaleX},
                                            {"scaleY", &a.scaleY}, {"width", &a.width}, {"height", &a.height}},
                                     fault))
                        return fail(at, fault);
                    // The key copies a.name before the assignment moves a, since std::move by
                    // itself moves nothing.
                    target->attachments[{slotIndex, a.name}] = std::move(a);
                }
            }
        }
    }

    if (auto animations = root.find("animations"); animations != root.end()) {
        if (!animations->is_object()) return fail("animations", "expected an object of animations by name");
        for (auto anim = animations->begin(); anim != animations->end(); ++anim) {
            std::string where = "animations." + anim.key();
            if (!anim->is_object()) return fail(where, "expected an object");
            SkeletonAnimationData a;
            a.name = anim.key();
            if (auto bs = anim->find("bones"); bs != anim->end()) {
                if (!bs->is_object()) return fail(where + ".bones", "expected an object of bones");
                for (auto b = bs->begin(); b != bs->end(); ++b) {
                    BoneTimeline t;
                    t.bone = data->FindBone(b.key());
                    if (t.bone < 0) return fail(where, "unknown bone '" + b.key() + "'");
                    if (!b->is_object()) return fail(where + ".bones." + b.key(), "expected an object of curves");
                    for (auto c = b->begin(); c != b->end(); ++c) {
                        Curve* curve = c.key() == "rotate" ? &t.rotate : c.key() == "x" ? &t.x : c.key() == "y" ? &t.y
                                     : c.key() == "scaleX" ? &t.scaleX : c.key() == "scaleY" ? &t.scaleY : nullptr;
                        std::string at = where + ".bones." + b.key() + "." + c.key();
                        // A misspelt curve name stops the load instead of leaving a bone silently
                        // still.
                        if (!curve) return fail(at, "unknown timeline");
                        if (!detail::ReadJsonValue(*c, *curve, fault)) return fail(at, fault);
                        // The duration is not read from the file but grows to the latest key: a
                        // rotation ending at 0.5 and an x curve ending at 0.8 give 0.8. Skeleton
                        // wraps or clamps its time to this value.
                        a.duration = std::max(a.duration, curve->LastTime());
                    }
                    a.bones.push_back(std::move(t));
                }
            }
            if (auto ss = anim->find("slots"); ss != anim->end()) {
                if (!ss->is_object()) return fail(where + ".slots", "expected an object of slots");
                for (auto s = ss->begin(); s != ss->end(); ++s) {
                    SlotTimeline t;
                    t.slot = data->FindSlot(s.key());
                    std::string at = where + ".slots." + s.key();
                    if (t.slot < 0) return fail(where, "unknown slot '" + s.key() + "'");
                    if (!s->is_array()) return fail(at, "expected a list of keys");
                    for (const Json& k : *s) {
                        SlotKey key;
                        // When the entry is not an object, ReadNumbers is not called and fault
                        // stays empty, which selects the general message.
                        if (!k.is_object() || !ReadNumbers(k, {{"time", &key.time}}, fault))
                            return fail(at, fault.empty() ? "expected {\"time\", \"name\"} keys" : fault);
                        // A key without a name stores an empty attachment, which hides the slot
                        // from that time on.
                        key.attachment = Text(k, "name");
                        t.keys.push_back(std::move(key));
                    }
                    // ApplyAnimation takes the last key at or before its time, so the keys must be
                    // in time order. The stable sort keeps file order among equal times: of two
                    // keys at 0.5, the one written later wins. It also makes back() the latest key
                    // for the duration below.
                    std::stable_sort(t.keys.begin(), t.keys.end(),
                                     [](const SlotKey& x, const SlotKey& y) { return x.time < y.time; });
                    if (!t.keys.empty()) a.duration = std::max(a.duration, t.keys.back().time);
                    a.slots.push_back(std::move(t));
                }
            }
            data->animations_.push_back(std::move(a));
        }
    }
    return data;
}

// Only successful loads are stored, so a missing or faulty file is tried and logged again on each
// call.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(std::string(path)); it != cache.end()) return it->second;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Skeleton data not found: " + std::string(path));
        return nullptr;
    }
    // The context carries the .json ending and becomes the data's name in later warnings, while
    // the cache key stays the plain path.
    auto data = FromJsonText(*text, std::string(path) + ".json");
    if (data) cache.emplace(std::string(path), data);
    return data;
}

// Skeletons holding data keep it. The next Load of a path parses again and returns a separate
// object, so old and new holders no longer share one.
void SkeletonData::ClearCache() { Cache().clear(); }

}  // namespace host
