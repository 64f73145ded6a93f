#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class Scene;
class SceneObject;
class Variant;
}  // namespace engine
class GameManager;
class InputHandler;
class PlayerData;

// The one world map of a running game, reached through the game manager's `gameMap`. It decides
// which areas and rooms of the drawn map show, how far the map pans, and where the compass, the
// shade and the dream-gate markers stand. The map object's children are the area objects; an
// area's children are rooms named exactly like the scenes they draw.
//
// Scene machines sequence the inventory map pane and the quick map by calling these operations by
// name; operations with several arguments take one list of all of them in order.
class GameMap final : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  std::shared_ptr<PlayerData> pd;
  engine::Ref<engine::SceneObject> hero;
  engine::Ref<InputHandler> inputHandler;
  engine::Ref<engine::SceneObject> compassIcon;
  float originOffsetX = 0.0f;
  float originOffsetY = 0.0f;
  float sceneWidth = 0.0f;
  float sceneHeight = 0.0f;
  float doorX = 0.0f;
  float doorY = 0.0f;
  std::string doorScene;
  std::string doorMapZone;
  float doorOriginOffsetX = 0.0f;
  float doorOriginOffsetY = 0.0f;
  float doorSceneWidth = 0.0f;
  float doorSceneHeight = 0.0f;
  bool inRoom = false;
  engine::Ref<engine::SceneObject> areaAncientBasin;
  engine::Ref<engine::SceneObject> areaCity;
  engine::Ref<engine::SceneObject> areaCliffs;
  engine::Ref<engine::SceneObject> areaCrossroads;
  engine::Ref<engine::SceneObject> areaCrystalPeak;
  engine::Ref<engine::SceneObject> areaZodivove;
  engine::Ref<engine::SceneObject> areaFogCanyon;
  engine::Ref<engine::SceneObject> areaFungalWastes;
  engine::Ref<engine::SceneObject> areaDuzizuvar;
  engine::Ref<engine::SceneObject> areaKingdomsEdge;
  engine::Ref<engine::SceneObject> areaQueensGardens;
  engine::Ref<engine::SceneObject> areaRestingGrounds;
  engine::Ref<engine::SceneObject> areaRidozevir;
  engine::Ref<engine::SceneObject> areaWaterways;
  engine::Ref<engine::SceneObject> flamePins;
  engine::Ref<engine::SceneObject> dreamerPins;
  engine::Ref<engine::SceneObject> shadeMarker;
  engine::Ref<engine::SceneObject> dreamGateMarker;
  bool posGate = false;
  bool displayNextArea = false;
  bool displayingCompass = false;
  engine::Vec3 currentScenePos;
  engine::Ref<engine::SceneObject> currentScene;
  bool canPan = false;
  float panSpeed = 0.0f;
  float panMinX = 0.0f;
  float panMaxX = 0.0f;
  float panMinY = 0.0f;
  float panMaxY = 0.0f;
  engine::Ref<engine::SceneObject> panArrowU;
  engine::Ref<engine::SceneObject> panArrowD;
  engine::Ref<engine::SceneObject> panArrowL;
  engine::Ref<engine::SceneObject> panArrowR;
  std::vector<engine::Ref<engine::SceneObject>> mapMarkersBlue;
  std::vector<engine::Ref<engine::SceneObject>> mapMarkersRed;
  std::vector<engine::Ref<engine::SceneObject>> mapMarkersYellow;
  std::vector<engine::Ref<engine::SceneObject>> mapMarkersWhite;

  // The name of the map's handler of the active-scene notice; a copy of the map removes its own
  // registration by it.
  static constexpr std::string_view ActiveSceneHandlerName = "OnActiveSceneChanged";
  // The zones placed on no area: there the compass never shows.
  static constexpr const char* NoAreaZones[] = {"DREAM_WORLD", "WHITE_PALACE", "CORVESSA"};

  void LevelReady();
  void SetupMap(bool pinsOnly);
  void WorldMap();
  void QuickMapAncientBasin();
  void QuickMapCity();
  void QuickMapCliffs();
  void QuickMapCrossroads();
  void QuickMapCrystalPeak();
  void QuickMapZodivove();
  void QuickMapFogCanyon();
  void QuickMapFungalWastes();
  void QuickMapDuzizuvar();
  void QuickMapKingdomsEdge();
  void QuickMapQueensGardens();
  void QuickMapRestingGrounds();
  void QuickMapRidozevir();
  void QuickMapWaterways();
  void CloseQuickMap();
  void SetupMapMarkers();
  void DisableMarkers();
  void PositionCompass(bool posShade);
  void PositionDreamGateMarker();
  void GetTilemapDimensions();
  void SetManualTilemap(float offsetX, float offsetY, float width, float height);
  // The door values; inRoom is left as it is.
  void SetDoorValues(float x, float y, const std::string& scene, const std::string& mapZone);
  void SetCustomCompassPos(float x, float y, const std::string& scene, const std::string& mapZone, float offsetX,
                           float offsetY, float width, float height);
  // Door values to and from the player data's "gMap_" fields.
  void SetCompassPoint();
  void GetDoorValues();
  void SetInRoom(bool room) { inRoom = room; }
  bool GetInRoom() const { return inRoom; }
  std::string GetDoorMapZone() const { return doorMapZone; }
  void SetCanPan(bool pan) { canPan = pan; }
  void StartPan() { canPan = true; }
  void StopPan();
  void SetPanArrows(engine::SceneObject* arrowU, engine::SceneObject* arrowD, engine::SceneObject* arrowL,
                    engine::SceneObject* arrowR);
  // Clamps the map's world position into the pan bounds.
  void KeepWithinBounds();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  REFLECT_FRIEND;
  template <auto Operation, class... Args>
  void CallWithArguments(const engine::Variant& args);
  void SetPanArrowsByName(const engine::Variant& args);

  // The area object of a zone by the zone table; null for a zone on no area.
  engine::SceneObject* AreaForZone(const std::string& zone) const;
  void ShowQuickMap(std::initializer_list<engine::Ref<engine::SceneObject> GameMap::*> shown);
  std::string CurrentMapZone() const;
  bool InGameplayScene() const;
  void PositionCompassEachFrame();
  void PanEachFrame();

  std::optional<int> activeChangedToken_;
};
