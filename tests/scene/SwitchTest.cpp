// Switches with their lights and power, taps at world points, and trigger areas waiting for one entity.
#include "scene/DragFixture.h"

#include "core/Connections.h"
#include "core/content/IEventListener.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/render/Light2D.h"
#include "scene/HoldingListener.h"
#include "scene/Light.h"
#include "scene/Switch.h"
#include "scene/Tapable.h"
#include "scene/TriggerEnterEntity.h"

namespace scenetest {
namespace {


// The lamp carries the switch, and its light source with the bulb sits on a child object. The
// shade is a separate entity that the switch reaches through a side effect. Things stay hidden
// until ShowAll, so a test can change the switch or the records first.
struct Switches : DragFixture {
    Switch* lampSwitch = nullptr;
    host::Light2D* bulb = nullptr;  // of the light source below the lamp
    Entity* shade = nullptr;

    void SetUp() override {
        DragFixture::SetUp();
        Entity* lamp = Thing("Lamp", {0, 0, 0});
        State(lamp, "An");
        State(lamp, "Aus", true);
        lampSwitch = lamp->GetObject()->AddComponent<Switch>();
        lampSwitch->onState = "An";
        lampSwitch->offState = "Aus";
        host::Object* light = world.CreateObject("Light", lamp->GetObject());
        light->AddComponent<LightSource>();
        bulb = light->AddComponent<host::Light2D>();
        shade = Thing("Shade", {3, 0, 0});
        State(shade, "Hell");
        State(shade, "Dunkel", true);
        // A state is given for switching on only, so the shade goes to "Hell" and stays there when
        // the lamp goes off again.
        lampSwitch->SideEffects.push_back({host::Weak<Entity>(shade), "Hell", ""});
        // As its own source the lamp needs no connection to have power; the power table below
        // takes this away again.
        records[0]->IsPowerSource(true);
    }
    void ShowAll() {
        Show(lampSwitch);
        Show(shade);
        Frames();
    }
    AbstractEntityContent& Lamp() { return *records[0]; }
    std::string LampState() { return lampSwitch->entity()->currentState(); }
};

TEST_F(Switches, SwitchedFirstTheEventFindsTheSwitchOnWithItsStatesAndSideEffects) {
    ShowAll();
    std::vector<std::string> seen;
    // The handler reads the record while the event is being raised, so the suffix tells whether
    // the switching came before the event or after it.
    Content::TriggeredGameEvent().Add(eventsKey, [&](const GameEvent& e) {
        seen.push_back(e.ToString() + (Lamp().IsSwitchedOn() ? " (on)" : " (off)"));
    });
    lampSwitch->DefaultAction();
    EXPECT_EQ(seen, (std::vector<std::string>{"switchOn Lamp (on)"}));
    EXPECT_EQ(LampState(), "An");
    EXPECT_EQ(shade->currentState(), "Hell");
    lampSwitch->DefaultAction();
    EXPECT_EQ(LampState(), "Aus");
    EXPECT_EQ(shade->currentState(), "Hell") << "no state for switching off";
    EXPECT_EQ(events, (std::vector<std::string>{"switchOn Lamp", "switchOff Lamp"}));
}

TEST_F(Switches, EventFirstTheSwitchingIsTheDefaultActionAFlowMayHold) {
    // This reverses the order: the event goes out first, and the switching waits as its default
    // action, which a listener can hold back.
    lampSwitch->ActionBeforeDialogue = false;
    ShowAll();
    {
        // The listener lives to the end of this block. The event is still recorded while it is
        // held, but the lamp stays off, so the second call below starts from off again and
        // switches on.
        HoldingListener flow("switchOn");
        lampSwitch->DefaultAction();
        EXPECT_EQ(events, (std::vector<std::string>{"switchOn Lamp"}));
        EXPECT_FALSE(Lamp().IsSwitchedOn()) << "held by the flow";
    }
    lampSwitch->DefaultAction();
    EXPECT_TRUE(Lamp().IsSwitchedOn()) << "nobody took the event: its default action ran";
}

// The light needs all four flags. The fourth row has them and lights the bulb; the first, third,
// fifth and sixth each lack exactly one, so every condition is shown to count by itself.
struct Power {
    bool switchedOn, source, linked, sourceOn;
    int light;
};

// The lamp is no source itself here; it gets power through "poweredBy" from a socket.
TEST_F(Switches, TheLightFollowsSwitchAndPowerInTheNextFrame) {
    const Power table[] = {
        {false, true, true, true, 0}, {true, false, false, false, 0}, {true, true, false, true, 0},
        {true, true, true, true, 1},  {true, true, true, false, 0},   {true, false, true, true, 0},
    };
    // Left as a source, the lamp would feed itself and the socket's flags and the link would make
    // no difference.
    Lamp().IsPowerSource(false);
    records.push_back(Record("Socket"));
    AbstractEntityContent& socket = *records.back();
    ShowAll();
    for (const Power& p : table) {
        Lamp().IsSwitchedOn(p.switchedOn);
        socket.IsPowerSource(p.source);
        socket.IsSwitchedOn(p.sourceOn);
        // Connections outlast a row, so a row without a link has to remove the one an earlier row
        // made.
        if (p.linked) Content::poweredBy().Connect("Lamp", "Socket");
        else Content::poweredBy().DisconnectSource("Lamp");
        // Switch and power are set on the records alone; the bulb takes them up when the frame
        // runs.
        Frames();
        EXPECT_EQ(bulb->IsEnabled() ? 1 : 0, p.light) << "switched " << p.switchedOn << ", source " << p.source << ", linked "
                                          << p.linked << ", source on " << p.sourceOn;
    }
}

TEST_F(Switches, ToggledQuietlyTheSwitchChangesAndItsStateFollowsTheRecord) {
    ShowAll();
    // Passing true switches without raising an event, which is why the list is still empty at the
    // end.
    lampSwitch->ToggleSwitch(true);
    EXPECT_TRUE(lampSwitch->IsSwitchedOn());
    // This goes past the switch straight to the record, and the entity's state follows within the
    // call, with no frame in between.
    Lamp().IsSwitchedOn(false);  // a script
    EXPECT_EQ(LampState(), "Aus");
    EXPECT_TRUE(events.empty());
}

TEST(Taps, AClickIsATapAtTheWorldPointOwnEventFirst) {
    host::World world;
    auto* tapable = world.CreateObject("Drawer")->AddComponent<Tapable>();
    std::string trace;
    const host::EventKey key = host::NewEventKey();
    // Both handlers append to one trace, so its text shows the order as well as the point: x = 2
    // from the object's own event, then y = 3 from the shared one.
    tapable->Tap.Add(key, [&](Tapable&, host::Vec3 p) { trace += "own " + std::to_string(int(p.x)) + " "; });
    Tapable::AnyTap().Add(key, [&](Tapable&, host::Vec3 p) { trace += "any " + std::to_string(int(p.y)); });
    host::PointerEventData pointer;
    host::RaycastResult hit;
    hit.object = host::Weak<host::Object>(tapable->GetObject());
    hit.worldPosition = {2, 3, 0};
    hit.SetModule(world.CreateObject("Camera")->AddComponent<host::Physics2DRaycaster>());
    pointer.pointerCurrentRaycast = hit;
    tapable->OnPointerClick(pointer);
    // AnyTap is static and its handler refers to this test's local trace. It has to go before the
    // test returns, or a later tap would write to a string that no longer exists.
    Tapable::ResetStatics();
    EXPECT_EQ(trace, "own 2 any 3");
}

TEST_F(Switches, ATriggerAreaRaisesEnterOnlyForItsTargetEntity) {
    Entity* rug = Thing("Rug", {0, -3, 0});
    rug->GetObject()->AddComponent<TriggerEnterEntity>()->targetEntity = "Mia";
    Entity* mia = Thing("Mia", {0, -3, 0});
    Show(rug);
    Show(mia);
    Frames();
    auto* rugArea = rug->GetObject()->GetComponent<TriggerEnterEntity>();
    // The areas are told of the contacts directly. The shade enters first and must pass unnoticed,
    // so the single event belongs to Mia, matched by the name in targetEntity.
    rugArea->OnTriggerEnter2D(*shade->attachedCollider2D());
    rugArea->OnTriggerEnter2D(*mia->attachedCollider2D());
    EXPECT_EQ(events, (std::vector<std::string>{"enter Rug, Mia"}));
}

}  // namespace
}  // namespace scenetest
