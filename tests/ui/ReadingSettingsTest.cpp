// The reading settings: switching bubbles or character voices off keeps the other on, the voice-overs
// are the two mixer parameters, and a line shows and plays what the settings and its media allow.
#include <gtest/gtest.h>

#include "core/SavedVariable.h"
#include "host/Preferences.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "support/TempDir.h"
#include "ui/ReadingSettings.h"

namespace uitest {
namespace {
using namespace OrbelSystem;
using S = ReadingSetting;

// The preferences in a folder of the test's own.
struct OwnPreferences {
    // The destructor body runs before this member is destroyed, so the storage root has left the
    // folder by the time its TempDir goes.
    testsupport::TempDir dir;
    OwnPreferences() {
        host::Storage::SetRoot(dir.Path());
        // Reload has to follow SetRoot: preferences read from the former root would otherwise
        // still be in use in the new folder.
        host::Preferences::Reload();
    }
    ~OwnPreferences() {
        host::Storage::SetRoot(host::Storage::DefaultRoot());
        host::Preferences::Reload();
    }
};

struct Reading : ::testing::Test {
    // Declared first, so the storage root is switched before the world and the audio system are
    // built, and switched back after both are gone.
    OwnPreferences preferences;
    host::World world;
    host::AudioSystem audio{world};
    float Db(const char* parameter) {
        // No case expects 1, so a parameter that was never written cannot pass for 0 or -80.
        float db = 1;
        audio.Mixer().GetFloat(parameter, db);
        return db;
    }
    // Writes the stored strings directly instead of calling Set, which would switch bubbles or
    // character voices back on and so alter the starting state. The mixer is not touched here.
    void Reset(bool bubbles, bool book, bool characters) {
        host::Preferences::SetString(ReadingSettings::Key(S::SpeechBubbles), bubbles ? "true" : "false");
        host::Preferences::SetString(ReadingSettings::Key(S::DubbingBookText), book ? "true" : "false");
        host::Preferences::SetString(ReadingSettings::Key(S::DubbingCharacters), characters ? "true" : "false");
    }
};

// In the first row character voices are already off, so switching bubbles off turns them on and
// leaves audio as the sole medium. The second row is the mirror image: character voices go off,
// bubbles come back, and dubbing drops to -80 dB. Book text has no such partner, so the third row
// changes nothing but its own volume.
TEST_F(Reading, SwitchingOneOfBubblesAndCharacterVoicesOffKeepsTheOtherOn) {
    struct Case {
        bool bubbles, book, characters;  // before
        S setting;
        bool on;
        bool bubblesAfter, charactersAfter;
        int media;
        float bookDb, dubbingDb;
    };
    const Case cases[] = {
        {true, true, false, S::SpeechBubbles, false, false, true, kMediaAudio, 0, 0},
        {false, true, true, S::DubbingCharacters, false, true, false, kMediaAudio | kMediaText, 0, -80},
        {true, true, true, S::DubbingBookText, false, true, true, kMediaAudio | kMediaText, -80, 0},
        {true, true, true, S::SpeechBubbles, false, false, true, kMediaAudio, 0, 0},
    };
    for (const Case& c : cases) {
        Reset(c.bubbles, c.book, c.characters);
        ReadingSettings::Set(c.setting, c.on);
        EXPECT_EQ(ReadingSettings::Get(S::SpeechBubbles), c.bubblesAfter);
        EXPECT_EQ(ReadingSettings::Get(S::DubbingCharacters), c.charactersAfter);
        EXPECT_EQ(ReadingSettings::MediaType(), c.media);
        // The rows share one mixer, so Set must write both volumes whichever setting changes. The
        // third row leaves BookTextVolume at -80, and the fourth expects 0 after switching bubbles
        // alone.
        EXPECT_EQ(Db("BookTextVolume"), c.bookDb);
        EXPECT_EQ(Db("DubbingVolume"), c.dubbingDb);
    }
}

TEST_F(Reading, ALineShowsAndPlaysWhatTheSettingsAndItsMediaAllow) {
    struct Case {
        bool bubbles, book, characters;
        LineKind kind;
        int media;  // as the box resolved them; 0: the presenter's, as the settings make it
        LinePresentation expected;
    };
    const Case cases[] = {
        {true, true, true, LineKind::Character, 0, {true, true}},
        {false, true, true, LineKind::Character, 0, {false, true}},
        {true, true, false, LineKind::Character, 0, {true, false}},
        {true, false, true, LineKind::BookText, 0, {true, false}},
        {true, false, true, LineKind::Character, 0, {true, true}},
        {false, true, true, LineKind::BookText, kMediaText, {true, false}},  // forced text: no voice
        {true, true, true, LineKind::Character, kMediaAudio, {false, true}},
    };
    for (const Case& c : cases) {
        Reset(c.bubbles, c.book, c.characters);
        // A row with media 0 takes the overload that derives the media from the settings.
        // Otherwise the given media replace the bubble setting: kMediaText shows book text with
        // bubbles off, and kMediaAudio hides the text with bubbles on.
        EXPECT_EQ(c.media ? ReadingSettings::What(c.kind, c.media) : ReadingSettings::What(c.kind), c.expected)
            << c.bubbles << c.book << c.characters << static_cast<int>(c.kind) << c.media;
    }
}

TEST_F(Reading, AGameWithTheSettingsVariablesKeepsThemThereAndInThePreferences) {
    SavedBoolean bubbles{"Settings_SpeechBubbles", true};
    SavedBoolean characters{"Settings_DubbingCharacters", true};
    // Set has to reach both the variable and the preference of the same name, which the checks
    // below read separately.
    ReadingSettings::Set(S::DubbingCharacters, false);
    EXPECT_FALSE(characters.Boolean());
    EXPECT_TRUE(bubbles.Boolean());
    EXPECT_EQ(host::Preferences::GetString("Settings_DubbingCharacters"), "false");
    characters.Boolean(true);  // a loaded game's value is the one asked for
    EXPECT_TRUE(ReadingSettings::Get(S::DubbingCharacters));
}

// A plain TEST, because the Reading fixture would build the audio system that must be absent here.
TEST(ReadingWithoutAGame, SettingsChangeBeforeTheMixerAndTheInterfaceExist) {
    OwnPreferences preferences;
    host::World world;  // no audio system, no interface scene
    ReadingSettings::Set(S::DubbingBookText, false);
    ReadingSettings::Apply();
    EXPECT_FALSE(ReadingSettings::Get(S::DubbingBookText));
}

// Reset is not called, so Get answers for settings this test has stored no value for.
TEST_F(Reading, DefaultsReadWithBubblesAndBothVoicesAlone) {
    EXPECT_TRUE(ReadingSettings::Get(S::SpeechBubbles));
    EXPECT_TRUE(ReadingSettings::Get(S::DubbingBookText));
    EXPECT_TRUE(ReadingSettings::Get(S::DubbingCharacters));
    EXPECT_FALSE(ReadingSettings::Get(S::Tandem));
}

}  // namespace
}  // namespace uitest
