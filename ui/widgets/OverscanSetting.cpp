/*
 * Ties an overscan slider to the camera hub and the stored game settings. SetOverscan sends a
 * slider value out, and RefreshValueFromSettings brings the stored one back. The number in the
 * text is written separately, by UpdateValue and UpdateTextValue. DoneMode and NormalMode swap
 * which of two buttons is shown and then pair the slider with it.
 */
#include "ui/widgets/OverscanSetting.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "presentation/GameCameras.h"
#include "ui/widgets/BrightnessSetting.h"
#include "ui/widgets/MenuButton.h"

REFLECT_TYPE(OverscanSetting, engine::Component) {
  REFLECT_FIELD(slider);
  REFLECT_FIELD(doneButton);
  REFLECT_FIELD(backButton);
  REFLECT_FIELD(textUI);
  REFLECT_METHOD(UpdateValue);
  REFLECT_METHOD(UpdateTextValue);
  REFLECT_METHOD(SetOverscan);
  REFLECT_METHOD(RefreshValueFromSettings);
  REFLECT_METHOD(DoneMode);
  REFLECT_METHOD(NormalMode);
}

// Looks the settings up on first need and then keeps shared ownership; while there is no manager
// the lookup is retried on the next call, so callers must accept null.
GameSettings* OverscanSetting::Settings() {
  if (!gs) {
    if (GameManager* manager = GameManager::instance()) gs = manager->gameSettings;
  }
  return gs.get();
}

void OverscanSetting::OnStart() {
  Settings();
  UpdateValue();
}

void OverscanSetting::UpdateValue() {
  if (const engine::UiSlider* source = slider.Get()) UpdateTextValue(source->Value());
}

void OverscanSetting::UpdateTextValue(float value) {
  if (engine::UiText* text = textUI.Get()) text->text = engine::Format("{0}", value);
}

// A slider value of 5 reaches the cameras as 0.05.
void OverscanSetting::SetOverscan(float value) {
  // The hub also keeps the value in the settings.
  if (GameCameras* cameras = GameCameras::instance()) cameras->SetOverscan(value * 0.01f);
}

// Reverses that scaling, so a stored 0.05 puts the slider at 5; the text is not touched here.
void OverscanSetting::RefreshValueFromSettings() {
  GameSettings* settings = Settings();
  if (engine::UiSlider* target = slider.Get(); target != nullptr && settings != nullptr) {
    target->SetValueQuiet(settings->overScanAdjustment * 100.0f);
  }
}

void OverscanSetting::DoneMode() {
  if (MenuButton* done = doneButton.Get()) done->Object().SetActive(true);
  if (MenuButton* back = backButton.Get()) back->Object().SetActive(false);
  PointSliderAt(slider.Get(), doneButton.Get());
}

void OverscanSetting::NormalMode() {
  if (MenuButton* done = doneButton.Get()) done->Object().SetActive(false);
  if (MenuButton* back = backButton.Get()) back->Object().SetActive(true);
  PointSliderAt(slider.Get(), backButton.Get());
}
