#include "books/sample/SampleSettings.h"

#include <algorithm>
#include <cmath>

#include "books/sample/SampleContent.h"
#include "core/SavedVariable.h"
#include "ui/HandleMixerGroupVolume.h"

namespace OrbelSystem {

namespace {
// A slider's steps 0 to 10 as a gain of a tenth each, in decibels; step 0 is silent.
void ApplyVolume(const SavedVariable& volume, const char* group) {
    HandleMixerGroupVolume* handler = HandleMixerGroupVolume::ByName().Get(group).Get();
    if (!handler) return;
    const int step = std::clamp(volume.Integer(), 0, 10);
    handler->currentValue(step == 0 ? -80.0f : std::max(-80.0f, 20.0f * std::log10(static_cast<float>(step) / 10.0f)));
}

void Follow(SampleContent& content, SavedInteger& volume, const char* script, const char* group) {
    SavedInteger* self = &volume;
    content.AddActionScript(script, [self, group] { ApplyVolume(*self, group); });
    // A loaded game writes the volume back: the mixer follows it from there as from the slider.
    volume.Changed.Remove(content);
    volume.Changed.Add(content, [group](SavedVariable& v) { ApplyVolume(v, group); });
}
}  // namespace

// The pause panel's two sliders: everything, and the characters' voices.
void RegisterSampleSettings(SampleContent& content) {
    Follow(content, content.Settings_Volume, "ApplyVolume", "Master");
    Follow(content, content.Settings_VoiceVolume, "ApplyVoiceVolume", "Dubbing");
}

}  // namespace OrbelSystem
