/*
 * A nail strike starts a timed sequence that records the bridge as open, shakes the camera, holds
 * the hero in a roar state and tells each section to rise. OnStart reads the same player data flag
 * and, when it is set, shows the finished bridge without the sequence. The activated field mirrors
 * that flag and keeps further strikes from starting the routine again.
 */
#include "world/props/BridgeLever.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "world/props/BridgeSection.h"

REFLECT_TYPE(BridgeLever, engine::Component) {
  REFLECT_FIELD(playerDataBool);
  REFLECT_FIELD(bridgeCollider);
  REFLECT_FIELD(sections);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(switchSound);
  REFLECT_FIELD(strikeNailPrefab);
  REFLECT_FIELD(hitOrigin);
  REFLECT_FIELD_NOSAVE(activated);
}

namespace {

constexpr double StrikePause = 0.1;
constexpr double RumbleTime = 3.25;

engine::Machine* CameraShake() {
  GameCameras* cameras = GameCameras::instance();
  return cameras != nullptr ? cameras->cameraShakeFSM.Get() : nullptr;
}

// Without cameras or a shake machine this does nothing, so the opening goes on without the rumble.
void SetRumble(bool rumbling) {
  if (engine::Machine* shake = CameraShake()) shake->Variables().SetBool("RumblingMed", rumbling);
}

}  // namespace

void BridgeLever::OnCreate() {
  anim = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

void BridgeLever::OnStart() {
  activated = PlayerData::instance().GetBool(playerDataBool);
  // The collider follows the flag, so an unopened bridge can't be walked on.
  if (engine::Shape2D* collider = bridgeCollider.Get()) collider->SetEnabled(activated);
  if (!activated) return;
  for (const engine::Ref<BridgeSection>& section : sections) {
    if (BridgeSection* s = section.Get()) s->Open(*this, false);
  }
  if (SpriteAnimator* a = anim.Get()) a->Play("Lever Activated");
}

void BridgeLever::OnTriggerBegin(engine::Shape2D& other) {
  if (activated || other.Object().tag != "Nail Attack") return;
  // Set before the routine starts, so a second swing during the opening is ignored.
  activated = true;
  StartRoutine(OpenBridge());
}

engine::Routine BridgeLever::OpenBridge() {
  // Recorded before the first wait: if the routine is cut short, the next OnStart still finds the
  // bridge open.
  PlayerData::instance().SetBool(playerDataBool, true);
  switchSound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
  if (GameManager* gm = GameManager::UnsafeInstance()) gm->FreezeMoment(1);
  if (engine::Machine* shake = CameraShake()) shake->SendEvent("EnemyKillShake");
  if (const engine::Transform* origin = hitOrigin.Get()) {
    ObjectPool::Spawn(strikeNailPrefab.Get(), origin->Position());
  }
  if (SpriteAnimator* a = anim.Get()) a->Play("Lever Hit");
  if (engine::Shape2D* collider = bridgeCollider.Get()) collider->SetEnabled(true);
  co_await engine::WaitSeconds(StrikePause);

  SetRumble(true);
  HeroController* hero = HeroController::SilentInstance();
  engine::SceneObject* heroObject = hero != nullptr ? &hero->Object() : nullptr;
  if (engine::Machine* roarLock = FSMUtility::LocateFSM(heroObject, "Roar Lock")) {
    // The variable is filled before ROAR ENTER is sent, so the machine already knows the source of
    // the roar when the event arrives.
    roarLock->Variables().SetGameObject("Roar Object", &Object());
  }
  if (heroObject != nullptr) FSMUtility::SendEventToGameObject(heroObject, "ROAR ENTER");
  for (const engine::Ref<BridgeSection>& section : sections) {
    if (BridgeSection* s = section.Get()) s->Open(*this, true);
  }
  if (engine::SoundSource* s = source.Get()) s->Play();
  // Sections wait 0.25 s plus 0.1 s per unit of distance, so one 30 units away starts rising just
  // as these 3.25 s end.
  co_await engine::WaitSeconds(RumbleTime);

  if (engine::SoundSource* s = source.Get()) s->Stop();
  SetRumble(false);
  if (engine::Machine* shake = CameraShake()) shake->SendEvent("StopRumble");
  // The hero may have gone meanwhile.
  if (HeroController* still = HeroController::SilentInstance()) {
    // Pairs with the ROAR ENTER sent before the wait; without it the hero would not be told that
    // the roar is over.
    FSMUtility::SendEventToGameObject(&still->Object(), "ROAR EXIT");
  }
}
