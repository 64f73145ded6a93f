#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"

namespace engine {
class Machine;
class Shape2D;
class Snapshot;
}  // namespace engine
class HazardRespawnMarker;

// A transition gate of a room: a trigger at an opening that leads to a named gate of another
// room. Its side comes from its object name. Every gate registers itself in TransitionPoints
// for as long as it exists, so the game manager can find entry points; doors ignore contacts
// but still serve as entry gates.
class TransitionPoint : public engine::Component {
 public:
  // The hero's physics layer; contacts of anything else are ignored.
  static constexpr int HeroLayer = 9;
  // Seconds of the mixer blend to a gate's snapshots when it starts a transition.
  static constexpr float SnapshotBlendTime = 1.5f;

  engine::Event<> OnBeforeTransition;
  bool isADoor = false;
  bool dontWalkOutOfDoor = false;
  float entryDelay = 0.0f;
  bool alwaysEnterRight = false;
  bool alwaysEnterLeft = false;
  bool hardLandOnExit = false;
  std::string targetScene;
  std::string entryPoint;
  engine::Vec2 entryOffset{};
  bool alwaysUnloadUnusedAssets = false;
  engine::Ref<engine::Machine> customFadeFSM;
  bool nonHazardGate = false;
  engine::Ref<HazardRespawnMarker> respawnMarker;
  engine::Ref<engine::Snapshot> atmosSnapshot;
  engine::Ref<engine::Snapshot> enviroSnapshot;
  engine::Ref<engine::Snapshot> actorSnapshot;
  engine::Ref<engine::Snapshot> musicSnapshot;
  engine::Color myGreen{0.0f, 0.8f, 0.0f, 0.5f};
  GameManager::SceneLoadVisualizations sceneLoadVisualization = GameManager::SceneLoadVisualizations::Default;
  bool forceWaitFetch = false;
  engine::Ref<GameManager> gm;
  bool activated = false;
  engine::Ref<engine::Shape2D> collider;

  // Every gate that exists, in creation order; a destroyed gate has removed itself.
  static inline std::vector<engine::Ref<TransitionPoint>> TransitionPoints;
  // The object name of the last gate that started a transition ("" at start); conditional
  // additive loads compare it with their door trigger.
  static inline std::string lastEntered;

  // Start-up hook: the list starts empty each run.
  static void Init();

  // The side from the object name: "top", "right", "left", "bot", then "door" (or isADoor);
  // any other name logs and gives unknown.
  GlobalEnums::GatePosition GetGatePosition();
  // The contact with `heroCollider`: a push-back, a transition, or nothing.
  void TryDoTransition(engine::Shape2D& heroCollider);
  void SetTargetScene(const std::string& newScene) { targetScene = newScene; }

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerStay(engine::Shape2D& other) override;

 private:
  REFLECT_FRIEND;

  // Moves the hero out so its collider ends flush against the gate's inner side.
  void PushBack(engine::Shape2D& heroCollider, GlobalEnums::GatePosition side);
};
