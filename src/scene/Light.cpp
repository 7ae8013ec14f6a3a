/*
 * Switches, dims and snapshots groups of 2D lights and glow sprites. The group methods reach their
 * members through getters that refill a list from the object tree once nothing live is left in it,
 * and they skip handles that have died since. The intensity getters and setters work as save and
 * restore pairs keyed by pointer. SwitchedLight sits on top and pushes the result of one content
 * condition into its sources on each frame.
 */
#include "scene/Light.h"

#include <algorithm>

#include "core/content/Content.h"
#include "host/Object.h"

namespace OrbelSystem {

namespace {
// Fills an empty (or wholly vanished) list from the object's tree, inactive parts included.
template <class T>
const std::vector<host::Weak<T>>& Gathered(host::Object& object, std::vector<host::Weak<T>>& list) {
    // One live entry is enough to keep the list as it stands, so a hand-picked selection is not
    // widened by other lights below the object.
    const bool anyLeft = std::any_of(list.begin(), list.end(), [](const host::Weak<T>& w) { return bool(w); });
    if (!anyLeft) {
        list.clear();
        for (T* found : object.GetComponentsInChildren<T>(true)) list.emplace_back(found);
    }
    return list;
}
}  // namespace

const std::vector<host::Weak<LightSource>>& LightSourcesBelow(host::Object& object,
                                                               std::vector<host::Weak<LightSource>>& into) {
    return Gathered(object, into);
}

const std::vector<host::Weak<host::Light2D>>& LightSource::lightComponents() {
    return Gathered(*GetObject(), _lightComponents);
}

const std::vector<host::Weak<host::SpriteRenderer>>& LightSource::spriteLights() {
    return Gathered(*GetObject(), _spriteLights);
}

void LightSource::SetStatus(bool on) {
    for (const auto& light : lightComponents())
        if (host::Light2D* l = light.Get()) l->SetEnabled(on);
    for (const auto& sprite : spriteLights())
        if (host::SpriteRenderer* s = sprite.Get()) s->SetEnabled(on);
}

// The strength replaces the old values unscaled: 0.5 gives each light intensity 0.5 and each
// sprite alpha 0.5, so differences within the group are lost unless lightIntensities() and
// spriteIntensities() were read first.
void LightSource::SetStrength(float strength) {
    for (const auto& light : lightComponents())
        if (host::Light2D* l = light.Get()) l->intensity = strength;
    for (const auto& sprite : spriteLights())
        if (host::SpriteRenderer* s = sprite.Get()) s->color.a = strength;
}

std::unordered_map<host::Light2D*, float> LightSource::lightIntensities() {
    std::unordered_map<host::Light2D*, float> table;
    for (const auto& light : lightComponents())
        if (host::Light2D* l = light.Get()) table[l] = l->intensity;
    return table;
}

// The table's pointers are only compared, not followed. A light that is missing from the table
// keeps its present intensity.
void LightSource::lightIntensities(const std::unordered_map<host::Light2D*, float>& table) {
    for (const auto& light : lightComponents())
        if (host::Light2D* l = light.Get(); l && table.contains(l)) l->intensity = table.at(l);
}

std::unordered_map<host::SpriteRenderer*, float> LightSource::spriteIntensities() {
    std::unordered_map<host::SpriteRenderer*, float> table;
    for (const auto& sprite : spriteLights())
        if (host::SpriteRenderer* s = sprite.Get()) table[s] = s->color.a;
    return table;
}

void LightSource::spriteIntensities(const std::unordered_map<host::SpriteRenderer*, float>& table) {
    for (const auto& sprite : spriteLights())
        if (host::SpriteRenderer* s = sprite.Get(); s && table.contains(s)) s->color.a = table.at(s);
}

void SwitchedLight::OnFrame() {
    Content* content = Content::Instance();
    // Without content there is no answer to the condition, so the lights keep their last status.
    if (!content) return;
    const bool on = content->Test(condition);
    for (const auto& source : lights())
        if (LightSource* s = source.Get()) s->SetStatus(on);
}

}  // namespace OrbelSystem
