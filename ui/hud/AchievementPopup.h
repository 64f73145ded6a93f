#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "presentation/audio/AudioEvent.h"

namespace engine {
class SoundSource;
class StateAnimator;
class UiCanvasGroup;
class UiImage;
class UiText;
}  // namespace engine

// One achievement popup: fades in, holds and fades out on unscaled time, then reports that it
// has finished (or switches itself off when nobody listens).
class AchievementPopup final : public engine::Component {
 public:
  enum class FadeState : int32_t { None = 0, FadeUp = 1, Wait = 2, FadeDown = 3, Finish = 4 };

  engine::Event<AchievementPopup*> OnFinish;
  engine::Ref<engine::UiImage> image;
  // Interface texts: the popups sit on the menu canvas's popup panel.
  engine::Ref<engine::UiText> nameText;
  engine::Ref<engine::UiText> descriptionText;
  engine::Ref<engine::UiCanvasGroup> group;
  float fadeInTime = 0.25f;
  float holdTime = 3.0f;
  float fadeOutTime = 0.5f;
  engine::Ref<engine::SoundSource> audioPlayerPrefab;
  AudioEvent sound;
  engine::Ref<engine::StateAnimator> fluerAnimator;
  std::string fluerCloseName = "Close";
  FadeState currentState = FadeState::None;
  FadeState previousState = FadeState::None;
  float elapsed = 0.0f;

  void Setup(engine::Asset<engine::Sprite> icon, const std::string& name, const std::string& description);

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void SetAlpha(float alpha);
};
