#pragma once

#include "engine/core/Object.h"

namespace Tolvane {

// Authoring asset without data; the tools only need it to exist.
class MapAreas : public engine::Object {};

}  // namespace Tolvane
