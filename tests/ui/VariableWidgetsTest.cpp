/*
 * Checks widgets that tie interface controls and texts to saved variables. A widget finds its
 * variable by name, so the fixture registers Speech and Volume before Make switches a widget on.
 * The tests then change one side, the variable or the control, and read the other. Some widgets
 * follow a change at once, some on the next frame and some when they are enabled again, which is
 * why the tests advance frames or toggle the object at set points.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "core/SavedVariable.h"
#include "host/Object.h"
#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"
#include "host/Log.h"
#include "ui/InterfaceFixture.h"
#include "ui/VariableWidgets.h"

namespace contenttest {

struct VariableWidgets : InterfaceFixture {
    SavedBoolean Speech{"Settings_Speech", true};
    SavedInteger Volume{"Settings_Volume", 12};
    // Counts how often Speech raised Changed, whoever wrote it.
    int writes = 0;

    void SetUp() override {
        InterfaceFixture::SetUp();
        // The fixture's reset emptied the registry after these were made.
        Speech.name("Settings_Speech");
        Volume.name("Settings_Volume");
        // A new event key adds this listener beside those of the widgets instead of taking the
        // place of one.
        Speech.Changed.Add(host::NewEventKey(), [this](SavedVariable&) { ++writes; });
    }
    // A widget object: the companions first, the widget configured before it first activates.
    template <class W, class... Companions, class F>
    W* Make(F configure) {
        auto* object = world->CreateObject("Widget");
        object->SetActive(false);
        (object->AddComponent<Companions>(), ...);
        W* widget = object->AddComponent<W>();
        // Runs while the object is inactive and the companions are already on it, so a test can
        // also set up a companion, such as the slider's maximum, before the widget reads it.
        configure(*widget);
        object->SetActive(true);
        // One frame lets the widget finish its start before the test looks at it.
        Frames(1);
        return widget;
    }
};

TEST_F(VariableWidgets, AToggleMirrorsItsBooleanBothWaysWithoutWritingBackWhatItWasTold) {
    // The second round adds an object that is active while the boolean is false, the inverse of
    // the toggle.
    for (bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture);
        host::Object* inverse = world->CreateObject("Off");
        auto* widget = Make<ToggleVariableButton, host::Toggle>([&](ToggleVariableButton& w) {
            w.Variable = "Settings_Speech";
            if (withPicture) w.inverseSprite = host::Weak<host::Object>(inverse);
        });
        auto* toggle = widget->GetComponent<host::Toggle>();
        EXPECT_TRUE(toggle->isOn());
        // Creation may have written, so the count starts here. After one write by the script it
        // must be 1; a toggle that wrote back what it was told would make it 2.
        writes = 0;
        Speech.Boolean(false);  // a script
        EXPECT_FALSE(toggle->isOn());
        EXPECT_EQ(writes, 1);
        if (withPicture) {
            EXPECT_TRUE(inverse->ActiveSelf());
        }
        toggle->isOn(true);  // the child
        EXPECT_TRUE(Speech.Boolean());
        if (withPicture) {
            EXPECT_FALSE(inverse->ActiveSelf());
        }
        // The widget has to be gone before Speech returns to true, so that the next round starts
        // from true with a single toggle bound to it.
        widget->GetObject()->Destroy();
        Frames(1);
        Speech.Boolean(true);
    }
}

TEST_F(VariableWidgets, ASliderClampsItsIntegerAtStartAndWritesEveryChangeThenRunsItsScript) {
    ASSERT_TRUE(StartGame());
    int runs = 0;
    game->AddActionScript("ApplyVolume", [&] { ++runs; });
    auto* widget = Make<VariableSlider, host::Slider>([](VariableSlider& w) {
        w.Variable = "Settings_Volume";
        w.ExecuteOnValueChange = "ApplyVolume";
        w.GetComponent<host::Slider>()->maxValue = 10;
    });
    auto* slider = widget->GetComponent<host::Slider>();
    // Volume starts at 12 and the slider ends at 10, so the start writes 10 back to the variable.
    // The run count of 1 further down shows that this clamping does not run the script.
    EXPECT_EQ(Volume.Integer(), 10);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // 3.6 is stored as 4: the value is rounded to the nearest integer, not cut off to 3.
    slider->value(3.6f);
    EXPECT_EQ(Volume.Integer(), 4);
    EXPECT_EQ(runs, 1);
    Volume.Integer(7);
    widget->GetObject()->SetActive(false);
    // Enabling reads the variable again.
    widget->GetObject()->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 7);
}

TEST_F(VariableWidgets, TheSliderAndTheTextFieldLogAMissingVariable) {
    // Has to exist before the widgets, because they report while Make switches them on and runs a
    // frame.
    host::LogCapture log;
    Make<VariableSlider, host::Slider>([](VariableSlider&) {});
    Make<VariableTextField, host::Text>([](VariableTextField& w) { w.Variable = "Nope"; });
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "No variable name is given for the widget on Widget"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "The variable Nope of the widget on Widget not found."));
}

TEST_F(VariableWidgets, NumberTextsShowTheValueOnEnableOrEveryFrame) {
    auto* field = Make<VariableTextField, host::Text>([](VariableTextField& w) {
        w.Variable = "Settings_Volume";
        w.textBefore = "Lautstärke ";
        w.textAfter = " %";
    });
    auto* number = Make<DisplayVariableNumber, host::Text>([](DisplayVariableNumber& w) {
        w.Variable = "Settings_Volume";
        w.decimalPlace = 2;
        w.Prefix = "[";
        w.Suffix = "]";
    });
    // The text field read 12 when it was enabled and keeps it. The number display reads the
    // variable each frame and shows 1234 with two places, as 12.34 between its brackets.
    Volume.Integer(1234);
    Frames(1);
    EXPECT_EQ(field->GetComponent<host::Text>()->text, "Lautstärke 12 %");
    // Takes the decimal separator out of the widget's own output, whatever the locale. With the
    // brackets still set, 5 gives "[0.05]": two characters go at the front and three at the back,
    // which leaves the point.
    const std::string separator = number->Format(5).substr(2, number->Format(5).size() - 5);
    EXPECT_EQ(number->GetComponent<host::Text>()->text, "[12" + separator + "34]");
    // The # stands for the separator. The integer is shifted right by the number of places and
    // padded with zeros, so 5 with two places gives 0#05; with no places there is no separator.
    struct Case {
        int value, decimals;
        const char* expected;
    } cases[] = {{1234, 0, "1234"}, {5, 2, "0#05"}, {-1234, 2, "-12#34"}, {0, 1, "0#0"}};
    for (const Case& c : cases) {
        number->decimalPlace = c.decimals;
        number->Prefix = number->Suffix = "";
        std::string expected = c.expected;
        if (auto hash = expected.find('#'); hash != std::string::npos) expected.replace(hash, 1, separator);
        EXPECT_EQ(number->Format(c.value), expected) << c.value;
    }
    // A device set to German writes a decimal comma.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    number->decimalPlace = 2;
    EXPECT_EQ(number->Format(1234), "12,34");
    // The locale belongs to the whole process; left German, it would change the number output of
    // later tests.
    std::setlocale(LC_NUMERIC, "C");
}

TEST_F(VariableWidgets, AButtonSetsItsBooleanAndATextFollowsTheBooleanWhileEnabled) {
    auto* setter = Make<SetSystemBoolOnClick, host::Button>([](SetSystemBoolOnClick& w) {
        w.VariableToSet = "Settings_Speech";
        w.ValueToSet = false;
    });
    auto* label = Make<ChangeUITextOnSystemBool, host::Text>([](ChangeUITextOnSystemBool& w) {
        w.Variable = "Settings_Speech";
        w.TrueText = "Sprechblasen an";
        w.FalseText = "Sprechblasen aus";
    });
    auto* text = label->GetComponent<host::Text>();
    EXPECT_EQ(text->text, "Sprechblasen an");
    setter->GetComponent<host::Button>()->Press();
    EXPECT_FALSE(Speech.Boolean());
    EXPECT_EQ(text->text, "Sprechblasen aus");
    // While disabled the label misses the change and keeps its old text; enabling it reads the
    // boolean again.
    label->GetObject()->SetActive(false);
    Speech.Boolean(true);
    EXPECT_EQ(text->text, "Sprechblasen aus");
    label->GetObject()->SetActive(true);
    EXPECT_EQ(text->text, "Sprechblasen an");
}

}  // namespace contenttest
