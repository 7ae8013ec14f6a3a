#include "ui/ReadingSettings.h"

#include <string>

#include "core/SavedVariable.h"
#include "host/Preferences.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "ui/IInterfaceElement.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

namespace {
constexpr bool kDefault[] = {true, true, true, false};

SavedBoolean* Variable(ReadingSetting setting) {
    return dynamic_cast<SavedBoolean*>(SavedVariable::FromName(ReadingSettings::Key(setting)));
}

void SetMixer(std::string_view parameter, bool on) {
    host::World* world = host::World::CurrentOrNull();
    host::AudioSystem* audio = world ? host::AudioSystem::For(*world) : nullptr;
    if (audio) audio->Mixer().SetFloat(parameter, on ? 0.0f : -80.0f);
}

void Store(ReadingSetting setting, bool on) {
    host::Preferences::SetString(ReadingSettings::Key(setting), on ? "true" : "false");
    if (SavedBoolean* v = Variable(setting)) v->Boolean(on);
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
    return stored.empty() ? kDefault[static_cast<int>(setting)] : stored == "true";
}

void ReadingSettings::Set(ReadingSetting setting, bool on) {
    Store(setting, on);
    switch (setting) {
        case ReadingSetting::SpeechBubbles:
            if (!on) Store(ReadingSetting::DubbingCharacters, true);
            break;
        case ReadingSetting::DubbingCharacters:
            if (!on) Store(ReadingSetting::SpeechBubbles, true);
            break;
        default: break;
    }
    SetMixer("BookTextVolume", Get(ReadingSetting::DubbingBookText));
    SetMixer("DubbingVolume", Get(ReadingSetting::DubbingCharacters));
}

int ReadingSettings::MediaType() {
    return kMediaAudio | (Get(ReadingSetting::SpeechBubbles) ? kMediaText : 0);
}

LinePresentation ReadingSettings::What(LineKind kind, int lineMedia) {
    const int media = lineMedia != 0 ? lineMedia : MediaType();
    const bool voiceOn = Get(kind == LineKind::BookText ? ReadingSetting::DubbingBookText
                                                       : ReadingSetting::DubbingCharacters);
    return {.showText = (media & kMediaText) != 0, .playVoice = (media & kMediaAudio) != 0 && voiceOn};
}

void ReadingSettings::Apply() {
    if (IInterfaceElement* toggle = UserInterface::GetElement("BookTextVoiceoverToggle")) {
        if (Get(ReadingSetting::Tandem)) toggle->Show(false);
        else toggle->Hide(false);
    }
    SetMixer("BookTextVolume", Get(ReadingSetting::DubbingBookText));
    SetMixer("DubbingVolume", Get(ReadingSetting::DubbingCharacters));
}

}  // namespace OrbelSystem
