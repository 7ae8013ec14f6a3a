// How an entity finds its record, keeps the registry, and applies the record in its start step.
#include "scene/SceneFixture.h"

#include "core/SavedTransform.h"
#include "host/Log.h"

namespace scenetest {
namespace {

using Binding = SceneFixture;

// One scene object with the records that exist before it, and the record it must bind to. The
// empty string stands for no room or no record, which the checks test by the first character.
struct BindCase {
    const char* objectName;
    const char* room;                  // "" for none
    std::vector<const char*> records;  // registered before the entity is created
    const char* registeredAs;          // "" for none
    const char* objectNameAfter;
};

TEST_F(Binding, AnEntityBindsToTheRecordOfItsLeadingIdentifierElseOfItsNameWithTheRoom) {
    // "Door (2)" starts with the identifier Door, binds to it and is renamed. "2Door" starts with
    // a digit, so it has no leading identifier and even loses its name. Lamp in Kitchen falls back
    // to Lamp_Kitchen but keeps its object name, and a record called just Lamp wins over that
    // fallback.
    const BindCase cases[] = {
        {"Door (2)", "", {"Door"}, "Door", "Door"},
        {"2Door", "", {"Door"}, "", ""},
        {"Lamp", "Kitchen", {"Lamp_Kitchen"}, "Lamp_Kitchen", "Lamp"},
        {"Lamp", "Kitchen", {"Lamp", "Lamp_Kitchen"}, "Lamp", "Lamp"},
        {"Lamp", "", {"Lamp_Kitchen"}, "", "Lamp"},
    };
    for (const BindCase& c : cases) {
        // The cases reuse names such as Lamp, so entries left from an earlier case could change
        // what this one binds to.
        CoreStatics::ResetAll();
        RegisterSceneTypes();
        // Holds the records until the case is over.
        std::vector<std::shared_ptr<EntityContent>> keep;
        for (const char* r : c.records) keep.push_back(Record(r));
        host::Object* parent = nullptr;
        if (*c.room) {
            parent = Hidden(c.room);
            parent->AddComponent<FakeRoom>();
        }
        // Created under the still hidden parent, so the room is in place by the time the entity
        // wakes up and looks for its record.
        Entity* e = EntityObject(c.objectName, parent);
        (parent ? parent : e->GetObject())->SetActive(true);
        // With a room, both the parent and the entity have to be active. Without one, the line
        // above has already activated the entity and this changes nothing.
        e->GetObject()->SetActive(true);
        SCOPED_TRACE(c.objectName);
        EXPECT_EQ(e->GetObject()->Name(), c.objectNameAfter);
        EXPECT_EQ(Entity::ByName().Size(), *c.registeredAs ? 1u : 0u);
        // Looking up the empty name must find nothing, so an unbound entity is not registered
        // under "" either.
        EXPECT_EQ(Entity::ByName().Get(c.registeredAs).Get(), *c.registeredAs ? e : nullptr);
        EXPECT_EQ(e->noContentEntity(), !*c.registeredAs);
        if (*c.registeredAs) {
            // The link goes both ways: the record also knows its entity.
            EXPECT_EQ(AbstractEntityContent::FromName(c.registeredAs)->entity(), e);
        }
    }
}

TEST_F(Binding, DestroyingAnOlderDuplicateKeepsTheNewerRegisteredAndTheNewerOneLeavesNothing) {
    auto ball = Record("Ball");
    Entity* older = EntityObject("Ball");
    older->GetObject()->SetActive(true);
    // The second Ball takes over the record while the first still exists.
    Entity* newer = EntityObject("Ball");
    newer->GetObject()->SetActive(true);
    ball->SpawnedInScene("Garden");
    older->GetObject()->Destroy();
    Frames();
    // The older one must let go of the record only if it is still the entity registered there;
    // otherwise the newer Ball would be cut off.
    EXPECT_EQ(ball->entity(), newer);
    newer->GetObject()->Destroy();
    Frames();
    EXPECT_EQ(ball->entity(), nullptr);
    // The scene name goes together with the last entity, so the record does not claim to be in a
    // scene it has left.
    EXPECT_EQ(ball->SpawnedInScene(), "");
}

TEST_F(Binding, TheStartStepShowsOrHidesByEnabledAtStartAndWritesTheRecord) {
    using B = Entity::StartEnabledBehaviour;
    // The Enable and Disable rows start with the opposite value in the record, so they show that
    // the behaviour wins and is written back. The UseContentSettings rows leave the record as it
    // was.
    struct Case {
        B behaviour;
        bool recordEnabled;
        bool shown;
        bool recordAfter;
    } cases[] = {
        {B::Enable, false, true, true},
        {B::Disable, true, false, false},
        {B::UseContentSettings, true, true, true},
        {B::UseContentSettings, false, false, false},
    };
    for (const Case& c : cases) {
        auto stone = Record("Stone");
        stone->IsEnabled(c.recordEnabled);
        Entity* e = EntityObject("Stone");
        e->EnabledAtStart = c.behaviour;
        e->GetObject()->SetActive(true);
        // The start step runs in the frame, so the result cannot be checked right after SetActive.
        Frames();
        EXPECT_EQ(e->GetObject()->ActiveSelf(), c.shown) << static_cast<int>(c.behaviour);
        EXPECT_EQ(stone->IsEnabled(), c.recordAfter) << static_cast<int>(c.behaviour);
        e->GetObject()->Destroy();
        Frames();
    }
}

TEST_F(Binding, AMultiRoomRecordNotAllowedInTheRoomIsHiddenAtStart) {
    auto cat = Record("Cat");
    // No room is allowed for the cat, so its multi-room record hides it.
    cat->multipleRooms(true);
    Entity* e = EntityObject("Cat");
    e->GetObject()->SetActive(true);
    Frames();
    EXPECT_FALSE(e->GetObject()->ActiveSelf());
}

TEST_F(Binding, OnlyTheParentAppliesTheSavedPositionOfItsSubEntity) {
    auto box = Record("Box");
    auto lid = Record("Lid");
    SavedTransform saved;
    saved.hasTransformSaved = true;
    saved.positionX = 3;
    // With w and the scales at 1 the saved transform turns and resizes nothing; x = 3 is what the
    // test looks for.
    saved.rotationW = 1;
    saved.localScaleX = saved.localScaleY = saved.localScaleZ = 1;
    Entity* boxEntity = EntityObject("Box");
    Entity* lidEntity = EntityObject("Lid", boxEntity->GetObject());
    lidEntity->GetObject()->SetActive(true);  // shown with its parent
    lid->savedPosition(saved);  // no scene entity yet: stored only
    // The flags are set against each other: if the lid's own flag counted, it would move to 3.
    lidEntity->ApplySavedPosition_ = true;
    boxEntity->ApplySavedPosition_ = false;
    boxEntity->GetObject()->SetActive(true);
    Frames();
    EXPECT_EQ(lidEntity->GetObject()->Position().x, 0);  // the parent does not apply: its own flag is off

    // Takes the lid along, so the second pair binds to the same two records afresh.
    boxEntity->GetObject()->Destroy();
    Frames();
    Entity* box2 = EntityObject("Box");
    Entity* lid2 = EntityObject("Lid", box2->GetObject());
    lid2->GetObject()->SetActive(true);
    // Stored before the box is shown, so the value is ready when the parent's start step applies
    // it. This time box2 keeps its default flag.
    lid->savedPosition(saved);
    box2->GetObject()->SetActive(true);
    Frames();
    EXPECT_EQ(lid2->ParentEntity(), box2);
    EXPECT_EQ(lid2->GetObject()->Position().x, 3);
}

TEST_F(Binding, SubEntitySettingsOfEveryStateFollowTheDirectChildEntities) {
    Entity* box = EntityObject("Box");
    EntityState* closed = State(box, "closed", true);
    Entity* lid = EntityObject("Lid", box->GetObject());
    lid->GetObject()->SetActive(true);
    // Not a child of the box, so its setting has to go although it is marked leaveAsIs.
    Entity* gone = EntityObject("Gone");
    closed->SubEntitySettings.emplace_back(gone);
    closed->SubEntitySettings.back().leaveAsIs = true;
    box->UpdateSubEntites();
    // Guards the index below; one entry means that Gone was removed and Lid was added.
    ASSERT_EQ(closed->SubEntitySettings.size(), 1u);
    EXPECT_EQ(closed->SubEntitySettings[0].subEntity.Get(), lid);
    EXPECT_TRUE(closed->SubEntitySettings[0].IsEnabled);
    // Changed by hand to tell an entry that is kept from one that is built anew by the second
    // update.
    closed->SubEntitySettings[0].leaveAsIs = true;
    box->UpdateSubEntites();
    ASSERT_EQ(closed->SubEntitySettings.size(), 1u);
    EXPECT_TRUE(closed->SubEntitySettings[0].leaveAsIs);  // kept with its values
}

TEST_F(Binding, TheRecordMovesShowsAndHidesItsSceneObject) {
    auto ball = Record("Ball");
    Entity* e = EntityObject("Ball");
    e->GetObject()->SetActive(true);
    Frames();
    // No frame is run after this or the calls below: a bound record acts on its scene object at
    // once.
    ball->SetPosition({2, 1, 0});
    EXPECT_EQ(e->GetObject()->Position().x, 2);
    ball->IsEnabled(false);
    EXPECT_FALSE(e->GetObject()->ActiveSelf());
    ball->IsEnabled(true);
    EXPECT_TRUE(e->GetObject()->ActiveSelf());
}

TEST_F(Binding, AnEntityWithoutARecordWarnsOnEveryEnable) {
    // Created before the entity, so the warning of the first enable is caught too.
    host::LogCapture log;
    Entity* e = EntityObject("Nobody");
    e->GetObject()->SetActive(true);
    e->GetObject()->SetActive(false);
    e->GetObject()->SetActive(true);
    // Two enables give two warnings; the disable between them adds none.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "No Content Entity on Nobody"));
}

}  // namespace
}  // namespace scenetest
