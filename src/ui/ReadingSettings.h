#pragma once
// How a book is read: speech bubbles, the book text's voice-over, the characters' voice-over and reading
// together. Each is the saved variable "Settings_" + name when the running game has one (the books), and a
// preference of the same key besides, so the library (no game running) and every game share the parents'
// choice. Defaults: bubbles, both voice-overs on; reading alone.
//
// Changing bubbles or character voices keeps one of them on: switching one off switches the other on.
// The book text's and the characters' voice-overs are the mixer parameters "BookTextVolume" and
// "DubbingVolume" (0 dB on, -80 dB off). The presenters ask What(kind) for what a line shows and plays.
#include <string_view>

#include "host/Fields.h"

namespace OrbelSystem {

enum class ReadingSetting { SpeechBubbles, DubbingBookText, DubbingCharacters, Tandem };
HOST_ENUM(ReadingSetting, SpeechBubbles, DubbingBookText, DubbingCharacters, Tandem);

// The media of a line: Text 1, Audio 2 (the presenter's media type).
inline constexpr int kMediaText = 1;
inline constexpr int kMediaAudio = 2;

// Whose line: the narrator's book text, or a character's.
enum class LineKind { BookText, Character };

struct LinePresentation {
    bool showText = true;
    bool playVoice = true;
    bool operator==(const LinePresentation&) const = default;
};

class ReadingSettings {
public:
    static std::string_view Key(ReadingSetting setting);
    static bool Get(ReadingSetting setting);
    // Stores the value, applies its consequences and keeps bubbles or character voices on.
    static void Set(ReadingSetting setting, bool on);
    // Audio, plus Text with speech bubbles.
    static int MediaType();
    // What a line of the kind shows and plays; lineMedia is the line's forced media (0: as the settings say).
    static LinePresentation What(LineKind kind, int lineMedia = 0);
    // The settings as they stand onto the mixer and the book-text voice toggle (hidden unless reading
    // together); a missing mixer or toggle is skipped. Does not enforce the one-stays-on rule.
    static void Apply();
};

}  // namespace OrbelSystem
