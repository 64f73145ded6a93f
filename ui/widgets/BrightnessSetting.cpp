/*
 * Sends a brightness value to two places: scaled down to the camera effect, and unscaled to the
 * stored settings. RefreshValueFromSettings goes the other way, loading the stored value into the
 * slider and raising its change event. DoneMode and NormalMode swap the closing button and re-aim
 * the slider's navigation to match.
 */
#include "ui/widgets/BrightnessSetting.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "presentation/BrightnessEffect.h"
#include "presentation/GameCameras.h"
#include "ui/widgets/MenuButton.h"

REFLECT_TYPE(BrightnessSetting, engine::Component) {
  REFLECT_FIELD(valueMultiplier);
  REFLECT_FIELD(slider);
  REFLECT_FIELD(doneButton);
  REFLECT_FIELD(backButton);
  REFLECT_FIELD(textUI);
  REFLECT_METHOD(UpdateValue);
  REFLECT_METHOD(UpdateTextValue);
  REFLECT_METHOD(SetBrightness);
  REFLECT_METHOD(RefreshValueFromSettings);
  REFLECT_METHOD(DoneMode);
  REFLECT_METHOD(NormalMode);
}

// Builds the navigation afresh, so no target from the previous mode lingers.
void PointSliderAt(engine::UiSlider* slider, MenuButton* button) {
  if (slider == nullptr) return;
  engine::UiNavigation navigation = engine::UiNavigation::Explicit();
  navigation.wrapAround = false;
  navigation.selectOnUp = engine::Ref<engine::UiSelectable>(button);
  navigation.selectOnDown = engine::Ref<engine::UiSelectable>(button);
  slider->navigation = navigation;
}

// Caches the settings once found; while there is no game manager the result is null and the next
// call tries again.
GameSettings* BrightnessSetting::Settings() {
  if (!gs) {
    if (GameManager* manager = GameManager::instance()) gs = manager->gameSettings;
  }
  return gs.get();
}

void BrightnessSetting::OnStart() {
  Settings();
  UpdateValue();
}

void BrightnessSetting::UpdateValue() {
  if (const engine::UiSlider* source = slider.Get()) UpdateTextValue(source->Value());
}

void BrightnessSetting::UpdateTextValue(float value) {
  // The multiplier affects just the text: a slider value of 20 with a multiplier of 5 reads
  // "100%".
  if (engine::UiText* text = textUI.Get()) text->text = engine::Format("{0}", value * valueMultiplier) + "%";
}

void BrightnessSetting::SetBrightness(float value) {
  GameCameras* cameras = GameCameras::instance();
  // Slider value 20 becomes 1.0 for the effect, and 30 becomes 1.5. The setting below keeps the
  // slider's own scale, so it can be put back unchanged.
  if (BrightnessEffect* effect = cameras != nullptr ? cameras->brightnessEffect.Get() : nullptr) {
    effect->SetBrightness(value / 20.0f);
  }
  if (GameSettings* settings = Settings()) settings->brightnessAdjustment = value;
}

void BrightnessSetting::RefreshValueFromSettings() {
  GameSettings* settings = Settings();
  engine::UiSlider* target = slider.Get();
  if (settings == nullptr || target == nullptr) return;
  // Set quietly because the event is raised by hand below; otherwise a changed value would raise
  // it twice.
  target->SetValueQuiet(settings->brightnessAdjustment);
  // Raised even when the value did not change, so the camera follows the stored value.
  target->changed.Invoke(target->Value());
  UpdateValue();
}

void BrightnessSetting::DoneMode() {
  if (MenuButton* done = doneButton.Get()) done->Object().SetActive(true);
  if (MenuButton* back = backButton.Get()) back->Object().SetActive(false);
  // Must name the button just activated, or up and down would lead to the hidden one.
  PointSliderAt(slider.Get(), doneButton.Get());
}

void BrightnessSetting::NormalMode() {
  if (MenuButton* done = doneButton.Get()) done->Object().SetActive(false);
  if (MenuButton* back = backButton.Get()) back->Object().SetActive(true);
  PointSliderAt(slider.Get(), backButton.Get());
}
