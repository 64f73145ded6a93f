#pragma once

#include <vector>

#include "combat/IHitResponder.h"
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "presentation/audio/AudioEvent.h"
#include "world/props/Probability.h"

namespace engine {
class Renderer;
class Shape2D;
class SoundSource;
class Transform;
}  // namespace engine
class RandomAudioClipTable;

// A prop that breaks under a blow: it swaps its whole look for its remnants, flings its debris
// by the blow's direction, releases what it holds, plays its break sounds and shakes the
// camera. With a PersistentBoolItem on its object it stays broken when the room is revisited.
class Breakable : public engine::Component, public IHitResponder {
 public:
  // A template released in numbers instead of once; the numbers are the defaults of a new entry.
  struct FlingObject {
    engine::Ref<engine::SceneObject> referenceObject;
    int spawnMin = 25;
    int spawnMax = 30;
    float speedMin = 9.0f;
    float speedMax = 20.0f;
    float angleMin = 20.0f;
    float angleMax = 160.0f;
    engine::Vec2 originVariation{0.5f, 0.5f};

    void Fling(engine::Vec3 origin) const;
  };

  engine::Ref<engine::Renderer> wholeRenderer;
  std::vector<engine::Ref<engine::SceneObject>> wholeParts;
  std::vector<engine::Ref<engine::SceneObject>> remnantParts;
  std::vector<engine::Ref<engine::SceneObject>> debrisParts;
  float angleOffset = -60.0f;
  float inertBackgroundThreshold = 1.0f;
  float inertForegroundThreshold = -1.0f;
  engine::Vec3 effectOffset{0.0f, 0.5f, 0.0f};
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  AudioEvent breakAudioEvent;
  engine::Ref<RandomAudioClipTable> breakAudioClipTable;
  engine::Ref<engine::SceneObject> dustHitRegularPrefab;
  engine::Ref<engine::SceneObject> dustHitDownPrefab;
  float flingSpeedMin = 10.0f;
  float flingSpeedMax = 17.0f;
  engine::Ref<engine::SceneObject> strikeEffectPrefab;
  engine::Ref<engine::SceneObject> nailHitEffectPrefab;
  engine::Ref<engine::SceneObject> spellHitEffectPrefab;
  engine::Ref<engine::SceneObject> hitEventReciever;
  bool forwardBreakEvent = false;
  std::vector<Probability::ProbabilityGameObject> containingParticles;
  std::vector<FlingObject> flingObjectRegister;

  void Hit(HitInstance damageInstance) override;
  // Adds debris made at start; the plain prop has none.
  virtual void CreateAdditionalDebrisParts(std::vector<engine::Ref<engine::SceneObject>>& debrisParts);

  // The upward break, for machines and animation events.
  void BreakSelf();
  void Break(float flingAngleMin, float flingAngleMax, float impactMultiplier);

  // The nail-hit effect turned by the blow's cardinal direction; none without a template.
  static engine::Transform* SpawnNailHitEffect(engine::SceneObject* nailHitEffectPrefab, engine::Vec3 position,
                                               float impactAngle);

  bool IsBroken() const noexcept { return isBroken; }

  void OnCreate() override;
  void OnStart() override;

 protected:
  engine::Ref<engine::Shape2D> bodyCollider;
  bool isBroken = false;

 private:
  REFLECT_FRIEND;

  void SetStaticPartsBroken(bool broken);
};
