#include "books/sample/SampleSettings.h"

#include <algorithm>
#include <cmath>

#include "books/sample/SampleContent.h"
#include "core/SavedVariable.h"
#include "ui/HandleMixerGroupVolume.h"

namespace OrbelSystem {

namespace {
// The panel's steps 0 to 10 as a gain of a tenth each, in decibels; step 0 is silent.
void ApplyVolume(const SavedVariable& volume) {
    HandleMixerGroupVolume* master = HandleMixerGroupVolume::ByName().Get("Master").Get();
    if (!master) return;
    const int step = std::clamp(volume.Integer(), 0, 10);
    master->currentValue(step == 0 ? -80.0f : std::max(-80.0f, 20.0f * std::log10(static_cast<float>(step) / 10.0f)));
}
}  // namespace

void RegisterSampleSettings(SampleContent& content) {
    SampleContent* self = &content;
    content.AddActionScript("ApplyVolume", [self] { ApplyVolume(self->Settings_Volume); });
    // A loaded game writes the volume back: the mixer follows it from there as from the slider.
    content.Settings_Volume.Changed.Remove(content);
    content.Settings_Volume.Changed.Add(content, [](SavedVariable& v) { ApplyVolume(v); });
}

}  // namespace OrbelSystem
