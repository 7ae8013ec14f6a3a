#pragma once
// The circus hippo's answer to being dragged: every drag event of its Dragable is logged ("Having event "
// and the event's type); a drag start makes it "dragged"; a release over the drop area "HippoDrop" turns it
// left, makes it "idle" and puts it back where it stood at its start step; a release anywhere else runs
// taskName (a task or script, through the facade).
#include <string>

#include "host/Component.h"
#include "host/Identity.h"
#include "host/Math.h"

namespace OrbelSystem {

class Entity;
struct DragAndDropEventData;

class HippoFallDown : public host::Component {
public:
    std::string taskName;

    template <class V>
    void VisitFields(V& v) {
        v("taskName", taskName);
    }

    void HandleEvent(const DragAndDropEventData& data);
    host::Vec3 StartPosition;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Entity* entity();
    host::Weak<Entity> _entity;
};

}  // namespace OrbelSystem
