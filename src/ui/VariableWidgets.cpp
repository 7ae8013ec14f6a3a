/*
 * Binds interface widgets to saved variables that designers name by string. User input goes from a
 * host control's event into the variable, and the variable's value goes back to the control or
 * text through its change event, an enable step or a per-frame read. Names are resolved again at
 * nearly every use, so a missing variable usually means that one step is skipped. Event handlers
 * capture a weak handle to their widget and test it before touching it.
 */
#include "ui/VariableWidgets.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Object.h"
#include "host/ui/Button.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/Toggle.h"

namespace OrbelSystem {

namespace {
SavedVariable* Find(const std::string& name) { return SavedVariable::FromName(name); }

// The device's decimal separator: the one of the process's number locale, read at each use.
std::string DeviceDecimalSeparator() {
    // The text belongs to the C library and may be overwritten by a later locale call, so it is
    // copied into the returned string at once. A null or empty separator falls back to a point.
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? point : ".";
}

// The variable of a widget that must name one: an error once for an empty or unknown name.
SavedVariable* Required(const host::Component& widget, const std::string& name, bool& reported) {
    // An empty name is never looked up. The caller's flag silences only the message: a variable
    // that turns up after the error was logged is still returned.
    SavedVariable* variable = name.empty() ? nullptr : Find(name);
    if (variable || reported) return variable;
    reported = true;
    const std::string& object = widget.GetObject()->Name();
    if (name.empty()) host::Log::Error("No variable name is given for the widget on " + object);
    else host::Log::Error("The variable " + name + " of the widget on " + object + " not found.");
    return nullptr;
}
}  // namespace

// ---- ToggleVariableButton

void ToggleVariableButton::OnCreate() {
    _toggle = host::Weak<host::Toggle>(GetComponent<host::Toggle>());
    host::Weak<ToggleVariableButton> self(this);
    if (_toggle)
        _toggle->onValueChanged.Add(*this, [self](bool state) {
            if (auto* w = self.Get()) w->Written(state);
        });
    // This subscription is made once, for the name held at creation, while the enable step and the
    // write path look the name up again.
    if (SavedVariable* variable = Find(Variable))
        variable->Changed.Add(*this, [self](SavedVariable& v) {
            if (auto* w = self.Get()) w->Mirror(v.Boolean());
        });
}

// Catches up with the stored value on each enable. The guard flag is not set here, so a change
// event raised by this assignment passes through Written and stores the value just read.
void ToggleVariableButton::OnEnable() {
    SavedVariable* variable = Find(Variable);
    if (!variable) return;
    ShowInverse(variable->Boolean());
    if (_toggle) _toggle->isOn(variable->Boolean());
}

// While Mirror moves the toggle the value came from the variable, so writing it back is
// suppressed.
void ToggleVariableButton::Written(bool state) {
    if (isHandling) return;
    if (SavedVariable* variable = Find(Variable)) variable->Boolean(state);
    ShowInverse(state);
}

// The flag must enclose the assignment, because the toggle may report the change from within it.
// The inverse picture is updated here since Written returns early meanwhile.
void ToggleVariableButton::Mirror(bool value) {
    isHandling = true;
    if (_toggle) _toggle->isOn(value);
    isHandling = false;
    ShowInverse(value);
}

void ToggleVariableButton::ShowInverse(bool value) {
    if (inverseSprite) inverseSprite->SetActive(!value);
}

// ---- VariableSlider

SavedVariable* VariableSlider::variable() { return Required(*this, Variable, reported_); }

void VariableSlider::OnStart() {
    auto* slider = GetComponent<host::Slider>();
    _slider = host::Weak<host::Slider>(slider);
    if (!slider) return;
    slider->wholeNumbers = true;
    host::Weak<VariableSlider> self(this);
    slider->onValueChanged.Add(*this, [self](float value) {
        if (auto* w = self.Get()) w->Changed(value);
    });
    if (SavedVariable* v = variable()) {
        // The limits are cut to whole numbers and put in order, since std::clamp needs its lower
        // bound first. With limits 0 and 10, a stored 15 becomes 10 and a stored 4 stays.
        const int low = static_cast<int>(slider->minValue), high = static_cast<int>(slider->maxValue);
        v->Integer(std::clamp(v->Integer(), std::min(low, high), std::max(low, high)));
    }
}

// Before the start step has hooked the slider (the first enable) the value only moves the slider.
void VariableSlider::OnEnable() {
    // An enable that comes before the start step finds no cached slider, so it is fetched here.
    if (!_slider) _slider = host::Weak<host::Slider>(GetComponent<host::Slider>());
    if (!_slider) return;
    if (SavedVariable* v = variable()) _slider->value(static_cast<float>(v->Integer()));
}

void VariableSlider::Changed(float value) {
    SavedVariable* v = variable();
    if (!v) return;
    // Rounds to the nearest whole number, where a plain cast would turn 2.9999 into 2. The
    // variable is written before the content runs, so that content reads the new value.
    v->Integer(static_cast<int>(std::lround(value)));
    if (ExecuteOnValueChange.empty()) return;
    if (Content* facade = Content::Instance()) facade->Execute(ExecuteOnValueChange);
}

// ---- number texts

void VariableTextField::OnEnable() {
    auto* text = GetComponent<host::Text>();
    // The flag lives for this call only, so an error is logged again on each enable while the name
    // stays unresolved.
    bool reported = false;
    SavedVariable* variable = Required(*this, Variable, reported);
    if (!text || !variable) return;
    text->text = textBefore + host::IntToText(variable->Integer()) + textAfter;
}

// Splits the integer into whole part and remainder, so no floating-point rounding occurs. With
// decimalPlace 2, -1205 gives scale 100, whole part 12 and remainder 5, shown as -12.05 where the
// separator is a point.
std::string DisplayVariableNumber::Format(int value) const {
    const int decimals = std::clamp(decimalPlace, 0, 9);
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string out = Prefix;
    // The sign is written separately: -5 with two decimals has whole part 0, which would lose it.
    if (value < 0) out += '-';
    out += host::IntToText(magnitude / scale);
    if (decimals > 0) {
        std::string fraction = host::IntToText(magnitude % scale);
        out += DeviceDecimalSeparator();
        // The remainder is below scale, so it has no more digits than decimals and the unsigned
        // subtraction cannot wrap. A remainder of 5 at two decimals gets one leading zero.
        out.append(static_cast<size_t>(decimals) - fraction.size(), '0').append(fraction);
    }
    return out + Suffix;
}

void DisplayVariableNumber::OnFrame() {
    SavedVariable* variable = Find(Variable);
    auto* text = GetComponent<host::Text>();
    if (!variable || !text) return;
    // Formatted only when the value changes: a steady frame allocates nothing.
    const int value = variable->Integer();
    // The flag is needed for the first frame, where a value of 0 would otherwise equal the initial
    // shownValue_ and leave the text unset.
    if (shown_ && value == shownValue_) return;
    text->text = Format(value);
    shown_ = true;
    shownValue_ = value;
}

// ---- booleans

void SetSystemBoolOnClick::OnStart() {
    auto* button = GetComponent<host::Button>();
    if (!button) return;
    host::Weak<SetSystemBoolOnClick> self(this);
    button->onClick.Add(*this, [self] {
        SetSystemBoolOnClick* w = self.Get();
        // Name and value are read at the click, so changes made to either after the start step
        // take effect.
        if (!w || w->VariableToSet.empty()) return;
        if (SavedVariable* variable = Find(w->VariableToSet)) variable->Boolean(w->ValueToSet);
    });
}

void ChangeUITextOnSystemBool::OnEnable() {
    SavedVariable* variable = Find(Variable);
    if (!variable) return;
    // Remembers the name subscribed to, so that the disable step finds the same variable even if
    // Variable has changed since.
    _var = Variable;
    host::Weak<ChangeUITextOnSystemBool> self(this);
    // Removing first keeps one subscription per widget when the enable step runs again.
    variable->Changed.Remove(*this);
    variable->Changed.Add(*this, [self](SavedVariable& v) {
        if (auto* w = self.Get()) w->Show(v);
    });
    Show(*variable);
}

void ChangeUITextOnSystemBool::OnDisable() {
    if (SavedVariable* variable = Find(_var)) variable->Changed.Remove(*this);
}

void ChangeUITextOnSystemBool::Show(const SavedVariable& variable) {
    if (auto* text = GetObject()->GetComponentInChildren<host::Text>(true))
        text->text = variable.Boolean() ? TrueText : FalseText;
}

}  // namespace OrbelSystem
