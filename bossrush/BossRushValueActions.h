#pragma once

#include "foundation/FSMUtility.h"

// Boss-rush values for the scenes' machines: counts stored into storeValue, and the one bool
// the machines hand to the fight.

class CVGetCompletedBindings final : public FSMUtility::GetIntFsmStateAction {
 public:
  int IntValue() const override;
};

// Four per door record.
class CVGetTotalBindings final : public FSMUtility::GetIntFsmStateAction {
 public:
  int IntValue() const override;
};

class CVCountCompletedBossDoors final : public FSMUtility::GetIntFsmStateAction {
 public:
  int IntValue() const override;
};

// The fight's CanTransition; nothing outside a fight scene.
class CVSetCanTransition final : public FSMUtility::SetBoolFsmStateAction {
 public:
  void SetBoolValue(bool value) override;
};
