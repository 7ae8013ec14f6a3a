#pragma once
// The sample's reading settings on the pause panel, kept as saved variables so they come back with the
// game: the volume (0 to 10) drives the "Master" mixer group, the voice-over switch mutes "Dubbing".
namespace OrbelSystem {

class SampleContent;

// The "ApplyVolume" script and the voice-over switch's mixer hook.
void RegisterSampleSettings(SampleContent& content);
// The voice-over switch onto the mixer again, over what the reading settings set there.
void ApplySampleVoiceOver(const SampleContent& content);

}  // namespace OrbelSystem
