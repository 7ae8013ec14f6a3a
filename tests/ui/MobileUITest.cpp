/*
 * Plays scripted dialogues through a phone chat assembled in code and compares what it displays
 * with plain strings. SetUp builds the templates, the screens and six lines of text around one
 * MobileUI; a test then wires a small dialogue, starts it and lets the world step. Three readers
 * flatten the chat, the offered answers and the stored ids into text, so a single comparison
 * covers order, sender and dividers. The save tests raise the SavingContent events by hand and
 * read or plant the game's strings in between, without a real save file.
 */
#include "ui/ConversationFixture.h"

#include "core/save/SavingContent.h"
#include "host/Log.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/Text.h"
#include "story/quests/Quest.h"
#include "ui/MobileUI.h"
#include "ui/UIText.h"
#include "ui/UserInterface.h"

namespace conversationtest {
namespace {

// A phone with a home screen, a chat screen holding the conversation and the answers, and the message and
// answer templates; messages wait 0.2 s, the world steps 0.1 s.
struct Phone : ConversationFixture {
    // These raw pointers lead into objects made through world; the fixture reads them but does not
    // delete them.
    MobileUI* phone = nullptr;
    host::Object* conversation = nullptr;
    host::Object* chat = nullptr;
    // Filled by the handler SetUp registers, in ToString form, so a test can count an event by
    // comparing text.
    std::vector<std::string> events;

    void SetUp() override {
        ConversationFixture::SetUp();
        host::Object* templates = world->CreateObject("Templates");
        // The parent is switched off, so the templates below it are inactive in the hierarchy and
        // do not count as live messages or answers.
        templates->SetActive(false);
        // Chat() finds the text by the path Wrapper/Text, so this shape and these names must stay
        // in step with it. The template's own name comes back as the sender in the expected
        // strings: "Mine" or "Theirs".
        auto message = [&](const char* name) {
            host::Object* m = world->CreateObject(name, templates);
            host::Object* wrapper = world->CreateObject("Wrapper", m);
            world->CreateObject("Icon", wrapper)->AddComponent<host::Image>();
            world->CreateObject("Text", wrapper)->AddComponent<host::Text>();
            return m;
        };
        host::Object* object = world->CreateObject("Phone");
        // Stays inactive while the fields are filled and is switched on after the last one, so
        // that the component is not activated half wired.
        object->SetActive(false);
        phone = object->AddComponent<MobileUI>();
        phone->PlayerMessageTemplate = message("Mine");
        phone->OtherMessageTemplate = message("Theirs");
        host::Object* option = world->CreateObject("Option", templates);
        option->AddComponent<host::Button>();
        world->CreateObject("Label", option)->AddComponent<host::Text>();
        phone->OptionTemplate = option;
        host::Object* root = world->CreateObject("Root", object);
        phone->Root = root;
        phone->StartScreen = world->CreateObject("Home", root);
        chat = world->CreateObject("Chat", root);
        phone->ChatScreen = chat;
        conversation = world->CreateObject("Conversation", chat);
        phone->ConversationContainer = conversation;
        phone->OptionContainer = world->CreateObject("Options", chat);
        // One wait spans two steps of 0.1 s. The tests allow three frames for each message played
        // to its end: 3 for one, 6 for two, 9 for three.
        phone->defaultWaitTime = 0.2f;
        // Keyed by the text of a message. P3 is exactly this word while P4 merely contains it,
        // which lets a test tell a whole match from a partial one.
        phone->Emojis = {{"Herz", "Sprites/Herz"}};
        object->SetActive(true);
        world->Step(0.1f);
        // Registered after the first step, so events raised while the phone was being set up are
        // not recorded.
        Content::TriggeredGameEvent().Add(*phone, [this](const GameEvent& e) { events.push_back(e.ToString()); });
        // Id, speaker, text. Mia is the player's side: her lines appear as "Mine" or as answers to
        // tap, Pip's as "Theirs".
        Lines({{"P1", "Pip", "Hallo Mia! Möchtest du ein Quiz spielen?"},
               {"M1", "Mia", "Ja, gern!"},
               {"M2", "Mia", "Später."},
               {"P2", "Pip", "Schön! Komm in die Küche."},
               {"P3", "Pip", "Herz"},
               {"P4", "Pip", "Ein Herz für dich"}});
    }
    // The conversation as shown: "Theirs:<text>" or "Mine:<text>", "<emoji>" for a picture, "-" a divider.
    std::string Chat() const {
        std::string out;
        for (host::Object* m : conversation->Children()) {
            // A divider has no sender to print, so it is told apart by its name before any text is
            // looked up.
            if (m->Name() == "Divider") {
                out += "- ";
                continue;
            }
            // A message shown as a picture has no Text object under its wrapper; the missing child
            // is what yields "<emoji>".
            host::Object* text = m->FindChild("Wrapper/Text");
            out += m->Name() + ":" + (text ? text->GetComponent<host::Text>()->text : "<emoji>") + " ";
        }
        return out;
    }
    // Gives an empty string when nothing is on offer, which is how the tests assert that the
    // answers are gone.
    std::string Answers() const {
        std::string out;
        for (host::Object* b : phone->answerButtons()) out += "[" + b->GetComponentInChildren<host::Text>(true)->text + "]";
        return out;
    }
    // Reads the stored ids rather than the screen. It can differ from Chat(): an id the line table
    // lacks is kept here but has no message there.
    std::string History() const {
        std::string out;
        for (const auto& id : phone->history.messages) out += id + " ";
        return out;
    }
    // The dialogue is called "Talk" and addressed to "Phone", the name SetUp gave the object.
    // Wires must therefore use paths such as "Talk/P1.out0 -> Talk/M1.in0".
    void LoadChat(const std::vector<Step>& steps, const std::vector<std::string>& wires) {
        LoadFlow(host::Json::array({DialogueNode("Talk", "Phone", steps)}), wires);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.1f);
    }
};

// Pip's message followed by one answer of Mia's.
TEST_F(Phone, ALoneAnswerPlaysItselfOnlyWhenThePlayerNeedNotChoose) {
    struct Case {
        bool forcePlayerInput;
        std::string chat, answers, history;
        bool running;
    };
    // Same dialogue, opposite flag. Without forced input M1 plays by itself, the dialogue ends and
    // a divider closes it; with forced input the phone stops after P1, offers one button and is
    // still running.
    const std::vector<Case> cases{
        {false, "Theirs:Hallo Mia! Möchtest du ein Quiz spielen? Mine:Ja, gern! - ", "", "P1 M1 - ", false},
        {true, "Theirs:Hallo Mia! Möchtest du ein Quiz spielen? ", "[Ja, gern!]", "P1 ", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forcePlayerInput);
        LoadChat({{"P1", "P1"}, {"M1", "M1"}}, {"Talk.in0 -> Talk/P1.in0", "Talk/P1.out0 -> Talk/M1.in0"});
        phone->forcePlayerInput = c.forcePlayerInput;
        phone->StartDialogue(At<Dialogue>("Talk"));
        Frames(6);
        EXPECT_EQ(Chat(), c.chat);
        EXPECT_EQ(Answers(), c.answers);
        EXPECT_EQ(History(), c.history);
        EXPECT_EQ(phone->running(), c.running);
        // Empties the phone for the next case. The dialogue ends first, so that anything its end
        // writes is cleared along with the rest; then the ids, the shown messages and the loaded
        // flow go, and a step passes before another Flow is loaded.
        phone->EndDialogue();
        phone->history.messages.clear();
        for (host::Object* m : conversation->Children()) m->Destroy();
        world->FindObject("Flow")->Destroy();
        world->Step(0.1f);
    }
}

// The child answers an offer: the tapped answer shows as Mia's message and the chat goes on after it.
TEST_F(Phone, TappingAnAnswerPlaysItAndGoesOnWithTheLinesAfterIt) {
    // Two wires leave P1, which makes M1 and M2 alternatives. M1 alone leads on to P2, so Pip's
    // last line proves that the tapped branch was followed.
    LoadChat({{"P1", "P1"}, {"M1", "M1"}, {"M2", "M2"}, {"P2", "P2"}},
             {"Talk.in0 -> Talk/P1.in0", "Talk/P1.out0 -> Talk/M1.in0", "Talk/P1.out0 -> Talk/M2.in0",
              "Talk/M1.out0 -> Talk/P2.in0"});
    bool ended = false;
    phone->StartDialogue(At<Dialogue>("Talk"), [&] { ended = true; });
    Frames(3);
    // An ASSERT, because the tap below takes front() of the buttons and needs at least one.
    ASSERT_EQ(Answers(), "[Ja, gern!][Später.]");
    phone->answerButtons().front()->GetComponent<host::Button>()->onClick.Raise();
    Frames(6);
    EXPECT_EQ(Chat(), "Theirs:Hallo Mia! Möchtest du ein Quiz spielen? Mine:Ja, gern! Theirs:Schön! Komm in die Küche. - ");
    EXPECT_EQ(Answers(), "");
    EXPECT_TRUE(ended);
}

// The sound is copied under a name of its own, so hearing "Ping" shows that the clip was found
// through ChatEntrySound. AddMessage is called directly here, without a dialogue.
TEST_F(Phone, AMessageWithTheEntrySoundPlaysTheClipTheResourcePathNames) {
    std::filesystem::create_directories(dir.Path() / "Resources" / "Sounds");
    std::filesystem::copy_file(testsupport::DataDir() / "Resources" / "AudioEffects" / "Pop.wav",
                               dir.Path() / "Resources" / "Sounds" / "Ping.wav");
    phone->GetObject()->AddComponent<host::AudioSource>();
    phone->ChatEntrySound = "Sounds/Ping";
    host::LogCapture log;
    phone->AddMessage(*DisplayedLine::ById().at("P1"), true);
    std::string heard;
    // The clip is looked for on the game's object, not on the phone, which has a source of its
    // own. Joining the names of all sources also catches a second clip: the result must be exactly
    // "Ping ".
    for (host::AudioSource* source : game->GetObject()->GetComponents<host::AudioSource>())
        heard += source->clip ? source->clip->Name() + " " : "";
    EXPECT_EQ(heard, "Ping ");
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

// The phone lives in the interface scene, its badge in a room: the badge finds it by the phone's name and
// shows what arrived while the chat was hidden, until it is read, and again in a continued game.
TEST_F(Phone, TheBadgeInARoomCountsUnreadMessagesUntilTheyAreReadAndAcrossASavedGame) {
    host::Object* ui = world->CreateObject("UserInterface");
    ui->AddComponent<UserInterface>();
    phone->GetObject()->SetParent(ui);
    auto* count = world->CreateObject("Count", world->CreateObject("Badge", world->CreateObject("Kitchen")));
    // The badge gets its target name and texts while inactive, so it is not activated before it
    // knows which phone to look for.
    count->SetActive(false);
    count->AddComponent<host::Text>();
    auto* badge = count->AddComponent<Notificator>();
    badge->targetName = "Phone";
    // The star is replaced by the number: with two unread messages the badge reads "2".
    badge->notificationSingular = badge->notificationPlural = "*";
    count->SetActive(true);
    // With nothing unread the badge's parent is switched off rather than the count itself, so "-"
    // is read from the parent.
    auto shown = [&] { return badge->GetObject()->Parent()->ActiveSelf() ? count->GetComponent<host::Text>()->text : "-"; };
    std::string trace;
    phone->NotificationChange.Add(*phone, [&](int n) { trace += std::to_string(n) + " "; });

    LoadChat({{"P1", "P1"}, {"P2", "P2"}}, {"Talk.in0 -> Talk/P1.in0", "Talk/P1.out0 -> Talk/P2.in0"});
    phone->StartDialogue(At<Dialogue>("Talk"));
    Frames(6);
    EXPECT_EQ(shown(), "2");
    // The count is saved while both messages are unread. The stored "2" stays in the game's
    // strings when the messages are read further down, and the later load depends on that.
    SavingContent::Saving().Raise({});
    EXPECT_EQ(game->GetString("MobileUINotificationNumber"), "2");
    // Reading takes the phone shown, its chat screen active and a move to the last message. The
    // trace then holds a single 0, so the count drops from 2 to 0 in one change.
    phone->visible(true);
    chat->SetActive(true);
    phone->MoveToLastChatMessage();
    EXPECT_EQ(shown(), "-");
    EXPECT_EQ(trace, "1 2 0 ");

    // Nothing was saved since the reading, so the load brings back the older count of 2.
    SavingContent::Loaded().Raise({});
    EXPECT_EQ(shown(), "2");
    // A save without the count (or with an unreadable one) leaves the badge as it is.
    for (const char* saved : {"", "zwei"}) {
        host::LogCapture capture;
        game->SetString("MobileUINotificationNumber", saved);
        SavingContent::Loaded().Raise({});
        EXPECT_EQ(shown(), "2") << saved;
        // An empty value counts as no saved number and stays silent; "zwei" is present but is no
        // number, so it is warned about once.
        EXPECT_EQ(capture.Count(host::LogLevel::Warning), *saved ? 1u : 0u);
    }
}

// Which dialogue a quest's activation plays: addressed to this phone, not reached by a wire or an event,
// and inside the quest or beside it.
TEST_F(Phone, AQuestActivationPlaysTheFirstDialogueNearItThatNothingElseStarts) {
    host::Json listener = host::Json::array({host::Json{{"type", "EventListener"}, {"_Event", {{"Action", "clicked"}}}}});
    host::Json quest = Node("Ask", 1, 1, host::Json::array({host::Json{{"type", "Quest"}}}));
    // Three of the dialogues beside the quest are ruled out for one reason each: OtherPhone is
    // addressed to "Radio", OnEvent has a listener, Wired is reached from the quest's output.
    // Beside is left and stands last, so a wrong choice would show up as another message in the
    // chat.
    LoadFlow(host::Json::array({Node(
                 "Chapter", 1, 0, host::Json::array(),
                 host::Json::array({quest, DialogueNode("OtherPhone", "Radio", {{"P3", "P3"}}),
                                    DialogueNode("OnEvent", "Phone", {{"P4", "P4"}}, listener),
                                    DialogueNode("Wired", "Phone", {{"P4", "P4"}}),
                                    DialogueNode("Beside", "Phone", {{"P1", "P1"}})}))}),
             {"Chapter/OtherPhone.in0 -> Chapter/OtherPhone/P3.in0", "Chapter/OnEvent.in0 -> Chapter/OnEvent/P4.in0",
              "Chapter/Wired.in0 -> Chapter/Wired/P4.in0", "Chapter/Beside.in0 -> Chapter/Beside/P1.in0",
              "Chapter/Ask.out0 -> Chapter/Wired.in0"});
    At<Quest>("Chapter/Ask")->Activate(false);
    // One frame is enough, as a message appears before its wait of 0.2 s runs out; for the same
    // reason the dialogue is still running.
    Frames(1);
    EXPECT_EQ(Chat(), "Theirs:Hallo Mia! Möchtest du ein Quiz spielen? ");
    EXPECT_TRUE(phone->running());
}

TEST_F(Phone, TwoDialoguesInARowLeaveOneDividerBetweenThemAndNoneBefore) {
    LoadChat({{"P1", "P1"}}, {"Talk.in0 -> Talk/P1.in0"});
    // With an empty history no divider is added, so the expected text starts with P1.
    phone->AddDividerIfNeccessary();
    for (int i = 0; i < 2; ++i) {
        // In the second round the history already ends in "-", left by the first dialogue, and the
        // call adds nothing. The history grows from "P1 - " to "P1 - P1 - ".
        phone->AddDividerIfNeccessary();
        phone->StartDialogue(At<Dialogue>("Talk"));
        Frames(3);
    }
    EXPECT_EQ(History(), "P1 - P1 - ");
}

TEST_F(Phone, HidingThePhoneTriggersLeaveMobileOnceAndShowsTheQuestHintWhenShown) {
    LoadFlow(host::Json::array({Node("Ask", 1, 1, host::Json::array({host::Json{{"type", "Quest"}}}))}), {});
    auto* hint = world->CreateObject("Hint", phone->GetObject())->AddComponent<host::Text>();
    phone->QuestReminderText = hint;
    // The reminder's text comes from this string on the quest, which is set before the quest is
    // activated and the phone is shown.
    At<Quest>("Ask")->SetString("QuestPhoneHint", "Finde den Schlüssel");
    At<Quest>("Ask")->Activate(false);
    phone->visible(true);
    EXPECT_EQ(hint->text, "Finde den Schlüssel");
    EXPECT_TRUE(hint->GetObject()->ActiveSelf());
    phone->visible(false);
    // Hiding a phone that is already hidden raises no second event, hence the count of 1 below.
    phone->visible(false);
    EXPECT_EQ(std::count(events.begin(), events.end(), GameEvent("leaveMobile", {"Garden"}).ToString()), 1);
    EXPECT_FALSE(hint->GetObject()->ActiveSelf());
}

TEST_F(Phone, AMessageThatIsAnEmojiNameShowsItsPicture) {
    LoadChat({{"P3", "P3"}, {"P4", "P4"}}, {"Talk.in0 -> Talk/P3.in0", "Talk/P3.out0 -> Talk/P4.in0"});
    phone->StartDialogue(At<Dialogue>("Talk"));
    Frames(6);
    EXPECT_EQ(Chat(), "Theirs:<emoji> Theirs:Ein Herz für dich - ");
    // The picture sits in the wrapper under the name "Emoji". Index 0 puts it ahead of the
    // template's Icon, which was the first child there.
    host::Object* emoji = conversation->Child(0)->FindChild("Wrapper/Emoji");
    ASSERT_NE(emoji, nullptr);
    EXPECT_EQ(emoji->GetComponent<host::LayoutElement>()->preferredWidth, 40);
    EXPECT_EQ(emoji->SiblingIndex(), 0);
}

TEST_F(Phone, TheHistoryGoesIntoTheSaveAndIsRebuiltSilentlyAfterALoad) {
    LoadChat({{"P1", "P1"}, {"M1", "M1"}, {"P2", "P2"}},
             {"Talk.in0 -> Talk/P1.in0", "Talk/P1.out0 -> Talk/M1.in0", "Talk/M1.out0 -> Talk/P2.in0"});
    // Lets Mia's line play without a tap; with forced input the dialogue would wait at it and P2
    // would not reach the history.
    phone->forcePlayerInput = false;
    phone->StartDialogue(At<Dialogue>("Talk"));
    Frames(9);
    SavingContent::Saving().Raise({});
    EXPECT_EQ(game->GetString("MobileUIMessageHistory"), R"({"messages":["P1","M1","P2","-"]})");
    const std::string shown = Chat();

    // Another game's phone: emptied, then rebuilt from the save; ids the table lacks are passed over.
    phone->history.messages = {"P4"};
    // "Gone" has no line in the table. It produces no message, so the chat equals the earlier one,
    // yet it stays in the history and would be saved again.
    game->SetString("MobileUIMessageHistory", R"({"messages":["P1","M1","Gone","P2","-"]})");
    SavingContent::Loaded().Raise({});
    world->Step(0.1f);
    EXPECT_EQ(Chat(), shown);
    EXPECT_EQ(History(), "P1 M1 Gone P2 - ");

    // A save without a history, or with an unreadable one, leaves the phone's history as it is.
    for (const char* saved : {"", "{messages:"}) {
        host::LogCapture capture;
        // Neither value can be read as a history, so the ids of the previous load must still be
        // there, "Gone" included.
        game->SetString("MobileUIMessageHistory", saved);
        SavingContent::Loaded().Raise({});
        EXPECT_EQ(History(), "P1 M1 Gone P2 - ") << saved;
    }
}

// Both calls answer their callback with false before they return, as no frame passes here. A
// caller waiting for the line is thus not left hanging.
TEST_F(Phone, LinesOfferedThroughThePresenterAreReportedDropped) {
    std::string trace;
    phone->AddOption(DisplayedLine::Create("P1"), {}, [&](bool ok) { trace += ok ? "+" : "-"; });
    phone->PlayLineInstant(DisplayedLine::Create("P1"), {}, [&](bool ok) { trace += ok ? "+" : "-"; });
    EXPECT_EQ(trace, "--");
}

}  // namespace
}  // namespace conversationtest
