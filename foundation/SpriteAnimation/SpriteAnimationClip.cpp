#include "foundation/SpriteAnimation/SpriteAnimationClip.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

const SpriteAnimationFrame* SpriteAnimationClip::GetFrame(int frame) const {
  if (frame < 0 || size_t(frame) >= frames.size()) return nullptr;
  return &frames[size_t(frame)];
}

SpriteAnimationFrame* SpriteAnimationClip::GetFrame(int frame) {
  if (frame < 0 || size_t(frame) >= frames.size()) return nullptr;
  return &frames[size_t(frame)];
}

void SpriteAnimationClip::CopyFrom(const SpriteAnimationClip& source) {
  name = source.name;
  std::vector<SpriteAnimationFrame> copied(source.frames.size());
  for (size_t i = 0; i < copied.size(); ++i) copied[i].CopyFrom(source.frames[i]);
  frames = std::move(copied);
  fps = source.fps;
  loopStart = source.loopStart;
  wrapMode = source.wrapMode;
  if (wrapMode == WrapMode::Single && frames.size() >= 2) {
    frames.resize(1);
    engine::Log::Error(engine::Format("Clip: '{0}' Fixed up frames for WrapMode.Single", name));
  }
}

void SpriteAnimationClip::Clear() {
  name.clear();
  frames.clear();
  fps = 30.0f;
  loopStart = 0;
  wrapMode = WrapMode::Loop;
}

REFLECT_ENUM(SpriteAnimationClip::WrapMode, "SpriteAnimationClip.WrapMode") {
  REFLECT_ENUM_VALUE(Loop);
  REFLECT_ENUM_VALUE(LoopSection);
  REFLECT_ENUM_VALUE(Once);
  REFLECT_ENUM_VALUE(PingPong);
  REFLECT_ENUM_VALUE(RandomFrame);
  REFLECT_ENUM_VALUE(RandomLoop);
  REFLECT_ENUM_VALUE(Single);
}

REFLECT_RECORD(SpriteAnimationClip) {
  REFLECT_FIELD(name);
  REFLECT_FIELD(frames);
  REFLECT_FIELD(fps);
  REFLECT_FIELD(loopStart);
  REFLECT_FIELD(wrapMode);
}
