// The voice-over switch's replay: switching the toggle on while a line plays starts the line again from
// its start, with its voice once the setting lets it play; switching it off, the widget disabled, or a
// switch made before the line began leaves the line as it runs.
#include "ui/DialogueFixture.h"

#include "host/ui/Toggle.h"
#include "ui/ReadingSettings.h"
#include "ui/RestartLineWhenToggleBecameActive.h"

namespace dialoguetest {
namespace {

struct RestartLine : DialogueFixture {
    host::Toggle* toggle = nullptr;
    RestartLineWhenToggleBecameActive* widget = nullptr;

    void SetUp() override {
        DialogueFixture::SetUp();
        host::Object* object = world->CreateObject("VoiceOverToggle");
        toggle = object->AddComponent<host::Toggle>();
        widget = object->AddComponent<RestartLineWhenToggleBecameActive>();
        world->Step(0.1f);
        WriteVoice("2_DE__Hallo", 2);
    }
    // Two frames of the line, the toggle set to `on`, three frames more: what the box showed.
    std::string FlipMidLine(bool on) {
        box->ShowLine(Line("2", "Hallo"), {}, Report("line"));
        trace.clear();
        Frames(2);
        toggle->isOn(on);
        Frames(3);
        return trace;
    }
};

TEST_F(RestartLine, OnlySwitchingTheToggleOnWhileEnabledTypesTheLineAgainFromItsStart) {
    struct Case {
        const char* what;
        bool startOn, on, enabled;
        const char* expected;
    };
    const Case cases[] = {
        {"switched on", false, true, true, "H~ Ha~ ~ H~ Ha~ "},
        {"switched off", true, false, true, "H~ Ha~ Hal~ Hall~ Hallo~ "},
        {"switched on, widget disabled", false, true, false, "H~ Ha~ Hal~ Hall~ Hallo~ "},
    };
    for (const Case& c : cases) {
        widget->SetEnabled(c.enabled);
        toggle->SetIsOnWithoutNotify(c.startOn);
        EXPECT_EQ(FlipMidLine(c.on), c.expected) << c.what;
        EXPECT_FALSE(DialogueUI::IssuedRestartCurrentLine) << c.what;
    }
}

TEST_F(RestartLine, TheVoiceSwitchedOnComesWithTheReplayedLine) {
    ReadingSettings::Set(ReadingSetting::DubbingCharacters, false);
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.Add(host::NewEventKey(),
                               [](bool on) { ReadingSettings::Set(ReadingSetting::DubbingCharacters, on); });
    EXPECT_EQ(FlipMidLine(true), "H Ha ~ H~ Ha~ ");
}

TEST_F(RestartLine, ASwitchMadeWhileNoLinePlaysDoesNotRestartTheNextLine) {
    toggle->SetIsOnWithoutNotify(false);
    toggle->isOn(true);
    Frames(1);
    box->ShowLine(Line("2", "Hallo"), {}, Report("line"));
    trace.clear();
    Frames(3);
    EXPECT_EQ(trace, "H~ Ha~ Hal~ ");
}

}  // namespace
}  // namespace dialoguetest
