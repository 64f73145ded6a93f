/*
 * Swaps the statue's version when the lever is struck and stays locked until the statue reports
 * the end of the swap. canToggle carries that lock: OnTriggerBegin clears it, and the listener
 * added in SetOwner sets it again. The sound, freeze, shake and strike effect follow the swap
 * request.
 */
#include "bossrush/BossStatueLever.h"

#include "bossrush/BossStatue.h"
#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"

REFLECT_TYPE(BossStatueLever, engine::Component) {
  REFLECT_FIELD(hitOrigin);
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(switchSound);
  REFLECT_FIELD(strikeNailPrefab);
  REFLECT_FIELD(canToggle);
  REFLECT_FIELD(leverAnimator);
  REFLECT_FIELD_NOSAVE(bossStatue);
  REFLECT_METHOD(Enable);
}

void BossStatueLever::SetOwner(BossStatue* statue) {
  bossStatue = engine::Ref<BossStatue>(statue);
  // A null owner clears the link and adds no listener.
  if (statue == nullptr) return;
  if (statue->UsingDreamVersion()) statue->SetDreamVersion(true, true, false);
  statue->OnStatueSwapFinished.Add(*this, [this] {
    canToggle = true;
    if (engine::StateAnimator* a = leverAnimator.Get()) a->Play("Shine");
  });
}

void BossStatueLever::SetState(bool value) {
  // Allowing the toggle does not show a hidden lever; Enable does that.
  canToggle = value;
  if (!value) Object().SetActive(false);
}

void BossStatueLever::Enable() { Object().SetActive(true); }

void BossStatueLever::OnTriggerBegin(engine::Shape2D& other) {
  BossStatue* statue = bossStatue.Get();
  if (!Object().ActiveInTree() || !canToggle || statue == nullptr || other.Object().tag != "Nail Attack") return;
  // Cleared before the swap is requested. Were the swap to finish within the call, clearing it
  // afterwards would undo the listener's reset and leave the lever locked.
  canToggle = false;
  statue->SetDreamVersion(!statue->UsingDreamVersion(), true, true);
  switchSound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
  if (GameManager* gm = GameManager::UnsafeInstance()) gm->FreezeMoment(1);
  if (engine::Machine* shake = bossrush::CameraShakeFSM()) shake->SendEvent("EnemyKillShake");
  engine::Transform* origin = hitOrigin.Get();
  // The strike effect needs both a prefab and an origin; without either the swap still goes ahead.
  if (engine::SceneObject* strike = strikeNailPrefab.Get(); strike != nullptr && origin != nullptr) {
    ObjectPool::Spawn(strike, origin->Position());
  }
  if (engine::StateAnimator* a = leverAnimator.Get()) a->Play("Hit");
}
