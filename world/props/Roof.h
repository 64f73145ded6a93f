#pragma once

#include <string_view>

#include "world/NonSlider.h"

// A ceiling the hero cannot slide along: hitting it ends a super dash and a jump.
class Roof : public NonSlider {
 public:
  static constexpr std::string_view PlayerTag = "Player";
  static constexpr std::string_view CancelSuperDashMethod = "CancelSuperDash";
  static constexpr std::string_view CancelHeroJumpMethod = "CancelHeroJump";

 protected:
  void OnContactBegin(const engine::Contact2D& collision) override;
};
