/*
 * Runs a routine that suspends between looks at the hero and ends after a single play call.
 */
#include "presentation/audio/StartAudioPlayerAfterHeroInPosition.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"

REFLECT_TYPE(StartAudioPlayerAfterHeroInPosition, engine::Component) {}

void StartAudioPlayerAfterHeroInPosition::OnStart() { StartRoutine(WaitForHero()); }

engine::Routine StartAudioPlayerAfterHeroInPosition::WaitForHero() {
  co_await engine::NextFrame{};
  while (true) {
    // Fetched anew on each pass, so a hero that appears during the wait is still found.
    const HeroController* hero = HeroController::SilentInstance();
    if (hero != nullptr && hero->isHeroInPosition) break;
    co_await engine::NextFrame{};
  }
  // An object without a source simply ends the routine.
  if (engine::SoundSource* source = Object().Get<engine::SoundSource>()) source->Play();
}
