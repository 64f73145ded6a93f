#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Body2D;
class SceneObject;
class Shape2D;
class SoundClip;
class SoundSource;
}  // namespace engine
class SpriteAnimator;

// A lifeblood cocoon: struck by the nail or a spell it bursts once and for all, releasing
// what it holds. The burst is kept by the object's persistent flag; while whole the cocoon
// idles and now and then sweats.
class HealthCocoon : public engine::Component {
 public:
  // One kind of creature the burst throws out, from copies the cocoon prepares itself.
  struct FlingPrefab {
    engine::Ref<engine::SceneObject> prefab;
    std::vector<engine::Ref<engine::SceneObject>> pool;
    int minAmount = 0;
    int maxAmount = 0;
    engine::Vec2 originVariation{0.5f, 0.5f};
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float minAngle = 0.0f;
    float maxAngle = 0.0f;

    // Copies of `prefab` under `parent`, switched off, until the pool holds `maxAmount`.
    void SetupPool(engine::Transform& parent);
  };

  std::vector<engine::Ref<engine::SceneObject>> slashEffects;
  std::vector<engine::Ref<engine::SceneObject>> spellEffects;
  engine::Vec3 effectOrigin{0.0f, 0.8f, 0.0f};
  std::vector<FlingPrefab> flingPrefabs;
  std::vector<engine::Ref<engine::SceneObject>> enableChildren;
  std::vector<engine::Ref<engine::SceneObject>> disableChildren;
  std::vector<engine::Ref<engine::Shape2D>> disableColliders;
  engine::Ref<engine::Body2D> cap;
  float capHitForce = 10.0f;
  engine::Ref<engine::SoundClip> deathSound;
  engine::Ref<engine::SoundClip> moveSound;
  bool activated = false;
  std::string idleAnimation = "Cocoon Idle";
  std::string sweatAnimation = "Cocoon Sweat";
  float waitMin = 2.0f;
  float waitMax = 6.0f;

  // The first fling entry of "Health Scuttler" releases exactly `amount`.
  void SetScuttlerAmount(int amount);

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerBegin(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  engine::Routine Animate();
  void SetBroken();
  void FlingObjects();
  void SpawnSlashEffects(float direction);
  void SpawnSpellEffects();

  engine::RoutineHandle animRoutine;
  engine::Ref<engine::SoundSource> source;
  engine::Ref<SpriteAnimator> animator;
};
