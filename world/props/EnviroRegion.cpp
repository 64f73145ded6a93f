/*
 * Writes an environment type into the player data on trigger enter and exit, then calls the hero's
 * environment check. Both events go through Apply, which repeats the lookups that found nothing in
 * OnStart.
 */
#include "world/props/EnviroRegion.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(EnviroRegion, engine::Component) { REFLECT_FIELD(environmentType); }

void EnviroRegion::OnStart() {
  if (GameManager* manager = GameManager::UnsafeInstance()) gm = engine::Ref<GameManager>(manager);
  pd = gm && gm->playerData != nullptr ? gm->playerData : PlayerData::sharedInstance();
  if (HeroController* hero = HeroController::SilentInstance()) heroCtrl = engine::Ref<HeroController>(hero);
}

void EnviroRegion::Apply(bool inside) {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  pd->environmentType = inside ? environmentType : pd->environmentTypeDefault;
  if (!heroCtrl) {
    if (HeroController* hero = HeroController::SilentInstance()) heroCtrl = engine::Ref<HeroController>(hero);
  }
  // The type is written first, so that a check made now can see the new value.
  if (HeroController* hero = heroCtrl.Get()) hero->checkEnvironment();
}

void EnviroRegion::OnTriggerBegin(engine::Shape2D&) { Apply(true); }

void EnviroRegion::OnTriggerEnd(engine::Shape2D&) { Apply(false); }
