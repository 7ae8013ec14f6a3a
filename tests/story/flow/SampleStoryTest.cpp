// The sample story of data/: "start" through a chapter change with a room load, a save, and a second run
// that loads the game and continues in the saved chapter.
#include "story/flow/StoryFixture.h"

#include "host/Random.h"
#include "story/VariableTasks.h"
#include "story/flow/EventListener.h"

namespace flowtest {
namespace {

// The content the sample story's names refer to.
class SampleContent : public SavingContent {
public:
    std::shared_ptr<EntityContent> Ball = std::make_shared<EntityContent>("Ball");
    std::shared_ptr<EntityContent> Stone = std::make_shared<EntityContent>("Stone");
    std::shared_ptr<EntityContent> Can = std::make_shared<EntityContent>("Can");
    std::shared_ptr<EntityContent> Bed = std::make_shared<EntityContent>("Bed");
    std::shared_ptr<EntityContent> Picture = std::make_shared<EntityContent>("Picture");
    std::shared_ptr<EntityContent> Painting = std::make_shared<EntityContent>("Painting");
    std::shared_ptr<EntityContent> Pip = std::make_shared<EntityContent>("Pip");
    std::shared_ptr<EntityContent> Easel = std::make_shared<EntityContent>("Easel");
    std::shared_ptr<EntityContent> Hopscotch = std::make_shared<EntityContent>("Hopscotch");
    std::shared_ptr<EntityContent> Key = std::make_shared<EntityContent>("Key");
    std::shared_ptr<EntityContent> Gate = std::make_shared<EntityContent>("Gate");
    std::shared_ptr<EntityContent> Phone = std::make_shared<EntityContent>("Phone");
    SavedInteger DemoClicks{"DemoClicks", 0};
    SavedBoolean DemoCelebrated{"DemoCelebrated", false};
    RoomContent DemoRoom1{"DemoRoom1", {}, {"DemoDrawing", "DemoJump"}};
    RoomContent DemoRoom2{"DemoRoom2", {}, {"DemoPicture"}};
    RoomContent DemoPicture{"DemoPicture", "DemoRoom2"};
    RoomContent DemoDrawing{"DemoDrawing", "DemoRoom1"};
    RoomContent DemoJump{"DemoJump", "DemoRoom1"};

protected:
    void _RegisterEntities() override {
        Ball->Register();
        Stone->Register();
        Can->Register();
        Bed->Register();
        Picture->Register();
        Painting->Register();
        Pip->Register();
        Easel->Register();
        Hopscotch->Register();
        Key->Register();
        Gate->Register();
        Phone->Register();
    }
    void _RegisterFlowConditions() override {
        AddConditionScript("00000000", [this] { return DemoClicks.Integer() >= 3; });
        for (const char* hint : {"StoneStillLies", "FlowersStillDry", "KeyStillInTheGarden", "KeyInTheBag"})
            AddConditionScript(hint, [] { return false; });
    }
    // The book's scripts; the stone's task kind lives with the scene entities, so a plain script here.
    void _RegisterScripts() override {
        if (auto count = DemoClicks.Do()) AddActionScript("CountBallBounce", count->add(1));
        AddActionScript("MoveStoneAside", [this] { Stone->state("Beiseite"); });
        AddActionScript("UseKeyOnGate", [this] {
            Key->RemoveFromInventory();
            Gate->state("Offen");
        });
        // The phone and the quiz live with the interface, which this folder does not link.
        AddActionScript("PipWrites", [] {});
        AddActionScript("OpenPhone", [] {});
        AddActionScript("StartQuiz", [] {});
    }
    void _SaveEntityData(ContentGameState& state) override {
        state.SetEntry("Ball", *Ball);
        state.SetEntry("DemoClicks", DemoClicks.Integer());
        state.SetEntry("DemoCelebrated", DemoCelebrated.Boolean());
    }
    void _LoadEntityData(const ContentGameState& state) override {
        int clicks = 0;
        if (state.ReadEntry("DemoClicks", clicks)) DemoClicks.Integer(clicks);
        bool celebrated = false;
        if (state.ReadEntry("DemoCelebrated", celebrated)) DemoCelebrated.Boolean(celebrated);
    }
};

// The interface's tasks, which this folder does not link: the idle hint moves the hint hand, a won mini
// game shows its banner.
class InterfaceTaskStandIn : public Scripting::Task {};
// The say-line task is the dialogue folder's; here the story's lines only have to load.
struct SayLineStandIn : Scripting::Task {
    std::string _id;
    template <class V>
    void VisitFields(V& v) {
        v("_id", _id);
    }
};

struct SampleStory : StoryFixture {
    SampleContent* sample = nullptr;
    void SetUp() override {
        StoryFixture::SetUp();
        host::TypeRegistry<host::Component>::Register<StoryRoom>("Room");
        host::TypeRegistry<Scripting::Task>::Register<InterfaceTaskStandIn>("UI/PointerHelp");
        host::TypeRegistry<Scripting::Task>::Register<InterfaceTaskStandIn>("UI/ChangeUIElement");
        host::TypeRegistry<Scripting::Task>::Register<SayLineStandIn>("SayLine");
        host::Resources::SetDataRoot(testsupport::DataDir());
        host::Resources::ClearCache();
    }
    SampleContent* Start(bool autoLoad) {
        auto* object = world->CreateObject("MasterScene");
        object->SetActive(false);
        sample = object->AddComponent<SampleContent>();
        sample->StartScene = "DemoRoom1";
        sample->AutoLoadAtStart = autoLoad;
        sample->loadingBehaviour = sample->loadingBehaviour | LoadingBehaviour::LoadContext;
        object->SetActive(true);
        return sample;
    }
    // A second run of the app: a fresh world with the statics reset.
    void FreshWorld() {
        content = nullptr;
        sample = nullptr;
        world.reset();
        CoreStatics::ResetAll();
        world = std::make_unique<host::World>();
        StoryRoom::ByName().clear();
        host::TypeRegistry<host::Component>::Register<StoryRoom>("Room");
    }
    void Click() {
        sample->TriggerEvent(GameEvent("clicked", {"Ball"}));
        Frames(2);
    }
};

TEST_F(SampleStory, PlaysThroughTheChapterChangeSavesAndContinuesInASecondRun) {
    host::Random::Default().Seed(3);
    {
        host::LogCapture log;
        Start(false);
        for (int i = 0; i < 20 && !sample->GameStarted; ++i) Frames(1);
        ASSERT_TRUE(sample->GameStarted);
        Frames(2);
        EXPECT_TRUE(log.Contains("Narrator: Tap the ball three times!"));
        EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "DEMO_Chapter1");
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);

        auto* idle = Flow::Instance()->GetObject()->FindChild("DEMO_Chapter1/IdleHint")->GetComponent<EventListener>();
        auto* click = Flow::Instance()->GetObject()->FindChild("DEMO_Chapter1/BallClicked")->GetComponent<EventListener>();
        EXPECT_EQ(idle->priority(), 98);
        EXPECT_EQ(click->priority(), 100);

        Click();
        Click();
        EXPECT_EQ(sample->DemoClicks.Integer(), 2);
        EXPECT_EQ(sample->CurrentRoomName(), "DemoRoom1");
        Click();
        for (int i = 0; i < 20 && sample->CurrentRoomName() != "DemoRoom2"; ++i) Frames(1);
        Frames(6);
        EXPECT_EQ(sample->CurrentRoomName(), "DemoRoom2");
        EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "DEMO_Chapter2");
        EXPECT_TRUE(log.Contains("Ball: Hooray!"));
        EXPECT_TRUE(log.Contains("Narrator: The end."));
        EXPECT_TRUE(sample->DemoCelebrated.Boolean());
        EXPECT_FALSE(click->isActive());
        EXPECT_FALSE(Flow::Lock().IsLocked());
        const std::string save = host::Storage::ReadText("1.save").value_or("");
        EXPECT_NE(save.find("<ActiveContext>DEMO_Chapter2</ActiveContext>"), std::string::npos);
        EXPECT_NE(save.find("<CurrentRoom>DemoRoom2</CurrentRoom>"), std::string::npos);
    }

    // Second run: a fresh world loads the save and replays the saved chapter.
    FreshWorld();
    host::LogCapture log;
    Start(true);
    Frames(30);
    EXPECT_TRUE(sample->lastLoadSucceeded());
    EXPECT_EQ(sample->CurrentRoomName(), "DemoRoom2");
    EXPECT_EQ(sample->DemoClicks.Integer(), 3);
    EXPECT_EQ(sample->TimesLoaded, 1);
    EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "DEMO_Chapter2");
    EXPECT_TRUE(log.Contains("Narrator: The end."));
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(Flow::Lock().IsLocked());
}

// Pip's greeting answers the talk a tap on him raises (his default action), not a plain click.
TEST_F(SampleStory, PipAnswersTalkingToHimAndNotAPlainClick) {
    const struct {
        const char* verb;
        bool greets;
    } cases[] = {{"talkTo", true}, {"clicked", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verb);
        host::LogCapture log;
        Start(false);
        for (int i = 0; i < 20 && !sample->GameStarted; ++i) Frames(1);
        ASSERT_TRUE(sample->GameStarted);
        sample->TriggerEvent(GameEvent(c.verb, {"Pip"}));
        Frames(2);
        EXPECT_EQ(log.Contains("Listener Flow/DEMO_Chapter1/PipTapped Triggered by event"), c.greets);
        FreshWorld();
    }
}

}  // namespace
}  // namespace flowtest
