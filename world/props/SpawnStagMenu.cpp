/*
 * Sends SPAWN at once when there is no hero, otherwise at the hero's first heroInPosition event,
 * whatever its argument.
 */
#include "world/props/SpawnStagMenu.h"

#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"

REFLECT_TYPE(SpawnStagMenu, engine::Component) { REFLECT_FIELD(fsm); }

void SpawnStagMenu::OnStart() {
  HeroController* hero = HeroController::SilentInstance();
  if (hero == nullptr) {
    Send();
    return;
  }
  subscribedHero_ = engine::Ref<HeroController>(hero);
  // Bound to this component: a station destroyed first is skipped and unsubscribes below.
  heroToken_ = hero->heroInPosition.Add(*this, [this](bool) {
    // Unsubscribing here makes this a one-time wait: later events do not send SPAWN again.
    if (HeroController* h = subscribedHero_.Get()) h->heroInPosition.Remove(heroToken_);
    subscribedHero_.Reset();
    Send();
  });
}

void SpawnStagMenu::Send() {
  // The cameras' machine replaces the one set in the scene, and OnDestroy later sends DESPAWN to
  // whichever is held.
  if (GameCameras* cameras = GameCameras::instance()) fsm = cameras->openStagFSM;
  if (engine::Machine* machine = fsm.Get()) machine->SendEvent("SPAWN");
}

void SpawnStagMenu::OnDestroy() {
  if (HeroController* hero = subscribedHero_.Get()) hero->heroInPosition.Remove(heroToken_);
  subscribedHero_.Reset();
  if (engine::Machine* machine = fsm.Get()) machine->SendEvent("DESPAWN");
}
