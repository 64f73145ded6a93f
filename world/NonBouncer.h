#pragma once

#include "engine/core/Component.h"

// A marker the nail slash looks for: while active, striking the object gives the hero no
// push-back and no bounce. A bursting corpse clears it.
class NonBouncer final : public engine::Component {
 public:
  bool active = true;
  void SetActive(bool value) { active = value; }
};
