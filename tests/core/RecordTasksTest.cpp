// Records build their tasks through the scene and story sides, on their own names.
#include "core/CoreFixture.h"

#include <cstddef>
#include <functional>
#include <string>

#include "core/EntityCategory.h"
#include "core/Neighbours.h"
#include "core/RoomContent.h"
#include "core/SavedVariable.h"
#include "host/Log.h"

namespace {

using namespace OrbelSystem;

// Notes which task was asked for, on which name; makes none (the kinds live above the core).
struct AskedSides : NoSceneSide, NoStorySide {
    // Holds the latest request only, as kind, space and name, for example "EnterRoom Garden".
    std::string asked;
    // A nullptr_t converts to a shared_ptr of any type, so this one helper can serve the four
    // overrides with their different return types.
    std::nullptr_t Ask(const char* kind, std::string_view name) {
        asked = std::string(kind) + " " + std::string(name);
        return nullptr;
    }
    std::shared_ptr<Scripting::ModifyEntity> ModifyEntityTask(std::string_view t) override { return Ask("ModifyEntity", t); }
    std::shared_ptr<Scripting::SetSavedBoolean> SetSavedBooleanTask(std::string_view v) override { return Ask("SetSavedBoolean", v); }
    std::shared_ptr<Scripting::SetSavedInteger> SetSavedIntegerTask(std::string_view v) override { return Ask("SetSavedInteger", v); }
    std::shared_ptr<Scripting::EnterRoom> EnterRoomTask(std::string_view room) override { return Ask("EnterRoom", room); }
};

// Members are initialised in declaration order, so pip has to stay above birds, whose category is
// built from it.
struct RecordTasks : CoreFixture {
    std::shared_ptr<EntityContent> pip = Entity("Pip");
    CategoryPtr birds = EntityCategory::Create("Birds", {pip});
    SavedInteger frogs{"FrogCount"};
    SavedBoolean wand{"CollectedWand"};
    RoomContent garden{"Garden"};
};

TEST_F(RecordTasks, EachBuilderAsksForItsKindOnTheRecordsName) {
    struct Case {
        const char* builder;
        // Takes the fixture as a parameter, so the lambdas need no captures and can reach its
        // records through t.
        std::function<void(RecordTasks&)> build;
        const char* asked;
    };
    const Case cases[] = {
        {"entity Do", [](RecordTasks& t) { t.pip->Do(); }, "ModifyEntity Pip"},
        {"category Do", [](RecordTasks& t) { t.birds->Do(); }, "ModifyEntity Birds"},
        {"saved integer Do", [](RecordTasks& t) { t.frogs.Do(); }, "SetSavedInteger FrogCount"},
        {"saved boolean Do", [](RecordTasks& t) { t.wand.Do(); }, "SetSavedBoolean CollectedWand"},
        {"room Enter", [](RecordTasks& t) { t.garden.Enter(); }, "EnterRoom Garden"},
    };
    // Declared before the two guards and thus destroyed after them, so the sides object outlives
    // its installation.
    AskedSides sides;
    InstalledSide<ISceneSide> scene(sides);
    InstalledSide<IStorySide> story(sides);
    for (const Case& c : cases) {
        // Without clearing, a builder that asks for nothing could pass on the answer left by the
        // row before.
        sides.asked.clear();
        c.build(*this);
        EXPECT_EQ(sides.asked, c.asked) << c.builder;
    }
}

TEST_F(RecordTasks, WithoutTheSidesEveryBuilderGivesNoneAndEachSideWarnsOnce) {
    // The installed pointers are saved because Install acts on shared static state; the end of the
    // test puts them back.
    ISceneSide* scene = Neighbour<ISceneSide>::Installed();
    IStorySide* story = Neighbour<IStorySide>::Installed();
    Neighbour<ISceneSide>::Install(nullptr);
    Neighbour<IStorySide>::Install(nullptr);
    // Capturing has to begin before the first builder runs, or its warning would be missed.
    host::LogCapture log;
    EXPECT_EQ(pip->Do(), nullptr);
    EXPECT_EQ(birds->Do(), nullptr);
    EXPECT_EQ(frogs.Do(), nullptr);
    EXPECT_EQ(wand.Do(), nullptr);
    EXPECT_EQ(garden.Enter(), nullptr);
    // Five builders fail but only two warnings appear, one for each missing side, so repeated
    // failures stay quiet.
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "The scene side (ISceneSide) is not installed"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "The story side (IStorySide) is not installed"));
    // EXPECT checks carry on after a failure, so this restore is reached even when one above
    // fails. An ASSERT in its place would return early and skip it.
    Neighbour<ISceneSide>::Install(scene);
    Neighbour<IStorySide>::Install(story);
}

}  // namespace
