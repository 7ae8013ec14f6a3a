#pragma once
// A dialogue presenter that presents nothing and never runs: the contract's every slot answered with
// "nothing", for stand-ins that only need to be registered as a presenter.
#include "dialogue/IDialogueUI.h"

namespace testsupport {

class SilentPresenter : public OrbelSystem::IDialogueUI {
public:
    using LinePtr = OrbelSystem::LinePtr;
    using Settings = OrbelSystem::DialogueDisplaySettings;
    void AddOption(const LinePtr&, const Settings&, OrbelSystem::LineCallback) override {}
    void ChooseOption() override {}
    void PlayLineInstant(const LinePtr&, const Settings&, OrbelSystem::LineCallback) override {}
    void SkipLine() override {}
    void Abort() override {}
    OrbelSystem::Dialogue* defaultDialogue() const override { return nullptr; }
    void defaultDialogue(OrbelSystem::Dialogue*) override {}
    bool running() const override { return false; }
    bool preventSavingWhenRunning() const override { return false; }
    std::string importPrefix() const override { return {}; }
    OrbelSystem::DialogueLineMediaType mediaType() const override { return {}; }
    void mediaType(OrbelSystem::DialogueLineMediaType) override {}
};

}  // namespace testsupport
