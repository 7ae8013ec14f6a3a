/*
 * Reads and writes the reading choices and pushes their effects to the presenter, the mixer and
 * the book-text toggle. Get prefers the game's variable to the preference, while Store writes
 * both. Set applies the effects itself; a variable changed elsewhere reaches them through the
 * handlers that SubscribeHandlers adds, and Apply pushes the present values without storing
 * anything. What combines a box's media with the voice settings for a single line.
 */
#include "ui/ReadingSettings.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/SavedVariable.h"
#include "host/Preferences.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "ui/DialogueUI.h"
#include "ui/HandleMixerGroupVolume.h"
#include "ui/IInterfaceElement.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

namespace {
// Indexed by the value of ReadingSetting, so the order must follow the enum. An entry counts only
// while neither a variable nor a preference holds a value.
constexpr bool kDefault[] = {true, true, true, false};

// Null when no variable has the key or the one found is not a boolean; callers then use the
// preference or skip the step.
SavedBoolean* Variable(ReadingSetting setting) {
    return dynamic_cast<SavedBoolean*>(SavedVariable::FromName(ReadingSettings::Key(setting)));
}

// A voice switched off is muted, on it is heard; a group with a volume slider keeps the slider's volume.
void SetMixer(std::string_view group, bool on) {
    // The return after muting matters: falling through would write a plain 0 dB over the level the
    // slider has set.
    if (HandleMixerGroupVolume* volume = HandleMixerGroupVolume::ByName().Get(group).Get()) {
        volume->isMuted(!on);
        return;
    }
    host::World* world = host::World::CurrentOrNull();
    host::AudioSystem* audio = world ? host::AudioSystem::For(*world) : nullptr;
    if (audio) audio->Mixer().SetFloat(std::string(group) + "Volume", on ? 0.0f : -80.0f);
}

void SetPresenterMedia() { DialogueUI::usedMediaType(static_cast<DialogueLineMediaType>(ReadingSettings::MediaType())); }

void SetVoices() {
    SetMixer("BookText", ReadingSettings::Get(ReadingSetting::DubbingBookText));
    SetMixer("Dubbing", ReadingSettings::Get(ReadingSetting::DubbingCharacters));
}

void Store(ReadingSetting setting, bool on) {
    host::Preferences::SetString(ReadingSettings::Key(setting), on ? "true" : "false");
    if (SavedBoolean* v = Variable(setting)) v->Boolean(on);
}

// The other of bubbles and character voices, which must come on when this one goes off.
std::optional<ReadingSetting> KeptOnBy(ReadingSetting setting) {
    if (setting == ReadingSetting::SpeechBubbles) return ReadingSetting::DubbingCharacters;
    if (setting == ReadingSetting::DubbingCharacters) return ReadingSetting::SpeechBubbles;
    return std::nullopt;
}

// A game's variable changed (by a script, a widget or a load): its own effect, then the other kept on.
// The nested write is always "on", so the two handlers stop after one round.
void OnVariableChanged(ReadingSetting setting, const SavedVariable& variable) {
    // Example: character voices go off, so "Dubbing" is muted here and the bubbles variable is set
    // to true below; the bubbles handler then gives the presenter its text back and returns at the
    // check for an "on" value.
    if (setting == ReadingSetting::SpeechBubbles) SetPresenterMedia();
    else SetMixer(setting == ReadingSetting::DubbingBookText ? "BookText" : "Dubbing", variable.Boolean());
    if (variable.Boolean()) return;
    if (const auto other = KeptOnBy(setting))
        if (SavedBoolean* v = Variable(*other)) v->Boolean(true);
}
}  // namespace

std::string_view ReadingSettings::Key(ReadingSetting setting) {
    switch (setting) {
        case ReadingSetting::SpeechBubbles: return "Settings_SpeechBubbles";
        case ReadingSetting::DubbingBookText: return "Settings_DubbingBookText";
        case ReadingSetting::DubbingCharacters: return "Settings_DubbingCharacters";
        case ReadingSetting::Tandem: return "Settings_Tandem";
    }
    return {};
}

bool ReadingSettings::Get(ReadingSetting setting) {
    if (SavedBoolean* v = Variable(setting)) return v->Boolean();
    const std::string stored = host::Preferences::GetString(Key(setting));
    // The default stands in only for an empty preference; a stored text other than "true" reads as
    // off.
    return stored.empty() ? kDefault[static_cast<int>(setting)] : stored == "true";
}

void ReadingSettings::Set(ReadingSetting setting, bool on) {
    Store(setting, on);
    // The partner goes through Store as well, so its preference changes along with its variable.
    // The presenter and the mixer are set only afterwards, when both values are final.
    if (const auto other = KeptOnBy(setting); other && !on) Store(*other, true);
    SetPresenterMedia();
    SetVoices();
}

int ReadingSettings::MediaType() {
    // Gives 3 with bubbles and 2 without. Audio stays in even with the voices off, since those are
    // silenced by the mixer and by What.
    return kMediaAudio | (Get(ReadingSetting::SpeechBubbles) ? kMediaText : 0);
}

LineKind ReadingSettings::KindOf(std::string_view speaker) {
    return speaker == "BookText" || speaker == "Narrator" ? LineKind::BookText : LineKind::Character;
}

LinePresentation ReadingSettings::What(LineKind kind, int media) {
    const bool voiceOn = Get(kind == LineKind::BookText ? ReadingSetting::DubbingBookText
                                                       : ReadingSetting::DubbingCharacters);
    // With media 3 and the kind's voice off, a line shows its text silently; with media 2 and the
    // voice on, it is only heard.
    return {.showText = (media & kMediaText) != 0, .playVoice = (media & kMediaAudio) != 0 && voiceOn};
}

void ReadingSettings::SubscribeHandlers(const host::Identity& owner) {
    for (ReadingSetting setting :
         {ReadingSetting::SpeechBubbles, ReadingSetting::DubbingBookText, ReadingSetting::DubbingCharacters}) {
        SavedBoolean* variable = Variable(setting);
        if (!variable) continue;
        // The tags run from 1 to 3, one for each setting. Removing the same owner and tag before
        // adding keeps a repeated subscription from running the handler twice.
        const auto tag = static_cast<std::uintptr_t>(setting) + 1;
        variable->Changed.Remove(owner, tag);
        variable->Changed.Add(owner, [setting](SavedVariable& v) { OnVariableChanged(setting, v); }, tag);
    }
}

void ReadingSettings::Apply() {
    if (IInterfaceElement* toggle = UserInterface::GetElement("BookTextVoiceoverToggle")) {
        if (Get(ReadingSetting::Tandem)) toggle->Show(false);
        else toggle->Hide(false);
    }
    SetPresenterMedia();
    SetVoices();
}

}  // namespace OrbelSystem
