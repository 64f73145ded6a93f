#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FixVerticalAlign;
class GameSettings;
namespace engine {
class Mixer;
class UiSlider;
class UiText;
}  // namespace engine

// A volume row of the audio page: a slider whose value is stored in the game settings and
// written to the mixers in decibels, as a fraction of the slider's range.
class MenuAudioSlider : public engine::Component {
 public:
  enum class AudioSettingType : int32_t { MasterVolume = 0, MusicVolume = 1, SoundVolume = 2 };

  static constexpr const char* MasterParameter = "MasterVolume";
  static constexpr const char* MusicParameter = "MusicVolume";
  static constexpr const char* SoundParameter = "SFXVolume";
  static constexpr const char* MenuSoundParameter = "UIVolume";

  engine::Ref<engine::UiSlider> slider;
  engine::Ref<engine::UiText> textUI;
  engine::Ref<engine::Mixer> masterMixer;
  engine::Ref<engine::Mixer> uiMixer;
  AudioSettingType audioSetting = AudioSettingType::MasterVolume;
  std::shared_ptr<GameSettings> gs;
  engine::Ref<FixVerticalAlign> fixVerticalAlign;
  bool hasVerticalAlign = false;

  void OnStart() override;

  // Moves the slider to the stored volume (its change event applies it), then the text.
  void RefreshValueFromSettings();
  void UpdateValue();
  void UpdateTextValue(float newValue);
  // Where `sourceLevel` lies from the slider's minimum (0) to its maximum (1), not clamped.
  float GetVolumeLevel(float sourceLevel) const;
  void SetMasterLevel(float masterLevel);
  void SetMusicLevel(float musicLevel);
  // Game sounds and menu sounds follow the same level.
  void SetSoundLevel(float soundLevel);

 private:
  GameSettings* Settings();
  float Decibels(float level) const;
};
