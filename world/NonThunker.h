#pragma once

#include "engine/core/Component.h"

// A marker the hero's nail terrain test looks for: while active, a swing into the object makes
// no impact effect and no push-back.
class NonThunker final : public engine::Component {
 public:
  bool active = true;
  void SetActive(bool value) { active = value; }
};
