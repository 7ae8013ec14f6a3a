#pragma once
// How a book is read: speech bubbles, the book text's voice-over, the characters' voice-over and reading
// together. Each is the saved variable "Settings_" + name when the running game has one (the books), and a
// preference of the same key besides, so the library (no game running) and every game share the parents'
// choice. Defaults: bubbles, both voice-overs on; reading alone.
//
// Changing bubbles or character voices keeps one of them on: switching one off switches the other on.
// The speaker presenter's media type is Audio, plus Text with bubbles. The book text's and the characters'
// voice-overs are the mixer parameters "BookTextVolume" and "DubbingVolume" (0 dB on, -80 dB off). A
// speech box asks What(kind, media) whether a line shows its text and plays its voice; the speakers
// "BookText" and "Narrator" read the book text, every other speaker is a character.
//
// A game's settings variables apply themselves when they change (SubscribeHandlers, a load included);
// Apply sets everything from the settings as they stand (a start, the end of a load). A missing presenter,
// mixer or toggle is skipped: settings may change before the interface scene exists.
#include <string_view>

#include "host/Fields.h"

namespace host {
class Identity;
}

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
    static LineKind KindOf(std::string_view speaker);
    // What a line of the kind shows and plays, given the media its box uses for it; without media, the
    // presenter's as the settings make it.
    static LinePresentation What(LineKind kind, int media);
    static LinePresentation What(LineKind kind) { return What(kind, MediaType()); }
    // The handlers of the running game's settings variables, under the owner's key: a change of bubbles or
    // a voice-over applies at once and keeps bubbles or character voices on. Subscribing again replaces.
    static void SubscribeHandlers(const host::Identity& owner);
    // The settings as they stand onto the book-text voice toggle (shown only when reading together), the
    // presenter and the mixer. Does not enforce the one-stays-on rule.
    static void Apply();
};

}  // namespace OrbelSystem
