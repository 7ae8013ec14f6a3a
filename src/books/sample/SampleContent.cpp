#include "books/sample/SampleContent.h"

namespace OrbelSystem {

void SampleContent::_RegisterEntities() {
    Ball->Register();
    Stone->Register();
    Picture->Register();
    Painting->Register();
}

void SampleContent::_RegisterFlowConditions() {
    AddConditionScript("00000000", [this] { return DemoClicks.Integer() >= 3; });
}

void SampleContent::_SaveEntityData(ContentGameState& state) {
    state.SetEntry("Ball", *Ball);
    state.SetEntry("Stone", *Stone);
    state.SetEntry("DemoClicks", DemoClicks.Integer());
    state.SetEntry("DemoCelebrated", DemoCelebrated.Boolean());
}

void SampleContent::_LoadEntityData(const ContentGameState& state) {
    state.ReadEntry("Stone", *Stone);
    int clicks = 0;
    if (state.ReadEntry("DemoClicks", clicks)) DemoClicks.Integer(clicks);
    bool celebrated = false;
    if (state.ReadEntry("DemoCelebrated", celebrated)) DemoCelebrated.Boolean(celebrated);
}

}  // namespace OrbelSystem
