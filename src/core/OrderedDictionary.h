#pragma once
// Dictionary from text keys that enumerates in insertion order (tables are written back in that order).
#include "host/Registry.h"

namespace OrbelSystem {

template <class V>
using OrderedDictionary = host::Registry<V>;

}  // namespace OrbelSystem
