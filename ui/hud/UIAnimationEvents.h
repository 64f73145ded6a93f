#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UIManager;

namespace engine {
class StateAnimator;
}

// Forwards animation events of a menu element to its animator's "show" and "hide" triggers.
class UIAnimationEvents final : public engine::Component {
 public:
  engine::Ref<engine::StateAnimator> animator;
  engine::Ref<UIManager> ui;

  void AnimateIn();
  void AnimateOut();

 protected:
  void OnCreate() override;
  void OnEnable() override;
};
