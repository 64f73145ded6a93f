#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameManager;
class GameSettings;
class MenuOptionHorizontal;
class VibrationPlayer;

// One row of an option page that stands for one value of the game settings. The row's widget
// shows the choices; a change is applied at once to the settings in memory and to the game
// (screen mode, v-sync, effects, HUD, vibration). Writing to storage is the page's, on leaving.
class MenuSetting : public engine::Component {
 public:
  // Stored by number in scene data; numbers without a member are not used.
  enum class MenuSettingType : int32_t {
    Resolution = 10,
    FullScreen = 11,
    VSync = 12,
    MonitorSelect = 14,
    SwitchFrameCap = 15,
    ParticleLevel = 16,
    ShaderQuality = 17,
    Dithering = 18,
    Noise = 19,
    GameLanguage = 33,
    GameBackerCredits = 34,
    NativeAchievements = 35,
    ControllerRumble = 37,
    HudVisibility = 39,
    CameraShake = 40,
    NativeInput = 41,
    XInput = 42,
    MFi = 43,
  };

  MenuSettingType settingType = MenuSettingType::Resolution;
  engine::Ref<MenuOptionHorizontal> optionList;
  // Played once as a sample when the rumble setting changes.
  engine::Ref<VibrationPlayer> vibration;
  engine::Ref<GameManager> gm;
  std::shared_ptr<GameSettings> gs;
  bool verboseMode = false;

  void OnCreate() override;
  void OnStart() override;

  // Sets the widget to the stored value; with `alsoApplySetting` the widget's choice is applied too.
  void RefreshValueFromGameSettings(bool alsoApplySetting);
  void UpdateSetting(int settingIndex);
  // UpdateSetting, and the rumble sample for the rumble row.
  void ChangeSetting(int settingIndex);

 private:
  // The bound settings, taken from the game manager when not bound yet.
  GameSettings* Settings();
  void ApplyDithering(int settingIndex);
  void ApplyNoise(int settingIndex);
};
