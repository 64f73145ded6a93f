#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/PlatformId.h"

class MenuStyleTitle;
namespace engine {
class SceneObject;
class Snapshot;
class SoundSource;
class SpriteDraw;
}  // namespace engine

// The title screen's dress: one of several styles, each an object with its backdrop, sounds,
// music snapshot, colour grading and logo. The choice is kept in the platform's shared data;
// styles are unlocked by game events or achievements; a change fades through a black sprite.
class MenuStyles : public engine::Component {
 public:
  struct StyleSettings {
    int styleIndex = 0;
    // The version under which a stored choice still counts.
    std::string autoChangeVersion;
  };

  struct StyleSettingsPlatform {
    engine::PlatformId platform = engine::PlatformId::LinuxPlayer;
    StyleSettings settings;
  };

  struct CameraCurves {
    float saturation = 1.0f;
    engine::Curve redChannel = engine::Curve::Linear();
    engine::Curve greenChannel = engine::Curve::Linear();
    engine::Curve blueChannel = engine::Curve::Linear();
  };

  enum class FadeType : int32_t {
    // Black sprite to transparent, volumes up.
    Up = 0,
    // Black sprite to opaque, volumes down.
    Down = 1,
  };

  struct MenuStyle {
    bool enabled = true;
    std::string displayName = "Untitled Style";
    engine::Ref<engine::SceneObject> styleObject;
    CameraCurves cameraColorCorrection;
    engine::Ref<engine::Snapshot> musicSnapshot;
    int titleIndex = -1;
    std::string unlockKey;
    std::vector<std::string> achievementKeys;
    // The volumes the style's sources start at; filled on first use.
    std::vector<float> initialAudioVolumes;

    bool IsAvailable() const;
    void SetInitialAudioVolumes(const std::vector<engine::SoundSource*>& sources);
  };

  static constexpr const char* LastVersionKey = "lastVersion";
  static constexpr const char* MenuStyleKey = "menuStyle";
  static constexpr const char* UnlockedMenuStyleKey = "unlockedMenuStyle";

  // The title scene's styles; null without one.
  static MenuStyles* Instance();

  std::vector<MenuStyle> styles;
  StyleSettings StyleDefault;
  std::vector<StyleSettingsPlatform> StylePlatforms;
  StyleSettings currentSettings;
  engine::Ref<engine::SpriteDraw> blackSolid;
  float fadeTime = 0.25f;
  engine::RoutineHandle fadeRoutine;
  engine::Ref<MenuStyleTitle> title;
  bool subscribed = false;

  int CurrentStyle() const { return currentSettings.styleIndex; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // The stored choice, or a style unlocked since the title was last shown.
  void LoadStyle(bool force, bool fade);
  // An index outside the list is logged and changes nothing.
  void SetStyle(int index, bool fade, bool save);
  void UnlockFromAchievements();
  // Fades the current style's sounds out, as a game starts.
  void StopAudio();
  void UpdateTitle();

  engine::Routine SwitchStyle(int index, bool fade, int oldIndex);
  engine::Routine Fade(int styleIndex, FadeType fadeType, bool fade, std::vector<engine::Ref<engine::SoundSource>> sources);
  engine::Routine StopAudioRoutine(std::vector<engine::Ref<engine::SoundSource>> sources);

 private:
  bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(styles.size()); }
  std::vector<engine::Ref<engine::SoundSource>> SourcesOf(int styleIndex) const;
  engine::Event<>::Token achievementsToken_{};
};
