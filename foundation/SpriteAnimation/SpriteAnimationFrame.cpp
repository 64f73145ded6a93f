#include "foundation/SpriteAnimation/SpriteAnimationFrame.h"

#include "engine/reflect/Reflect.h"

void SpriteAnimationFrame::CopyFrom(const SpriteAnimationFrame& source, bool full) {
  spriteCollection = source.spriteCollection;
  spriteId = source.spriteId;
  if (full) CopyTriggerFrom(source);
}

void SpriteAnimationFrame::CopyTriggerFrom(const SpriteAnimationFrame& source) {
  triggerEvent = source.triggerEvent;
  eventInfo = source.eventInfo;
  eventInt = source.eventInt;
  eventFloat = source.eventFloat;
}

void SpriteAnimationFrame::ClearTrigger() {
  triggerEvent = false;
  eventInfo.clear();
  eventInt = 0;
  eventFloat = 0.0f;
}

REFLECT_RECORD(SpriteAnimationFrame) {
  REFLECT_FIELD(spriteCollection);
  REFLECT_FIELD(spriteId);
  REFLECT_FIELD(triggerEvent);
  REFLECT_FIELD(eventInfo);
  REFLECT_FIELD(eventInt);
  REFLECT_FIELD(eventFloat);
}
