#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "foundation/BuildTypes.h"
#include "foundation/SpriteColorResponse.h"

// On every enable, raises one of two branches depending on whether this build's type is listed,
// and colours that branch's sprites.
class PerBuildTypeOnEnableResponse : public engine::Component {
 public:
  std::vector<GlobalEnums::BuildTypes> buildTypes;
  engine::Event<> OnIsBuildType;
  std::vector<SpriteColorResponse> isBuildTypeColor;
  engine::Event<> OnNotBuildType;
  std::vector<SpriteColorResponse> notBuildTypeColor;

  void OnEnable() override;
  void DoEvent(bool value);
};
