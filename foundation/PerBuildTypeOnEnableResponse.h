#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "foundation/BuildTypes.h"
#include "foundation/SpriteColorResponse.h"

// On every enable, raises one of two branches depending on whether this build's type is listed,
// and colours that branch's sprites. Scene data lists the branches' listeners under
// "OnIsBuildType" and "OnNotBuildType".
class PerBuildTypeOnEnableResponse : public engine::Component {
 public:
  std::vector<GlobalEnums::BuildTypes> buildTypes;
  engine::UiEvent OnIsBuildType;
  std::vector<SpriteColorResponse> isBuildTypeColor;
  engine::UiEvent OnNotBuildType;
  std::vector<SpriteColorResponse> notBuildTypeColor;

  void OnEnable() override;
  void DoEvent(bool value);
};
