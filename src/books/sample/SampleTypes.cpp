#include "books/sample/SampleTypes.h"

#include "books/sample/ClickTrigger.h"
#include "books/sample/SampleContent.h"
#include "host/Object.h"
#include "host/TypeRegistry.h"
#include "scene/SceneTypes.h"

namespace OrbelSystem {

void RegisterSampleTypes() {
    RegisterSceneTypes();  // the sample's rooms are made of entities
    using Components = host::TypeRegistry<host::Component>;
    Components::Register<SampleContent>("SampleContent");
    Components::Register<ClickTrigger>("ClickTrigger");
}

}  // namespace OrbelSystem
