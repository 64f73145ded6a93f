#pragma once

#include <set>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

// A HUD part that takes one of two local positions, for the reduced HUD or the normal one.
class HudScalePositioner final : public engine::Component {
 public:
  engine::Vec3 reducedPosition;
  engine::Vec3 largePosition;

  static inline std::set<HudScalePositioner*> _activeObjs;
  static inline bool _isReduced = false;

  static bool IsReduced() { return _isReduced; }
  static void SetIsReduced(bool value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Place();
};
