#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sprites/ToolkitSprite.h"

// Turns material keywords on for a toolkit sprite when created: `sprite`, or the own object's
// sprite when none is set. Without a sprite it disables itself.
class SpriteSetKeywords : public engine::Component {
 public:
  engine::Ref<engine::ToolkitSprite> sprite;
  std::vector<std::string> keywords;

 protected:
  void OnCreate() override;
};
