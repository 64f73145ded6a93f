/*
 * OnStart first rules out vines away from the play plane. For the others, OnTriggerBegin decides
 * by the tag of the entering object whether the vine breaks, then hides the blobs, spawns blood
 * where they were, shows the effects and plays sound and vibration. The activated flag, set at the
 * end, makes later contacts return at once.
 */
#include "world/props/BreakableInfectedVine.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"
#include "input/Vibration/VibrationPlayer.h"
#include "world/props/GlobalPrefabDefaults.h"

REFLECT_TYPE(BreakableInfectedVine, engine::Component) {
  REFLECT_FIELD(blobs);
  REFLECT_FIELD(effects);
  REFLECT_FIELD(spatterAmount);
  REFLECT_FIELD(spatterSpeedMin);
  REFLECT_FIELD(spatterSpeedMax);
  REFLECT_FIELD(spatterAngleMin);
  REFLECT_FIELD(spatterAngleMax);
  REFLECT_FIELD(audioPitchMin);
  REFLECT_FIELD(audioPitchMax);
  REFLECT_FIELD_NOSAVE(activated);
}

void BreakableInfectedVine::OnCreate() {
  source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  vibration = engine::Ref<VibrationPlayer>(Object().Get<VibrationPlayer>());
}

void BreakableInfectedVine::OnStart() {
  // Depths from -0.996 to 1.004 stay breakable. Beyond them the sound source, collider and
  // component are switched off, and the inert flag makes OnTriggerBegin return by itself.
  if (std::fabs(Transform().Position().z - 0.004f) <= 1.0f) return;
  inert = true;
  if (source) source->SetEnabled(false);
  if (engine::Shape2D* collider = Object().Get<engine::Shape2D>()) collider->SetEnabled(false);
  SetEnabled(false);
}

void BreakableInfectedVine::OnTriggerBegin(engine::Shape2D& other) {
  if (activated || inert) return;
  const std::string& tag = other.Object().tag;
  bool breaks = tag == "Nail Attack" || tag == "Hero Spell";
  // The hero's body breaks the vine only during a super dash; walking into it changes nothing, and
  // neither does a missing hero.
  if (!breaks && tag == "HeroBox") {
    HeroController* hero = HeroController::SilentInstance();
    breaks = hero != nullptr && hero->cState->superDashing;
  }
  if (!breaks) return;

  GlobalPrefabDefaults* defaults = GlobalPrefabDefaults::Instance();
  // The blood service takes 16-bit counts, as its callers store them.
  const auto count = static_cast<int16_t>(spatterAmount);
  for (const engine::Ref<engine::SceneObject>& blob : blobs) {
    if (!blob) continue;
    blob->SetActive(false);
    // Without the defaults object the blobs still vanish, only without blood.
    if (defaults != nullptr) {
      defaults->SpawnBlood(blob->Transform().Position(), count, count, spatterSpeedMin, spatterSpeedMax,
                           spatterAngleMin, spatterAngleMax);
    }
  }
  for (const engine::Ref<engine::SceneObject>& effect : effects) {
    if (effect) effect->SetActive(true);
  }
  if (source) {
    // The pitch is set before Play so that this burst is heard at it.
    source->pitch = engine::Random::Float(audioPitchMin, audioPitchMax);
    source->Play();
  }
  if (vibration) vibration->Play();
  activated = true;
}
