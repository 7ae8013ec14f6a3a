// The kitchen's drawer in the running sample, tapped through the real pointer path: its front hides the
// note while it is closed, the note lying in the open drawer takes a tap before the drawer does, and the
// short taps that follow one another each arrive.
#include <gtest/gtest.h>

#include <string>

#include "SampleGameFixture.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Event.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

struct KitchenDrawer : SampleGameFixture {
    std::string journal;  // the game events raised, "verb objects; ..."
    host::EventKey key = host::NewEventKey();

    void SetUp() override {
        SampleGameFixture::SetUp();
        ASSERT_TRUE(sample.EnterRoom("DemoRoom2"));
        Content::TriggeredGameEvent().Add(key, [this](const GameEvent& e) {
            journal += (journal.empty() ? "" : "; ") + e.ToString();
        });
    }
    void TearDown() override {
        Content::TriggeredGameEvent().Remove(key);
        SampleGameFixture::TearDown();
    }
    // A tap, then time for the view to glide there and for Mia's grab.
    void TapAndWait(host::Vec3 point) {
        TapAt(point);
        sample.Frames(60 * 3);
    }
};

TEST_F(KitchenDrawer, TheClosedDrawerHidesTheNoteAndTheOpenOneLetsItBePickedUp) {
    const host::Vec3 note{4.2f, -0.6f, 0};
    SampleContent& c = *sample.content;
    TapAndWait(note);
    EXPECT_EQ(journal, "open Drawer") << "the front lies over the note";
    EXPECT_TRUE(c.Drawer->IsOpen());
    EXPECT_FALSE(c.AnyInventoryContains(c.Note.get()));
    TapAndWait(note);
    EXPECT_EQ(journal, "open Drawer; pickup Note");
    EXPECT_TRUE(c.AnyInventoryContains(c.Note.get()));
    EXPECT_TRUE(c.Drawer->IsOpen());
    TapAndWait(note);  // nothing lies there now but the drawer
    EXPECT_EQ(journal, "open Drawer; pickup Note; close Drawer");
    EXPECT_FALSE(c.Drawer->IsOpen());
}

}  // namespace
}  // namespace booktest
