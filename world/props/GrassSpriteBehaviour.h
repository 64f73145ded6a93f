/*
 * Holds the authored settings and run-time flags of a tuft driven by animator state names. A
 * contact counts only while isCut is false and both interaction and visible are true.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Shape2D;
class SoundClip;
class SoundSource;
class StateAnimator;
}  // namespace engine

// An animator tuft with windy variants, pushed by contacts and cut by cutting blows; it only
// reacts while some camera sees it.
class GrassSpriteBehaviour final : public engine::Component {
 public:
  bool isWindy = false;
  // Stops the push animation only, not its sound. SetWindy and SetNotWindy overwrite the authored
  // value.
  bool noPushAnimation = false;
  engine::Ref<engine::SceneObject> deathParticles;
  engine::Ref<engine::SceneObject> deathParticlesWindy;
  engine::Ref<engine::SceneObject> cutEffectPrefab;
  std::vector<engine::Ref<engine::SoundClip>> pushSounds;
  std::vector<engine::Ref<engine::SoundClip>> cutSounds;
  std::string idleAnimation = "Idle";
  std::string pushAnimation = "Push";
  std::string cutAnimation = "Dead";
  std::string idleWindyAnimation = "WindyIdle";
  // Reached only when isWindy is set while noPushAnimation is false, as SetWindy turns push
  // animations off.
  std::string pushWindyAnimation = "WindyPush";

  bool IsCut() const noexcept { return isCut; }
  bool Interaction() const noexcept { return interaction; }
  bool Visible() const noexcept { return visible; }

  void SetWindy();
  void SetNotWindy();

  void OnCreate() override;
  void OnStart() override;
  void OnSeenChanged(bool seen) override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  void PlayRandom(const std::vector<engine::Ref<engine::SoundClip>>& clips);

  bool isCut = false;
  // Cleared at start for tufts far from the play plane and not set again.
  bool interaction = true;
  // Starts false, so contacts are ignored until OnSeenChanged first reports the tuft as seen.
  bool visible = false;
  engine::Ref<engine::StateAnimator> animator;
  engine::Ref<engine::SoundSource> source;
};
