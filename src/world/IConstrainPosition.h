#pragma once
// The contract lives with the drag constraints in the scene folder.
#include "scene/IConstrainPosition.h"
