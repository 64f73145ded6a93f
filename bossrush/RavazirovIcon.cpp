/*
 * Announces a new statue in two stages, a record in the player data and a timed icon. ShowIcon
 * sets the flags and either starts the icon or leaves it queued for ShowIconQueued; both go
 * through StartShow to the Show routine. From then on OnFrame watches the animator and calls Hide
 * when the clip ends. The static calls reach the icon through the shared instance, which OnCreate
 * sets and OnDestroy clears.
 */
#include "bossrush/RavazirovIcon.h"

#include "bossrush/BossScene.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/MeshDraw.h"
#include "flow/GameManager.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(RavazirovIcon, engine::Component) {
  REFLECT_FIELD(audioPlayerPrefab);
  REFLECT_FIELD(showSound);
  REFLECT_FIELD_NOSAVE(isVisible);
  REFLECT_FIELD_NOSAVE(meshRenderer);
  REFLECT_FIELD_NOSAVE(spriteAnimator);
}

// A fresh engine starts without an icon.
struct RavazirovIconState {
  static void Reset() { RavazirovIcon::instance_.Reset(); }
};

namespace {

// The constant is there for its initialiser, which registers the reset hook during static
// initialisation.
const bool ravazirovIconRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"RavazirovIcon", 0, nullptr, &RavazirovIconState::Reset});
  return true;
}();

}  // namespace

void RavazirovIcon::OnCreate() {
  instance_ = engine::Ref<RavazirovIcon>(this);
  meshRenderer = engine::Ref<engine::MeshDraw>(Object().Get<engine::MeshDraw>());
  spriteAnimator = engine::Ref<SpriteAnimator>(Object().Get<SpriteAnimator>());
}

void RavazirovIcon::OnStart() {
  // Only the drawing is switched off: the object has to stay active for StartShow to start the
  // routine.
  if (engine::MeshDraw* renderer = meshRenderer.Get()) renderer->SetEnabled(false);
}

void RavazirovIcon::OnDestroy() {
  // A newer icon may have taken over the instance; destroying the older one must not clear it.
  if (instance_.Get() == this) instance_ = engine::Ref<RavazirovIcon>();
}

void RavazirovIcon::ShowIcon(float delay, BossScene* bossScene) {
  PlayerData& pd = PlayerData::instance();
  if (pd.bossRushMode || !pd.hasRavazirov) return;
  // A null scene skips this test and is announced as new.
  if (bossScene != nullptr && bossScene->IsUnlocked(BossSceneCheckSource::Ravazirov)) return;
  // Set before the instance is looked up, so RavazirovInvIcon can show the new statue even when
  // there is no icon to display.
  pd.unlockedNewBossStatue = true;
  RavazirovIcon* icon = instance();
  if (icon == nullptr) return;
  const GameManager* gm = GameManager::UnsafeInstance();
  if (gm != nullptr && gm->GetCurrentMapZone() == "CORVESSA") {
    // A single flag, so several announcements made inside the zone come out as one icon. Without a
    // game manager the player counts as outside.
    pd.queuedRavazirovIcon = true;
    return;
  }
  icon->StartShow(delay);
}

void RavazirovIcon::ShowIconQueued(float delay) {
  PlayerData& pd = PlayerData::instance();
  RavazirovIcon* icon = instance();
  // With no icon present the queued flag stays set, so the announcement is kept for a later call.
  if (pd.bossRushMode || icon == nullptr || !pd.queuedRavazirovIcon) return;
  icon->StartShow(delay);
  pd.queuedRavazirovIcon = false;
}

void RavazirovIcon::StartShow(float delay) {
  if (Object().ActiveInTree()) StartRoutine(Show(delay));
}

engine::Routine RavazirovIcon::Show(float delay) {
  co_await engine::WaitSeconds(delay);
  if (engine::MeshDraw* renderer = meshRenderer.Get()) renderer->SetEnabled(true);
  if (SpriteAnimator* animator = spriteAnimator.Get()) animator->PlayFromFrame(0);
  showSound.SpawnAndPlayOneShot(audioPlayerPrefab.Get(), Transform().Position());
  // Set after the clip has been started: OnFrame hides a visible icon as soon as its animator is
  // not playing.
  isVisible = true;
}

// Without an animator there is no clip to end: the icon then stays until hidden by hand.
void RavazirovIcon::OnFrame() {
  const SpriteAnimator* animator = spriteAnimator.Get();
  if (isVisible && animator != nullptr && !animator->Playing()) Hide();
}

void RavazirovIcon::Hide() {
  if (engine::MeshDraw* renderer = meshRenderer.Get()) renderer->SetEnabled(false);
  isVisible = false;
}
