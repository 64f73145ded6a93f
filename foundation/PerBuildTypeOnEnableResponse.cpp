#include "foundation/PerBuildTypeOnEnableResponse.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

namespace {

void ApplyColors(const std::vector<SpriteColorResponse>& responses) {
  for (const SpriteColorResponse& response : responses) {
    if (engine::ToolkitSprite* sprite = response.Sprite.Get()) sprite->SetColor(response.Color);
  }
}

}  // namespace

void PerBuildTypeOnEnableResponse::OnEnable() {
  DoEvent(std::find(buildTypes.begin(), buildTypes.end(), RunningBuildType) != buildTypes.end());
}

void PerBuildTypeOnEnableResponse::DoEvent(bool value) {
  if (value) {
    OnIsBuildType.Raise();
    ApplyColors(isBuildTypeColor);
  } else {
    OnNotBuildType.Raise();
    ApplyColors(notBuildTypeColor);
  }
}

REFLECT_RECORD(SpriteColorResponse) {
  REFLECT_FIELD(Sprite);
  REFLECT_FIELD(Color);
}

REFLECT_TYPE(PerBuildTypeOnEnableResponse, engine::Component) {
  REFLECT_FIELD(buildTypes);
  REFLECT_FIELD(isBuildTypeColor);
  REFLECT_FIELD(notBuildTypeColor);
  REFLECT_METHOD(DoEvent);
}
