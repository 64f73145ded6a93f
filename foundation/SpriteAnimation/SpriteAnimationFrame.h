#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/sprites/SpriteCollectionData.h"

// One frame of a sprite clip: the sprite it shows and the frame event it raises when reached.
struct SpriteAnimationFrame {
  engine::Ref<engine::SpriteCollectionData> spriteCollection;
  int spriteId = 0;
  bool triggerEvent = false;
  std::string eventInfo;
  int eventInt = 0;
  float eventFloat = 0.0f;

  // The sprite, and with `full` the event fields too.
  void CopyFrom(const SpriteAnimationFrame& source, bool full);
  void CopyFrom(const SpriteAnimationFrame& source) { CopyFrom(source, true); }
  void CopyTriggerFrom(const SpriteAnimationFrame& source);
  void ClearTrigger();
};
