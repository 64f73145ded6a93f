#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"
#include "flow/GlobalEnums.h"

namespace engine {
class SceneObject;
class Snapshot;
class Transform;
}  // namespace engine
class GameCameras;
class GameManager;
class AtmosCue;
class HeroController;
class MusicCue;
class PlayerData;

// The lighting defaults of one zone (authoring data).
struct SceneManagerSettings {
  GlobalEnums::MapZone mapZone = GlobalEnums::MapZone::NONE;
  engine::Color defaultColor;
  float defaultIntensity = 0.0f;
  float saturation = 0.0f;
  engine::Curve redChannel;
  engine::Curve greenChannel;
  engine::Curve blueChannel;
  engine::Color heroLightColor;

  SceneManagerSettings() = default;
  SceneManagerSettings(GlobalEnums::MapZone zone, engine::Curve red, engine::Curve green, engine::Curve blue,
                       engine::Color color, float intensity, float sat, engine::Color heroLight)
      : mapZone(zone),
        defaultColor(color),
        defaultIntensity(intensity),
        saturation(sat),
        redChannel(std::move(red)),
        greenChannel(std::move(green)),
        blueChannel(std::move(blue)),
        heroLightColor(heroLight) {}
};

// The settings of one room, on its object tagged "SceneManager": scene kind and map zone, the
// ground and darkness, colour grading and ambient light, the room's mixer snapshots and which
// edges get a border mask. When first active it pushes them into the cameras, the ambient light,
// the player data, the mixer and the darkness vignette; once per frame it finishes the hero's
// set-up for the room.
class SceneManager : public engine::Component {
 public:
  enum class SceneBorderPositions : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

  // Added to a room's saturation on this platform.
  static constexpr float saturationOffset = 0.17f;
  // How much a room's intensity moves the ambient light away from 1.
  static inline float AmbientIntesityMix = 0.5f;

  // ---- Settings made on the placed component ----
  GlobalEnums::SceneType sceneType = GlobalEnums::SceneType::GAMEPLAY;
  // The map zone the room belongs to: presence, respawn zone and zone tests read it.
  GlobalEnums::MapZone mapZone = GlobalEnums::MapZone::NONE;
  bool isWindy = false;
  bool isTremorZone = false;
  int32_t environmentType = 0;
  int32_t darknessLevel = 0;
  bool noLantern = false;
  float saturation = 0.0f;
  bool ignorePlatformSaturationModifiers = false;
  engine::Curve redChannel = engine::Curve::Linear();
  engine::Curve greenChannel = engine::Curve::Linear();
  engine::Curve blueChannel = engine::Curve::Linear();
  engine::Color defaultColor = engine::Color::White();
  float defaultIntensity = 1.0f;
  engine::Color heroLightColor = engine::Color::White();
  bool noParticles = false;
  GlobalEnums::MapZone overrideParticlesWith = GlobalEnums::MapZone::NONE;
  engine::Ref<AtmosCue> atmosCue;
  engine::Ref<MusicCue> musicCue;
  // Played instead of musicCue while the crossroads are infected.
  engine::Ref<MusicCue> infectedMusicCue;
  engine::Ref<engine::Snapshot> musicSnapshot;
  // Seconds: delay and blend of the music cue and the music snapshot.
  float musicDelayTime = 0.0f;
  float musicTransitionTime = 0.0f;
  // Kept with the room; this component does not apply it.
  engine::Ref<engine::Snapshot> atmosSnapshot;
  engine::Ref<engine::Snapshot> enviroSnapshot;
  engine::Ref<engine::Snapshot> actorSnapshot;
  engine::Ref<engine::Snapshot> shadeSnapshot;
  // Seconds of the blend to the atmosphere cue and the three snapshots above.
  float transitionTime = 0.0f;
  // One border mask; its local x scale is the border thickness.
  engine::Ref<engine::SceneObject> borderPrefab;
  // Bit 0 top, 1 bottom, 2 left, 3 right.
  int32_t sceneBordersMask = -1;
  bool manualMapTrigger = false;
  engine::Ref<engine::SceneObject> vantryShadeObject;
  engine::Ref<engine::SceneObject> dreamgateObject;

  // ---- Run-time ----
  engine::Ref<GameManager> gm;
  engine::Ref<GameCameras> gc;
  engine::Ref<HeroController> heroCtrl;
  std::shared_ptr<PlayerData> pd;
  float enviroTimer = 0.0f;
  bool enviroSent = false;
  bool heroInfoSent = false;
  bool setSaturation = false;
  bool isGameplayScene = false;
  bool subscribedCameraAspect = false;
  engine::Ref<engine::Transform> borderLeft;
  engine::Ref<engine::Transform> borderRight;
  engine::Ref<engine::Transform> borderUp;
  engine::Ref<engine::Transform> borderDown;

  float AdjustSaturation(float originalSaturation) const;
  // The zone is not used: every room of this platform gets the same offset.
  static float AdjustSaturationForPlatform(float originalSaturation,
                                           std::optional<GlobalEnums::MapZone> mapZone = std::nullopt);
  // The engine's ambient light from a room colour and intensity (the alpha is not used).
  static void SetLighting(engine::Color ambientLightColor, float ambientLightIntensity);
  int32_t GetDarknessLevel() const { return darknessLevel; }
  void SetWindy(bool setting) { isWindy = setting; }
  // Adds the current room to the player data's visited scenes.
  void AddSceneMapped();
  // Places the border masks for a viewport of that width-to-height ratio.
  void OnCameraAspectChanged(float aspect);
  // Turns the manual-border keyword off on the own materials of every renderer under `border`.
  void SetSceneBorderSpawned(engine::SceneObject& border);
  void UpdateSceneSettings(const SceneManagerSettings& sms);
  void PrintDebugInfo();

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;

  void ApplyAudio();
  void SetUpDarkness();
  void RecreateInRoom(const engine::SceneObject& original, engine::Vec3 position);
  engine::Transform& Border(engine::Ref<engine::Transform>& slot);

  int aspectToken_ = 0;
  int enteredToken_ = 0;
  bool enteredSubscribed_ = false;
};
