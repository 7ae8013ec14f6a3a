#include "books/sample/SampleSettings.h"

#include <algorithm>
#include <cmath>

#include "books/sample/SampleContent.h"
#include "core/SavedVariable.h"
#include "ui/HandleMixerGroupVolume.h"

namespace OrbelSystem {

namespace {
HandleMixerGroupVolume* Group(const char* name) { return HandleMixerGroupVolume::ByName().Get(name).Get(); }

// The panel's steps 0 to 10 as a gain of a tenth each, in decibels; step 0 is silent.
void ApplyVolume(const SavedVariable& volume) {
    HandleMixerGroupVolume* master = Group("Master");
    if (!master) return;
    const int step = std::clamp(volume.Integer(), 0, 10);
    master->currentValue(step == 0 ? -80.0f : std::max(-80.0f, 20.0f * std::log10(static_cast<float>(step) / 10.0f)));
}

void ApplyVoiceOver(const SavedVariable& voiceOver) {
    HandleMixerGroupVolume* dubbing = Group("Dubbing");
    if (!dubbing) return;
    dubbing->isMuted(!voiceOver.Boolean());
}
}  // namespace

void RegisterSampleSettings(SampleContent& content) {
    SampleContent* self = &content;
    content.AddActionScript("ApplyVolume", [self] { ApplyVolume(self->Settings_Volume); });
    // A loaded game writes the switch back: the mixer follows it from there as from the toggle.
    content.Settings_VoiceOver.Changed.Remove(content);
    content.Settings_VoiceOver.Changed.Add(content, [](SavedVariable& v) { ApplyVoiceOver(v); });
    content.Settings_Volume.Changed.Remove(content);
    content.Settings_Volume.Changed.Add(content, [](SavedVariable& v) { ApplyVolume(v); });
}

void ApplySampleVoiceOver(const SampleContent& content) { ApplyVoiceOver(content.Settings_VoiceOver); }

}  // namespace OrbelSystem
