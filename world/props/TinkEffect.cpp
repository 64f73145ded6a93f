/*
 * Reacts to a nail attack entering the trigger by shaking the camera, recoiling the hero and
 * spawning a spark turned to the swing. The swing's direction, read from the attacker's machine,
 * picks recoil, event name, position and rotation in one switch. The spark is placed on the edge
 * of the object's box or, failing that, at a fixed distance from the hero. The optional
 * directional event goes out before the spark is spawned and `FSMEvent` after it, both to the same
 * machine.
 */
#include "world/props/TinkEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Reflect.h"
#include "combat/DirectionUtils.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"

REFLECT_TYPE(TinkEffect, engine::Component) {
  REFLECT_FIELD(blockEffect);
  REFLECT_FIELD(useNailPosition);
  REFLECT_FIELD(sendFSMEvent);
  REFLECT_FIELD(FSMEvent);
  REFLECT_FIELD(fsm);
  REFLECT_FIELD(sendDirectionalFSMEvents);
  REFLECT_FIELD_NOSAVE(nextTinkTime);
}

namespace {

constexpr float SparkZ = 0.002f;
// Distance from the hero to the spark along the swing, used only when no box decides the position.
constexpr float HeroOffset = 2.0f;

}  // namespace

void TinkEffect::OnCreate() { boxCollider = engine::Ref<engine::BoxShape>(Object().Get<engine::BoxShape>()); }

void TinkEffect::OnStart() {
  if (GameCameras* cameras = GameCameras::instance()) gameCam = engine::Ref<GameCameras>(cameras);
}

void TinkEffect::OnTriggerBegin(engine::Shape2D& other) {
  engine::SceneObject& attacker = other.Object();
  if (attacker.tag != "Nail Attack") return;
  const float now = engine::Time::Now();
  if (now < nextTinkTime) return;
  // With a delay of 0.25, a hit at 10.0 blocks further ones until 10.25. One at 10.2 is dropped
  // without extending the block, and one at exactly 10.25 counts.
  nextTinkTime = now + repeatDelay;

  // A swing without the damage machine reads as 0, to the right.
  const float direction = FSMUtility::GetFloat(FSMUtility::LocateFSM(&attacker, "damages_enemy"), "direction");
  if (GameCameras* cameras = gameCam.Get()) {
    if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent("EnemyKillShake");
  }

  HeroController* hero = HeroController::SilentInstance();
  const engine::Vec3 swing = attacker.Transform().Position();
  // Null selects the placement relative to the hero in the switch below, whether `useNailPosition`
  // asks for it or the object has no box.
  const engine::BoxShape* box = useNailPosition ? nullptr : boxCollider.Get();
  engine::Vec3 centre;
  float w = 0.0f;
  float h = 0.0f;
  if (box != nullptr) {
    const engine::Vec2 offset = box->Offset();
    centre = Transform().PointToWorld(engine::Vec3(offset.x, offset.y, 0.0f));
    const engine::Vec3 scale = Transform().WorldScale();
    // Half extents in world units. The absolute value keeps them positive on a mirrored object:
    // width 4 at scale -2 gives 4 * 2 * 0.5 = 4.
    w = box->Size().x * std::abs(scale.x) * 0.5f;
    h = box->Size().y * std::abs(scale.y) * 0.5f;
  }
  // Without a hero the spark sits on the surface itself.
  const engine::Vec3 heroAt = hero != nullptr ? hero->Transform().Position() : Transform().Position();

  float x = 0.0f;
  float y = 0.0f;
  float rotation = 0.0f;
  const char* event = nullptr;
  switch (DirectionUtils::GetCardinalDirection(direction)) {
    case DirectionUtils::Right:
      if (hero != nullptr) hero->RecoilLeft();
      event = "TINK RIGHT";
      rotation = 0.0f;
      // A swing to the right meets the left side: with the centre at x 10 and a half width of 4,
      // the spark sits at 6, at the height of the swing.
      x = box != nullptr ? centre.x - w : heroAt.x + HeroOffset;
      y = box != nullptr ? swing.y : heroAt.y;
      break;
    case DirectionUtils::Up:
      if (hero != nullptr) hero->RecoilDown();
      event = "TINK UP";
      rotation = 90.0f;
      x = box != nullptr ? swing.x : heroAt.x;
      // An upward swing meets the underside, so the spark is kept from dropping below it. With the
      // bottom edge at 4, a swing at 3 sparks at 4 and one at 4.5 sparks at 4.5.
      y = box != nullptr ? std::max(swing.y, centre.y - h) : heroAt.y + HeroOffset;
      break;
    case DirectionUtils::Left:
      if (hero != nullptr) hero->RecoilRight();
      event = "TINK LEFT";
      rotation = 180.0f;
      x = box != nullptr ? centre.x + w : heroAt.x - HeroOffset;
      y = box != nullptr ? swing.y : heroAt.y;
      break;
    // Takes downward swings and whatever else the direction lookup returns, so `event` is set on
    // every path. This is the one case that applies no recoil here.
    default:
      event = "TINK DOWN";
      rotation = 270.0f;
      x = box != nullptr ? swing.x : heroAt.x;
      y = box != nullptr ? std::min(swing.y, centre.y + h) : heroAt.y - HeroOffset;
      break;
  }
  if (sendDirectionalFSMEvents) {
    if (engine::Machine* machine = fsm.Get()) machine->SendEvent(event);
  }

  if (engine::SceneObject* spark =
          ObjectPool::Spawn(blockEffect.Get(), engine::Vec3(x, y, SparkZ), engine::Quat::Euler(0.0f, 0.0f, rotation))) {
    // Repeated hits vary in pitch by up to 15 percent either way.
    if (engine::SoundSource* voice = spark->Get<engine::SoundSource>()) voice->pitch = engine::Random::Float(0.85f, 1.15f);
  }
  if (sendFSMEvent) {
    if (engine::Machine* machine = fsm.Get()) machine->SendEvent(FSMEvent);
  }
}
