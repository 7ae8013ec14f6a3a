// The parents' gate judges an entry at the answer's length; the pause panel slides from where it stands;
// the support mail's link has one exact form.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "books/shell/ParentsArea.h"
#include "books/shell/Platform.h"
#include "books/shell/PlatformSwitches.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"

namespace booktest {
namespace {
using namespace OrbelSystem;

// Checks the parents' gate, the pause panel, the links and the platform switches on small
// hand-built worlds, without loading a scene. The Gate fixture wires a gate to three texts and a
// hidden menu and pins the question to 5 + 48, so its tests can press known digits. Time moves
// when a test calls Step, which makes waits and slides countable. Platform keeps its identity,
// opener and opened links outside the world, so the tests that change them put them back at their
// end.
struct Gate : ::testing::Test {
    host::World world;
    // Members are built in the order written: the world, then the area, then the two objects that
    // hang under it. Another order would use an object before it exists.
    host::Object* area = world.CreateObject("Parents");
    host::Object* gateObject = world.CreateObject("Gate", area);
    host::Object* menu = world.CreateObject("Menu", area);
    ParentsLockScreen* gate = nullptr;

    // Runs one step with the wiring complete and calls Ask only then, because opening the gate
    // poses a question of its own, which Ask replaces with 5 + 48 = 53.
    void SetUp() override {
        menu->SetActive(false);
        gate = gateObject->AddComponent<ParentsLockScreen>();
        gate->Operator1 = world.CreateObject("A", gateObject)->AddComponent<host::Text>();
        gate->Operator2 = world.CreateObject("B", gateObject)->AddComponent<host::Text>();
        gate->Result = world.CreateObject("Result", gateObject)->AddComponent<host::Text>();
        gate->ParentsMenu = menu;
        world.Step(1.0f / 60);
        gate->Ask(5, 48);
    }
    std::string Entered() const { return gate->Result.Get()->text; }
};

TEST_F(Gate, TheRightSumOpensTheMenuAndAWrongOneIsToldSo) {
    struct Case {
        const char* keys;
        bool gateOpen, menuOpen;
        const char* shown;
    };
    // The answer 53 has two digits, so an entry is judged at its second key. "5" and "4" just stay
    // on show, "53" closes the gate and opens the menu, "42" turns into "falsch", and in "429" the
    // 9 comes after the verdict and changes nothing.
    const Case cases[] = {
        {"", true, false, "?"},
        {"5", true, false, "5"},    // one digit of two is never judged
        {"4", true, false, "4"},    // nor is a wrong first digit
        {"53", false, true, "53"},
        {"42", true, false, "falsch"},
        {"429", true, false, "falsch"},  // keys rest while it says so
    };
    for (const Case& c : cases) {
        // The row with the right sum leaves the gate off and the menu on, so each row sets both
        // back. Switching the gate on poses another question, hence Ask comes after it.
        gateObject->SetActive(true);
        menu->SetActive(false);
        gate->Ask(5, 48);
        for (const char* k = c.keys; *k; ++k) gate->PressKey(std::string(1, *k));
        EXPECT_EQ(gateObject->ActiveSelf(), c.gateOpen) << c.keys;
        EXPECT_EQ(menu->ActiveSelf(), c.menuOpen) << c.keys;
        EXPECT_EQ(Entered(), c.shown) << c.keys;
    }
}

TEST_F(Gate, AWrongSumIsFollowedByANewQuestion) {
    gate->PressKey("4");
    gate->PressKey("2");
    // 80 steps of a sixtieth make about 1.3 seconds, enough for "falsch" to give way to the next
    // question without a key.
    for (int frame = 0; frame < 80; ++frame) world.Step(1.0f / 60);
    EXPECT_EQ(Entered(), "?");
    EXPECT_TRUE(gateObject->ActiveSelf());
    const std::string asked = gate->Operator1.Get()->text + " + " + gate->Operator2.Get()->text;
    EXPECT_NE(asked, "5 + 48");
    EXPECT_EQ(gate->answer, std::to_string(std::stoi(gate->Operator1.Get()->text) + std::stoi(gate->Operator2.Get()->text)));
}

TEST_F(Gate, EachOpeningAsksANewQuestionWithTermsFrom5To48) {
    for (int i = 0; i < 50; ++i) {
        // Off and on again is one opening. The question can differ each time, so fifty openings
        // are sampled, and in each the stored answer must be the sum of the terms shown.
        gateObject->SetActive(false);
        gateObject->SetActive(true);
        const int a = std::stoi(gate->Operator1.Get()->text), b = std::stoi(gate->Operator2.Get()->text);
        EXPECT_GE(a, 5);
        EXPECT_LE(b, 48);
        EXPECT_EQ(gate->answer, std::to_string(a + b));
        EXPECT_EQ(Entered(), "?");
    }
}

TEST(PausePanel, AReversedSlideStartsFromWhereItStandsAndEndsOnTheTargets) {
    host::World world;
    host::Object* holder = world.CreateObject("Pause");
    host::Object* panel = world.CreateObject("Panel", holder);
    auto* animator = holder->AddComponent<PausePanelAnimator>();
    animator->pausePanelObject = panel;
    animator->pausePanelWrapper = panel->AddComponent<host::RectTransform>();
    animator->pausePanelBackground = panel->AddComponent<host::Image>();
    animator->pausePanelBackground.Get()->color = animator->backgroundInvisibleColor;
    panel->SetActive(false);
    world.Step(0.1f);

    animator->AnimateVisible();
    EXPECT_TRUE(panel->ActiveSelf());
    for (int i = 0; i < 2; ++i) world.Step(0.1f);  // 0.3 of 0.5 s on the way up
    const float halfway = animator->pausePanelWrapper.Get()->AnchoredPosition().y;
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 200);

    animator->AnimateInvisible();  // the full duration again, from the halfway point
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_TRUE(panel->ActiveSelf()) << "switched off only when the hide ends";
    // With the two steps above this makes 0.7 s, past the 0.5 s of a full slide, so the hide has
    // ended. Position and colour are then compared exactly, since a slide must land on its targets
    // and not close to them.
    for (int i = 0; i < 5; ++i) world.Step(0.1f);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(animator->Animating());
    EXPECT_EQ(animator->pausePanelWrapper.Get()->AnchoredPosition().y, 0);
    EXPECT_EQ(animator->pausePanelBackground.Get()->color, animator->backgroundInvisibleColor);
}

TEST(Links, TheSupportMailHasOneExactFormAndOpensTheSameTwice) {
    Platform::Identity() = {.kind = PlatformKind::Android, .productName = "Orbel", .version = "2.1"};
    Platform::ClearOpened();
    OpenEmail mail;
    mail.email = "hilfe@orbel.example";
    mail.body = "Hallo Team, grüße!";
    // Subject and body are percent-encoded byte by byte in UTF-8: the quote becomes %22, the space
    // %20, and ü two bytes, %C3%BC. The address before the question mark keeps its @.
    const std::string expected =
        "mailto:hilfe@orbel.example?subject=%22Orbel%22%20braucht%20Hilfe%20auf%20Android%20mit%20Version%3A%202.1"
        "&body=Hallo%20Team%2C%20gr%C3%BC%C3%9Fe%21";
    EXPECT_EQ(mail.Link(), expected);
    // Asked twice to show that building the link does not encode the stored fields in place; a
    // second pass would turn %20 into %2520.
    EXPECT_EQ(mail.Link(), expected);
    EXPECT_EQ(NativeFunctionality::GetSettingsURL(), "package:org.orbel.books");
    Platform::OpenURL(expected);
    ASSERT_EQ(Platform::Opened().size(), 1u);  // recorded, never handed to a browser
    Platform::Identity() = {};
    Platform::ClearOpened();
}

// The link buttons of the parents' menu, each on its own object with a button.
TEST(Links, AreOfferedOnlyWhereSomethingOpensThemAndGoToThatOpenerOnce) {
    for (bool opener : {false, true}) {
        SCOPED_TRACE(opener ? "an opener" : "no opener");
        std::vector<std::string> opened;
        // Set before any button exists, as each of them shows or hides by whether there is an
        // opener. The lambda holds a reference to opened, so the opener is taken away again before
        // that vector ends with the round.
        if (opener)
            Platform::SetLinkOpener([&opened](std::string_view url) {
                opened.emplace_back(url);
                return true;
            });
        host::World world;
        auto link = [&](const char* name) {
            host::Object* o = world.CreateObject(name);
            o->AddComponent<host::Button>();
            return o;
        };
        host::Object* mail = link("Mail");
        mail->AddComponent<OpenEmail>()->email = "hilfe@orbel.example";
        host::Object* site = link("Website");
        site->AddComponent<OpenWebsite>()->websiteAndroid = "https://orbel.example/android";
        host::Object* review = link("Review");
        review->AddComponent<RequestReviewButton>()->AndroidStoreId = "org.orbel.books";
        world.Step(1.0f / 60);
        for (host::Object* o : {mail, site, review}) {
            EXPECT_EQ(o->ActiveSelf(), opener) << o->Name();
            if (opener) o->GetComponent<host::Button>()->onClick.Raise();
        }
        if (opener) {
            ASSERT_EQ(opened.size(), 3u);
            EXPECT_TRUE(opened[0].starts_with("mailto:hilfe@orbel.example?subject="));
            EXPECT_EQ(opened[1], "https://orbel.example/android");
            EXPECT_EQ(opened[2], "market://details?id=org.orbel.books");
        }
        Platform::SetLinkOpener({});
        Platform::ClearOpened();
    }
}

TEST(PlatformSwitches, AnObjectSwitchesItselfOffOnlyOnThePlatformsSetAndATargetFollowsThePhotoPermission) {
    struct Case {
        PlatformKind platform;
        bool photos;
        bool reviewShown, targetShown;
        const char* activity;
    };
    const Case cases[] = {
        {PlatformKind::Android, true, true, true, "org.orbel.books on Android"},
        {PlatformKind::Standalone, false, false, false, "org.orbel.books on LinuxPlayer"},
        {PlatformKind::IOS, true, true, true, "org.orbel.books on IPhonePlayer"},
    };
    // A copy, not a reference: the loop writes to the shared identity, and the last line needs the
    // old values to restore it.
    const PlatformIdentity saved = Platform::Identity();
    for (const Case& c : cases) {
        Platform::Identity().kind = c.platform;
        Platform::Identity().photoLibraryAccess = c.photos;
        host::World world;
        host::Object* review = world.CreateObject("Review");
        // Switched off while its component is added and set, so DisableOnStandalone is already
        // true when the object comes on.
        review->SetActive(false);
        auto* off = review->AddComponent<DisableOnPlatforms>();
        off->DisableOnStandalone = true;
        host::Object* target = world.CreateObject("PhotoHint");
        auto* follow = world.CreateObject("Follower")->AddComponent<EnableWhenHasPhotoPermissions>();
        follow->Target = target;
        review->SetActive(true);
        world.Step(1.0f / 60);
        EXPECT_EQ(review->ActiveSelf(), c.reviewShown) << c.activity;
        EXPECT_EQ(target->ActiveSelf(), c.targetShown) << c.activity;
        EXPECT_EQ(NativeFunctionality::GetCurrentActivity().name, c.activity);
    }
    Platform::Identity() = saved;
}

}  // namespace
}  // namespace booktest
