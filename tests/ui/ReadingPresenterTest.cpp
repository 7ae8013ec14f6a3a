// The reading settings through the speaker presenter: a line's text shows and its voice plays as the
// settings, the line's kind (book text or character) and its forced media say; a change applies from the
// next line on; a game's settings variables apply themselves when a script or a load changes them.
#include "ui/DialogueFixture.h"

#include "host/Preferences.h"
#include "ui/ReadingSettings.h"

namespace dialoguetest {
namespace {

using S = ReadingSetting;

struct ReadingPresenter : DialogueFixture {
    void SetUp() override {
        DialogueFixture::SetUp();
        ui->_AutoAdvance = true;
        WriteVoice("2_DE__Hi", 0.35f);  // the speakers are no records here: their clips go without the name
    }
    static void Prefer(bool bubbles, bool book, bool characters) {
        host::Preferences::SetString(ReadingSettings::Key(S::SpeechBubbles), bubbles ? "true" : "false");
        host::Preferences::SetString(ReadingSettings::Key(S::DubbingBookText), book ? "true" : "false");
        host::Preferences::SetString(ReadingSettings::Key(S::DubbingCharacters), characters ? "true" : "false");
    }
    // Plays one line through the presenter to its end: what it showed ("text"), played ("voice"), or "none".
    std::string Play(const std::string& speaker, DialogueLineMediaType forced = DialogueLineMediaType::None) {
        trace.clear();
        DialogueDisplaySettings settings;
        settings.forceMediaType = forced;
        ui->PlayLineInstant(DisplayedLine::Create(speaker, "Hi", "2", ""), settings, Report("end"));
        Frames(12);
        const bool text = trace.find("Hi") != std::string::npos, voice = trace.find('~') != std::string::npos;
        EXPECT_NE(trace.find("end+"), std::string::npos) << speaker << ": " << trace;
        return text && voice ? "text voice" : text ? "text" : voice ? "voice" : "none";
    }
};

TEST_F(ReadingPresenter, ALineShowsAndPlaysWhatTheSettingsItsKindAndItsMediaSay) {
    struct Case {
        bool bubbles, book, characters;
        const char* speaker;
        DialogueLineMediaType forced;
        const char* expected;
    };
    using M = DialogueLineMediaType;
    const Case cases[] = {
        {true, true, true, "Pip", M::None, "text voice"},
        {false, true, true, "Pip", M::None, "voice"},          // bubbles off: voice without a bubble
        {true, true, false, "Pip", M::None, "text"},           // character voices off
        {true, false, true, "Pip", M::None, "text voice"},     // the book text's voice is not Pip's
        {true, false, true, "BookText", M::None, "text"},
        {true, true, false, "Narrator", M::None, "text voice"},  // the narrator reads the book text
        {false, false, true, "BookText", M::None, "none"},     // nothing to show or hear, and the line ends
        {false, true, true, "Pip", M::Text, "text voice"},     // a forced medium adds to the settings'
        {true, true, false, "Pip", M::Audio, "text"},          // forced audio still follows the voice-over
    };
    for (const Case& c : cases) {
        Prefer(c.bubbles, c.book, c.characters);
        ReadingSettings::Apply();
        EXPECT_EQ(Play(c.speaker, c.forced), c.expected)
            << c.bubbles << c.book << c.characters << " " << c.speaker << " " << static_cast<int>(c.forced);
    }
}

TEST_F(ReadingPresenter, BubblesSwitchedOffDuringALineHideTheNextLineNotThisOne) {
    Prefer(true, true, true);
    ReadingSettings::Apply();
    ui->PlayLineInstant(DisplayedLine::Create("Pip", "Hi", "2", ""), {}, Report("first"));
    Frame();
    ReadingSettings::Set(S::SpeechBubbles, false);
    Frames(5);
    ui->PlayLineInstant(DisplayedLine::Create("Pip", "Hi", "2", ""), {}, Report("second"));
    Frames(6);
    EXPECT_EQ(trace, "H~ Hi~ Hi~ Hi Hi first+ . .~ .~ .~ . . second+ . ");
}

TEST_F(ReadingPresenter, AGamesSettingsVariablesApplyThemselvesAndKeepBubblesOrCharacterVoicesOn) {
    struct Case {
        bool bubbles, book, characters;  // before
        S setting;
        bool on;
        bool bubblesAfter, charactersAfter;
        DialogueLineMediaType media;
        float bookDb, dubbingDb;
    };
    using M = DialogueLineMediaType;
    const Case cases[] = {
        {true, true, false, S::SpeechBubbles, false, false, true, M::Audio, 0, 0},
        {false, true, true, S::DubbingCharacters, false, true, false, M::Audio | M::Text, 0, -80},
        {true, true, true, S::DubbingBookText, false, true, true, M::Audio | M::Text, -80, 0},
    };
    for (const Case& c : cases) {
        SavedBoolean bubbles{"Settings_SpeechBubbles", c.bubbles};
        SavedBoolean book{"Settings_DubbingBookText", c.book};
        SavedBoolean characters{"Settings_DubbingCharacters", c.characters};
        ReadingSettings::Apply();
        ReadingSettings::SubscribeHandlers(*ui);
        ReadingSettings::SubscribeHandlers(*ui);  // again, as every script table made does: no change
        SavedBoolean* variables[] = {&bubbles, &book, &characters};
        variables[static_cast<int>(c.setting)]->Boolean(c.on);  // as a script or a load writes it
        EXPECT_EQ(bubbles.Boolean(), c.bubblesAfter);
        EXPECT_EQ(characters.Boolean(), c.charactersAfter);
        EXPECT_EQ(ui->mediaType(), c.media);
        float db = 1;
        EXPECT_TRUE(audio->Mixer().GetFloat("BookTextVolume", db));
        EXPECT_EQ(db, c.bookDb);
        EXPECT_TRUE(audio->Mixer().GetFloat("DubbingVolume", db));
        EXPECT_EQ(db, c.dubbingDb);
        EXPECT_EQ(host::Preferences::GetString("Settings_SpeechBubbles"), "");  // the parents' choice untouched
    }
}

}  // namespace
}  // namespace dialoguetest
