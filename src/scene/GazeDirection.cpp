/*
 * Turns a gaze direction into an eye cloth and sets it on the entity's record. SetGaze stores the
 * direction and picks the cloth; OnFrame passes the current facing to lookDirection, which picks
 * again only when the character has turned during a sideways gaze. Without an entity or a record
 * no cloth is set.
 */
#include "scene/GazeDirection.h"

#include "core/AbstractEntityContent.h"
#include "host/Object.h"
#include "scene/Entity.h"

namespace OrbelSystem {

Entity* GazeDirection::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(GetObject()->GetComponentInParent<Entity>(true));
    return entity_.Get();
}

bool GazeDirection::FacesRight() {
    Entity* e = entity();
    return e && e->lookingRight;
}

void GazeDirection::SetEyes(const std::string& cloth) {
    Entity* e = entity();
    if (AbstractEntityContent* record = e ? e->contentEntity() : nullptr) record->SetCloth(eyesSlotName, cloth, true);
}

void GazeDirection::SetSideways() {
    // Looking the way the body faces uses the forward eyes. Left while facing left gives false ==
    // false, so eyesForward; Right while facing left gives eyesBackwards.
    const bool forward = (direction == Direction::Right) == _lookDirection;
    SetEyes(forward ? eyesForward : eyesBackwards);
}

void GazeDirection::SetGaze(Direction d) {
    direction = d;
    switch (d) {
        case Direction::Forward: SetEyes(eyesForward); break;
        case Direction::Back: SetEyes(eyesBackwards); break;
        case Direction::Up: SetEyes(eyesUp); break;
        case Direction::Down: SetEyes(eyesDown); break;
        case Direction::Right:
        case Direction::Left:
            // Read afresh, as the character may have turned since the last frame.
            _lookDirection = FacesRight();
            SetSideways();
            break;
    }
}

void GazeDirection::lookDirection(bool facesRight) {
    if (facesRight == _lookDirection) return;
    _lookDirection = facesRight;
    if (direction == Direction::Right || direction == Direction::Left) SetSideways();
}

void GazeDirection::OnEnable() { SetGaze(direction); }
void GazeDirection::OnFrame() { lookDirection(FacesRight()); }

}  // namespace OrbelSystem
