// States: the default state, the switch and what a state hands to its entity.
#include "scene/SceneFixture.h"

#include "host/Log.h"
#include "host/Math.h"
#include "host/Scene.h"

namespace scenetest {
namespace {

using States = SceneFixture;

// An entity "Chest" with the states closed (shown in the data) and open.
struct Chest {
    std::shared_ptr<EntityContent> record;
    Entity* entity;
    EntityState* closed;
    EntityState* open;
};

// Both states are made before the entity is activated, so that it finds them when it is shown. The
// caller activates it, after changing the states as its test needs. With withRecord false, the
// record is null.
Chest MakeChest(SceneFixture& f, bool withRecord = true) {
    Chest c{withRecord ? SceneFixture::Record("Chest") : nullptr, f.EntityObject("Chest"), nullptr, nullptr};
    c.closed = f.State(c.entity, "closed", true);
    c.open = f.State(c.entity, "open", false);
    return c;
}

TEST_F(States, TheFirstShownStateIsTheDefaultAndLaterShownOnesAreHidden) {
    Entity* e = EntityObject("Chest");
    EntityState* a = State(e, "a");
    EntityState* b = State(e, "b", true);
    EntityState* c = State(e, "c", true);
    e->GetObject()->SetActive(true);
    // The default is the first state that is shown in the data, not the first in the list: "a"
    // comes earlier but is hidden.
    EXPECT_EQ(e->defaultState(), b);
    EXPECT_FALSE(a->GetObject()->ActiveSelf());
    EXPECT_TRUE(b->GetObject()->ActiveSelf());
    EXPECT_FALSE(c->GetObject()->ActiveSelf());
    // Hidden states are listed too, in the order they were made.
    EXPECT_EQ(e->stateNames, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(States, ASwitchUndoesTheOldStateAppliesTheNewShowsOnlyItAndWritesTheRecordOnce) {
    Chest c = MakeChest(*this);
    c.open->GetObject()->SetLocalScale({2, 2, 2});
    // A state with this flag hands its scale to the entity while it is current. The entity then
    // has 2 and the state itself 1, so the size is not applied twice, and on leaving the state
    // gets its 2 back. The rotation of 30 degrees works the same way.
    c.open->ApplyScale = true;
    c.closed->ApplyRotation = true;
    c.closed->GetObject()->SetLocalEulerAngles({0, 0, 30});
    c.entity->GetObject()->SetActive(true);
    // The first state is written into the record before the handler is added, so the trace holds
    // only the two switches made below.
    Frames();
    // closed is current: its rotation sits on the entity
    EXPECT_NEAR(c.entity->GetObject()->LocalEulerAngles().z, 30, 1e-3);
    EXPECT_EQ(c.record->state(), "closed");

    std::vector<std::string> trace;
    c.record->StateChange.Add(*c.record, [&](const EntityContentChangedEventData&) {
        // The handler reads both sides, so "event:open:open" shows that the entity has already
        // switched when the record raises its event.
        trace.push_back("event:" + c.record->state() + ":" + c.entity->currentState());
    });
    c.record->state("open");
    EXPECT_EQ(trace, (std::vector<std::string>{"event:open:open"}));
    EXPECT_FALSE(c.closed->GetObject()->ActiveSelf());
    EXPECT_TRUE(c.open->GetObject()->ActiveSelf());
    EXPECT_NEAR(c.closed->GetObject()->LocalEulerAngles().z, 30, 1e-3);  // given back
    EXPECT_NEAR(c.entity->GetObject()->LocalEulerAngles().z, 0, 1e-3);
    EXPECT_EQ(c.entity->GetObject()->LocalScale().x, 2);
    EXPECT_EQ(c.open->GetObject()->LocalScale().x, 1);

    c.entity->currentState("closed");
    EXPECT_EQ(c.entity->GetObject()->LocalScale().x, 1);
    EXPECT_EQ(c.open->GetObject()->LocalScale().x, 2);
    // The first switch came through the record and the second through the entity. Each raised one
    // event, so neither side writes the change back a second time.
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(States, NamesSelectStatesAndUnknownNamesChangeNothing) {
    Chest c = MakeChest(*this);
    c.entity->GetObject()->SetActive(true);
    Frames();
    // Blanks around a name are dropped. Both "default" and the empty name lead to the default
    // state, closed, while an unknown name leaves the entity at "open".
    struct Case {
        const char* name;
        bool tryResult;
        const char* after;
    } cases[] = {{" open ", true, "open"}, {"default", false, "closed"}, {"nothing", false, "open"}, {"", false, "closed"}};
    for (const Case& k : cases) {
        c.entity->currentState("open");
        // These two names go through currentState, so the tryResult in their rows is not read.
        if (std::string(k.name) == "default" || !*k.name) c.entity->currentState(k.name);
        else EXPECT_EQ(c.entity->TryToSetState(k.name), k.tryResult) << k.name;
        EXPECT_EQ(c.entity->currentState(), k.after) << k.name;
        EXPECT_EQ(c.record->state(), k.after) << k.name;
    }
}

TEST_F(States, TheRecordsStateIsAppliedWhenTheEntityIsShown) {
    Chest c = MakeChest(*this);
    // The record is changed while the entity is still hidden. When it is shown, the record's
    // "open" wins over the default "closed".
    c.record->state("open");
    c.entity->GetObject()->SetActive(true);
    Frames();
    EXPECT_EQ(c.entity->currentState(), "open");
    EXPECT_FALSE(c.closed->GetObject()->ActiveSelf());
}

TEST_F(States, SubEntitySettingsEnableOrDisableSubEntityRecordsUnlessLeftAsTheyAre) {
    Chest c = MakeChest(*this);
    auto coin = Record("Coin");
    auto key = Record("Key");
    Entity* coinEntity = EntityObject("Coin", c.entity->GetObject());
    Entity* keyEntity = EntityObject("Key", c.entity->GetObject());
    coinEntity->GetObject()->SetActive(true);
    keyEntity->GetObject()->SetActive(true);
    // The settings sit on the default state, so they are applied as soon as the chest is shown.
    c.closed->SubEntitySettings = {EntityStateSubEntitySettings(coinEntity), EntityStateSubEntitySettings(keyEntity)};
    c.closed->SubEntitySettings[0].IsEnabled = false;
    c.closed->SubEntitySettings[0].overrideState = true;
    // This flag outweighs the false on the next line: the key stays enabled, while the coin's
    // record is disabled and its object is switched off.
    c.closed->SubEntitySettings[1].leaveAsIs = true;
    c.closed->SubEntitySettings[1].IsEnabled = false;
    c.entity->GetObject()->SetActive(true);
    Frames();
    EXPECT_FALSE(coin->IsEnabled());
    EXPECT_FALSE(coinEntity->GetObject()->ActiveSelf());
    EXPECT_TRUE(key->IsEnabled());
}

TEST_F(States, AStateWhoseNameIsBlankIsReportedWithSceneAndPathAndLeftOut) {
    host::LogCapture log;
    Chest c = MakeChest(*this);
    // The name is three spaces and not empty. The blanks are kept in the reported path, so the
    // object can be found in the scene.
    State(c.entity, "   ");
    c.entity->GetObject()->SetActive(true);
    // The blank state is left out, and the two others keep their order.
    EXPECT_EQ(c.entity->stateNames, (std::vector<std::string>{"closed", "open"}));
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Chest/   : EntityState: the state's name is blank"));
}

}  // namespace
}  // namespace scenetest
