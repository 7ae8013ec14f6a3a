/*
 * Checks interface texts that come from language tables and badges that show a source's count. The
 * fixture writes a German and an English table before a test starts the game; labels and badges
 * are built inactive, given their key or source name, and then switched on. Changing the language
 * or the panel's notification number updates the enabled texts at once, so the tests read them
 * without advancing a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/content/Content.h"
#include "host/Object.h"
#include "host/Random.h"
#include "host/ui/Text.h"
#include "ui/InventoryFixture.h"
#include "ui/UIText.h"

namespace contenttest {

struct UITexts : InventoryFixture {
    // A table line is key;text and the file name is the language code. Both tables hold the same
    // five keys, so switching the language alone cannot leave one of them without a text.
    void SetUp() override {
        InventoryFixture::SetUp();
        std::filesystem::create_directories(dir.Path() / "Resources" / "UI");
        std::ofstream(dir.Path() / "Resources" / "UI" / "DE.csv")
            << "Pause;Pause\nWeiter;Weiter spielen\nLautstaerke;Lautstärke\nHallo1;Grüß dich\nHallo2;Hallöchen\n";
        std::ofstream(dir.Path() / "Resources" / "UI" / "EN.csv")
            << "Pause;Pause\nWeiter;Resume\nLautstaerke;Volume\nHallo1;Hi\nHallo2;Hello\n";
    }
    host::Text* Label(const char* key, const char* sceneText = "scene text") {
        auto* object = world->CreateObject(key);
        object->SetActive(false);
        auto* text = object->AddComponent<host::Text>();
        // Set before UIText first activates, because this is the text that remains when the key is
        // not found.
        text->text = sceneText;
        object->AddComponent<UIText>()->descriptiveID = key;
        object->SetActive(true);
        return text;
    }
    // A badge object holding the counter text, its Notificator made for the source name.
    Notificator* Badge(const char* source, const char* singular, const char* plural) {
        auto* badge = world->CreateObject("Badge", root);
        auto* object = world->CreateObject("Count", badge);
        object->SetActive(false);
        object->AddComponent<host::Text>();
        auto* n = object->AddComponent<Notificator>();
        n->targetName = source;
        n->notificationSingular = singular;
        n->notificationPlural = plural;
        object->SetActive(true);
        return n;
    }
    // The badge object, parent of the one with the counter, is what hides, so its state is read
    // and not that of the counter. The "(hidden)" marker lets one string comparison cover both
    // visibility and text.
    static std::string Shown(Notificator* n) {
        return n->GetObject()->Parent()->ActiveSelf() ? n->GetComponent<host::Text>()->text : "(hidden)";
    }
};

TEST_F(UITexts, EveryInterfaceTextFollowsTheLanguagePreferenceAndAMissingKeyKeepsTheSceneText) {
    ASSERT_TRUE(StartGame());
    host::Text* pause = Label("Pause");
    host::Text* resume = Label("Weiter");
    host::Text* volume = Label("Lautstaerke");
    // This key is in neither table.
    host::Text* unknown = Label("Unbekannt");
    EXPECT_EQ(resume->text, "Weiter spielen");
    EXPECT_EQ(volume->text, "Lautstärke");
    // Labels that are already enabled change with this call, and the code is stored in the
    // Language preference.
    Content::currentLanguage("EN");
    EXPECT_EQ(pause->text, "Pause");
    EXPECT_EQ(resume->text, "Resume");
    EXPECT_EQ(volume->text, "Volume");
    EXPECT_EQ(unknown->text, "scene text");
    EXPECT_EQ(host::Preferences::GetString("Language", ""), "EN");
    Content::currentLanguage("DE");
    EXPECT_EQ(resume->text, "Weiter spielen");
}

TEST_F(UITexts, ARandomTextShowsOneOfItsKeysEachTimeItIsEnabled) {
    ASSERT_TRUE(StartGame());
    auto* object = world->CreateObject("Greeting");
    object->SetActive(false);
    auto* text = object->AddComponent<host::Text>();
    auto* random = object->AddComponent<RandomUIText>();
    random->descriptiveIDList = {"Hallo1", "Hallo2", "Pause"};
    std::set<std::string> seen;
    // Each activation draws again. If the draws are even and independent, 40 of them miss a given
    // one of the three keys with a chance of (2/3)^40, about one in eleven million.
    for (int i = 0; i < 40; ++i) {
        object->SetActive(true);
        seen.insert(text->text);
        object->SetActive(false);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Grüß dich", "Hallöchen", "Pause"}));
    // Forty activations must not have added to the list of keys.
    EXPECT_EQ(random->descriptiveIDs().size(), 3u);
}

TEST_F(UITexts, ABadgeShowsItsSourcesCountInTheSingularOrPluralPatternAndHidesAtZero) {
    MakeInterface();
    Start();
    Notificator* badge = Badge("Inventory", "* Neu", "* Neue");
    EXPECT_EQ(Shown(badge), "(hidden)");
    // The star is replaced by the count: 1 takes the singular pattern, 2 and 5 the plural one.
    // Zero and negative counts hide the badge. The cases run in order on one badge, so the 5 also
    // shows that it comes back after being hidden.
    struct Case {
        int count;
        const char* expected;
    } cases[] = {{1, "1 Neu"}, {2, "2 Neue"}, {0, "(hidden)"}, {-1, "(hidden)"}, {5, "5 Neue"}};
    for (const Case& c : cases) {
        panel->notificationNumber(c.count);
        EXPECT_EQ(Shown(badge), c.expected) << c.count;
    }
    badge->notificationPlural = "viele";  // no star: the last good pattern's parts stay
    panel->notificationNumber(3);
    EXPECT_EQ(Shown(badge), "3 Neue");
}

TEST_F(UITexts, TheInventoryBadgeCountsItemsAddedWhileClosedAndOpeningClearsIt) {
    MakeInterface();
    Start();
    Notificator* badge = Badge("Inventory", "*", "*");
    panel->Add(Record("Apple"));
    panel->Add(Record("Pear"));
    EXPECT_EQ(Shown(badge), "2");
    // Opening the panel sets the count back to zero, which hides the badge.
    panel->Show(false);
    EXPECT_EQ(Shown(badge), "(hidden)");
    // A source name that nothing carries leaves the target null.
    Notificator* stray = Badge("Nobody", "*", "*");
    EXPECT_EQ(stray->target(), nullptr);
}

}  // namespace contenttest
