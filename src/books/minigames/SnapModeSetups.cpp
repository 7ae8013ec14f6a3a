/*
 * Holds the table of snap rules for three minigames and applies the fitting half of a rule to a
 * snap target. Each rule pairs the modes for reading together with those for reading alone; the
 * components pick one at their start step and write it into their targets.
 */
#include "books/minigames/SnapModeSetups.h"

#include "books/content/BookVariables.h"
#include "core/EntityCategory.h"
#include "scene/Entity.h"

namespace OrbelSystem {

namespace {
using Snap = SnapTarget::SnapMode;
using UnSnap = SnapTarget::UnSnapMode;
using Hoover = SnapTarget::SnapOnHooverBehaviour;

// Scoped enums have no | of their own; these let one mode value carry several flags.
constexpr Snap operator|(Snap a, Snap b) { return static_cast<Snap>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr UnSnap operator|(UnSnap a, UnSnap b) { return static_cast<UnSnap>(static_cast<int>(a) | static_cast<int>(b)); }

// Must stay above the rules below, which copy it when they are initialised.
const SnapModes kTogether{Snap::ByHooverEnter, UnSnap::ByDrop | UnSnap::ByHooverExit, std::nullopt};
}  // namespace

void SnapModes::ApplyTo(SnapTarget* target) const {
    // Callers pass on whatever their lookup gave, so an empty reference is simply skipped.
    if (!target) return;
    target->snapMode = snap;
    target->unsnapMode = unsnap;
    if (whenSnapByHoover) target->WhenSnapByHoover = *whenSnapByHoover;
}

// Reads the switch on every call and returns a reference into this rule, so nothing is cached or
// copied.
const SnapModes& ReadingModeSnapRules::Current() const { return Settings_Content{}.Multiplayer() ? together : alone; }

namespace SnapRules {
const ReadingModeSnapRules CollectBerries{kTogether, {Snap::ByHooverEnter, UnSnap::ByDrag, std::nullopt}};
const ReadingModeSnapRules Birdhouse{kTogether, {Snap::ByDrop, UnSnap::ByDrag, std::nullopt}};
// Read alone, the pump snaps by drop or by hover and lets go by hover exit or drag. This is the
// only rule that also replaces the target's hover behaviour.
const ReadingModeSnapRules WateringPump{
    kTogether, {Snap::ByDrop | Snap::ByHooverEnter, UnSnap::ByHooverExit | UnSnap::ByDrag, Hoover::EndDrag}};
}  // namespace SnapRules

void CollectBerriesGameLogic::OnStart() { SnapRules::CollectBerries.Current().ApplyTo(BranchSnapTarget.Get()); }

void BirdhouseGameLogic::OnStart() {
    const EntityCategory* screws = EntityCategory::FromName("ScrewsPositions_Garden_Birdhouse");
    if (!screws) return;
    const SnapModes& modes = SnapRules::Birdhouse.Current();
    screws->Each([&](AbstractEntityContent& record) { modes.ApplyTo(SnapTarget::Of(Entity::FromName(record.name()))); });
}

}  // namespace OrbelSystem
