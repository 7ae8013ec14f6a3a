#pragma once
// A chain of `steps` nodes between a start and an end point, rebuilt at every room change's placing and
// drawn by the line on its object (else by the nodes' sprites). The last node is the end point object
// itself, which keeps its world position, so rebuilding never shortens the rope. Each frame the first node
// is pinned to the start point. The entity's record keeps the plane distance of the ends as "ropeLength".
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/render/LineRenderer.h"
#include "host/render/SpriteRenderer.h"

namespace host {
class Rigidbody2D;
}

namespace OrbelSystem {

class Entity;
struct ChangeRoomEventData;

class Rope : public host::Component {
public:
    host::Weak<Entity> _entity;
    host::Weak<host::LineRenderer> _lineRenderer;
    bool kinematicEnd = true;  // the first and the last node are kinematic
    host::Weak<host::Object> startPoint, endPoint;
    host::Weak<host::Object> stepTemplate;
    int steps = 0;
    int layerOrder = 0;
    std::vector<host::Weak<host::Object>> ropeNodes;
    std::vector<host::Weak<host::SpriteRenderer>> ropeNodesRenderers;

    template <class V>
    void VisitFields(V& v) {
        v("_entity", _entity);
        v("_lineRenderer", _lineRenderer);
        v("kinematicEnd", kinematicEnd);
        v("startPoint", startPoint);
        v("endPoint", endPoint);
        v("stepTemplate", stepTemplate);
        v("steps", steps);
        v("layerOrder", layerOrder);
        v("ropeNodes", ropeNodes);
        v("ropeNodesRenderers", ropeNodesRenderers);
    }

    void Setup(const ChangeRoomEventData& data);
    void GenerateSteps();
    void AssignRenderNodes();
    // Cuts at node stepNum: a copy of this rope (name + "_Split") takes the nodes from there to the end.
    void Split(int stepNum);
    void ChangeRopeLayer(int layer);
    static void AddJoint(host::Object& segment, host::Rigidbody2D& previous, float length);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Entity* entity();
    host::LineRenderer* line();
    void SizeLine();
};

}  // namespace OrbelSystem
