// The garden after each of its puzzles, played through the real pointer path: the watered can goes home,
// the opened gate takes its lock and key along, the swing's seat shows, and a quick back-and-forth drag on
// the apple tree shakes it as the device would.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "SampleGameFixture.h"
#include "host/Object.h"
#include "host/physics/Collider2D.h"
#include "host/render/ShapeRenderer.h"
#include "scene/Entity.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

struct SampleGarden : SampleGameFixture {
    host::Object* Find(const std::string& path) { return sample.world.FindObject("DemoRoom1")->FindChild(path); }
    // Presses at the first world point, moves through the others a frame each, releases at the last.
    void Drag(std::initializer_list<host::Vec3> points, int framesPerPoint = 4) {
        auto screen = [](host::Vec3 p) { return host::Camera::Main()->WorldToScreenPoint(p).xy(); };
        const host::Vec3 first = *points.begin();
        host::Input::SetMousePosition(screen(first));
        sample.Frames(1);
        host::Input::SetMouseButton(0, true);
        sample.Frames(1);
        host::Vec3 from = first;
        for (host::Vec3 to : points) {
            for (int i = 1; i <= framesPerPoint; ++i) {
                host::Input::SetMousePosition(screen(from + (to - from) * (float(i) / float(framesPerPoint))));
                sample.Frames(1);
            }
            from = to;
        }
        host::Input::SetMouseButton(0, false);
        sample.Frames(30);
    }
    std::string Events() {
        std::string trace;
        for (const auto& e : sample.content->History) trace += e.evt.ToString() + "; ";
        return trace;
    }
};

TEST_F(SampleGarden, TheWateringCanGoesBackWhereItStoodAfterTheFlowersAreWatered) {
    host::Object* can = Find("Can");
    const host::Vec3 home = can->Position();
    Drag({home, Find("Bed")->Position()});
    EXPECT_EQ(sample.content->Bed->state(), "Bluehend");
    EXPECT_NEAR(host::Vec3::Distance(can->Position(), home), 0, 1e-3f);
}

TEST_F(SampleGarden, TheOpenedGateTakesItsLockAndTheTurnedKeyAlong) {
    sample.content->Stone->state("Beiseite");
    sample.Frames(5);
    Drag({Find("Stone/Beiseite/Key")->Position(), Find("Gate/Zu/Schloss")->Position()});
    ASSERT_EQ(sample.content->Gate->state(), "Offen") << Events();
    EXPECT_FALSE(sample.content->Key->IsEnabled());  // the loose key is gone: it sits in the lock
    const float board = Find("Gate/Offen/Bretter")->Position().x;
    for (const char* part : {"Gate/Offen/Schloss", "Gate/Offen/Schluessel"})
        EXPECT_NEAR(Find(part)->Position().x, board, 0.3f) << part;
}

TEST_F(SampleGarden, TheSwingsSeatIsCoveredByNothingThatTakesATap) {
    const host::Vec3 seat = Find("Swing/Seat")->Position();
    for (host::Object* child : sample.world.FindObject("DemoRoom1")->Children()) {
        auto* collider = child->GetComponent<host::Collider2D>();
        if (!collider || !child->GetComponent<Entity>()) continue;
        EXPECT_FALSE(collider->OverlapPoint({seat.x, seat.y})) << child->Name();
    }
}

TEST_F(SampleGarden, AQuickBackAndForthDragOnTheAppleTreeShakesItDown) {
    const host::Vec3 tree = Find("AppleTree")->Position() + host::Vec3{0.3f, 0.6f, 0};
    const host::Vec3 left = tree + host::Vec3{-0.4f, 0, 0}, right = tree + host::Vec3{0.4f, 0, 0};
    Drag({tree, left, right, left, right, left, right}, 3);
    EXPECT_NE(Events().find("shake"), std::string::npos) << Events();
    sample.Frames(120);
    EXPECT_EQ(sample.content->Apple->state(), "Gefallen");
}

}  // namespace
}  // namespace booktest
