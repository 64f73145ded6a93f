/*
 * Turns the hero's contact with a room opening into a push-back or a scene load. Trigger callbacks
 * feed TryDoTransition, which filters the contact, takes the side from GetGatePosition and checks
 * recoil and facing. A refused hero goes to PushBack; an accepted one starts the fade and snapshot
 * blends, marks the gate activated and hands a filled SceneLoadInfo to the game manager. Creation
 * and destruction keep the shared TransitionPoints list in step with the living gates.
 */
#include "flow/TransitionPoint.h"

#include <algorithm>
#include <memory>

#include "engine/audio/Snapshot.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"
#include "world/HazardRespawnMarker.h"

using GlobalEnums::GatePosition;

REFLECT_TYPE(TransitionPoint, engine::Component) {
  REFLECT_FIELD(isADoor);
  REFLECT_FIELD(dontWalkOutOfDoor);
  REFLECT_FIELD(entryDelay);
  REFLECT_FIELD(alwaysEnterRight);
  REFLECT_FIELD(alwaysEnterLeft);
  REFLECT_FIELD(hardLandOnExit);
  REFLECT_FIELD(targetScene);
  REFLECT_FIELD(entryPoint);
  REFLECT_FIELD(entryOffset);
  REFLECT_FIELD(alwaysUnloadUnusedAssets);
  REFLECT_FIELD(customFadeFSM);
  REFLECT_FIELD(nonHazardGate);
  REFLECT_FIELD(respawnMarker);
  REFLECT_FIELD(atmosSnapshot);
  REFLECT_FIELD(enviroSnapshot);
  REFLECT_FIELD(actorSnapshot);
  REFLECT_FIELD(musicSnapshot);
  REFLECT_FIELD(myGreen);
  REFLECT_FIELD(sceneLoadVisualization);
  REFLECT_FIELD(forceWaitFetch);
  // These three are filled at run time: gm in OnStart, collider in OnCreate, activated when a
  // transition starts.
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(activated);
  REFLECT_FIELD_NOSAVE(collider);
  REFLECT_STATIC_FIELD(lastEntered);
  REFLECT_METHOD(GetGatePosition);
  REFLECT_METHOD(SetTargetScene);
}

namespace {

const bool transitionPointRegistered = [] {
  engine::Startup::Before(0, &TransitionPoint::Init);
  return true;
}();

}  // namespace

void TransitionPoint::Init() { TransitionPoints.clear(); }

void TransitionPoint::OnCreate() {
  // Cached for PushBack, which does nothing when the object has no shape.
  collider = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>());
  TransitionPoints.emplace_back(this);
}

void TransitionPoint::OnStart() {
  if (!gm) gm = engine::Ref<GameManager>(GameManager::instance());
  // A missing marker is only logged; the gate still works.
  if (!nonHazardGate && !respawnMarker) {
    const std::string scene = gm ? gm->sceneName : std::string();
    engine::Log::Error("Transition Gate " + Object().name + " in " + scene +
                       " does not have its respawn marker set in inspector.");
  }
}

void TransitionPoint::OnDestroy() {
  // Empty references are swept out along with this gate.
  std::erase_if(TransitionPoints, [this](const engine::Ref<TransitionPoint>& gate) {
    return !gate || gate.Get() == this;
  });
}

void TransitionPoint::OnTriggerBegin(engine::Shape2D& other) { TryDoTransition(other); }

void TransitionPoint::OnTriggerStay(engine::Shape2D& other) {
  // Retrying while the hero stays inside lets a contact that was refused, for instance because the
  // game was not in PLAYING, still succeed later. Once activated, staying inside must not start a
  // second load.
  if (!activated) TryDoTransition(other);
}

GatePosition TransitionPoint::GetGatePosition() {
  const std::string& name = Object().name;
  // The search is case-sensitive, matches anywhere in the name, and the first hit wins:
  // "door_left1" is left, not door. A name containing "stop" counts as top. isADoor decides only
  // when no side word is found.
  if (name.find("top") != std::string::npos) return GatePosition::top;
  if (name.find("right") != std::string::npos) return GatePosition::right;
  if (name.find("left") != std::string::npos) return GatePosition::left;
  if (name.find("bot") != std::string::npos) return GatePosition::bottom;
  if (name.find("door") != std::string::npos || isADoor) return GatePosition::door;
  // The missing space before "does" is the text every room's log has always shown.
  engine::Log::Error("Gate name " + name +
                     "does not conform to a valid gate position type. Make sure gate name has the form 'left1'");
  return GatePosition::unknown;
}

void TransitionPoint::TryDoTransition(engine::Shape2D& heroCollider) {
  if (isADoor) return;
  engine::SceneObject& hero = heroCollider.Object();
  if (hero.Layer() != HeroLayer) return;
  // gm may still be empty before OnStart has run, hence the fallback to the current instance.
  GameManager* manager = gm ? gm.Get() : GameManager::UnsafeInstance();
  if (manager == nullptr || manager->gameState != GlobalEnums::GameState::PLAYING) return;

  const GatePosition side = GetGatePosition();
  // The sign of the x scale is the facing. At a left gate -1 is pushed back and 1 passes; at a
  // right gate 1 is pushed back and -1 passes. Top and bottom gates ignore facing.
  const float scaleX = hero.Transform().LocalScale().x;
  const HeroController* controller = hero.Get<HeroController>();
  // The touching shape's object may not carry the controller itself. With no controller at all the
  // hero counts as not recoiling.
  if (controller == nullptr) controller = HeroController::UnsafeInstance();
  const bool recoiling = controller != nullptr && controller->cState->recoiling;
  if (recoiling) {
    // During recoil all four sides refuse the hero whatever the facing; door and unknown fall
    // through to the transition.
    if (side == GatePosition::left || side == GatePosition::right || side == GatePosition::top ||
        side == GatePosition::bottom) {
      PushBack(heroCollider, side);
      return;
    }
  } else if ((side == GatePosition::left && scaleX < 0.0f) || (side == GatePosition::right && scaleX >= 0.0f)) {
    // Facing away from a side opening: the hero backed into it.
    PushBack(heroCollider, side);
    return;
  }

  // Checked before any side effect, so a gate without a destination starts no fade or blend and
  // stays unactivated.
  if (targetScene.empty() || entryPoint.empty()) {
    engine::Log::Error(manager->sceneName + " " + Object().name + " no target scene has been set on this gate.");
    return;
  }
  if (engine::Machine* fade = customFadeFSM.Get()) fade->SendEvent("FADE");
  for (const engine::Ref<engine::Snapshot>* snapshot : {&atmosSnapshot, &enviroSnapshot, &actorSnapshot, &musicSnapshot}) {
    if (engine::Snapshot* mix = snapshot->Get()) mix->BlendTo(SnapshotBlendTime);
  }
  activated = true;
  lastEntered = Object().name;
  // Raised before the load info is filled, so a listener can still redirect the gate with
  // SetTargetScene.
  OnBeforeTransition.Raise();

  auto info = std::make_shared<GameManager::SceneLoadInfo>();
  info->SceneName = targetScene;
  info->EntryGateName = entryPoint;
  info->HeroLeaveDirection = side;
  info->EntryDelay = entryDelay;
  info->WaitForSceneTransitionCameraFade = true;
  // A custom fade machine was sent FADE above, so the camera's own fade-out is held back for it.
  info->PreventCameraFadeOut = static_cast<bool>(customFadeFSM);
  info->Visualization = sceneLoadVisualization;
  info->AlwaysUnloadUnusedAssets = alwaysUnloadUnusedAssets;
  info->forceWaitFetch = forceWaitFetch;
  info->IsFirstLevelForPlayer = false;
  manager->BeginSceneTransition(std::move(info));
}

void TransitionPoint::PushBack(engine::Shape2D& heroCollider, GatePosition side) {
  engine::Shape2D* own = collider.Get();
  if (own == nullptr) return;
  const engine::Bounds gate = own->Bounds();
  const engine::Bounds hero = heroCollider.Bounds();
  engine::SceneObject& heroObject = heroCollider.Object();
  engine::Body2D* body = heroObject.Get<engine::Body2D>();
  engine::Vec3 move{};
  if (side == GatePosition::left || side == GatePosition::right) {
    // Only the speed across the gate is stopped; a hero falling past a side gate keeps falling.
    if (body != nullptr) body->SetVelocity({0.0f, body->Velocity().y});
    // For a right gate starting at x 10 and a hero reaching 10.4, the move is -0.4. For a left
    // gate ending at 2 and a hero starting at 1.5, it is +0.5.
    move.x = side == GatePosition::right ? gate.Min().x - hero.Max().x : gate.Max().x - hero.Min().x;
  } else {
    if (body != nullptr) body->SetVelocity({body->Velocity().x, 0.0f});
    // Callers pass only the four sides, so this branch means top or bottom. A top gate starting at
    // y 20 moves a hero reaching 20.5 down by 0.5.
    move.y = side == GatePosition::top ? gate.Min().y - hero.Max().y : gate.Max().y - hero.Min().y;
  }
  heroObject.Transform().Translate(move, engine::Space::World);
}
