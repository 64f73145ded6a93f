#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class MeshDraw;
class SoundSource;
}  // namespace engine
class BossScene;
class SpriteAnimator;

// The HUD icon that announces a newly available boss statue. One shared instance, the one
// created last; announcements made inside the boss-rush zone wait for the player to leave it.
// The icon is drawn only while its clip plays.
class RavazirovIcon final : public engine::Component {
 public:
  static RavazirovIcon* instance() { return instance_.Get(); }

  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent showSound;
  bool isVisible = false;
  engine::Ref<engine::MeshDraw> meshRenderer;
  engine::Ref<SpriteAnimator> spriteAnimator;

  // Flags a new statue in the player data and shows the icon after `delay` seconds (queued
  // inside the boss-rush zone). Silent in a boss-rush game, before the item is owned, and for a
  // boss scene that already counts as unlocked.
  static void ShowIcon(float delay, BossScene* bossScene);
  // Shows an announcement queued inside the zone, once.
  static void ShowIconQueued(float delay);

  engine::Routine Show(float delay);
  void Hide();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  friend struct RavazirovIconState;
  void StartShow(float delay);

  static inline engine::Ref<RavazirovIcon> instance_;
};
