/*
 * Shows the effect of a hard landing each time the object is enabled, then hands the object back
 * to its pool. OnEnable hides the ground variants, shakes the camera, picks at most one variant
 * from the player data's environmentType and flings loose pieces for the grounds that have them.
 * It ends by setting the time that OnFrame waits for before recycling.
 */
#include "hero/HardLandEffect.h"

#include "engine/core/Time.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Extensions.h"
#include "foundation/FlingUtils.h"
#include "foundation/ObjectPoolExtensions.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"

namespace {

constexpr float LifeSeconds = 1.5f;
const engine::Vec3 FeetOffset{0.0f, -0.9f, 0.0f};

void Fling(engine::SceneObject* prefab, engine::Transform& at, float speedMin, float speedMax, float angleMin,
           float angleMax, float originX, int amountMin, int amountMax) {
  FlingUtils::Config config;
  config.Prefab = engine::Ref<engine::SceneObject>(prefab);
  config.SpeedMin = speedMin;
  config.SpeedMax = speedMax;
  config.AngleMin = angleMin;
  config.AngleMax = angleMax;
  config.OriginVariationX = originX;
  config.OriginVariationY = 0.0f;
  config.AmountMin = amountMin;
  config.AmountMax = amountMax;
  FlingUtils::SpawnAndFling(config, &at, FeetOffset);
}

}  // namespace

void HardLandEffect::OnEnable() {
  // Pooled: each use starts from the children's saved layout.
  for (engine::SceneObject* child : {dustObj.Get(), grassObj.Get(), boneObj.Get(), spaObj.Get(), metalObj.Get(),
                                     wetObj.Get()}) {
    if (child == nullptr) continue;
    // Hidden before its children are switched on, so the variant left from the last use stays
    // unseen unless show picks it again.
    child->SetActive(false);
    Extensions::SetActiveChildren(*child, true);
  }
  if (GameCameras* cams = GameCameras::instance(); cams != nullptr && cams->cameraShakeFSM) {
    cams->cameraShakeFSM->SendEvent("AverageShake");
  }
  const std::shared_ptr<PlayerData> pd = PlayerData::sharedInstance();
  // Without player data the ground counts as 0, which shows dustObj.
  const int ground = pd != nullptr ? pd->environmentType : 0;
  auto show = [](const engine::Ref<engine::SceneObject>& child) {
    if (engine::SceneObject* c = child.Get()) c->SetActive(true);
  };
  switch (ground) {
    case 0:
    case 1:
    case 2:
      show(ground == 0 ? dustObj : ground == 1 ? grassObj : boneObj);
      if (particleRockPrefab) {
        // The two angle ranges mirror each other around 90 (180 - 95 = 85, 180 - 140 = 40), so the
        // two throws are symmetrical.
        Fling(particleRockPrefab.Get(), Transform(), 12.0f, 15.0f, 95.0f, 140.0f, 0.0f, 2, 3);
        Fling(particleRockPrefab.Get(), Transform(), 12.0f, 15.0f, 40.0f, 85.0f, 0.0f, 2, 3);
      }
      break;
    case 3:
      show(spaObj);
      // Equal bounds fix the amount at 50, where the rocks pass a range of 2 to 3.
      if (spatterWhitePrefab) Fling(spatterWhitePrefab.Get(), Transform(), 10.0f, 30.0f, 85.0f, 95.0f, 1.0f, 50, 50);
      break;
    case 4:
      show(metalObj);
      break;
    case 6:
      show(wetObj);
      break;
    // Ground 5 and numbers outside 0 to 6 show no variant, but the recycle time below is still
    // set.
    default:
      break;
  }
  recycleTime = engine::Time::Now() + LifeSeconds;
}

void HardLandEffect::OnFrame() {
  // An object enabled at 10.0 is recycled in the first frame whose time is past 11.5.
  if (engine::Time::Now() > recycleTime) ObjectPoolExtensions::Recycle(&Object());
}

REFLECT_TYPE(HardLandEffect, engine::Component) {
  REFLECT_FIELD(dustObj);
  REFLECT_FIELD(grassObj);
  REFLECT_FIELD(boneObj);
  REFLECT_FIELD(spaObj);
  REFLECT_FIELD(metalObj);
  REFLECT_FIELD(wetObj);
  REFLECT_FIELD(particleRockPrefab);
  REFLECT_FIELD(spatterWhitePrefab);
  REFLECT_FIELD_NOSAVE(recycleTime);
}
