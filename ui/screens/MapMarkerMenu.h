#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/render/Sprite.h"
#include "input/Vibration/VibrationData.h"

namespace engine {
class Machine;
class SceneObject;
class SoundClip;
class SoundSource;
class SpriteDraw;
class TextLabel;
}  // namespace engine
class FadeGroup;
class GameManager;
class GameMap;
class InputHandler;
class PlayerData;
class VibrationDataAsset;

// The marker menu of the inventory's world map: a row of the owned marker colours and a placement
// cursor over the map. Submit places a marker of the selected colour under the cursor, or removes
// the marker the cursor touched last. Placed markers live in the player data as map-local
// positions; the map draws them. Selections count blue 1, red 2, yellow 3, white 4 (0 none).
class MapMarkerMenu final : public engine::Component {
 public:
  float xPos_start = 1.9f;
  float xPos_interval = 1.4333f;
  float markerY = -12.82f;
  float markerZ = -1.0f;
  // Seconds of input lock after opening.
  float uiPause = 0.2f;
  engine::Ref<FadeGroup> fadeGroup;
  engine::Ref<engine::SoundSource> audioSource;
  engine::Ref<engine::SoundClip> placeClip;
  engine::Ref<engine::SoundClip> removeClip;
  engine::Ref<engine::SoundClip> cursorClip;
  engine::Ref<engine::SoundClip> failureClip;
  VibrationData placementVibration;
  engine::Ref<VibrationDataAsset> placementVibrationAsset;
  engine::Ref<engine::SceneObject> cursor;
  engine::Ref<engine::Machine> cursorTweenFSM;
  engine::Ref<engine::SceneObject> placementCursor;
  engine::Ref<engine::SceneObject> placementBox;
  engine::Ref<engine::SceneObject> changeButton;
  engine::Ref<engine::SceneObject> cancelButton;
  engine::Ref<engine::TextLabel> actionText;
  engine::Ref<engine::SceneObject> marker_b;
  engine::Ref<engine::SceneObject> marker_r;
  engine::Ref<engine::SceneObject> marker_w;
  engine::Ref<engine::SceneObject> marker_y;
  engine::Ref<engine::TextLabel> amount_b;
  engine::Ref<engine::TextLabel> amount_r;
  engine::Ref<engine::TextLabel> amount_w;
  engine::Ref<engine::TextLabel> amount_y;
  engine::Vec3 placementCursorOrigin;
  float panSpeed = 0.0f;
  float markerPullSpeed = 0.0f;
  float placementCursorMinX = 0.0f;
  float placementCursorMaxX = 0.0f;
  float placementCursorMinY = 0.0f;
  float placementCursorMaxY = 0.0f;
  std::vector<engine::Ref<engine::SceneObject>> collidingMarkers;
  engine::Ref<engine::SceneObject> placeEffectPrefab;
  engine::Ref<engine::SceneObject> removeEffectPrefab;
  engine::Asset<engine::Sprite> spriteBlue;
  engine::Asset<engine::Sprite> spriteRed;
  engine::Asset<engine::Sprite> spriteYellow;
  engine::Asset<engine::Sprite> spriteWhite;
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<InputHandler> inputHandler;
  engine::Ref<engine::SceneObject> gameMapObject;
  engine::Ref<GameMap> gameMap;
  bool hasMarker_r = false;
  bool hasMarker_b = false;
  bool hasMarker_y = false;
  bool hasMarker_w = false;
  int spareMarkers_r = 0;
  int spareMarkers_b = 0;
  int spareMarkers_y = 0;
  int spareMarkers_w = 0;
  // 0 closed, 2 placing.
  int state = 0;
  int markerSelected = 0;
  float timer = 0.0f;
  float confirmTimer = 0.0f;
  float placementTimer = 0.0f;
  engine::Color enabledColour{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color disabledColour{0.5f, 0.5f, 0.5f, 1.0f};
  bool collidingWithMarker = false;
  std::string placeString;
  std::string removeString;

  void Open();
  void Close();
  void PlaceMarker();
  void RemoveMarker();
  void MarkerSelectRight();
  void MarkerSelectLeft();
  void MarkerSelect(int selection);
  void UpdateAmounts();
  void StartMarkerPlacement();
  // Moves the cursor (and the map past the cursor's bounds); false without stick input.
  bool PanMap();
  void AddToCollidingList(engine::SceneObject* marker);
  void RemoveFromCollidingList(engine::SceneObject* marker);
  void IsColliding();
  void IsNotColliding();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  // By selection 1..4; null for none.
  struct Colour {
    bool MapMarkerMenu::* owned;
    int PlayerData::* spare;
    std::vector<engine::Vec3> PlayerData::* placed;
    engine::Ref<engine::SceneObject> MapMarkerMenu::* icon;
    engine::Ref<engine::TextLabel> MapMarkerMenu::* amount;
    engine::Asset<engine::Sprite> MapMarkerMenu::* sprite;
  };
  static const Colour* ColourOf(int selection);
  void MarkerSelectStep(int step);
  void SpawnEffect(const engine::Ref<engine::SceneObject>& prefab, const Colour& colour);
  void PlayOnce(const engine::Ref<engine::SoundClip>& clip);
  void PullTowardsMarker();
  void ReadMenuInput();
};
