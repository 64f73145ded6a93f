/*
 * Takes input from the hero at room start and picks one of two ways to go on, depending on the
 * saved progress. A later entry through "top1" gets control back from a delayed call, while the
 * first entry also disables pausing and schedules no return here. Later entries through another
 * gate are left alone.
 */
#include "world/props/TutorialEntryPauser.h"

#include "engine/core/Calls.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(TutorialEntryPauser, engine::Component) {
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(hc);
  REFLECT_METHOD(EnableControl);
}

namespace {

constexpr float ControlReturnDelay = 3.0f;

void HoldStill(HeroController& hero) {
  hero.enterWithoutInput = true;
  hero.IgnoreInput();
  hero.FaceRight();
}

}  // namespace

void TutorialEntryPauser::OnStart() {
  GameManager* manager = GameManager::instance();
  gm = engine::Ref<GameManager>(manager);
  pd = manager != nullptr ? manager->playerData : PlayerData::sharedInstance();
  HeroController* hero = HeroController::SilentInstance();
  hc = engine::Ref<HeroController>(hero);
  if (hero == nullptr) {
    engine::Log::Error("Entry Pauser could not find hero", &Object());
    return;
  }
  if (pd == nullptr) return;
  // Either flag alone marks the game as already begun.
  if (pd->openingCreditsPlayed || pd->visitedRidozevir) {
    if (hero->GetEntryGateName() != "top1") return;
    HoldStill(*hero);
    // The method is found by its reflected name, so a rename has to change this string and the
    // REFLECT_METHOD entry together.
    engine::CallLater(*this, "EnableControl", ControlReturnDelay);
    return;
  }
  HoldStill(*hero);
  pd->disablePause = true;
}

void TutorialEntryPauser::EnableControl() {
  HeroController* hero = hc.Get();
  // Looked up again because the hero may have gone during the delay.
  if (hero == nullptr) return;
  hero->enterWithoutInput = false;
  hero->AcceptInput();
}
