#pragma once
// The camera of one room; following, bounds, panning and zoom come with the camera work.
#include <algorithm>
#include <vector>

#include "host/Component.h"
#include "host/Identity.h"

namespace OrbelSystem {

class SystemCamera : public host::Component {
public:
    // Every live room camera, in creation order.
    static std::vector<host::Weak<SystemCamera>>& All() {
        static std::vector<host::Weak<SystemCamera>> cameras;
        return cameras;
    }
    // Enables the given room camera and disables every other one.
    static void SetActiveCamera(SystemCamera* camera) {
        std::erase_if(All(), [](const host::Weak<SystemCamera>& c) { return !c; });
        for (auto& c : All()) c->SetEnabled(c.Get() == camera);
    }

    template <class V>
    void VisitFields(V&) {}

protected:
    void OnCreate() override { All().emplace_back(this); }
};

}  // namespace OrbelSystem
