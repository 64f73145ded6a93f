#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SoundClip;
class SoundSource;
}  // namespace engine

// Plays the menus' sounds on its own source. Silent for the first second of every scene but
// the boot scene, so the menu's own set-up selections make no noise.
class MenuAudioController : public engine::Component {
 public:
  static constexpr const char* BootSceneName = "Pre_Menu_Intro";

  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::SoundClip> select;
  engine::Ref<engine::SoundClip> submit;
  engine::Ref<engine::SoundClip> cancel;
  engine::Ref<engine::SoundClip> slider;
  engine::Ref<engine::SoundClip> startGame;

  void PlaySelect();
  void PlaySubmit();
  void PlayCancel();
  void PlaySlider();
  void PlayStartGame();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Play(const engine::Ref<engine::SoundClip>& clip);
  engine::Routine SilenceForASecond();
};
