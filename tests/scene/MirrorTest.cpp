/*
 * Checks an entity mirror, an object that shows another entity's record by activating the child
 * named after the record's state and by switching its own light source. The mirror reads the
 * record when it is created and again on each change into the room it stands in, not when the
 * record itself changes. The tests therefore alter the record first, then raise the room change
 * and look at which children are active.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "core/RoomContent.h"
#include "host/Log.h"
#include "host/render/Light2D.h"
#include "scene/Light.h"
#include "scene/Mirror.h"

namespace scenetest {
namespace {

// A mirror of the lamp in the kitchen, with looks "An" and "Aus" and a light source of its own.
struct Mirror : SceneFixture {
    std::shared_ptr<EntityContent> lamp;
    RoomContent kitchen{"Kitchen"}, garden{"Garden"};
    host::Object* mirrorObject = nullptr;
    host::Light2D* light = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        lamp = Record("Lamp");
        host::Object* room = world.CreateObject("Kitchen");
        room->AddComponent<FakeRoom>();
        // Kept inactive so that a test can prepare the record and further looks first; activating
        // it is what creates the mirror.
        mirrorObject = Hidden("LampMirror", room);
        mirrorObject->AddComponent<EntityMirror>()->entityToMirror = "Lamp";
        for (const char* state : {"An", "Aus"}) world.CreateObject(state, mirrorObject)->AddComponent<EntityMirrorState>();
        mirrorObject->AddComponent<LightSource>();
        light = mirrorObject->AddComponent<host::Light2D>();
    }
    // Sums up the visible result in one word or phrase. Both looks being active shows as "An+Aus",
    // so a look that was not switched off cannot go unnoticed.
    std::string Shown() const {
        if (!mirrorObject->ActiveSelf()) return "hidden";
        std::string s;
        for (const char* state : {"An", "Aus"})
            if (mirrorObject->FindChild(state)->ActiveSelf()) s += std::string(s.empty() ? "" : "+") + state;
        return (s.empty() ? "none" : s) + (light->IsEnabled() ? " lit" : " dark");
    }
    void ChangeInto(const RoomContent& room) {
        ChangeRoomEventData data;
        data.RoomEntered = &room;
        // The refresh belongs to the moment after the fade-out, when the change of looks cannot be
        // seen.
        data.type = ChangeRoomEventType::AfterFadeOut;
        Content::AfterFadeOutOnRoomChange().Raise(data);
    }
};

// The steps build on each other, so their order matters. A changed record shows nothing until the
// next change into the kitchen: after "state An, on" the mirror is still "Aus dark" and turns "An
// lit" one step later. Disabling and enabling wait in the same way.
TEST_F(Mirror, ShowsTheRecordsStateAndLightAtCreationAndAfterEachChangeIntoItsRoom) {
    struct Step {
        const char* what;
        const char* shown;
    } steps[] = {
        {"create", "An+Aus dark"},  // the record's state "" has no look: the looks stay as they are
        {"state Aus", "An+Aus dark"},  // not followed between refreshes
        {"into Garden", "An+Aus dark"},
        {"into Kitchen", "Aus dark"},
        {"state An, on", "Aus dark"},
        {"into Kitchen", "An lit"},
        {"state Kaputt", "An lit"},
        {"into Kitchen", "An lit"},  // an unknown state leaves the looks alone
        {"disable", "An lit"},
        {"into Kitchen", "hidden"},
        {"enable", "hidden"},
        {"into Kitchen", "An lit"},
    };
    std::string trace, want;
    for (const Step& s : steps) {
        const std::string w = s.what;
        if (w == "create") mirrorObject->SetActive(true);
        if (w == "state Aus") lamp->state("Aus");
        if (w == "state Kaputt") lamp->state("Kaputt");
        if (w == "state An, on") {
            lamp->state("An");
            lamp->IsPowerSource(true);
            lamp->SwitchOn();
        }
        if (w == "into Garden") ChangeInto(garden);
        if (w == "into Kitchen") ChangeInto(kitchen);
        if (w == "disable") lamp->IsEnabled(false);
        if (w == "enable") lamp->IsEnabled(true);
        // Every step is written down with its name and compared at the end, so a failure shows the
        // whole course and not just the first difference.
        trace += w + ": " + Shown() + "\n";
        want += w + ": " + s.shown + "\n";
    }
    EXPECT_EQ(trace, want);
}

TEST_F(Mirror, OfADisabledRecordIsHiddenFromTheStart) {
    lamp->IsEnabled(false);
    mirrorObject->SetActive(true);
    EXPECT_EQ(Shown(), "hidden");
}

TEST_F(Mirror, TwoLooksOfOneNameAreReportedAndTheLaterCounts) {
    host::Object* second = world.CreateObject("An", mirrorObject);
    second->AddComponent<EntityMirrorState>();
    lamp->state("An");
    host::LogCapture log;
    mirrorObject->SetActive(true);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Mirror 'LampMirror' has two state objects named 'An'"));
    EXPECT_TRUE(second->ActiveSelf());
    // FindChild gives the first of the two. It is switched off like any look that does not fit,
    // because the later object has taken its place under the name.
    EXPECT_FALSE(mirrorObject->FindChild("An")->ActiveSelf());
}

}  // namespace
}  // namespace scenetest
