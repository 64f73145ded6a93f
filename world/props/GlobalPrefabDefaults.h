#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec3.h"
#include "engine/particles/RangeGradient.h"

// The effect templates shared by the whole game, on one object of the persistent content. Its
// service is the blood burst of every death and hit.
class GlobalPrefabDefaults final : public engine::Component {
 public:
  // The one created last; none once its object is gone. Callers test that one exists.
  static GlobalPrefabDefaults* Instance() { return instance_.Get(); }

  engine::Ref<engine::SceneObject> bloodSplatterParticle;
  float speedMultiplier = 1.2f;
  float amountMultiplier = 1.3f;

  // A pooled copy of the blood template at `position`: one burst of the scaled count range,
  // the scaled speed range, emitted in the fan from `angleMin` to `angleMax` (degrees
  // counter-clockwise from the right), in `colorOverride` or the template's own start colour.
  void SpawnBlood(engine::Vec3 position, int16_t minCount, int16_t maxCount, float minSpeed, float maxSpeed,
                  float angleMin, float angleMax, std::optional<engine::Color> colorOverride = std::nullopt);

  void OnCreate() override;
  void OnStart() override;

 private:
  friend struct GlobalPrefabDefaultsState;

  // The template's start colour as the game began, so that overrides never stick.
  engine::RangeGradient initialBloodColour;

  static engine::Ref<GlobalPrefabDefaults> instance_;
};
