#pragma once
// Snap rules by reading mode. At their start step these set the snap and unsnap modes of their snap targets
// from the saved switch Settings_Multiplayer (a book read together or alone); a change of mode takes effect
// when the room is entered again.
//   CollectBerriesGameLogic: BranchSnapTarget.
//   BirdhouseGameLogic: the snap target of every entity of ScrewsPositions_Garden_Birdhouse.
//   WateringMiniGame: PumpSnapTarget (see WateringMiniGame.h).
#include <optional>

#include "host/Component.h"
#include "host/Identity.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

struct SnapModes {
    SnapTarget::SnapMode snap = SnapTarget::SnapMode::ByDrop;
    SnapTarget::UnSnapMode unsnap = SnapTarget::UnSnapMode::ByDrag;
    std::optional<SnapTarget::SnapOnHooverBehaviour> whenSnapByHoover;  // none keeps the scene's

    void ApplyTo(SnapTarget* target) const;
};

// The modes of a book read together, and of one read alone.
struct ReadingModeSnapRules {
    SnapModes together;
    SnapModes alone;
    const SnapModes& Current() const;
};

namespace SnapRules {
extern const ReadingModeSnapRules CollectBerries;
extern const ReadingModeSnapRules Birdhouse;
extern const ReadingModeSnapRules WateringPump;
}  // namespace SnapRules

class CollectBerriesGameLogic : public host::Component {
public:
    host::Weak<SnapTarget> BranchSnapTarget;

    template <class V>
    void VisitFields(V& v) {
        v("BranchSnapTarget", BranchSnapTarget);
    }

protected:
    void OnStart() override;
};

class BirdhouseGameLogic : public host::Component {
protected:
    void OnStart() override;
};

}  // namespace OrbelSystem
