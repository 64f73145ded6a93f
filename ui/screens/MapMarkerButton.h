#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteDraw;
}

// A button of the map pane that only makes sense with enough marker types owned.
class MapMarkerButton final : public engine::Component {
 public:
  enum class DisableType : int32_t { HideObject = 0, HideSprite = 1 };

  int neededMarkerTypes = 2;
  DisableType disable = DisableType::HideObject;
  bool keepDisabled = false;
  bool shouldDisable = false;
  engine::Ref<engine::SpriteDraw> spriteRenderer;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

 private:
  void Hide();
};
