#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Vec3.h"

#include "input/ActionButtonIconBase.h"

// The prompt of one hero action, set on the placed object or by scene data. With
// `showForControllerOnly` it vanishes while the keyboard was used last.
class ActionButtonIcon : public ActionButtonIconBase {
 public:
  GlobalEnums::HeroActionButton action = GlobalEnums::HeroActionButton::JUMP;
  bool showForControllerOnly = false;
  // The object's local scale when first hidden or shown.
  std::optional<engine::Vec3> initialScale;

  GlobalEnums::HeroActionButton Action() const override { return action; }

  void SetAction(GlobalEnums::HeroActionButton button);
  // A member name of HeroActionButton ("JUMP") or the number of one; anything else logs and
  // keeps the prompt.
  void SetActionString(std::string_view name);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void CheckHide();

  int hideToken_ = -1;
};
