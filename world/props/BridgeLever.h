#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/ReflectFriend.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SceneObject;
class Shape2D;
class SoundSource;
class Transform;
}  // namespace engine
class BridgeSection;
class SpriteAnimator;

// A lever that raises a bridge section by section when the nail strikes it, and keeps the
// bridge up in a player data flag: later visits show it raised at once.
class BridgeLever : public engine::Component {
 public:
  std::string playerDataBool = "cityBridge1";
  engine::Ref<engine::Shape2D> bridgeCollider;
  std::vector<engine::Ref<BridgeSection>> sections;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent switchSound;
  engine::Ref<engine::SceneObject> strikeNailPrefab;
  engine::Ref<engine::Transform> hitOrigin;
  bool activated = false;

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Routine OpenBridge();

  engine::Ref<SpriteAnimator> anim;
  engine::Ref<engine::SoundSource> source;
};
