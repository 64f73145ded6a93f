#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class StateAnimator;
}

// Shows and hides a UI object through its animator's "show" and "hide" triggers.
class VisibilityControl : public engine::Component {
 public:
  enum class ControlType : int32_t { SHOW_AND_HIDE = 0, HIDE_ONLY = 1 };

  engine::Ref<engine::StateAnimator> myAnimator;
  ControlType controlType = ControlType::SHOW_AND_HIDE;

  void Reveal();
  void Hide();

  void OnCreate() override;
};
