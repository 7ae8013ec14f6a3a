#pragma once
// Interface widgets bound to a saved variable named by the designers, read through `SavedVariable::ByName`
// at each use (booleans and integers through the variable's Boolean and Integer accessors).
//
// - `ToggleVariableButton`: the toggle mirrors a saved boolean both ways; a change from elsewhere moves the
//   toggle without writing back. The optional inverse picture shows while the value is false.
// - `VariableSlider`: a whole-number slider that writes a saved integer and then runs `ExecuteOnValueChange`
//   (`Content::Execute`); at its start the value is clamped into the slider's range; on enable the slider
//   takes the value, through the change handler.
// - `VariableTextField`: textBefore + the integer + textAfter, set when enabled only.
// - `DisplayVariableNumber`: Prefix + integer / 10^decimalPlace with that many decimals + Suffix, every
//   frame, in the device's number format (the one place numbers are shown that way).
// - `SetSystemBoolOnClick`: a click writes ValueToSet into the boolean.
// - `ChangeUITextOnSystemBool`: TrueText or FalseText after the boolean, following it while enabled.
// - `HideBubbles`: a marker for the designers; no behaviour.
// Subscriptions end with the widget's life. The slider and the text field log an error for an empty or
// unknown variable name and then leave it alone; the others do nothing without their variable.
#include <string>

#include "host/Component.h"
#include "host/Identity.h"

namespace host {
class Object;
class Slider;
class Text;
class Toggle;
}  // namespace host

namespace OrbelSystem {

class SavedVariable;

class ToggleVariableButton : public host::Component {
public:
    std::string Variable;
    host::Weak<host::Object> inverseSprite;
    bool isHandling = false;

    template <class V>
    void VisitFields(V& v) {
        v("Variable", Variable);
        v("inverseSprite", inverseSprite);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Written(bool state);
    void Mirror(bool value);
    void ShowInverse(bool value);
    host::Weak<host::Toggle> _toggle;
};

class VariableSlider : public host::Component {
public:
    std::string Variable;
    std::string ExecuteOnValueChange;

    template <class V>
    void VisitFields(V& v) {
        v("Variable", Variable);
        v("ExecuteOnValueChange", ExecuteOnValueChange);
    }

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    SavedVariable* variable();
    void Changed(float value);
    host::Weak<host::Slider> _slider;
    bool reported_ = false;
};

class VariableTextField : public host::Component {
public:
    std::string textBefore;
    std::string textAfter;
    std::string Variable;

    template <class V>
    void VisitFields(V& v) {
        v("textBefore", textBefore);
        v("textAfter", textAfter);
        v("Variable", Variable);
    }

protected:
    void OnEnable() override;
};

class DisplayVariableNumber : public host::Component {
public:
    std::string Variable;
    int decimalPlace = 0;
    std::string Prefix;
    std::string Suffix;

    template <class V>
    void VisitFields(V& v) {
        v("Variable", Variable);
        v("decimalPlace", decimalPlace);
        v("Prefix", Prefix);
        v("Suffix", Suffix);
    }

    // The text for a value: fixed point with the device's decimal separator.
    std::string Format(int value) const;

protected:
    void OnFrame() override;

private:
    bool shown_ = false;
    int shownValue_ = 0;
};

class SetSystemBoolOnClick : public host::Component {
public:
    std::string VariableToSet;
    bool ValueToSet = false;

    template <class V>
    void VisitFields(V& v) {
        v("VariableToSet", VariableToSet);
        v("ValueToSet", ValueToSet);
    }

protected:
    void OnStart() override;
};

class ChangeUITextOnSystemBool : public host::Component {
public:
    std::string Variable;
    std::string TrueText;
    std::string FalseText;

    template <class V>
    void VisitFields(V& v) {
        v("Variable", Variable);
        v("TrueText", TrueText);
        v("FalseText", FalseText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const SavedVariable& variable);
    std::string _var;
};

class HideBubbles : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}
};

}  // namespace OrbelSystem
