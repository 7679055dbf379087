#pragma once
// The building art: every building id 112-255 drawn on its footprint.
#include "building_kit.h"

namespace bk {

// Zone buildings 112-197 and special buildings 198-255 at zoom scale s.
Canvas ZoneBuilding(int id, int s);
Canvas SpecialBuilding(int id, int s);

} // namespace bk
