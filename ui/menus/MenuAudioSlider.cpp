/*
 * Runs one volume row, linking a slider, its number, the game settings and the audio mixers.
 * Refreshing moves the slider to the stored volume and rewrites the text. The three setters go the
 * other way: each converts a slider value to decibels for the mixer and stores the unconverted
 * value in the settings. The settings are looked up on first need and then kept in gs.
 */
#include "ui/menus/MenuAudioSlider.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "foundation/Helper.h"
#include "foundation/SharedUtils/MinMaxFloat.h"
#include "persistence/GameSettings.h"
#include "ui/localisation/FixVerticalAlign.h"
#include "ui/widgets/SliderRightStickInput.h"

REFLECT_ENUM(MenuAudioSlider::AudioSettingType, "MenuAudioSlider.AudioSettingType") {
  REFLECT_ENUM_VALUE(MasterVolume);
  REFLECT_ENUM_VALUE(MusicVolume);
  REFLECT_ENUM_VALUE(SoundVolume);
}

REFLECT_TYPE(MenuAudioSlider, engine::Component) {
  REFLECT_FIELD(slider);
  REFLECT_FIELD(textUI);
  REFLECT_FIELD(masterMixer);
  REFLECT_FIELD(uiMixer);
  REFLECT_FIELD(audioSetting);
  REFLECT_FIELD(fixVerticalAlign);
  REFLECT_FIELD(hasVerticalAlign);
  REFLECT_METHOD(RefreshValueFromSettings);
  REFLECT_METHOD(UpdateValue);
  REFLECT_METHOD(UpdateTextValue);
  REFLECT_METHOD(SetMasterLevel);
  REFLECT_METHOD(SetMusicLevel);
  REFLECT_METHOD(SetSoundLevel);
}

void MenuAudioSlider::OnStart() {
  Settings();
  if (engine::UiText* text = textUI.Get()) {
    // The aligner is looked up once and its presence kept in a flag, which UpdateValue tests
    // before each realignment.
    fixVerticalAlign = engine::Ref<FixVerticalAlign>(text->Object().Get<FixVerticalAlign>());
    hasVerticalAlign = static_cast<bool>(fixVerticalAlign);
  }
  UpdateValue();
  // Added only if the scene has not already put one on this object, so there are never two from
  // here.
  if (Object().Get<SliderRightStickInput>() == nullptr) Object().AddComponent<SliderRightStickInput>();
}

GameSettings* MenuAudioSlider::Settings() {
  // While no manager or settings exist gs stays empty, and the next call tries again.
  if (!gs) {
    if (GameManager* manager = GameManager::instance()) gs = manager->gameSettings;
  }
  return gs.get();
}

void MenuAudioSlider::RefreshValueFromSettings() {
  GameSettings* settings = Settings();
  engine::UiSlider* target = slider.Get();
  if (settings == nullptr || target == nullptr) return;
  switch (audioSetting) {
    case AudioSettingType::MasterVolume: target->SetValue(settings->masterVolume); break;
    case AudioSettingType::MusicVolume: target->SetValue(settings->musicVolume); break;
    case AudioSettingType::SoundVolume: target->SetValue(settings->soundVolume); break;
    default:
      // Scene data outside the enumeration: the slider and its text stay as they are.
      engine::Log::Error(engine::Format("MenuAudioSlider: audio setting {0} is out of range",
                                        static_cast<int32_t>(audioSetting)),
                         this);
      // Returns before UpdateValue, so a bad setting does not touch the text.
      return;
  }
  UpdateValue();
}

void MenuAudioSlider::UpdateValue() {
  if (const engine::UiSlider* target = slider.Get()) UpdateTextValue(target->Value());
  // Realigned after the text has changed, since the new number may take a different amount of
  // room.
  if (hasVerticalAlign) {
    if (FixVerticalAlign* aligner = fixVerticalAlign.Get()) aligner->AlignAuto();
  }
}

void MenuAudioSlider::UpdateTextValue(float newValue) {
  if (engine::UiText* text = textUI.Get()) text->text = engine::Format("{0}", newValue);
}

// On a slider from 0 to 10, a level of 7 gives 0.7. Without a slider there is no range to measure
// against, so the level is passed through as if it were already a fraction.
float MenuAudioSlider::GetVolumeLevel(float sourceLevel) const {
  const engine::UiSlider* target = slider.Get();
  if (target == nullptr) return sourceLevel;
  return Tolvane::SharedUtils::MinMaxFloat(target->minValue, target->maxValue).GetTBetween(sourceLevel);
}

float MenuAudioSlider::Decibels(float level) const { return Helper::LinearToDecibel(GetVolumeLevel(level)); }

// The settings keep the slider's own units, not decibels, so RefreshValueFromSettings can hand the
// value straight back to the slider. A missing mixer does not stop the value being stored.
void MenuAudioSlider::SetMasterLevel(float masterLevel) {
  if (engine::Mixer* mixer = masterMixer.Get()) mixer->SetFloat(MasterParameter, Decibels(masterLevel));
  if (GameSettings* settings = Settings()) settings->masterVolume = masterLevel;
}

void MenuAudioSlider::SetMusicLevel(float musicLevel) {
  if (engine::Mixer* mixer = masterMixer.Get()) mixer->SetFloat(MusicParameter, Decibels(musicLevel));
  if (GameSettings* settings = Settings()) settings->musicVolume = musicLevel;
}

void MenuAudioSlider::SetSoundLevel(float soundLevel) {
  // Converted once, so both mixers receive exactly the same level.
  const float decibels = Decibels(soundLevel);
  if (engine::Mixer* mixer = masterMixer.Get()) mixer->SetFloat(SoundParameter, decibels);
  if (engine::Mixer* mixer = uiMixer.Get()) mixer->SetFloat(MenuSoundParameter, decibels);
  if (GameSettings* settings = Settings()) settings->soundVolume = soundLevel;
}
