/*
 * Reacts to a dream attack by switching the statue's version and then matching the glow, the
 * particles and the burst effects to it. SetOwner ties the toggle to its statue and lights it at
 * once if the alternate version is already in use. A hit on the trigger changes the statue first
 * and then starts Fade with the new version. Fade and the listeners added by CollectFaders share
 * waitingForFade, which tells the routine when the dimmed pieces may be hidden.
 */
#include "bossrush/BossStatueDreamToggle.h"

#include "bossrush/BossStatue.h"
#include "bossrush/PropHelpers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "foundation/ObjectPool.h"
#include "presentation/ColorFader.h"

REFLECT_TYPE(BossStatueDreamToggle, engine::Component) {
  REFLECT_FIELD(litPieces);
  REFLECT_FIELD(particles);
  REFLECT_FIELD(dreamImpactPrefab);
  REFLECT_FIELD(dreamImpactScale);
  REFLECT_FIELD(dreamImpactPoint);
  REFLECT_FIELD(canToggle);
  REFLECT_FIELD_NOSAVE(colorFaders);
  REFLECT_FIELD_NOSAVE(waitingForFade);
  REFLECT_FIELD(dreamBurstEffectPrefab);
  REFLECT_FIELD(dreamBurstEffectOffPrefab);
  REFLECT_FIELD(dreamBurstSpawnPoint);
  REFLECT_FIELD_NOSAVE(dreamBurstEffect);
  REFLECT_FIELD_NOSAVE(dreamBurstEffectOff);
  REFLECT_FIELD_NOSAVE(bossStatue);
}

namespace {

using bossrush::SetActive;

// Prepares a burst in advance at the spawn point, inactive, so that a hit only has to switch it
// on. A missing prefab gives an empty reference.
engine::Ref<engine::SceneObject> MakeBurst(const engine::Ref<engine::SceneObject>& prefab,
                                           const engine::Ref<engine::Transform>& spawnPoint) {
  const engine::SceneObject* templateObject = prefab.Get();
  if (templateObject == nullptr) return {};
  engine::SceneObject& burst = engine::Instantiate(*templateObject, spawnPoint.Get());
  // Clears any offset stored in the prefab, so the burst sits exactly on the spawn point.
  burst.Transform().SetLocalPosition(engine::Vec3());
  burst.SetActive(false);
  return engine::Ref<engine::SceneObject>(&burst);
}

}  // namespace

void BossStatueDreamToggle::OnEnable() {
  const BossStatue* statue = bossStatue.Get();
  // Before SetOwner has run there is no statue, and the particles are left as they are.
  if (statue != nullptr && !statue->UsingDreamVersion()) SetEmitting(false, false);
}

void BossStatueDreamToggle::OnStart() {
  if (engine::SceneObject* pieces = litPieces.Get()) {
    pieces->SetActive(true);
    const BossStatue* statue = bossStatue.Get();
    // Without an owner the pieces count as unlit and are hidden.
    if (statue == nullptr || !statue->UsingDreamVersion()) pieces->SetActive(false);
  }
  CollectFaders();
  dreamBurstEffect = MakeBurst(dreamBurstEffectPrefab, dreamBurstSpawnPoint);
  dreamBurstEffectOff = MakeBurst(dreamBurstEffectOffPrefab, dreamBurstSpawnPoint);
}

// The statue may hand itself over before this toggle's first frame; the faders are collected
// by whichever comes first, so that an alternate version in use lights up either way.
void BossStatueDreamToggle::CollectFaders() {
  // Both OnStart and SetOwner call this. A second pass would list each fader twice and add a
  // second listener, so one finished fade-down would lower waitingForFade by two.
  if (fadersCollected_) return;
  fadersCollected_ = true;
  const engine::SceneObject* pieces = litPieces.Get();
  if (pieces == nullptr) return;
  for (ColorFader* fader : pieces->GetAllInChildren<ColorFader>(true)) {
    colorFaders.emplace_back(fader);
    fader->OnFadeEnd.Add(*this, [this](bool up) {
      // Only fade-downs are counted in Fade, so the end of a fade-up must leave the number alone.
      if (!up) --waitingForFade;
    });
  }
}

void BossStatueDreamToggle::SetEmitting(bool value, bool clear) {
  for (const engine::Ref<engine::ParticleEmitter>& entry : particles) {
    engine::ParticleEmitter* emitter = entry.Get();
    if (emitter == nullptr) continue;
    if (value) {
      emitter->Play();
    } else {
      emitter->Stop(true, clear);
    }
  }
}

void BossStatueDreamToggle::SetOwner(BossStatue* statue) {
  bossStatue = engine::Ref<BossStatue>(statue);
  if (statue == nullptr) return;
  if (statue->UsingDreamVersion()) {
    CollectFaders();
    // The pieces are switched on before the loop, because a fader that is not active in the tree
    // is passed over there.
    SetActive(litPieces, true);
    for (const engine::Ref<ColorFader>& fader : colorFaders) {
      ColorFader* f = fader.Get();
      if (f != nullptr && f->Object().ActiveInTree()) f->Fade(true);
    }
  } else {
    SetEmitting(false, true);
  }
}

void BossStatueDreamToggle::SetState(bool value) {
  canToggle = value;
  // Passing true only allows toggling again; it does not bring a hidden object back.
  if (!value) Object().SetActive(false);
}

void BossStatueDreamToggle::OnTriggerBegin(engine::Shape2D& other) {
  BossStatue* statue = bossStatue.Get();
  if (!Object().ActiveInTree() || !canToggle || statue == nullptr || other.Object().tag != "Dream Attack") return;
  // Holds the version being switched to, read before the statue changes. With the regular version
  // in use it is true, so dreamBurstEffect is switched on, dreamBurstEffectOff is switched off and
  // the pieces fade up.
  const bool usingDream = !statue->UsingDreamVersion();
  statue->SetDreamVersion(usingDream, false, true);
  engine::Transform* point = dreamImpactPoint.Get();
  if (engine::SceneObject* impact = dreamImpactPrefab.Get(); impact != nullptr && point != nullptr) {
    if (engine::SceneObject* spawned = ObjectPool::Spawn(impact, point->Position())) {
      spawned->Transform().SetLocalScale(dreamImpactScale);
    }
  }
  SetActive(dreamBurstEffect, usingDream);
  SetActive(dreamBurstEffectOff, !usingDream);
  StartRoutine(Fade(usingDream));
}

engine::Routine BossStatueDreamToggle::Fade(bool usingDreamVersion) {
  SetEmitting(usingDreamVersion, false);
  // Needed for fading up from hidden, since the loop below skips faders on inactive pieces.
  SetActive(litPieces, true);
  for (const engine::Ref<ColorFader>& fader : colorFaders) {
    ColorFader* f = fader.Get();
    // A fader on an inactive piece cannot run a fade, and its end would never come.
    if (f == nullptr || !f->Object().ActiveInTree()) continue;
    // Counted first: a fade without duration ends inside the call.
    if (!usingDreamVersion) ++waitingForFade;
    f->Fade(usingDreamVersion);
  }
  // Only dimming has to wait. With three active faders waitingForFade rises to 3 and drops by one
  // at each end; the pieces are hidden at 0, because hiding them sooner would cut the fades short.
  if (usingDreamVersion) co_return;
  while (waitingForFade > 0) co_await engine::NextFrame{};
  SetActive(litPieces, false);
}
