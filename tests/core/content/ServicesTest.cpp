/*
 * Covers the smaller services of a running facade: sounds and loops, inventories, relation tables,
 * attached values, language and texts, and lookups that find nothing. Neighbours that matter to a
 * test are local structs put in place by an InstalledSide for the length of that test; otherwise
 * the fixture's defaults answer. The fixture adds an audio system before it starts the facade, and
 * clears the journal afterwards.
 */
#include "ContentFixture.h"

#include "core/Connections.h"
#include "host/Log.h"
#include "host/Preferences.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"

namespace contenttest {

// Defined with external linkage in the other test source, so both must be linked into the same
// program and keep the same namespace.
void WriteWav(const std::filesystem::path& file);  // ScriptsTest.cpp

// Holds plain pointers to records it does not own, and writes its own name into a record on adding
// it, so that list and record agree.
class FakePanel : public IInventoryPanel {
public:
    FakePanel(std::string name, size_t capacity) : name_(std::move(name)), capacity_(capacity) {}
    // A record added twice is listed once. Capacity is not checked here; whoever adds has to ask
    // hasCapacity first.
    void Add(AbstractEntityContent& r) override {
        if (!Contains(r)) items.push_back(&r);
        r.containingInventory(name_);
    }
    // Clears the record's inventory name even if the record was not in this panel, so the caller
    // should check that it is.
    void Remove(AbstractEntityContent& r) override {
        std::erase(items, &r);
        r.containingInventory("");
    }
    bool Contains(const AbstractEntityContent& r) const override {
        return std::find(items.begin(), items.end(), &r) != items.end();
    }
    std::string name() const override { return name_; }
    bool hasCapacity() const override { return items.size() < capacity_; }
    AbstractEntityContent* selected() const override { return selection; }
    std::vector<AbstractEntityContent*> items;
    AbstractEntityContent* selection = nullptr;

private:
    std::string name_;
    size_t capacity_;
};

struct Services : ContentFixture {
    TestContent* content = nullptr;
    std::unique_ptr<host::AudioSystem> audio;
    void SetUp() override {
        ContentFixture::SetUp();
        audio = std::make_unique<host::AudioSystem>(*world);
        content = MakeContent();
        ASSERT_TRUE(RunUntilStarted(content));
        journal.clear();
    }
    void TearDown() override {
        // The audio system was built on the fixture's world and is therefore released before the
        // base class tears down.
        audio.reset();
        ContentFixture::TearDown();
    }
};

TEST_F(Services, OneShotSoundsAreSilentInSkipModeAndCleanedUpWhenDone) {
    WriteWav(dir.Path() / "Resources" / "AudioEffects" / "Pop.wav");  // 0.1 s
    host::LogCapture capture;
    content->PlaySound("Missing", "ObjectSounds");
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Could not execute Missing"));
    // In skip mode even a missing sound leaves no log line, so the request is dropped before it
    // can fail.
    Content::StartForceSkip();
    capture.Clear();
    content->PlaySound("Missing", "ObjectSounds");
    content->PlaySound("Pop", "ObjectSounds");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(content->PlayingSoundCount(), 0u);
    Content::EndForcSkip();
    content->PlaySound("Pop", "ObjectSounds");
    EXPECT_EQ(content->PlayingSoundCount(), 1u);
    Content::gamePaused(true);
    // Half a second is longer than the 0.1 s clip, yet the source stays listed until the first
    // frame after the pause.
    Frames(2);
    EXPECT_EQ(content->PlayingSoundCount(), 1u);  // no clean-up while paused
    Content::gamePaused(false);
    Frames(1);
    EXPECT_EQ(content->PlayingSoundCount(), 0u);
    // The audio component goes as well, not just the entry in the list of playing sounds.
    EXPECT_EQ(content->GetObject()->GetComponents<host::AudioSource>().size(), 0u);
}

TEST_F(Services, OneLoopPerName) {
    WriteWav(dir.Path() / "Resources" / "AudioEffects" / "Rain.wav");
    WriteWav(dir.Path() / "Resources" / "AudioEffects" / "Wind.wav");
    content->LoopSound("Rain");
    // A loop that is already running is not started again, so there is one audio source, not two.
    content->LoopSound("Rain");
    EXPECT_EQ(content->GetObject()->GetComponents<host::AudioSource>().size(), 1u);
    Content::StartForceSkip();  // loops are not held back by skip mode
    content->LoopSound("Wind");
    EXPECT_TRUE(content->IsLooping("Wind"));
    Content::EndForcSkip();
    // One second is ten times the length of the clip, so a source that played once would have
    // ended by now.
    Frames(4);
    EXPECT_TRUE(content->IsLooping("Rain"));
    content->StopLoopSound("Rain");
    content->StopLoopSound("Rain");
    EXPECT_FALSE(content->IsLooping("Rain"));
    content->LoopSound("Rain");
    content->SwitchScene("Kitchen", false, true);
    Frames(8);
    EXPECT_EQ(content->CurrentRoomName(), "Kitchen");
    EXPECT_FALSE(content->IsLooping("Rain"));  // a room change stops the loops
}

// An empty name means the first panel with room, in the order of the list; a given name means that
// panel alone. Apple fills the one place in Bag, so Pear is refused there by name but lands in Box
// when no name is given.
TEST_F(Services, InventoriesInRegistryOrder) {
    FakePanel bag("Bag", 1), box("Box", 5);
    struct Panels : NoInterfaceSide {
        std::vector<IInventoryPanel*> panels;
        std::vector<IInventoryPanel*> InventoryPanels() override { return panels; }
    } side;
    side.panels = {&bag, &box};
    InstalledSide<IInterfaceSide> installed(side);
    EXPECT_TRUE(content->AddToInventory(content->Apple.get(), ""));
    EXPECT_EQ(bag.items.size(), 1u);
    EXPECT_FALSE(content->AddToInventory(content->Pear.get(), "Bag"));  // full, and no other panel is tried
    EXPECT_TRUE(content->AddToInventory(content->Pear.get(), ""));
    EXPECT_EQ(box.items.size(), 1u);
    EXPECT_TRUE(content->AnyInventoryContains(content->Pear.get()));
    // Pear lies in Box, so removing it from Bag fails, while the empty name searches the panels
    // until it is found.
    EXPECT_FALSE(content->RemoveFromInventory(content->Pear.get(), "Bag"));
    EXPECT_TRUE(content->RemoveFromInventory(content->Pear.get(), ""));
    EXPECT_EQ(content->selectedInInventory(), nullptr);
    // The selection sits in the second panel, so the lookup must go on past Bag, which has none.
    box.selection = content->Door.get();
    EXPECT_EQ(content->selectedInInventory(), content->Door.get());

    // A new, empty panel takes the old name, and filling it relies on the name kept in the
    // records: Apple still says "Bag", Lamp is given it by hand, and Pear's was cleared on
    // removal.
    FakePanel fresh("Bag", 3);
    side.panels = {&fresh};
    content->Lamp->containingInventory("Bag");
    content->_PopulateInventories();
    EXPECT_EQ(fresh.items, (std::vector<AbstractEntityContent*>{content->Apple.get(), content->Lamp.get()}));
}

TEST_F(Services, RelationMirrorsAreSubscribedOnce) {
    content->_InitalizeConnections();
    // The repeated call must not add a second handler to the shared tables, or a change would be
    // mirrored twice.
    content->_InitalizeConnections();
    EXPECT_EQ(Content::snappedTo().ChangeConnection.Count(), 1u);
    EXPECT_EQ(Content::poweredBy().ChangeConnection.Count(), 1u);
    Content::snappedTo().Connect("Apple", "Door");
    EXPECT_EQ(content->Apple->snappedTo(), "Door");
    Content::poweredBy().Connect("Lamp", "Door");
    EXPECT_EQ(content->Lamp->poweredBy(), "Door");
    // Cutting the relation in the table has to empty the field that mirrors it in the record.
    Content::snappedTo().DisconnectSource("Apple");
    EXPECT_EQ(content->Apple->snappedTo(), "");
    // A record's own relation is entered into the table at the next initialisation.
    content->Pear->snappedTo("Lamp");
    content->_InitalizeConnections();
    EXPECT_EQ(Content::snappedTo().TargetOf("Pear"), "Lamp");
}

// Reading an unknown name gives an empty value and creates no entry, so the final count of two
// comes from the two setters.
TEST_F(Services, ParasitesOfTheFacade) {
    EXPECT_EQ(content->GetString("never"), "");
    EXPECT_FALSE(content->HasParasite("never"));
    content->SetFloat("speed", 0.5f);
    EXPECT_FLOAT_EQ(content->GetFloat("speed"), 0.5f);
    content->SetString("MobileUIMessageHistory", "[]");
    EXPECT_EQ(content->GetString("MobileUIMessageHistory"), "[]");
    EXPECT_EQ(content->_Parasites.items.size(), 2u);
}

TEST_F(Services, LanguagePreferenceAndUITexts) {
    EXPECT_EQ(Content::currentLanguage(), "DE");
    int changed = 0, reloaded = 0;
    Content::LanguageChanged().Add(host::NewEventKey(), [&] { ++changed; });
    struct Lines : NoDialogueSide {
        // A local struct cannot use the variables of the enclosing function, so it gets a pointer
        // to the counter.
        int* reloaded;
        void LoadLines(std::string_view) override { ++*reloaded; }
    } lines;
    lines.reloaded = &reloaded;
    InstalledSide<IDialogueSide> installed(lines);
    // Setting the language already in use, or an empty one, neither notifies nor reloads the
    // lines.
    Content::currentLanguage("DE");
    Content::currentLanguage("");
    EXPECT_EQ(changed + reloaded, 0);
    Content::currentLanguage("EN");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(host::Preferences::GetString("Language"), "EN");

    host::LogCapture capture;
    EXPECT_TRUE(Content::LocalizedUITexts().empty());  // there is no "UI/EN"
    // The second call must not try the missing file again; one info line for two calls shows that
    // the first result is kept.
    EXPECT_TRUE(Content::LocalizedUITexts().empty());
    EXPECT_EQ(capture.Count(host::LogLevel::Info), 1u);
    EXPECT_TRUE(capture.Contains("Trying to load UI Localization"));
}

TEST_F(Services, UITextsOfTheLanguage) {
    std::filesystem::create_directories(dir.Path() / "Resources" / "UI");
    // Four lines give two entries: the later "Play" replaces the earlier one, and "Lonely" is
    // dropped because it has no separator.
    std::ofstream(dir.Path() / "Resources" / "UI" / "DE.csv") << "Play;Spielen\nBack;Zurueck\nPlay;Los\nLonely\n";
    const auto& texts = Content::LocalizedUITexts();
    EXPECT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.at("Play"), "Los");
    EXPECT_EQ(texts.at("Back"), "Zurueck");
}

TEST_F(Services, LookupsWithoutNeighbours) {
    EXPECT_EQ(content->GetDialogueUI(""), nullptr);
    EXPECT_EQ(content->GetInterfaceElement("Menu"), nullptr);
    // With no active counter the getters answer -1, and the setter warns and stores nothing.
    EXPECT_EQ(content->FailCounter(), -1);
    EXPECT_EQ(content->QuestCounter(), -1);
    host::LogCapture capture;
    content->QuestCounter(3);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Trying to set Quest counter but no quest is active."));
    struct QuestCounter : NoStorySide {
        int counter = 0;
        // Hands out the address of the counter, so the facade writes the 4 straight into this
        // struct and reads it back from there.
        int* ActiveQuestCounter() override { return &counter; }
    } story;
    InstalledSide<IStorySide> installed(story);
    content->QuestCounter(4);
    EXPECT_EQ(content->QuestCounter(), 4);
    EXPECT_EQ(content->CurrentLevel(), -1);
    // There is no mini game here, and the call has to return without doing harm.
    content->StartMiniGame();
    // The player is looked up by this name among the records, so naming an existing record is
    // enough to get it back.
    content->playerName = "Door";
    EXPECT_EQ(content->PlayerEntity(), content->Door.get());
    // Made as a child of the facade's object at the first request; the second request has to
    // return the same object.
    host::Object* phrases = content->DefaultPhrases();
    ASSERT_NE(phrases, nullptr);
    EXPECT_EQ(phrases->Parent(), content->GetObject());
    EXPECT_EQ(content->DefaultPhrases(), phrases);
    content->ChooseRandom();
    content->CancelAllDialogues();
    EXPECT_FALSE(content->InRandomLineMode());
    // A negative time lets the next line continue without overriding its wait time; 2 is stored as
    // the override.
    content->AutoContinue(-1);
    EXPECT_TRUE(content->AutoContinueNextLine);
    EXPECT_FALSE(content->OverrideWaitTimeOfNextLine);
    content->AutoContinue(2);
    EXPECT_FLOAT_EQ(content->OverrideWaitTimeForNextLine, 2);
}

}  // namespace contenttest
