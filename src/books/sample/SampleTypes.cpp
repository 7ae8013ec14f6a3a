#include "books/sample/SampleTypes.h"

#include "books/sample/ClickTrigger.h"
#include "books/sample/SampleContent.h"
#include "core/Neighbours.h"
#include "host/Object.h"
#include "host/TypeRegistry.h"
#include "host/World.h"

namespace OrbelSystem {

namespace {
// The sample's scenes hold no scene entities (its ball is a click stand-in): records find scene objects
// by name and have no scene side of their own.
class SampleSceneSide final : public ISceneSide {
public:
    IEntitySceneSide* FindEntity(std::string_view) override { return nullptr; }
    std::optional<host::Vec3> FindObjectPosition(std::string_view objectName) override {
        host::World* world = host::World::CurrentOrNull();
        host::Object* object = world ? world->FindObject(objectName) : nullptr;
        return object ? std::optional<host::Vec3>(object->Position()) : std::nullopt;
    }
};
}  // namespace

void RegisterSampleTypes() {
    using Components = host::TypeRegistry<host::Component>;
    Components::Register<SampleContent>("SampleContent");
    Components::Register<ClickTrigger>("ClickTrigger");
    static SampleSceneSide side;
    Neighbour<ISceneSide>::Install(&side);
}

}  // namespace OrbelSystem
