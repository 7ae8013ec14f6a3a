#pragma once
// The sample's volume on the pause panel, kept as a saved variable so it comes back with the game: the
// steps 0 to 10 drive the "Master" mixer group. The panel's voice-over switch is the reading setting of
// the characters' voices (ReadingSettings.h), shared with the parents' menu.
namespace OrbelSystem {

class SampleContent;

// The "ApplyVolume" script and the volume's mixer hook.
void RegisterSampleSettings(SampleContent& content);

}  // namespace OrbelSystem
