// The sample's bag and pause settings through a restart: what the child set and took comes back in the
// continued game, in the interface and in the mixer. The pause panel's voice-over switch is the parents'
// character voices; switched back on, it replays the line that is playing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SampleStart.h"
#include "SampleWorld.h"
#include "host/Log.h"
#include "host/Preferences.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "dialogue/DisplayedLine.h"
#include "host/Object.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSystem.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"
#include "support/TempDir.h"
#include "host/input/PointerEventData.h"
#include "host/render/Camera.h"
#include "scene/Entity.h"
#include "ui/HandleMixerGroupVolume.h"
#include "ui/DialogueBox.h"
#include "ui/DialogueUI.h"
#include "ui/InventoryUI.h"
#include "ui/ReadingSettings.h"
#include "ui/UserInterface.h"
#include "world/Room.h"

namespace booktest {
namespace {
using namespace OrbelSystem;

// Works the interface's sliders, toggles and bag entries directly and checks what arrives in the
// saved variables, the reading settings, the mixer and the room. For a restart, AcrossARestart
// plays two worlds one after the other over the same save folder: the first starts a new game and
// saves, the statics are reset, and the second loads through Continue.
struct SampleSettings : ::testing::Test {
    testsupport::TempDir dir;
    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
    }
    void TearDown() override { EndSampleRun(); }
    static InventoryUI* Bag() {
        return dynamic_cast<InventoryUI*>(UserInterface::InventoryInterface().Get("Inventory"));
    }
    // The path is relative to the interface's own object and must name an existing child. The
    // interface is found through its singleton, so the run passed in is not read.
    template <class T>
    static T* Widget(SampleWorld&, const char* path) {
        host::Object* ui = UserInterface::Instance()->GetObject();
        return ui->FindChild(path)->GetComponent<T>();
    }
    // Opens the bag, lifts the item's entry and drags it out to the middle of the screen.
    static InventoryDrag* DragOutOfTheBag(SampleWorld& run, AbstractEntityContent& item, host::PointerEventData& pointer) {
        Bag()->Show(false);
        run.Frames(1);
        auto* drag = Bag()->EntryOf(item)->GetComponent<InventoryDrag>();
        pointer.position = {300, 50};
        drag->OnBeginDrag(pointer);
        pointer.position = {512, 384};
        drag->OnDrag(pointer);
        // The drag is still open on return. The caller can go on with the same pointer and end it,
        // or leave it unfinished.
        return drag;
    }
    // Starts the sample as the app does, which continues the saved game, and waits for the load.
    static bool Continue(SampleWorld& run) {
        if (!run.world.Scenes_().LoadScene("MasterScene")) return false;
        run.content = run.world.FindFirst<SampleContent>();
        if (!run.content) return false;
        // Waits at most 600 frames. After a timeout the 60 further frames still run, and the
        // result is false unless the load succeeded during them.
        for (int i = 0; i < 600 && !run.content->lastLoadSucceeded(); ++i) run.Frames(1);
        run.Frames(60);
        return run.content->lastLoadSucceeded();
    }
    static float Decibels(SampleWorld& run, const char* group) {
        return host::AudioSystem::For(run.world)->Mixer().FindGroup(group)->VolumeDecibels();
    }
    // Plays `first` in a new game, saves, ends it, and plays `continued` in the game continued from it.
    static void AcrossARestart(const std::function<void(SampleWorld&)>& first,
                               const std::function<void(SampleWorld&)>& continued) {
        {
            // The block destroys the first world before the statics are reset, so the two games
            // never overlap.
            SampleWorld run;
            // A failed ASSERT returns from this helper only: the remaining steps are skipped, but
            // the calling test carries on after its call.
            ASSERT_TRUE(run.StartGame());
            first(run);
            run.content->Save();
            run.Frames(5);
        }
        CoreStatics::ResetAll();
        RegisterSampleApp();
        SampleWorld run;
        ASSERT_TRUE(Continue(run));
        continued(run);
    }
};

TEST_F(SampleSettings, TheKeyInTheBagAndThePauseSettingsComeBackAfterARestart) {
    // Declared outside both callbacks because the first run measures it and the second compares
    // its own volume with it.
    float fullVolume = 0;
    AcrossARestart(
        [&](SampleWorld& run) {
            fullVolume = Decibels(run, "Master");
            run.content->Key->Take();
            EXPECT_TRUE(Bag()->Contains(*run.content->Key));
            EXPECT_EQ(Bag()->notificationNumber(), 1);
            IInterfaceElement* pause = UserInterface::GetElement("PausePanel");
            pause->Show(false);
            run.Frames(1);
            // The widgets are set as a touch would leave them; the checks below follow each change
            // to the saved variable, the preference and the mixer.
            Widget<host::Slider>(run, "PausePanel/VolumeSlider")->value(4);
            Widget<host::Toggle>(run, "PausePanel/VoiceOverToggle")->isOn(false);
            EXPECT_EQ(run.content->Settings_Volume.Integer(), 4);
            EXPECT_FALSE(ReadingSettings::Get(ReadingSetting::DubbingCharacters));
            EXPECT_EQ(host::Preferences::GetString(ReadingSettings::Key(ReadingSetting::DubbingCharacters)), "false");
            EXPECT_LT(Decibels(run, "Master"), fullVolume);
            // -80 dB is an amplitude factor of 10^(-80/20) = 0.0001, which counts as silent here.
            EXPECT_LE(Decibels(run, "Dubbing"), -80);
            pause->Hide(false);
        },
        [&](SampleWorld& run) {
            EXPECT_TRUE(Bag()->Contains(*run.content->Key));
            EXPECT_EQ(Bag()->notificationNumber(), 0);  // restored, not newly found
            EXPECT_EQ(run.content->Settings_Volume.Integer(), 4);
            EXPECT_LT(Decibels(run, "Master"), fullVolume);
            EXPECT_LE(Decibels(run, "Dubbing"), -80);
            // The panel is opened only after the mixer has been checked, so the settings must have
            // been applied without it.
            UserInterface::GetElement("PausePanel")->Show(false);
            run.Frames(1);
            EXPECT_FLOAT_EQ(Widget<host::Slider>(run, "PausePanel/VolumeSlider")->value(), 4);
            EXPECT_FALSE(Widget<host::Toggle>(run, "PausePanel/VoiceOverToggle")->isOn());
        });
}

TEST_F(SampleSettings, TheVoicesHaveALabelledSliderInThePausePanelThatComesBackAfterARestart) {
    AcrossARestart(
        [](SampleWorld& run) {
            UserInterface::GetElement("PausePanel")->Show(false);
            run.Frames(1);
            auto* voices = Widget<host::Slider>(run, "PausePanel/VoiceSlider");
            EXPECT_EQ(Widget<host::Text>(run, "PausePanel/VoiceLabel")->text, "Stimmen");
            voices->value(5);
            // The slider counts tenths of the full amplitude: 5 gives 20 * log10(0.5), about -6.02
            // dB.
            EXPECT_NEAR(Decibels(run, "Dubbing"), 20 * std::log10(0.5f), 0.01f);
            // Zero has no logarithm, so the lowest step is checked against a bound instead of the
            // formula.
            voices->value(0);
            EXPECT_LE(Decibels(run, "Dubbing"), -80);
            // The value to be saved differs from both values tried before, so the second run
            // cannot pass with one of those.
            voices->value(3);
        },
        [](SampleWorld& run) {
            EXPECT_NEAR(Decibels(run, "Dubbing"), 20 * std::log10(0.3f), 0.01f);  // the voice-over is on
            UserInterface::GetElement("PausePanel")->Show(false);
            run.Frames(1);
            EXPECT_FLOAT_EQ(Widget<host::Slider>(run, "PausePanel/VoiceSlider")->value(), 3);
        });
}

TEST_F(SampleSettings, TheVoiceOverSwitchIsTheParentsCharacterVoicesAndOnAgainReplaysTheLine) {
    SampleWorld run;
    ASSERT_TRUE(run.StartGame());
    ReadingSettings::Set(ReadingSetting::SpeechBubbles, false);  // voice only: the switch must keep one on
    IInterfaceElement* pause = UserInterface::GetElement("PausePanel");
    pause->Show(false);
    run.Frames(1);
    auto* voices = Widget<host::Toggle>(run, "PausePanel/VoiceOverToggle");
    EXPECT_TRUE(voices->isOn());
    voices->isOn(false);
    EXPECT_FALSE(ReadingSettings::Get(ReadingSetting::DubbingCharacters));
    // The bubbles were switched off above and are on again: with the voices gone too, a line would
    // have had neither text nor sound.
    EXPECT_TRUE(ReadingSettings::Get(ReadingSetting::SpeechBubbles));
    EXPECT_LE(Decibels(run, "Dubbing"), -80);
    EXPECT_FALSE(DialogueUI::IssuedRestartCurrentLine);
    // A line playing when the voices come back on starts again from its start.
    DialogueUI::Instance()->PlayLineInstant(DisplayedLine::Create("Pip", "Hallo Mia", "Voice_1", ""), {}, nullptr);
    run.Frames(10);
    DialogueBox* box = DialogueBox::Of(run.content->Pip.get());
    ASSERT_NE(box, nullptr);
    host::Text* text = box->TextLine();
    ASSERT_NE(text, nullptr);
    // Ten frames have typed part of the line. The last check needs this to be above zero, since no
    // text is shorter than an empty one.
    const size_t typed = text->text.size();
    voices->isOn(true);
    EXPECT_TRUE(DialogueUI::IssuedRestartCurrentLine);
    EXPECT_EQ(Decibels(run, "Dubbing"), 0);
    // The restart request is a flag that is used up within one frame; the line then begins again
    // with less text than before.
    run.Frames(1);
    EXPECT_FALSE(DialogueUI::IssuedRestartCurrentLine);
    EXPECT_LT(text->text.size(), typed);
}

// A save from before the switch was the reading setting holds a variable of its own: it is passed over,
// and the rest of the game comes back.
TEST_F(SampleSettings, AnOlderSaveWithItsOwnVoiceOverSwitchLoadsWithoutAWarning) {
    // Both files are written before the world exists, so Continue finds them as an earlier
    // session's save.
    host::Storage::WriteText("1.metasave",
                             R"(<?xml version="1.0" encoding="utf-8"?><SaveGameMetaInformation><timePlayed>5</timePlayed>)"
                             R"(<currentRoom>DemoRoom1</currentRoom></SaveGameMetaInformation>)");
    host::Storage::WriteText("1.save",
                             R"(<?xml version="1.0" encoding="utf-8"?><ContentGameState><DemoClicks>2</DemoClicks>)"
                             R"(<Settings_Volume>4</Settings_Volume><Settings_VoiceOver>false</Settings_VoiceOver>)"
                             R"(<CurrentRoom>DemoRoom1</CurrentRoom><ActiveContext>DEMO_Chapter1</ActiveContext>)"
                             R"(<timePlayed>5</timePlayed></ContentGameState>)");
    // Capturing starts before the load so that warnings raised during it are counted.
    host::LogCapture log;
    SampleWorld run;
    ASSERT_TRUE(Continue(run));
    EXPECT_EQ(log.Count(host::LogLevel::Warning) + log.Count(host::LogLevel::Error), 0u)
        << (log.Lines().empty() ? "" : log.Lines().front().text);
    EXPECT_EQ(run.content->DemoClicks.Integer(), 2);
    EXPECT_EQ(run.content->Settings_Volume.Integer(), 4);
    // The save holds false for its own switch, yet the reading setting is still on: the old value
    // is not carried over.
    EXPECT_TRUE(ReadingSettings::Get(ReadingSetting::DubbingCharacters));  // the parents' choice stands
    EXPECT_TRUE(host::Storage::FileExists("1.save"));
}

TEST_F(SampleSettings, AnItemDraggedOutOfTheOpenBagIsPlacedInTheRoomUnderThePointer) {
    SampleWorld run;
    ASSERT_TRUE(run.StartGame());
    AbstractEntityContent& key = *run.content->Key;
    key.Take();
    // The garden learns to place the key: a template of it in the room.
    auto* garden = dynamic_cast<Room*>(run.content->CurrentRoom());
    ASSERT_NE(garden, nullptr);
    host::Object* keyTemplate = run.world.CreateObject("Key", garden->GetObject());
    keyTemplate->SetActive(false);
    SpawnInfo info;
    info.entity = host::Weak<Entity>(keyTemplate->AddComponent<Entity>());
    // The list entry refers to the template weakly; the template itself hangs under the garden's
    // object.
    garden->Spawnables.push_back(info);
    host::PointerEventData pointer;
    DragOutOfTheBag(run, key, pointer);
    // No end of the drag is sent: the key is placed while the pointer still holds it.
    run.Frames(1);
    EXPECT_FALSE(Bag()->visible());
    EXPECT_FALSE(Bag()->Contains(key));
    EXPECT_FALSE(key.InInventory());
    EXPECT_TRUE(garden->IsPlaced(key));
    ASSERT_NE(Entity::FromName("Key"), nullptr);
    // The pointer is at screen x 512, the middle, which corresponds to world x 0 here.
    EXPECT_NEAR(Entity::FromName("Key")->GetObject()->Position().x, 0, 0.05f);
}

TEST_F(SampleSettings, TheKeyDraggedFromTheBagOntoTheGateOpensIt) {
    SampleWorld run;
    ASSERT_TRUE(run.StartGame());
    AbstractEntityContent& key = *run.content->Key;
    key.Take();
    host::PointerEventData pointer;
    InventoryDrag* drag = DragOutOfTheBag(run, key, pointer);  // the garden cannot place it: it stays in hand
    EXPECT_FALSE(Bag()->visible());
    // Dragging closes the bag but does not take the key out of it; that happens only once the gate
    // has used it.
    EXPECT_TRUE(Bag()->Contains(key));
    pointer.position = host::Camera::Main()->WorldToScreenPoint({-4.65f, -0.9f, 0}).xy();  // the gate's lock
    drag->OnDrag(pointer);
    drag->OnEndDrag(pointer);
    // Opening may take a while after the release, so up to 600 frames are allowed and the state is
    // checked afterwards.
    for (int i = 0; i < 600 && run.content->Gate->state() != "Offen"; ++i) run.Frames(1);
    EXPECT_EQ(run.content->Gate->state(), "Offen");
    EXPECT_FALSE(Bag()->Contains(key));
    EXPECT_FALSE(key.InInventory());
}

}  // namespace
}  // namespace booktest
