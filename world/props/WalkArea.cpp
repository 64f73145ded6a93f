/*
 * Sets the hero's walk flag on entering the trigger and clears it on leaving or when the level
 * unloads. The trigger callbacks and the unload handler share Activate and Deactivate, which keep
 * `activated` and the hero's flag in step. The unload subscription follows the component's enabled
 * state.
 */
#include "world/props/WalkArea.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"

REFLECT_TYPE(WalkArea, engine::Component) {
  REFLECT_FIELD(myCollider);
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD_NOSAVE(activated);
}

namespace {
constexpr int WalkAreaHeroLayer = 9;
}

void WalkArea::OnCreate() {
  // A collider assigned in the editor wins; the object's own shape is only the fallback.
  if (!myCollider) myCollider = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>());
}

void WalkArea::OnStart() {
  if (GameManager* manager = GameManager::UnsafeInstance()) gm = engine::Ref<GameManager>(manager);
  if (HeroController* hero = HeroController::SilentInstance()) heroCtrl = engine::Ref<HeroController>(hero);
  // OnEnable skips the call before start, because `gm` is not filled in yet, so the first
  // subscription is made here.
  Subscribe();
}

// An area switched off and on again keeps clearing the walk flag when the room is left.
void WalkArea::OnEnable() {
  if (HasStarted()) Subscribe();
}

void WalkArea::OnDisable() { Unsubscribe(); }

void WalkArea::Subscribe() {
  GameManager* manager = gm.Get();
  // Guards against subscribing twice, which would leave the earlier token overwritten and its
  // handler impossible to remove.
  if (manager == nullptr || subscribedTo_) return;
  unloadToken_ = manager->UnloadingLevel.Add(*this, [this] { Deactivate("UNLOAD Deactivated Walk Zone"); });
  subscribedTo_ = gm;
}

void WalkArea::Unsubscribe() {
  if (GameManager* manager = subscribedTo_.Get()) manager->UnloadingLevel.Remove(unloadToken_);
  // Clearing the reference lets the next OnEnable subscribe again. If the manager is already gone
  // there is nothing to remove, but the reset still happens.
  subscribedTo_.Reset();
}

HeroController* WalkArea::Hero() {
  // The hero may not exist yet when the area starts, so the lookup is repeated on demand until it
  // succeeds. Callers still have to handle null.
  if (!heroCtrl) {
    if (HeroController* hero = HeroController::SilentInstance()) heroCtrl = engine::Ref<HeroController>(hero);
  }
  return heroCtrl.Get();
}

void WalkArea::Activate(const char* line) {
  activated = true;
  if (HeroController* hero = Hero()) hero->SetWalkZone(true);
  if (verboseMode) engine::Log::Info(line, &Object());
}

void WalkArea::Deactivate(const char* line) {
  activated = false;
  if (HeroController* hero = Hero()) hero->SetWalkZone(false);
  if (verboseMode) engine::Log::Info(line, &Object());
}

void WalkArea::OnTriggerBegin(engine::Shape2D& other) {
  if (other.Object().Layer() == WalkAreaHeroLayer) Activate("ENTER Activated Walk Zone");
}

// Catches a hero who already stood inside when the area's collider was switched on.
void WalkArea::OnTriggerStay(engine::Shape2D& other) {
  // The `activated` test comes first, so a hero standing inside costs little and SetWalkZone is
  // not called on every step.
  if (activated || other.Object().Layer() != WalkAreaHeroLayer) return;
  const engine::Shape2D* own = myCollider.Get();
  if (own != nullptr && own->Enabled()) Activate("STAY Activated Walk Zone");
}

void WalkArea::OnTriggerEnd(engine::Shape2D& other) {
  if (other.Object().Layer() == WalkAreaHeroLayer) Deactivate("EXIT Deactivated Walk Zone");
}
