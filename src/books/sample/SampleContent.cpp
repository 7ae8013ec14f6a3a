#include "books/sample/SampleContent.h"

#include "books/sample/SampleSettings.h"

#include "books/sample/SamplePhone.h"
#include "scene/EntityTasks.h"
#include "story/VariableTasks.h"
#include "ui/ReadingSettings.h"

namespace OrbelSystem {

void SampleContent::_RegisterEntities() {
    SetUpWalking();
    for (const auto& thing : Things()) thing->Register();
    Lamp->IsPowerSource(true);  // plugged in: its switch alone turns it on
}

std::vector<std::shared_ptr<EntityContent>> SampleContent::Things() const {
    return {
        Mia,
        Pip,
        Ball,
        Stone,
        Can,
        Bed,
        Key,
        Gate,
        Door,
        Picture,
        Painting,
        Cup,
        Windmill,
        Safe,
        SafeDial,
        Curtain,
        Lamp,
        Wardrobe,
        Radio,
        Apple,
        Easel,
        Hopscotch,
        Phone,
        Drawer,
        Note,
    };
}

void SampleContent::_RegisterFlowConditions() {
    AddConditionScript("00000000", [this] { return DemoClicks.Integer() >= 3; });
    // The idle hint's steps through the garden: the first of them still to do is the one shown.
    AddConditionScript("StoneStillLies", [this] { return Stone->state() != "Beiseite"; });
    AddConditionScript("FlowersStillDry", [this] { return Bed->state() != "Bluehend"; });
    AddConditionScript("KeyStillInTheGarden", [this] { return Gate->state() != "Offen" && !Key->InInventory(); });
    AddConditionScript("KeyInTheBag", [this] { return Gate->state() != "Offen" && Key->InInventory(); });
}

// Built the way generated scripts build them, from the records; a side that is missing gives no task.
void SampleContent::_RegisterScripts() {
    if (auto count = DemoClicks.Do()) AddActionScript("CountBallBounce", count->add(1));
    if (auto aside = Stone->Do()) AddActionScript("MoveStoneAside", aside->state("Beiseite"));
    // The key used from the bag on the gate opens it as the key in its lock does.
    AddActionScript("UseKeyOnGate", [this] {
        Key->RemoveFromInventory();
        Gate->state("Offen");
    });
    RegisterSampleSettings(*this);
    AddPhoneScripts(*this);
}

// The pause panel's voice-over switch is the parents' character voices: the reading settings hold it.
void SampleContent::_CustomSetup() { ReadingSettings::Apply(); }

void SampleContent::_SaveEntityData(ContentGameState& state) {
    for (const auto& thing : Things()) state.SetEntry(thing->name(), *thing);
    state.SetEntry("DemoClicks", DemoClicks.Integer());
    state.SetEntry("DemoCelebrated", DemoCelebrated.Boolean());
    state.SetEntry("SafeDigit", SafeDigit.Integer());
    state.SetEntry("Settings_Volume", Settings_Volume.Integer());
    state.SetEntry("Settings_VoiceVolume", Settings_VoiceVolume.Integer());
}

void SampleContent::_LoadEntityData(const ContentGameState& state) {
    for (const auto& thing : Things()) state.ReadEntry(thing->name(), *thing);
    int clicks = 0;
    if (state.ReadEntry("DemoClicks", clicks)) DemoClicks.Integer(clicks);
    bool celebrated = false;
    if (state.ReadEntry("DemoCelebrated", celebrated)) DemoCelebrated.Boolean(celebrated);
    int digit = 0;
    if (state.ReadEntry("SafeDigit", digit)) SafeDigit.Integer(digit);
    int volume = 10;
    if (state.ReadEntry("Settings_Volume", volume)) Settings_Volume.Integer(volume);
    int voices = 10;
    if (state.ReadEntry("Settings_VoiceVolume", voices)) Settings_VoiceVolume.Integer(voices);
}

}  // namespace OrbelSystem
