/*
 * Carries a plant from wilted through awake to complete. Start gathers the orbs and publishes the
 * plant to them; until it wakes, the hero's coming and going only fades a glow. A hit tagged as a
 * dream attack sets activated and shows the orbs, which report back through AddOrbCount and
 * RemoveOrbCount. The first report starts a routine that polls the count each frame and, at zero,
 * records completion and plays the closing effects. A restored completion sets both flags, so the
 * plant skips straight to its final look.
 */
#include "world/props/DreamPlant.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Bounds.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "foundation/ObjectPoolExtensions.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PersistentBoolItem.h"
#include "presentation/ColorFader.h"
#include "presentation/GameCameras.h"
#include "presentation/SpriteFlash.h"
#include "world/props/DreamPlantOrb.h"
#include "world/triggers/HeroDetect.h"

REFLECT_TYPE(DreamPlant, engine::Component) {
  REFLECT_FIELD(heroDetector);
  REFLECT_FIELD(glowSound);
  REFLECT_FIELD(hitSound);
  REFLECT_FIELD(growChargeSound);
  REFLECT_FIELD(growSound);
  REFLECT_FIELD(glowFader);
  REFLECT_FIELD(completeGlowFader);
  REFLECT_FIELD(wiltedParticles);
  REFLECT_FIELD(activateParticles);
  REFLECT_FIELD(activatedParticles);
  REFLECT_FIELD(completeChargeParticles);
  REFLECT_FIELD(growParticles);
  REFLECT_FIELD(dreamImpact);
  REFLECT_FIELD(dreamAreaEffect);
  REFLECT_FIELD(whiteFlash);
  REFLECT_FIELD(dreamDialogue);
  REFLECT_FIELD(playerdataBool);
  REFLECT_FIELD_NOSAVE(activated);
  REFLECT_FIELD_NOSAVE(completed);
  REFLECT_FIELD_NOSAVE(hasDreamNail);
  REFLECT_FIELD_NOSAVE(seenDreamNailPrompt);
  REFLECT_FIELD_NOSAVE(spawnedOrbs);
  REFLECT_METHOD(ShowPrompt);
  REFLECT_METHOD(AddOrbCount);
  REFLECT_METHOD(RemoveOrbCount);
}

namespace {

void SendAverageShake() {
  GameCameras* cameras = GameCameras::instance();
  if (cameras == nullptr) return;
  if (engine::Machine* shake = cameras->cameraShakeFSM.Get()) shake->SendEvent("AverageShake");
}

void Broadcast(const char* eventName) { engine::Machine::Broadcast(engine::EventId::GetOrCreate(eventName)); }

}  // namespace

void DreamPlant::OnCreate() {
  // These components may be absent; each use tests its reference, so a plant without a sound
  // source or animator still works through its states.
  spriteFlash = engine::Ref<SpriteFlash>(Object().Get<SpriteFlash>());
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  anim = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
  if (PersistentBoolItem* persistent = Object().Get<PersistentBoolItem>()) {
    // Saves completed rather than activated: a plant that was woken but not finished comes back
    // wilted and can be woken again.
    persistent->OnGetSaveState.Add(*this, [this](bool& value) { value = completed; });
    persistent->OnSetSaveState.Add(*this, [this](bool value) {
      completed = value;
      if (!value) return;
      // A completed plant also counts as activated, which blocks both the prompt and another
      // wake-up.
      activated = true;
      PlayAnim("Completed");
      SetActive(dreamDialogue, true);
    });
  }
}

void DreamPlant::OnStart() {
  // The saved completion must be in before the steps below read it, whichever of the two
  // components starts first; a second restore by the item repeats the same look.
  if (PersistentBoolItem* persistent = Object().Get<PersistentBoolItem>()) persistent->PreSetup();
  GameManager* gm = GameManager::instance();
  if (gm != nullptr) {
    hasDreamNail = gm->GetPlayerDataBool("hasDreamNail");
    seenDreamNailPrompt = gm->GetPlayerDataBool("seenDreamNailPrompt");
  }
  // The nail is checked once here, so without it no glow or reminder is wired up for this plant's
  // lifetime.
  if (HeroDetect* detector = heroDetector.Get(); detector != nullptr && hasDreamNail) {
    detector->OnEnter.Add(*this, &DreamPlant::OnHeroEnter);
    detector->OnExit.Add(*this, &DreamPlant::OnHeroExit);
    // Remembers which detector was subscribed, so OnDestroy removes the handlers from that one
    // even if the public field has changed since.
    subscribedDetector_ = heroDetector;
  }
  // Brings the player data into line with a completion that came from the saved flag.
  if (completed && !playerdataBool.empty() && gm != nullptr) gm->SetPlayerDataBool(playerdataBool, true);
  // An activated plant will not wake again, so it needs no copy of the effect.
  if (hasDreamNail && !activated) {
    if (const engine::SceneObject* effect = dreamAreaEffect.Get()) {
      engine::SceneObject& copy = engine::Instantiate(*effect);
      copy.SetActive(false);
      spawnedDreamAreaEffect = engine::Ref<engine::SceneObject>(&copy);
    }
  }
  // Switched on and off once so that its set-up has run before the first wake-up.
  if (engine::SceneObject* flash = whiteFlash.Get()) {
    flash->SetActive(true);
    flash->SetActive(false);
  }
  dreamOrbs.clear();
  for (DreamPlantOrb* orb : engine::World::FindAll<DreamPlantOrb>()) dreamOrbs.emplace_back(orb);
  // Orbs count themselves through this shared reference; when several plants start, the last one
  // holds it.
  DreamPlantOrb::plant = engine::Ref<DreamPlant>(this);
}

void DreamPlant::OnDestroy() {
  if (HeroDetect* detector = subscribedDetector_.Get()) {
    detector->OnEnter.Remove(*this, &DreamPlant::OnHeroEnter);
    detector->OnExit.Remove(*this, &DreamPlant::OnHeroExit);
  }
  subscribedDetector_ = engine::Ref<HeroDetect>();
}

void DreamPlant::OnHeroEnter(engine::Shape2D&) { ShowPrompt(true); }

void DreamPlant::OnHeroExit(engine::Shape2D&) { ShowPrompt(false); }

void DreamPlant::ShowPrompt(bool show) {
  // After the wake-up the glow belongs to Wake, which fades it out itself, so a hero leaving later
  // changes nothing.
  if (activated) return;
  if (show) {
    GameManager* gm = GameManager::instance();
    // Asks the player data again instead of the field read at start, so a reminder recorded
    // elsewhere in the meantime is not repeated.
    if (gm != nullptr && !gm->GetPlayerDataBool("seenDreamNailPrompt")) {
      seenDreamNailPrompt = true;
      gm->SetPlayerDataBool("seenDreamNailPrompt", true);
      Broadcast("REMINDER DREAM NAIL");
    }
    PlayOnce(glowSound);
    if (engine::ParticleEmitter* wilted = wiltedParticles.Get()) wilted->Play();
    engine::Message(Object(), "flashWhitePulse");
  }
  if (ColorFader* fader = glowFader.Get()) fader->Fade(show);
}

void DreamPlant::AddOrbCount() {
  // Counted before the routine is started, so its first check sees this orb and does not complete
  // the plant at once. Later orbs of the same wake-up find the routine running and only raise the
  // count.
  ++spawnedOrbs;
  if (!checkOrbRoutine.IsRunning()) checkOrbRoutine = StartRoutine(CheckOrbs());
}

void DreamPlant::RemoveOrbCount() { --spawnedOrbs; }

void DreamPlant::OnTriggerBegin(engine::Shape2D& other) {
  // The activated test lets a single hit through; further attacks on an awake plant are ignored.
  if (activated || other.Object().tag != "Dream Attack") return;
  Wake(other);
}

void DreamPlant::Wake(engine::Shape2D& attack) {
  // Set before anything is shown, so a call that comes back into the plant during the wake-up
  // finds it already awake.
  activated = true;
  // Copied first: an orb's show may reach back into this plant.
  const std::vector<engine::Ref<DreamPlantOrb>> orbs = dreamOrbs;
  for (const engine::Ref<DreamPlantOrb>& orb : orbs) {
    // Orbs picked up earlier return from Show without counting, so spawnedOrbs covers just those
    // still to be collected.
    if (DreamPlantOrb* o = orb.Get()) o->Show();
  }
  if (SpriteFlash* flash = spriteFlash.Get()) flash->flashFocusHeal();
  if (ColorFader* fader = glowFader.Get()) fader->Fade(false);
  PlayAnim("Activate");
  PlayOnce(hitSound);
  SetActive(spawnedDreamAreaEffect, true);
  SetActive(whiteFlash, true);
  ActivateObjectOf(activateParticles);
  ActivateObjectOf(activatedParticles);
  if (engine::SceneObject* impact = dreamImpact.Get()) {
    engine::Vec3 at = attack.Bounds().center;
    // Places the impact halfway between the attack and the plant's own shape: centres at x 10 and
    // 14 give 12. Without a shape of its own, the attack's centre is used.
    if (const engine::Shape2D* own = Object().Get<engine::Shape2D>()) at = (at + own->Bounds().center) * 0.5f;
    ObjectPoolExtensions::Spawn(impact, at);
  }
  SendAverageShake();
  EventRegister::SendEvent("DREAM PLANT HIT");
}

engine::Routine DreamPlant::CheckOrbs() {
  while (spawnedOrbs > 0) co_await engine::NextFrame{};
  // Set before the timed effects, so a save made during the two one-second waits already holds the
  // completion.
  completed = true;
  if (!playerdataBool.empty()) {
    if (GameManager* gm = GameManager::instance()) gm->SetPlayerDataBool(playerdataBool, true);
  }
  if (GameManager* gm = GameManager::instance()) engine::Message(gm->Object(), "AddToDreamPlantCList");
  co_await engine::WaitSeconds(1.0);

  Broadcast("DREAM AREA DISABLE");
  if (engine::ParticleEmitter* particles = activatedParticles.Get()) particles->Stop(true);
  if (ColorFader* fader = completeGlowFader.Get()) fader->Fade(true);
  PlayOnce(growChargeSound);
  ActivateObjectOf(completeChargeParticles);
  co_await engine::WaitSeconds(1.0);

  if (engine::ParticleEmitter* particles = completeChargeParticles.Get()) particles->Stop(true);
  PlayOnce(growSound);
  PlayAnim("Complete");
  SetActive(whiteFlash, true);
  if (ColorFader* fader = completeGlowFader.Get()) fader->Fade(false);
  ActivateObjectOf(growParticles);
  SendAverageShake();
  SetActive(dreamDialogue, true);
}

void DreamPlant::ActivateObjectOf(const engine::Ref<engine::ParticleEmitter>& particles) {
  // Switches on the emitter's object instead of calling Play; an unset reference is skipped.
  if (engine::ParticleEmitter* p = particles.Get()) p->Object().SetActive(true);
}

void DreamPlant::SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void DreamPlant::PlayOnce(const engine::Ref<engine::SoundClip>& clip) {
  engine::SoundSource* source = audioSource.Get();
  if (source != nullptr && clip) source->PlayOnce(clip);
}

void DreamPlant::PlayAnim(const char* clip) {
  if (SpriteAnimator* a = anim.Get()) a->Play(clip);
}
