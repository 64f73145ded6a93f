#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Renderer;
class SoundSource;
}  // namespace engine
class BridgeLever;
class SpriteAnimator;

// One piece of a lever bridge. It waits behind the floor until the lever raises it; sections
// farther from the lever rise later.
class BridgeSection : public engine::Component {
 public:
  engine::Ref<SpriteAnimator> sectionAnim;
  engine::Ref<SpriteAnimator> fenceAnim;
  engine::Ref<engine::Renderer> fenceRenderer;
  engine::Ref<engine::SoundSource> source;
  engine::Ref<engine::SoundSource> fenceSource;

  // Without `playAnim` the section is shown raised at once.
  void Open(BridgeLever& lever, bool playAnim);

  void OnCreate() override;

 private:
  REFLECT_FRIEND;

  engine::Routine Rise(float delay);
  engine::Routine Fence();
  void SetZ(float z);
};
