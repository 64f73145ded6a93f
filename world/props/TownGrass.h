#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Shape2D;
class SoundClip;
class SoundSource;
}  // namespace engine

// A clump that bursts into loose debris when cut; the debris and the sound stay in the room.
class TownGrass final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> debris;
  engine::Ref<engine::SceneObject> nailEffectPrefab;
  std::vector<engine::Ref<engine::SoundClip>> cutSound;
  engine::Ref<engine::SoundSource> source;

  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;
};
