#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Decides whether a button list's entry exists. Every condition component on the same object
// must agree (IsFulfilledAllComponents).
class MenuButtonListCondition : public engine::Component {
 public:
  // Filled on first use with every condition on this object, this one included.
  std::vector<engine::Ref<MenuButtonListCondition>> components;

  virtual bool IsFulfilled() = 0;
  // An unfulfilled entry stays visible (but out of the cycle) when true.
  virtual bool AlwaysVisible() { return false; }
  virtual void OnActiveStateSet(bool isActive) { (void)isActive; }

  bool IsFulfilledAllComponents();
};
