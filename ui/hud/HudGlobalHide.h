#pragma once

#include <set>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

// A HUD part that follows the HUD setting: moved off screen when hidden, moved and scaled for
// the reduced HUD, in place otherwise. The flags are shared by every instance and outlive scenes.
class HudGlobalHide final : public engine::Component {
 public:
  engine::Vec2 reducedPos;
  engine::Vec2 reducedScale{1.0f, 1.0f};

  static inline std::set<HudGlobalHide*> _activeObjs;
  static inline bool _isHidden = false;
  static inline bool _isReduced = false;

  static bool IsHidden() { return _isHidden; }
  static void SetIsHidden(bool value);
  static bool IsReduced() { return _isReduced; }
  static void SetIsReduced(bool value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void PlaceAll();
  void Place();
};
