#pragma once
// Groups of lights switched and dimmed together.
//
// - LightSource: the 2D lights and glow sprites on its object and below it (inactive ones included),
//   gathered on first use and again while none were found. SetStatus switches all of them on or off,
//   SetStrength dims them: lights take the strength as intensity, glow sprites as alpha (colour kept).
//   The facade's global light ("GlobalLight") is one, set to each entered room's sun strength.
// - SwitchedLight: every frame, while the facade runs, switches its light sources to the facade's test of
//   `condition` (a condition script, else the IsOn of the entity record of that name; an unknown or empty
//   name is false), overriding any other writer of their status.
// A light under an entity state's object goes on and off with that state, as the state shows and hides
// its object.
#include <string>
#include <unordered_map>
#include <vector>

#include "core/content/ContentNeighbours.h"
#include "host/Component.h"
#include "host/Fields.h"
#include "host/render/Light2D.h"
#include "host/render/SpriteRenderer.h"

namespace OrbelSystem {

class LightSource : public host::Component, public ILightStrength {
public:
    std::vector<host::Weak<host::Light2D>> _lightComponents;
    std::vector<host::Weak<host::SpriteRenderer>> _spriteLights;

    template <class V>
    void VisitFields(V& v) {
        v("_lightComponents", _lightComponents);
        v("_spriteLights", _spriteLights);
    }

    const std::vector<host::Weak<host::Light2D>>& lightComponents();
    const std::vector<host::Weak<host::SpriteRenderer>>& spriteLights();
    void SetStatus(bool on);
    void SetStrength(float strength) override;
    std::unordered_map<host::Light2D*, float> lightIntensities();
    void lightIntensities(const std::unordered_map<host::Light2D*, float>& table);
    std::unordered_map<host::SpriteRenderer*, float> spriteIntensities();
    void spriteIntensities(const std::unordered_map<host::SpriteRenderer*, float>& table);
};

// The light sources on an object and below it, inactive ones included, gathered into `into` while it
// holds none; shared by every holder of a light-source list.
const std::vector<host::Weak<LightSource>>& LightSourcesBelow(host::Object& object,
                                                               std::vector<host::Weak<LightSource>>& into);

class SwitchedLight : public host::Component {
public:
    std::vector<host::Weak<LightSource>> _lights;
    std::string condition;

    template <class V>
    void VisitFields(V& v) {
        v("_lights", _lights);
        v("condition", condition);
    }

    const std::vector<host::Weak<LightSource>>& lights() { return LightSourcesBelow(*GetObject(), _lights); }

protected:
    void OnFrame() override;
};

}  // namespace OrbelSystem
