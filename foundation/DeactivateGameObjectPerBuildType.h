#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "foundation/BuildTypes.h"

// Placed on objects meant for builds of other types; in this build type it leaves its object
// as it is.
class DeactivateGameObjectPerBuildType : public engine::Component {
 public:
  std::vector<GlobalEnums::BuildTypes> buildTypes;
};
