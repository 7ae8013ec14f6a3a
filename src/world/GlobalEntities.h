#pragma once
// The root component of the scene of the entities shared by every room, "Scenes/GlobalEntities", loaded
// beside the rooms at the start and on loading a game. Its object is kept across scene loads, so the
// shared entities stay while rooms come and go.
//
// - Instance is the last one created; it reads none once that object is destroyed.
// - Load ends at once while an instance exists; otherwise it logs "Loading Global Entities", loads the
//   scene beside the others and ends when it is there.
#include <string_view>

#include "host/Component.h"
#include "host/Routine.h"

namespace OrbelSystem {

class GlobalEntities : public host::Component {
public:
    static constexpr std::string_view kScene = "Scenes/GlobalEntities";

    static GlobalEntities* Instance() { return _Instance.Get(); }
    static host::Routine Load();

    template <class V>
    void VisitFields(V&) {}

protected:
    void OnCreate() override;

private:
    static inline host::Weak<GlobalEntities> _Instance;
};

}  // namespace OrbelSystem
