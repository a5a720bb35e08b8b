// A picture of a demo scenario's map as the editor would show it (tiles,
// ore, foundations, objects in their owners' colours), at half size.
#pragma once

#include "tools/demogen/demo_data.h"
#include "tools/demogen/demo_scenarios.h"
#include "tools/demogen/png_writer.h"

namespace vesk::demogen {

RgbImage MapPreview(const DemoData& data, const Scenario& scenario);

}  // namespace vesk::demogen
