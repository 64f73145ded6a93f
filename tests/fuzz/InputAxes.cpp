// The named-axis table from JSON text: any text adds nothing (malformed) or the entries it
// counts, and every entry added has a name, finite numbers and axes and slots in their ranges.

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/input/InputAxes.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::FuzzEngine::Get();
  engine::InputAxes::Clear();
  const std::optional<int> added = engine::InputAxes::LoadJson(fuzzsupport::Text(data, size));
  const auto& table = engine::InputAxes::All();
  if (!added) {
    if (!table.empty()) fuzzsupport::Violated("malformed text added entries");
    return 0;
  }
  if (size_t(*added) != table.size()) fuzzsupport::Violated("the count is not what was added");
  for (const engine::AxisDef& def : table) {
    if (def.name.empty()) fuzzsupport::Violated("an entry without a name was added");
    if (!std::isfinite(def.gravity) || !std::isfinite(def.sensitivity) || !std::isfinite(def.dead)) {
      fuzzsupport::Violated("an entry has a number that is not finite");
    }
    if (def.axis < 0 || def.axis > 9 || def.joystick < 0 || def.joystick > 8) {
      fuzzsupport::Violated("an entry has an axis or slot out of range");
    }
  }
  engine::InputAxes::Clear();
  return 0;
}
