/*
 * Carries one setting between the settings object, the row's widget and the running game, with
 * settingType picking the case in both directions. RefreshValueFromGameSettings brings the stored
 * value to the widget; UpdateSetting stores a chosen index and, for settings with an immediate
 * effect, applies it to the game. ChangeSetting is UpdateSetting plus the rumble sample. Both
 * directions get the settings through Settings(), which binds them if OnStart has not done so yet.
 */
#include "ui/menus/MenuSetting.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "flow/ConfigManager.h"
#include "flow/GameManager.h"
#include "input/Vibration/VibrationManager.h"
#include "input/Vibration/VibrationPlayer.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "presentation/DebandEffect.h"
#include "presentation/FastNoise.h"
#include "presentation/GameCameras.h"
#include "ui/hud/HudGlobalHide.h"
#include "ui/hud/HudScalePositioner.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuOptionHorizontal.h"

REFLECT_ENUM(MenuSetting::MenuSettingType, "MenuSetting.MenuSettingType") {
  REFLECT_ENUM_VALUE(Resolution);
  REFLECT_ENUM_VALUE(FullScreen);
  REFLECT_ENUM_VALUE(VSync);
  REFLECT_ENUM_VALUE(MonitorSelect);
  REFLECT_ENUM_VALUE(SwitchFrameCap);
  REFLECT_ENUM_VALUE(ParticleLevel);
  REFLECT_ENUM_VALUE(ShaderQuality);
  REFLECT_ENUM_VALUE(Dithering);
  REFLECT_ENUM_VALUE(Noise);
  REFLECT_ENUM_VALUE(GameLanguage);
  REFLECT_ENUM_VALUE(GameBackerCredits);
  REFLECT_ENUM_VALUE(NativeAchievements);
  REFLECT_ENUM_VALUE(ControllerRumble);
  REFLECT_ENUM_VALUE(HudVisibility);
  REFLECT_ENUM_VALUE(CameraShake);
  REFLECT_ENUM_VALUE(NativeInput);
  REFLECT_ENUM_VALUE(XInput);
  REFLECT_ENUM_VALUE(MFi);
}

// gm and gs are not listed because they are found at run time.
REFLECT_TYPE(MenuSetting, engine::Component) {
  REFLECT_FIELD(settingType);
  REFLECT_FIELD(optionList);
  REFLECT_FIELD(vibration);
  REFLECT_FIELD(verboseMode);
  REFLECT_METHOD(RefreshValueFromGameSettings);
  REFLECT_METHOD(UpdateSetting);
  REFLECT_METHOD(ChangeSetting);
}

namespace {

constexpr const char* DitheringKeyword = "DITHERING_NOISE";

// The image effect of type T on the gameplay camera's object, or null.
template <class T>
T* CameraEffect() {
  // A missing GameCameras or main camera gives null as well, and callers then skip the effect.
  GameCameras* cameras = GameCameras::instance();
  engine::Camera* camera = cameras != nullptr ? cameras->mainCamera.Get() : nullptr;
  return camera != nullptr ? camera->Object().Get<T>() : nullptr;
}

// Index 0 is windowed and 1 is exclusive; 2 and every other number, negative ones included, give
// the full-screen window, so an odd stored index still yields a valid mode.
engine::FullScreenMode ScreenModeOf(int settingIndex) {
  switch (settingIndex) {
    case 0: return engine::FullScreenMode::Windowed;
    case 1: return engine::FullScreenMode::ExclusiveFullScreen;
    default: return engine::FullScreenMode::FullScreenWindow;
  }
}

}  // namespace

// Replaces whatever the field held, with null if this object has no player; the rumble row then
// plays no sample.
void MenuSetting::OnCreate() { vibration = engine::Ref<VibrationPlayer>(Object().Get<VibrationPlayer>()); }

void MenuSetting::OnStart() {
  GameManager* manager = GameManager::instance();
  gm = engine::Ref<GameManager>(manager);
  if (manager != nullptr) gs = manager->gameSettings;
}

GameSettings* MenuSetting::Settings() {
  // Looks only while gs is empty. A bound row shares ownership of its settings object and keeps
  // that one even if the manager later takes another.
  if (!gs) {
    // gm is still empty before OnStart, so the global instance stands in for it.
    GameManager* manager = gm ? gm.Get() : GameManager::instance();
    if (manager != nullptr) gs = manager->gameSettings;
  }
  return gs.get();
}

void MenuSetting::RefreshValueFromGameSettings(bool alsoApplySetting) {
  GameSettings* settings = Settings();
  MenuOptionHorizontal* widget = optionList.Get();
  // Without settings or a widget nothing happens, the apply step included.
  if (settings == nullptr || widget == nullptr) return;
  switch (settingType) {
    case MenuSettingType::FullScreen: widget->SetOptionTo(settings->fullScreen); break;
    case MenuSettingType::VSync: widget->SetOptionTo(settings->vSync); break;
    case MenuSettingType::ParticleLevel: widget->SetOptionTo(settings->particleEffectsLevel); break;
    case MenuSettingType::ShaderQuality: widget->SetOptionTo(static_cast<int>(settings->shaderQuality)); break;
    case MenuSettingType::Dithering: widget->SetOptionTo(settings->dithering); break;
    // Bool settings show as choice 1 for true and 0 for false, which UpdateSetting turns back into
    // a bool.
    case MenuSettingType::Noise: widget->SetOptionTo(settings->cameraNoise ? 1 : 0); break;
    case MenuSettingType::GameBackerCredits: widget->SetOptionTo(settings->backerCredits); break;
    case MenuSettingType::NativeAchievements: widget->SetOptionTo(settings->showNativeAchievementPopups); break;
    case MenuSettingType::ControllerRumble: widget->SetOptionTo(settings->vibrationSetting); break;
    case MenuSettingType::HudVisibility: widget->SetOptionTo(settings->hudScaleSetting); break;
    case MenuSettingType::CameraShake: widget->SetOptionTo(settings->cameraShakeSetting); break;
    case MenuSettingType::NativeInput: widget->SetOptionTo(settings->nativeInput ? 1 : 0); break;
    case MenuSettingType::XInput: widget->SetOptionTo(settings->xInput ? 1 : 0); break;
    case MenuSettingType::MFi: widget->SetOptionTo(settings->appleMFi ? 1 : 0); break;
    case MenuSettingType::Resolution:
    case MenuSettingType::MonitorSelect:
    case MenuSettingType::SwitchFrameCap:
    case MenuSettingType::GameLanguage: break;
  }
  // The index is read back from the widget, so what gets applied is the choice it now shows, not
  // the stored number.
  if (alsoApplySetting) UpdateSetting(widget->selectedOptionIndex);
}

void MenuSetting::UpdateSetting(int settingIndex) {
  GameSettings* settings = Settings();
  if (settings == nullptr) return;
  switch (settingType) {
    case MenuSettingType::FullScreen:
      // The raw index is stored and mapped to a mode only for the call, so choice 2 is shown as
      // choice 2 again on refresh.
      settings->fullScreen = settingIndex;
      engine::Screen::SetMode(ScreenModeOf(settingIndex));
      break;
    case MenuSettingType::VSync: {
      Platform* platform = Platform::Current();
      // Any non-zero index counts as on and is stored as 1. Switching off leaves the target frame
      // rate and the frame cap setting as they are.
      if (settingIndex != 0) {
        settings->vSync = 1;
        if (platform != nullptr) platform->VSyncCount(1);
        engine::Time::SetTargetFrameRate(-1);
        // A frame cap and v-sync exclude each other.
        if (UIManager* ui = UIManager::instance()) ui->DisableFrameCapSetting();
      } else {
        settings->vSync = 0;
        if (platform != nullptr) platform->VSyncCount(0);
      }
      break;
    }
    case MenuSettingType::ParticleLevel:
      // Stored before the refresh, so that particle systems reading the settings find the new
      // level. An index of 3 is stored as 1.
      settings->particleEffectsLevel = settingIndex != 0 ? 1 : 0;
      if (GameManager* manager = gm ? gm.Get() : GameManager::instance()) manager->RefreshParticleSystems();
      break;
    // Only stored here. The cast is unchecked, so the widget's choices must follow the numbering
    // of ShaderQualities.
    case MenuSettingType::ShaderQuality: settings->shaderQuality = static_cast<ShaderQualities>(settingIndex); break;
    case MenuSettingType::Dithering: ApplyDithering(settingIndex); break;
    case MenuSettingType::Noise: ApplyNoise(settingIndex); break;
    case MenuSettingType::GameBackerCredits: settings->backerCredits = settingIndex != 0 ? 1 : 0; break;
    case MenuSettingType::NativeAchievements: settings->showNativeAchievementPopups = settingIndex != 0 ? 1 : 0; break;
    case MenuSettingType::ControllerRumble:
      // The index doubles as the enum's number, so the order of the widget's choices must match
      // VibrationSettings. The camera shake case relies on the same match.
      VibrationManager::VibrationSetting(static_cast<VibrationManager::VibrationSettings>(settingIndex));
      settings->vibrationSetting = settingIndex;
      break;
    case MenuSettingType::HudVisibility:
      // Each choice sets all three flags, so none is left over from the last one: 0 clears them, 1
      // reduces, 2 hides. Going from 2 to 1 first clears hidden, then sets both reduced flags.
      HudGlobalHide::SetIsHidden(settingIndex == 2);
      HudScalePositioner::SetIsReduced(settingIndex == 1);
      HudGlobalHide::SetIsReduced(settingIndex == 1);
      settings->hudScaleSetting = settingIndex;
      break;
    case MenuSettingType::CameraShake:
      ConfigManager::CameraShakeSetting(static_cast<ConfigManager::CameraShakeSettings>(settingIndex));
      settings->cameraShakeSetting = settingIndex;
      break;
    // Only index 1 means on in these three cases, unlike the non-zero tests above.
    case MenuSettingType::NativeInput: settings->nativeInput = settingIndex == 1; break;
    case MenuSettingType::XInput: settings->xInput = settingIndex == 1; break;
    case MenuSettingType::MFi: settings->appleMFi = settingIndex == 1; break;
    case MenuSettingType::Resolution:
    case MenuSettingType::MonitorSelect:
    case MenuSettingType::SwitchFrameCap:
    case MenuSettingType::GameLanguage: break;
  }
}

// Uses gs directly, so it must be reached through UpdateSetting, which has bound it. Index 0 turns
// keyword and deband effect off, 1 turns on the keyword alone, 2 or more turns on both.
void MenuSetting::ApplyDithering(int settingIndex) {
  gs->dithering = settingIndex;
  if (settingIndex > 0) {
    engine::Shader::EnableGlobalKeyword(DitheringKeyword);
  } else {
    engine::Shader::DisableGlobalKeyword(DitheringKeyword);
  }
  if (DebandEffect* deband = CameraEffect<DebandEffect>()) deband->SetEnabled(settingIndex > 1);
}

// Needs gs bound, like ApplyDithering. The choice is stored in any scene, but the effect runs only
// in a gameplay scene: choosing 1 elsewhere stores true and leaves the effect disabled.
void MenuSetting::ApplyNoise(int settingIndex) {
  gs->cameraNoise = settingIndex != 0;
  GameManager* manager = gm ? gm.Get() : GameManager::instance();
  const bool inGameplay = manager != nullptr && manager->IsGameplayScene();
  if (FastNoise* noise = CameraEffect<FastNoise>()) noise->SetEnabled(inGameplay && gs->cameraNoise);
}

void MenuSetting::ChangeSetting(int settingIndex) {
  // Comes before the sample, so the vibration manager already has the new setting when it plays. A
  // refresh calls UpdateSetting directly and stays silent.
  UpdateSetting(settingIndex);
  if (settingType != MenuSettingType::ControllerRumble) return;
  if (VibrationPlayer* player = vibration.Get()) player->Play();
}
