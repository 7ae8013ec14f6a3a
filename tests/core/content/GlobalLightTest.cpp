// The room change sets the global light ("GlobalLight" in the kept scene) to the entered room's sun.
#include "ContentFixture.h"

namespace contenttest {

// A room with its own sun strength.
class SunRoom : public TestRoom {
public:
    float sun = 1;
    float SunStrength() const override { return sun; }
    template <class V>
    void VisitFields(V& v) {
        // This version hides the one in TestRoom, so just the sun is visited here.
        v("sun", sun);
    }
};

struct Strengths : host::Component, ILightStrength {
    // Keeps each strength in order, so a repeated or a missing call shows up as well as a wrong
    // value.
    std::vector<float> set;
    void SetStrength(float strength) override { set.push_back(strength); }
};

struct GlobalLight : ContentFixture {
    void SetUp() override {
        // Has to run first: it creates the Scenes folder and writes plain rooms, of which Garden
        // and Kitchen are then replaced. Shelf stays a TestRoom.
        ContentFixture::SetUp();
        host::TypeRegistry<host::Component>::Register<SunRoom>("SunRoom");
        WriteSunRoom("Garden", 1);
        WriteSunRoom("Kitchen", 0.4f);
    }
    void WriteSunRoom(const std::string& name, float sun) {
        std::ofstream(dir.Path() / "Scenes" / (name + ".json"))
            << R"({"objects": [{"name": ")" << name << R"(", "components": [{"type": "SunRoom", "sun": )" << sun
            << "}]}]}";
    }
};

TEST_F(GlobalLight, EachEnteredRoomGivesTheLightItsSunStrength) {
    auto* light = world->CreateObject("GlobalLight")->AddComponent<Strengths>();
    TestContent* content = MakeContent();
    ASSERT_TRUE(RunUntilStarted(content));
    content->SwitchScene("Kitchen", false, true);
    Frames(8);
    // The start already enters Garden and sets 1, then the switch to Kitchen adds 0.4. Two entries
    // mean one call per entered room.
    EXPECT_EQ(light->set, (std::vector<float>{1, 0.4f}));
}

TEST_F(GlobalLight, IsLeftAloneWhenTheGameDoesNotUseIt) {
    auto* light = world->CreateObject("GlobalLight")->AddComponent<Strengths>();
    TestContent* content = MakeContent();
    // Set before the first frame, because the start itself enters a room and would set the light.
    content->UseGlobalLight = false;
    ASSERT_TRUE(RunUntilStarted(content));
    EXPECT_TRUE(light->set.empty());
}

TEST_F(GlobalLight, AGameWithoutOneChangesRoomsAsUsual) {
    TestContent* content = MakeContent();
    ASSERT_TRUE(RunUntilStarted(content));
    // Without the object the light is null, and the room change has to cope with that.
    EXPECT_EQ(content->globalLight(), nullptr);
    content->SwitchScene("Kitchen", false, true);
    Frames(8);
    EXPECT_EQ(content->CurrentRoomName(), "Kitchen");
}

}  // namespace contenttest
