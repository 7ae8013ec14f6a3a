#pragma once
// A speaker presenter with one speech box on a speaking entity (with an audio source) in a world stepped
// at 0.1 s, the built-in markup, a one-line table and short voice clips written into the data folder.
// The box is the presenter's fallback box, so lines of any speaker land in it.
#include "core/content/ContentFixture.h"

#include <cstdint>
#include <fstream>

#include "dialogue/DisplayedLine.h"
#include "dialogue/MarkUp.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/ui/Text.h"
#include "scene/Entity.h"
#include "ui/DialogueBox.h"
#include "ui/DialogueUI.h"
#include "ui/UiTypes.h"

namespace dialoguetest {

using namespace OrbelSystem;

struct DialogueFixture : contenttest::ContentFixture {
    std::unique_ptr<host::AudioSystem> audio;
    DialogueUI* ui = nullptr;
    DialogueBox* box = nullptr;
    std::string trace;

    void SetUp() override {
        ContentFixture::SetUp();
        RegisterUiTypes();
        audio = std::make_unique<host::AudioSystem>(*world);
        TextMarkup::MarkUp::SetInstance(TextMarkup::MarkUp::BuiltInDefault());
        DisplayedLine::ById().clear();
        host::Object* presenter = world->CreateObject("DialogueUI");
        presenter->SetActive(false);
        ui = presenter->AddComponent<DialogueUI>();
        ui->_typeWriterSettings.defaultWaitingTime = 0.1f;
        ui->_WaitTime = 0.3f;
        host::Object* speaker = world->CreateObject("Pirka");
        speaker->SetActive(false);
        speaker->AddComponent<Entity>();
        speaker->AddComponent<host::AudioSource>();
        host::Object* boxObject = world->CreateObject("SpeechBox", speaker);
        box = boxObject->AddComponent<DialogueBox>();
        host::Object* content = world->CreateObject("ActiveDialogue", world->CreateObject("Wrapper", boxObject));
        world->CreateObject("Text", content)->AddComponent<host::Text>();
        ui->fallbackBox = box;
        presenter->SetActive(true);
        speaker->SetActive(true);
        world->Step(0.1f);
    }
    void TearDown() override {
        audio.reset();
        TextMarkup::MarkUp::Destroy();
        DisplayedLine::ById().clear();
        host::AudioClip::ClearCache();
        ContentFixture::TearDown();
    }
    LinePtr Line(const std::string& id, const std::string& text) {
        return DisplayedLine::Create("", text, id, "");
    }
    // A silent clip of that length where the voice-over naming looks for the line's voice.
    void WriteVoice(const std::string& fileName, float seconds) {
        const int rate = 8000, frames = static_cast<int>(seconds * rate);
        auto path = dir.Path() / "Resources" / "DialogueAudio" / (fileName + ".wav");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream f(path, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4); u32(36 + frames * 2); f.write("WAVEfmt ", 8); u32(16); u16(1); u16(1); u32(rate);
        u32(rate * 2); u16(2); u16(16); f.write("data", 4); u32(frames * 2);
        for (int i = 0; i < frames; ++i) u16(0);
    }
    LineCallback Report(const std::string& name) {
        return [this, name](bool ok) { trace += name + (ok ? "+ " : "- "); };
    }
    // One frame; the trace gets what the box shows: the text, "." when hidden, "~" while the voice plays.
    void Frame() {
        world->Step(0.1f);
        host::Text* text = box->TextLine();
        const bool voice = box->entity()->audioSource()->IsPlaying();
        trace += (box->visible() ? text->text : std::string(".")) + (voice ? "~" : "") + " ";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

}  // namespace dialoguetest
