#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "world/props/IExternalDebris.h"

namespace engine {
class ToolkitSprite;
}

// Shows a random sprite of its sprite's own collection on each fresh debris piece.
class SetRandomSpriteId : public engine::Component, public IExternalDebris {
 public:
  void Init();
  void InitExternalDebris() override { Init(); }

  void OnCreate() override;

 private:
  engine::Ref<engine::ToolkitSprite> sprite;
};
