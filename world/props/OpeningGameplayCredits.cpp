/*
 * Starts the credits animation unless the player data already marks it as played.
 */
#include "world/props/OpeningGameplayCredits.h"

#include "engine/anim/StateAnimator.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(OpeningGameplayCredits, engine::Component) { REFLECT_FIELD(animator); }

void OpeningGameplayCredits::OnStart() {
  pd = PlayerData::sharedInstance();
  if (pd == nullptr || pd->openingCreditsPlayed) return;
  if (engine::StateAnimator* credits = animator.Get()) credits->SetBool("playCredits", true);
  // Set even when no animator is assigned, so that case uses up the showing too.
  pd->openingCreditsPlayed = true;
}
