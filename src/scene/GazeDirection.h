#pragma once
// Where a character's eyes look: a cloth of the eye group, put on through the record (so the saved outfit
// keeps it). Right and Left are relative to the way the character faces, so each frame the eyes follow a
// turn while the gaze is Right or Left; the other directions ignore turning.
#include <string>

#include "core/SceneSide.h"
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Listed.h"

namespace OrbelSystem {

class Entity;

class GazeDirection : public host::Component {
public:
    using Direction = GazeDirectionKind;

    Direction direction = Direction::Forward;
    std::string eyesSlotName;
    std::string eyesForward, eyesBackwards, eyesUp, eyesDown;

    template <class V>
    void VisitFields(V& v) {
        v("direction", direction);
        v("eyesSlotName", eyesSlotName);
        v("eyesForward", eyesForward);
        v("eyesBackwards", eyesBackwards);
        v("eyesUp", eyesUp);
        v("eyesDown", eyesDown);
    }

    Entity* entity();
    void SetGaze(Direction d);
    bool lookDirection() const { return _lookDirection; }
    void lookDirection(bool facesRight);

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    bool FacesRight();
    void SetEyes(const std::string& cloth);
    void SetSideways();

    bool _lookDirection = false;
    host::Weak<Entity> entity_;
    host::Listed<GazeDirection> listed_{this};
};
HOST_ENUM(GazeDirectionKind, Forward, Back, Right, Left, Up, Down);

}  // namespace OrbelSystem
