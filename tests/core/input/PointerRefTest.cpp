// A pointer record held across frames is looked up again at each use, so an input module or a replayer gone
// mid-press leaves a reference that reads none instead of a dangling one.
#include <gtest/gtest.h>

#include "core/input/IOrbelTestRunner.h"
#include "core/input/OrbelInput.h"
#include "core/input/PointerRef.h"
#include "host/World.h"
#include "host/input/EventSystem.h"
#include "host/input/PointerEventData.h"

namespace {

using namespace OrbelSystem;

struct Replayer : IOrbelTestRunner {
    host::PointerEventData pointer;
    bool down = true;
    void UpdateSimulatedPointer() override {}
    host::PointerEventData* currentPointerEvent() override { return down ? &pointer : nullptr; }
    bool currentPointerEventIsDown() override { return false; }
    bool currentPointerEventIsUp() override { return false; }
    bool testRunning() override { return true; }
};

TEST(PointerRef, AModulesRecordReadsNoneOnceTheModuleIsGone) {
    host::World world;
    host::Object* events = world.CreateObject("EventSystem");
    events->AddComponent<host::EventSystem>();
    auto* module = events->AddComponent<OrbelInput>();
    world.Step(1.0f / 60);
    host::PointerEventData& record = module->GetPointerData(host::PointerEventData::kMouseLeftId);
    const PointerRef held(&record);
    EXPECT_EQ(held.Get(), &record);
    events->Destroy();
    EXPECT_EQ(held.Get(), nullptr);
    world.Step(1.0f / 60);  // the record is freed now
    EXPECT_EQ(held.Get(), nullptr);
}

TEST(PointerRef, AReplayedRecordIsTheReplayersOnlyWhileItsPointerIsDown) {
    Replayer replay;
    IOrbelTestRunner::current = &replay;
    const PointerRef held(&replay.pointer);
    EXPECT_EQ(held.Get(), &replay.pointer);
    replay.down = false;
    EXPECT_EQ(held.Get(), nullptr);
    IOrbelTestRunner::current = nullptr;
    EXPECT_EQ(held.Get(), nullptr);
}

TEST(PointerRef, ARecordOfTheCallersOwnIsKeptAsGiven) {
    host::PointerEventData own;
    const PointerRef held(&own);
    EXPECT_EQ(held.Get(), &own);
    EXPECT_EQ(PointerRef().Get(), nullptr);
}

}  // namespace
