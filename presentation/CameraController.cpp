/*
 * Drives the gameplay camera: its mode, scene limits, image effects, fades and movement on each
 * late frame. GameInit fetches the references and subscribes to the level unload; SceneInit then
 * prepares the limits, damping and effects for each scene. In OnLateFrame the target's position
 * plus its offsets becomes a destination, which is limited by the lock area and the scene and
 * approached with damping. FROZEN stops that movement, and prevMode remembers what to return to.
 */
#include "presentation/CameraController.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/render/Shader.h"
#include "engine/sprites/TileMap.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "persistence/GameSettings.h"
#include "persistence/Platform.h"
#include "presentation/BrightnessEffect.h"
#include "presentation/CameraLockArea.h"
#include "presentation/CameraTarget.h"
#include "presentation/DebandEffect.h"
#include "presentation/FastNoise.h"
#include "presentation/GameCameras.h"

using CameraMode = CameraController::CameraMode;

namespace {

constexpr const char* DitheringKeyword = "DITHERING_NOISE";

// Zones and scenes whose look depends on bloom even on low tiers.
bool IsBloomForcedZone(const std::string& mapZone) { return mapZone == "WHITE_PALACE" || mapZone == "CORVESSA"; }

}  // namespace

void CameraController::GameInit() {
  gm = engine::Ref<GameManager>(GameManager::instance());
  cam = engine::Ref<engine::Camera>(Object().Get<engine::Camera>());
  cameraParent = engine::Ref<engine::Transform>(Transform().Parent());
  fadeFSM = engine::Ref<engine::Machine>(FSMUtility::LocateFSM(&Object(), "CameraFade"));
  // Needs gm from above to reach the settings. With both flags false, noise stays off, and so does
  // bloom on a low tier, until SceneInit passes the scene's values.
  ApplyEffectConfiguration(false, false);
  // subscribedManager_ keeps a repeated GameInit from adding a second handler, and tells OnDestroy
  // which manager holds the token.
  if (GameManager* manager = gm.Get(); manager != nullptr && !subscribedManager_) {
    levelUnloadToken_ = manager->UnloadingLevel.Add(*this, [this] { OnLevelUnload(); });
    subscribedManager_ = gm;
  }
}

void CameraController::OnDestroy() {
  if (GameManager* manager = subscribedManager_.Get()) manager->UnloadingLevel.Remove(levelUnloadToken_);
  subscribedManager_ = {};
}

void CameraController::SceneInit() {
  // Opens the short period in which LockToArea snaps the camera instead of easing it; OnLateFrame
  // counts it down.
  startLockedTimer = StartLockTime;
  GameManager* manager = gm ? gm.Get() : GameManager::instance();
  bool bloomForced = false;
  if (manager != nullptr && manager->IsGameplayScene()) {
    isGameplayScene = true;
    // Taken once per run: the hero is kept across loads. Each time it stands in place after
    // entering a scene, the camera is placed on it.
    if (!hero_ctrl) {
      hero_ctrl = engine::Ref<HeroController>(HeroController::instance());
      if (HeroController* hero = hero_ctrl.Get()) {
        heroInPositionToken_ =
            hero->heroInPosition.Add(*this, [this](bool forceDirect) { PositionToHero(forceDirect); });
        subscribedHero_ = hero_ctrl;
      }
    }
    lockZoneList.clear();
    // Must come before the lock bounds below, which copy xLimit and yLimit.
    GetTilemapInfo();
    // Until an area sets its own bounds, the lock bounds span from 0 to the scene's upper limits.
    xLockMin = 0.0f;
    xLockMax = xLimit;
    yLockMin = 0.0f;
    yLockMax = yLimit;
    // Both axes start each gameplay scene from the shared dampTime, whatever they were set to
    // before.
    dampTimeX = dampTime;
    dampTimeY = dampTime;
    bloomForced = IsBloomForcedZone(manager->GetCurrentMapZone()) ||
                  engine::World::ActiveScene().Name().starts_with("Dream_Guardian_");
  } else {
    isGameplayScene = false;
    // Menu scenes keep bloom on low tiers as well, although they are not gameplay.
    bloomForced = manager != nullptr && manager->IsMenuScene();
  }
  ApplyEffectConfiguration(isGameplayScene, bloomForced);
}

void CameraController::OnDisable() {
  // The reference reads absent when the hero was destroyed first, and then there is nothing to
  // remove.
  if (HeroController* hero = subscribedHero_.Get()) hero->heroInPosition.Remove(heroInPositionToken_);
  subscribedHero_ = {};
}

// Derives the highest camera position from the map's size, counting one tile as one unit. With a
// margin of 15, a map 100 wide gives an xLimit of 85. Without a map the previous width and height
// stay in use.
void CameraController::GetTilemapInfo() {
  GameManager* manager = gm.Get();
  tilemap = manager != nullptr ? manager->tilemap : engine::Ref<engine::TileMap>();
  if (const engine::TileMap* map = tilemap.Get()) {
    sceneWidth = static_cast<float>(map->width);
    sceneHeight = static_cast<float>(map->height);
  }
  xLimit = sceneWidth - LowestCameraX;
  yLimit = sceneHeight - LowestCameraY;
}

void CameraController::ApplyEffectConfiguration(bool isGameplayLevel, bool isBloomForced) {
  const Platform* platform = Platform::Current();
  // An unknown platform does not count as low, so it gets the full effects.
  const bool low = platform != nullptr && platform->GraphicsTier() < Platform::GraphicsTiers::Medium;
  const GameManager* manager = gm.Get();
  const GameSettings* settings = manager != nullptr ? manager->gameSettings.get() : nullptr;
  // Without settings, noise and dithering both count as off.
  const bool noise = settings != nullptr && settings->cameraNoise;
  const int dithering = settings != nullptr ? settings->dithering : 0;
  const engine::SceneObject& self = Object();
  if (FastNoise* effect = self.Get<FastNoise>()) effect->SetEnabled(!low && isGameplayLevel && noise);
  if (engine::BloomEffect* effect = self.Get<engine::BloomEffect>()) effect->SetEnabled(!low || isBloomForced);
  if (BrightnessEffect* effect = self.Get<BrightnessEffect>()) effect->SetEnabled(!low);
  if (engine::ColorCurvesEffect* effect = self.Get<engine::ColorCurvesEffect>()) effect->SetEnabled(true);
  if (DebandEffect* effect = self.Get<DebandEffect>()) effect->SetEnabled(!low && dithering > 1);
  // Dithering works in steps: 0 is off, 1 sets the global keyword only, and 2 or more also enables
  // the deband effect above. A low tier turns both off whatever the setting.
  if (!low && dithering >= 1) {
    engine::Shader::EnableGlobalKeyword(DitheringKeyword);
  } else {
    engine::Shader::DisableGlobalKeyword(DitheringKeyword);
  }
}

void CameraController::FreezeInPlace(bool freezeTargetAlso) {
  // A second freeze must not store FROZEN in prevMode, or the mode to return to would be lost. The
  // target can still be frozen by that second call.
  if (mode != CameraMode::FROZEN) {
    prevMode = mode;
    mode = CameraMode::FROZEN;
  }
  if (freezeTargetAlso) {
    if (CameraTarget* target = camTarget.Get()) target->FreezeInPlace();
  }
}

void CameraController::SetMode(CameraMode newMode) {
  if (newMode == mode) return;
  // PREVIOUS is a request and is not stored as the mode. After FOLLOWING and then FROZEN, it
  // brings FOLLOWING back; prevMode is left alone, so asking again changes nothing.
  if (newMode == CameraMode::PREVIOUS) {
    mode = prevMode;
    return;
  }
  prevMode = mode;
  mode = newMode;
}

// Works out the point the camera aims for. lookOffset must be up to date first, which is why
// OnLateFrame sets it before this call. Without a target the last aim stays.
void CameraController::UpdateTargetDestinationDelta() {
  const CameraTarget* target = camTarget.Get();
  if (target == nullptr) return;
  const engine::Vec3 at = target->Transform().Position();
  targetDeltaX = at.x + target->xOffset + target->dashOffset;
  targetDeltaY = at.y + target->fallOffset + lookOffset;
}

engine::Vec3 CameraController::KeepWithinSceneBounds(engine::Vec3 targetDest) {
  const engine::Vec2 flat = KeepWithinSceneBounds(engine::Vec2{targetDest.x, targetDest.y});
  // Set only when x had to be moved. A point lying exactly on a limit is not flagged here, while
  // IsAtHorizontalSceneBounds does count it.
  atHorizontalSceneBounds = flat.x != targetDest.x;
  return {flat.x, flat.y, targetDest.z};
}

engine::Vec2 CameraController::KeepWithinSceneBounds(engine::Vec2 targetDest) {
  // Lower bound first, upper last: a scene narrower than the view ends at the upper limit.
  engine::Vec2 clamped = targetDest;
  // With a lower bound of 15 and an upper limit of 10, an x of 12 is raised to 15 and then cut to
  // 10.
  clamped.x = std::min(std::max(clamped.x, LowestCameraX), xLimit);
  clamped.y = std::min(std::max(clamped.y, LowestCameraY), yLimit);
  atSceneBounds = clamped.x != targetDest.x || clamped.y != targetDest.y;
  return clamped;
}

bool CameraController::IsAtSceneBounds(engine::Vec2 targetDest) const {
  return targetDest.y >= yLimit || targetDest.x >= xLimit || targetDest.y <= LowestCameraY ||
         targetDest.x <= LowestCameraX;
}

bool CameraController::IsAtHorizontalSceneBounds(engine::Vec2 targetDest, bool& leftSide) const {
  leftSide = false;
  // The right limit is tested first, so in a scene too narrow for the view, where both tests can
  // hold, leftSide stays false.
  if (targetDest.x >= xLimit) return true;
  if (targetDest.x <= LowestCameraX) {
    leftSide = true;
    return true;
  }
  return false;
}

bool CameraController::IsTouchingSides(float x) const { return x >= xLimit || x <= LowestCameraX; }

engine::Vec2 CameraController::KeepWithinLockBounds(engine::Vec2 targetDest) const {
  // The upper bound is applied last, so it wins if the two bounds cross.
  return {std::min(std::max(targetDest.x, xLockMin), xLockMax), std::min(std::max(targetDest.y, yLockMin), yLockMax)};
}

void CameraController::SnapTo(float x, float y) {
  // The target moves too; otherwise the camera would ease back towards the target's old place on
  // the following frames.
  if (CameraTarget* target = camTarget.Get()) {
    engine::Transform& moved = target->Transform();
    moved.SetPosition({x, y, moved.Position().z});
  }
  engine::Transform& self = Transform();
  self.SetPosition({x, y, self.Position().z});
}

void CameraController::FadeOut(GlobalEnums::CameraFadeType type) {
  using GlobalEnums::CameraFadeType;
  // The camera stops before the fade begins, while the target stays free to move. A type that
  // matches no case still freezes the camera but sends no event.
  FreezeInPlace(false);
  const char* event = nullptr;
  switch (type) {
    case CameraFadeType::LEVEL_TRANSITION: event = "FADE OUT"; break;
    case CameraFadeType::HERO_DEATH: event = "RESPAWN FADE"; break;
    case CameraFadeType::HERO_HAZARD_DEATH: event = "HAZARD FADE"; break;
    case CameraFadeType::JUST_FADE: event = "JUST FADE"; break;
    case CameraFadeType::START_FADE: event = "START FADE"; break;
  }
  if (event == nullptr) return;
  if (engine::Machine* fade = fadeFSM.Get()) fade->SendEvent(event);
}

void CameraController::FadeSceneIn() {
  if (GameCameras* cameras = GameCameras::instance()) {
    if (engine::Machine* fade = cameras->cameraFadeFSM.Get()) fade->SendEvent("FADE SCENE IN");
  }
}

// Rescues a screen left dark: after FailSafeTime, a fade machine in any state but Normal or
// FadingOut is told to fade the scene in. The machine is looked up after the wait, as it may have
// gone in the meantime.
engine::Routine CameraController::FadeInFailSafe() {
  co_await engine::WaitSeconds(FailSafeTime);
  engine::Machine* fade = fadeFSM.Get();
  if (fade == nullptr) co_return;
  const std::string state(fade->ActiveStateName());
  if (state == "Normal" || state == "FadingOut") co_return;
  const GameManager* manager = gm.Get();
  engine::Log::Info(engine::Format("Failsafe fade in activated. State: {0} Scene: {1}", state,
                                   manager != nullptr ? manager->sceneName : std::string()));
  fade->SendEvent("FADE SCENE IN");
}

void CameraController::StopFailSafe() {
  if (fadeInFailSafeCo) StopRoutine(fadeInFailSafeCo);
}

void CameraController::OnLateFrame() {
  engine::Transform& self = Transform();
  const engine::Vec3 start = self.Position();
  const engine::Transform* parent = cameraParent.Get();
  const engine::Vec3 parentAt = parent != nullptr ? parent->Position() : engine::Vec3{};
  // Outside gameplay scenes the camera is not moved and the start timer does not run.
  if (!isGameplayScene) return;
  const float dt = engine::Time::Delta();

  if (mode != CameraMode::FROZEN) {
    const HeroController* hero = hero_ctrl.Get();
    const CameraTarget* target = camTarget.Get();
    // Cleared each frame, so the view returns as soon as the hero stops looking up or down.
    lookOffset = 0.0f;
    if (hero != nullptr && target != nullptr) {
      const float heroY = hero->Transform().Position().y;
      const float targetY = target->Transform().Position().y;
      if (hero->cState->lookingUp) {
        // The gap between hero and target is included, so the look is measured from the hero. With
        // the hero at 10, the target at 12 and a LookOffset of 6, this gives 4, and the aim is 12
        // + 4 = 16, six above the hero, before any fall offset.
        lookOffset = heroY - targetY + LookOffset;
      } else if (hero->cState->lookingDown) {
        lookOffset = heroY - targetY - LookOffset;
      }
    }
    UpdateTargetDestinationDelta();

    // The world point at the centre of the view, at the target's depth.
    engine::Vec2 centre{start.x, start.y};
    if (const engine::Camera* camera = cam.Get(); camera != nullptr && target != nullptr) {
      const engine::Vec3 seen = camera->ViewportToWorld(0.5f, 0.5f, target->Transform().Position().z - start.z);
      centre = {seen.x, seen.y};
    }
    // Moves the camera by the distance from the view's centre to the aim, which cancels any shift
    // between the two. With the camera at 50, the centre at 52 and the aim at 60, the destination
    // is 58. Without a camera or target the centre equals the start, and the aim is used directly.
    destination = {start.x + targetDeltaX - centre.x, start.y + targetDeltaY - centre.y, start.z};

    if (mode == CameraMode::LOCKED) {
      if (const CameraLockArea* area = currentLockArea.Get()) {
        // Looking up may not show what lies above the area. With cameraYMax 20, a camera at 18 and
        // a destination of 24, the destination becomes 20. A camera already above the bound only
        // loses the look offset, so it is not pulled straight to the bound.
        if (lookOffset > 0.0f && area->preventLookUp && destination.y > area->cameraYMax) {
          if (start.y > area->cameraYMax) {
            destination.y -= lookOffset;
          } else {
            destination.y = area->cameraYMax;
          }
        }
        // The same rule downwards; lookOffset is negative here, so subtracting it raises the
        // destination.
        if (lookOffset < 0.0f && area->preventLookDown && destination.y < area->cameraYMin) {
          if (start.y < area->cameraYMin) {
            destination.y -= lookOffset;
          } else {
            destination.y = area->cameraYMin;
          }
        }
      }
    }

    // Other modes may aim outside the scene, though the limits at the end of this method still
    // hold the camera.
    if (mode == CameraMode::FOLLOWING || mode == CameraMode::LOCKED) destination = KeepWithinSceneBounds(destination);

    // The speed of each axis is kept between frames in velocityX.x and velocityY.y, and each axis
    // has its own damping time. Depth is not eased.
    const float x = engine::Math::DampTowards(start.x, destination.x, velocityX.x, dampTimeX, dt);
    const float y = engine::Math::DampTowards(start.y, destination.y, velocityY.y, dampTimeY, dt);
    self.SetPosition({x, y, start.z});
  }

  // Even a frozen camera is put back inside the scene's limits.
  engine::Vec3 now = self.Position();
  // The position is read again after each correction, because every SetPosition writes all three
  // coordinates and an old copy would undo the correction before it.
  if (parentAt.x + now.x < LowestCameraX) self.SetPosition({LowestCameraX, now.y, now.z});
  now = self.Position();
  if (parentAt.x + now.x > xLimit) self.SetPosition({xLimit, now.y, now.z});
  now = self.Position();
  if (parentAt.y + now.y < LowestCameraY) self.SetPosition({now.x, LowestCameraY, now.z});
  now = self.Position();
  if (parentAt.y + now.y > yLimit) self.SetPosition({now.x, yLimit, now.z});

  // Counted down last, so the whole frame still ran with the old value. It can end slightly below
  // zero, which LockToArea treats as expired.
  if (startLockedTimer > 0.0f) startLockedTimer -= dt;
}

REFLECT_ENUM(CameraController::CameraMode, "CameraController.CameraMode") {
  REFLECT_ENUM_VALUE(FROZEN);
  REFLECT_ENUM_VALUE(FOLLOWING);
  REFLECT_ENUM_VALUE(LOCKED);
  REFLECT_ENUM_VALUE(PANNING);
  REFLECT_ENUM_VALUE(FADEOUT);
  REFLECT_ENUM_VALUE(FADEIN);
  REFLECT_ENUM_VALUE(PREVIOUS);
}

REFLECT_ENUM(GlobalEnums::CameraFadeType, "GlobalEnums.CameraFadeType") {
  REFLECT_ENUM_VALUE(LEVEL_TRANSITION);
  REFLECT_ENUM_VALUE(HERO_DEATH);
  REFLECT_ENUM_VALUE(HERO_HAZARD_DEATH);
  REFLECT_ENUM_VALUE(JUST_FADE);
  REFLECT_ENUM_VALUE(START_FADE);
}

// Values that SceneInit works out for each scene, such as the limits, the damping per axis and the
// start timer, are marked as not saved.
REFLECT_TYPE(CameraController, engine::Component) {
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(mode);
  REFLECT_FIELD(prevMode);
  REFLECT_FIELD_NOSAVE(atSceneBounds);
  REFLECT_FIELD_NOSAVE(atHorizontalSceneBounds);
  REFLECT_FIELD_NOSAVE(isGameplayScene);
  REFLECT_FIELD_NOSAVE(teleporting);
  REFLECT_FIELD(dampTime);
  REFLECT_FIELD_NOSAVE(dampTimeX);
  REFLECT_FIELD_NOSAVE(dampTimeY);
  REFLECT_FIELD_NOSAVE(startLockedTimer);
  REFLECT_FIELD_NOSAVE(xLimit);
  REFLECT_FIELD_NOSAVE(yLimit);
  REFLECT_FIELD(camTarget);
  REFLECT_METHOD(FreezeInPlace);
  REFLECT_METHOD(SetMode);
  REFLECT_METHOD(ResetStartTimer);
  REFLECT_METHOD(FadeOut);
  REFLECT_METHOD(FadeSceneIn);
  REFLECT_METHOD(FadeInFailSafe);
  REFLECT_METHOD(StopFailSafe);
  REFLECT_METHOD(PositionToHero);
  REFLECT_METHOD(OnLevelUnload);
}
