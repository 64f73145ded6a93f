#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;

// Placed on menu texts; it has no behaviour of its own.
class UnboldIfCJK : public engine::Component {
 public:
  engine::Ref<GameManager> gm;

  void OnEnable() override {}
};
