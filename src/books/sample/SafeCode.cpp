/*
 * Listens to game events while enabled and keeps a sliding window of dialled digits, compared with
 * the code after each accepted use.
 */
#include "books/sample/SafeCode.h"

#include "core/AbstractEntityContent.h"
#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/NumberText.h"
#include "host/Object.h"

namespace OrbelSystem {

void SafeCode::OnEnable() {
    // Removing first keeps a repeated enable from adding a second listener, which would enter each
    // digit twice.
    Content::TriggeredGameEvent().Remove(*this);
    Content::TriggeredGameEvent().Add(*this, [this](const GameEvent& evt) { Heard(evt); });
}

void SafeCode::OnDisable() { Content::TriggeredGameEvent().Remove(*this); }

void SafeCode::Heard(const GameEvent& evt) {
    if (evt.Action != "use" || evt.Objects.size() != 1 || evt.Objects[0] != dial) return;
    SavedVariable* digit = SavedVariable::FromName(digitVariable);
    AbstractEntityContent* safe = AbstractEntityContent::FromName(GetObject()->Name());
    if (!digit || !safe) return;
    entered_ += host::IntToText(digit->Integer());
    // Drops the oldest characters beyond the code's length: with code "314", "9314" loses its 9
    // and matches.
    if (entered_.size() > code.size()) entered_.erase(0, entered_.size() - code.size());
    if (entered_ == code && safe->state() != openState) safe->state(openState);
}

}  // namespace OrbelSystem
