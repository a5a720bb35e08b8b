#include "tools/demogen/demo_scenarios.h"

namespace vesk::demogen {

bool BuildDemoScenarios(std::vector<Scenario>& out, std::string&) {
  out.clear();
  return true;
}

}  // namespace vesk::demogen
