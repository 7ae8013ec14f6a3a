#pragma once
// The interface-element contract lives with the facade, which reaches elements by name.
#include "core/IInterfaceElement.h"
