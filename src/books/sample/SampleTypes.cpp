/*
 * Enters the sample's content and its safe lock in the host's component registry, each under its
 * class name as text.
 */
#include "books/sample/SampleTypes.h"

#include "books/sample/SafeCode.h"
#include "books/sample/SampleContent.h"
#include "core/Neighbours.h"
#include "host/Object.h"
#include "host/TypeRegistry.h"

namespace OrbelSystem {

void RegisterSampleTypes() {
    using Components = host::TypeRegistry<host::Component>;
    Components::Register<SampleContent>("SampleContent");
    Components::Register<SafeCode>("SafeCode");
}

}  // namespace OrbelSystem
