#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SoundSource;
}
class BossScene;

// The HUD icon that announces a newly available boss statue. One shared instance, the one
// created last; announcements made inside the boss-rush zone wait for the player to leave it.
class RavazirovIcon final : public engine::Component {
 public:
  static RavazirovIcon* instance() { return instance_.Get(); }

  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent showSound;
  bool isVisible = false;

  // Flags a new statue in the player data and shows the icon after `delay` seconds (queued
  // inside the boss-rush zone). Silent in a boss-rush game and before the item is owned.
  static void ShowIcon(float delay, BossScene* bossScene);

  engine::Routine Show(float delay);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend struct RavazirovIconState;
  static inline engine::Ref<RavazirovIcon> instance_;
};
