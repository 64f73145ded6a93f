#pragma once

#include <string>

#include "engine/core/Component.h"

// Moves its object to a set local x and/or y while a player-data bool is set (an item that sits
// elsewhere once something was found). Enabling the object runs the check of every such
// component on it, each at most once per enable; with `onceOnly` a component moves once in its
// lifetime.
class SetPosIfPlayerdataBool final : public engine::Component {
 public:
  std::string playerDataBool;
  bool setX = false;
  float XPos = 0.0f;
  bool setY = false;
  float YPos = 0.0f;
  bool onceOnly = false;
  bool hasSet = false;
  bool hasChecked = false;

  void DoSetPosition();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
