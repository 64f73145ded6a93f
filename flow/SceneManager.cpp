/*
 * Applies a room's authored settings to the shared systems when the room starts. OnStart fetches
 * the game manager, cameras, player data and hero, then writes colour grading, ambient light,
 * audio, darkness and borders, and recreates the shade and the dream gate if the player data
 * places them here. OnFrame does the steps left for later, each behind its own one-time flag. Two
 * subscriptions, to the finished entry and to the viewport aspect, are held by token and given
 * back in OnDestroy. The manager, cameras and hero are handles that may read null.
 */
#include "flow/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/Snapshot.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Instantiate.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "presentation/ForceCameraAspect.h"
#include "presentation/GameCameras.h"
#include "presentation/SceneColorManager.h"
#include "presentation/audio/AtmosCue.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/MusicCue.h"

using GlobalEnums::MapZone;
using GlobalEnums::SceneType;

namespace {

// This is 16:9. An aspect within AspectTolerance of it leaves the borders without an inset.
constexpr float WideAspect = 1.7777778f;
constexpr float AspectTolerance = 0.01f;
constexpr float BorderInset = 0.5f;
// Seconds after the start before the hero picks its footsteps for the room.
constexpr float EnvironmentDelay = 0.25f;
constexpr float ShadeDepth = 0.006f;
constexpr float DreamGateDepth = -0.002f;
// The dream-gate marker stands this far below the stored point, which is the hero's position.
constexpr float DreamGateDrop = 1.429361f;

// The hero's light as the hero holds it, else as the game manager found it by its tag.
engine::SpriteDraw* HeroLight(const HeroController* hero, const GameManager* manager) {
  if (hero != nullptr && hero->heroLight) return hero->heroLight.Get();
  return manager != nullptr ? manager->heroLight.Get() : nullptr;
}

// The enum's value is a bit position, not a mask: a border with the value 2 is tested against 1 <<
// 2, which is 4.
bool HasBorder(int32_t mask, SceneManager::SceneBorderPositions border) {
  return (mask & (1 << static_cast<int>(border))) != 0;
}

}  // namespace

// ---- Saturation and light ----

float SceneManager::AdjustSaturation(float originalSaturation) const {
  return ignorePlatformSaturationModifiers ? originalSaturation
                                           : AdjustSaturationForPlatform(originalSaturation, mapZone);
}

// The zone does not affect the result; each one gets the same offset. A saturation of 0.7 with an
// offset of 0.1 gives 0.8.
float SceneManager::AdjustSaturationForPlatform(float originalSaturation, std::optional<MapZone> mapZone_) {
  (void)mapZone_;
  return originalSaturation + saturationOffset;
}

// Folds the intensity into the colour and sets the engine's own intensity to 1, so that it is not
// applied twice. The mix says how much of the intensity counts: with intensity 1.4 and mix 0.5 the
// colour is multiplied by 1 + 0.4 * 0.5 = 1.2, and with mix 0 it stays as it is. The alpha passed
// in is dropped in favour of 1.
void SceneManager::SetLighting(engine::Color ambientLightColor, float ambientLightIntensity) {
  const float mix = std::clamp(AmbientIntesityMix, 0.0f, 1.0f);
  const float intensity = 1.0f + (ambientLightIntensity - 1.0f) * mix;
  engine::RenderSettings::SetAmbientColor({ambientLightColor.r * intensity, ambientLightColor.g * intensity,
                                           ambientLightColor.b * intensity, 1.0f});
  engine::RenderSettings::SetAmbientIntensity(1.0f);
}

// ---- Start ----

void SceneManager::OnStart() {
  gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  gc = engine::Ref<GameCameras>(GameCameras::instance());
  pd = PlayerData::sharedInstance();
  GameManager* manager = gm.Get();
  // Two separate tests of the room's kind are used below: this one is the game manager's answer,
  // false without a manager, while sceneType is the value authored on this object. The hero is
  // fetched only when this one is true.
  isGameplayScene = manager != nullptr && manager->IsGameplayScene();
  if (isGameplayScene) heroCtrl = engine::Ref<HeroController>(HeroController::SilentInstance());

  const float adjusted = AdjustSaturation(saturation);
  GameCameras* cameras = gc.Get();
  if (engine::ColorCurvesEffect* effect = cameras != nullptr ? cameras->colorCorrectionCurves.Get() : nullptr) {
    effect->saturation = adjusted;
    effect->redChannel = redChannel;
    effect->greenChannel = greenChannel;
    effect->blueChannel = blueChannel;
    effect->UpdateParameters();
  }
  SceneColorManager* blender = cameras != nullptr ? cameras->sceneColorManager.Get() : nullptr;
  // The blender's A set receives the same values as the effect. The set is filled in several
  // steps, as the ambient and hero light colours come later, and must be complete before
  // UpdateScript is called.
  if (blender != nullptr) {
    blender->SaturationA = adjusted;
    blender->RedA = redChannel;
    blender->GreenA = greenChannel;
    blender->BlueA = blueChannel;
  }
  SetLighting(defaultColor, defaultIntensity);
  if (blender != nullptr) {
    blender->AmbientColorA = defaultColor;
    blender->AmbientIntensityA = defaultIntensity;
  }
  if (isGameplayScene) {
    if (HeroController* hero = heroCtrl.Get()) {
      if (engine::SpriteDraw* light = HeroLight(hero, manager)) light->color = heroLightColor;
    }
    if (blender != nullptr) blender->HeroLightColorA = heroLightColor;
  }
  if (blender != nullptr) blender->UpdateScript(true);

  pd->environmentType = environmentType;
  pd->environmentTypeDefault = environmentType;

  // With a manager present, the room is recorded as visited only when the entry has finished, not
  // when the room starts.
  if (manager != nullptr) {
    enteredSubscribed_ = true;
    enteredToken_ = manager->OnFinishedEnteringScene.Add(*this, [this] {
      AddSceneMapped();
      if (GameManager* owner = gm.Get(); owner != nullptr && enteredSubscribed_) {
        // The handler unsubscribes itself after its first run. Clearing the flag here keeps
        // OnDestroy from handing the same token back again.
        enteredSubscribed_ = false;
        owner->OnFinishedEnteringScene.Remove(enteredToken_);
      }
    });
  } else {
    AddSceneMapped();
  }

  ApplyAudio();
  if (sceneType == SceneType::GAMEPLAY) SetUpDarkness();

  if (isGameplayScene) {
    // Called once directly so that the borders stand from the start; the subscription covers later
    // changes of aspect.
    OnCameraAspectChanged(ForceCameraAspect::CurrentViewportAspect);
    aspectToken_ = ForceCameraAspect::ViewportAspectChanged.Add(*this, [this](float aspect) {
      OnCameraAspectChanged(aspect);
    });
    subscribedCameraAspect = true;
  }

  const engine::Scene* scene = Object().Scene();
  const std::string roomName = scene != nullptr ? scene->Name() : std::string();
  // The shade needs soulLimited as well as a matching room, while the dream gate further down
  // needs only the match.
  if (pd->soulLimited && isGameplayScene && roomName == pd->shadeScene) {
    if (const engine::SceneObject* shade = vantryShadeObject.Get()) {
      RecreateInRoom(*shade, {pd->shadePositionX, pd->shadePositionY, ShadeDepth});
    }
  }
  if (isGameplayScene && roomName == pd->dreamGateScene) {
    if (const engine::SceneObject* gate = dreamgateObject.Get()) {
      // For a gate stored at y 10 the marker goes to 10 - 1.429361 = 8.570639.
      RecreateInRoom(*gate, {pd->dreamGateX, pd->dreamGateY - DreamGateDrop, DreamGateDepth});
    }
  }
  if (sceneType == SceneType::MENU) {
    if (Platform* platform = Platform::Current()) platform->SetSceneLoadState(false, false);
  }
}

void SceneManager::ApplyAudio() {
  GameManager* manager = gm.Get();
  AudioManager* audio = manager != nullptr ? manager->audioManager.Get() : nullptr;
  if (audio != nullptr) {
    if (AtmosCue* atmos = atmosCue.Get()) audio->ApplyAtmosCue(atmos, transitionTime);
    // The infected cue is chosen only when the player data has crossroadsInfected set and the room
    // carries such a cue; otherwise the ordinary one is used. A cue or snapshot that is not set is
    // simply not applied.
    MusicCue* music = pd != nullptr && pd->crossroadsInfected && infectedMusicCue ? infectedMusicCue.Get() : musicCue.Get();
    if (music != nullptr) audio->ApplyMusicCue(music, musicDelayTime, musicTransitionTime, false);
    if (engine::Snapshot* snapshot = musicSnapshot.Get()) {
      audio->ApplyMusicSnapshot(snapshot, musicDelayTime, musicTransitionTime);
    }
  }
  // These snapshots blend by themselves, so they take effect even without an audio manager.
  for (const engine::Ref<engine::Snapshot>* snapshot : {&enviroSnapshot, &actorSnapshot, &shadeSnapshot}) {
    if (engine::Snapshot* mix = snapshot->Get()) mix->BlendTo(transitionTime);
  }
}

void SceneManager::SetUpDarkness() {
  engine::SceneObject* vignette = engine::World::FindWithTag("Vignette");
  engine::Machine* darkness = vignette != nullptr ? FSMUtility::LocateFSM(vignette, "Darkness Control") : nullptr;
  // Without the tagged vignette or its machine nothing below happens, and the hero's lantern flag
  // stays as it was.
  if (darkness == nullptr) return;
  // The level is set before either event is sent, so the machine already holds this room's value
  // when it reacts.
  FSMUtility::SetInt(darkness, "Darkness Level", darknessLevel);
  if (noLantern) {
    darkness->SendEvent("SCENE RESET NO LANTERN");
    if (HeroController* hero = heroCtrl.Get()) hero->wieldingLantern = false;
  } else {
    darkness->SendEvent("RESET");
  }
}

// A copy made under this object and detached again belongs to this room's scene, whatever scene
// is active.
void SceneManager::RecreateInRoom(const engine::SceneObject& original, engine::Vec3 position) {
  engine::SceneObject& copy = engine::Instantiate(original, nullptr, position, engine::Quat::Identity());
  copy.Transform().SetParent(&Transform(), true);
  copy.Transform().SetParent(nullptr, true);
}

// ---- Visited rooms ----

void SceneManager::AddSceneMapped() {
  GameManager* manager = gm.Get();
  if (manager == nullptr || pd == nullptr) return;
  const std::string scene = manager->GetSceneNameString();
  // A room is listed once, so a repeat visit ends here. Rooms with a manual map trigger and the
  // two zones named below are not added by this method.
  if (std::find(pd->scenesVisited.begin(), pd->scenesVisited.end(), scene) != pd->scenesVisited.end()) return;
  if (manualMapTrigger || mapZone == MapZone::WHITE_PALACE || mapZone == MapZone::CORVESSA) return;
  pd->scenesVisited.push_back(scene);
}

// ---- Borders ----

engine::Transform& SceneManager::Border(engine::Ref<engine::Transform>& slot) {
  // The border is made on first use and kept in its slot, so a later change of aspect moves the
  // same object instead of making another. The prefab must be set, which OnCameraAspectChanged
  // checks before it calls this.
  if (engine::Transform* kept = slot.Get()) return *kept;
  engine::SceneObject& copy = engine::Instantiate(*borderPrefab.Get());
  SetSceneBorderSpawned(copy);
  slot = engine::Ref<engine::Transform>(&copy.Transform());
  // Puts the copy in this room's own scene, so that it goes when the room is unloaded, whichever
  // scene was active when it was made.
  if (engine::Scene* scene = Object().Scene()) copy.MoveToScene(*scene);
  return copy.Transform();
}

void SceneManager::OnCameraAspectChanged(float aspect) {
  const engine::SceneObject* prefab = borderPrefab.Get();
  if (prefab == nullptr) return;
  // A wider view pulls the side borders inwards, a narrower one the top and bottom. Aspect 2.0
  // gives d = 0.222, so h is 0.5 and v is 0; aspect 1.6 gives d = -0.178, so h is 0 and v is 0.5.
  const float d = aspect - WideAspect;
  const float h = d > AspectTolerance ? BorderInset : 0.0f;
  const float v = d < -AspectTolerance ? BorderInset : 0.0f;
  // The prefab's x scale serves as the border's thickness in world units. With t = 20, a room 100
  // wide and h = 0.5, the right border is centred at 100 + 10 - 0.5 = 109.5 and its inner edge
  // lies at 99.5; the left one is centred at -9.5 with its inner edge at 0.5.
  const float t = prefab->Transform().LocalScale().x;
  const GameManager* manager = gm.Get();
  const float w = manager != nullptr ? manager->sceneWidth : 0.0f;
  const float ht = manager != nullptr ? manager->sceneHeight : 0.0f;
  auto place = [](engine::Transform& border, float x, float y, engine::Vec3 scale) {
    border.SetPosition({x, y, border.Position().z});
    border.SetLocalScale(scale);
  };
  using Side = SceneBorderPositions;
  if (HasBorder(sceneBordersMask, Side::Right)) {
    engine::Transform& border = Border(borderRight);
    // The length adds one thickness at either end, so the strips overlap in the corners. For a
    // height of 60 and t = 20 it is 100, reaching from -20 to 80.
    place(border, w + t / 2.0f - h, ht / 2.0f, {t, ht + 2.0f * t, 0.0f});
    border.SetRotation(engine::Quat::Euler(0.0f, 0.0f, 180.0f));
  }
  if (HasBorder(sceneBordersMask, Side::Left)) {
    place(Border(borderLeft), h - t / 2.0f, ht / 2.0f, {t, ht + 2.0f * t, 0.0f});
  }
  if (HasBorder(sceneBordersMask, Side::Top)) {
    engine::Transform& border = Border(borderUp);
    place(border, w / 2.0f, ht + t / 2.0f - v, {t, w + 2.0f * t, 0.0f});
    // The top and bottom use the same upright strip turned by a quarter, so the scale's y, w + 2t,
    // runs along the room's width.
    border.SetRotation(engine::Quat::Euler(0.0f, 0.0f, -90.0f));
  }
  if (HasBorder(sceneBordersMask, Side::Bottom)) {
    engine::Transform& border = Border(borderDown);
    place(border, w / 2.0f, v - t / 2.0f, {t, w + 2.0f * t, 0.0f});
    border.SetRotation(engine::Quat::Euler(0.0f, 0.0f, 90.0f));
  }
}

// Border calls this on each new copy, before the copy is placed, to turn the manual-border keyword
// off on its renderers. A renderer without a material is passed over.
void SceneManager::SetSceneBorderSpawned(engine::SceneObject& border) {
  for (engine::Renderer* renderer : border.GetAllInChildren<engine::Renderer>(true)) {
    if (engine::Material* material = renderer->OwnMaterial().Get()) material->DisableKeyword("IS_MANUAL_SCENE_BORDER");
  }
}

// ---- Per frame ----

void SceneManager::OnFrame() {
  if (!isGameplayScene) return;
  HeroController* hero = heroCtrl.Get();
  // The check goes out on the first frame that finds the delay already used up. At 0.1 seconds a
  // frame the timer reads 0.3 after three frames, and the fourth sends it. enviroSent is set even
  // when there is no hero, so this is tried only once.
  if (enviroTimer < EnvironmentDelay) {
    enviroTimer += engine::Time::Delta();
  } else if (!enviroSent) {
    enviroSent = true;
    if (hero != nullptr) hero->checkEnvironment();
  }
  // The flag is set only when there is a hero, unlike the one above. The material's _Color becomes
  // white here, apart from the room's tint, which OnStart writes to the light's own color.
  if (!heroInfoSent && hero != nullptr) {
    heroInfoSent = true;
    if (engine::SpriteDraw* light = HeroLight(hero, gm.Get())) {
      if (engine::Material* material = light->OwnMaterial().Get()) material->SetColor("_Color", engine::Color::White());
    }
    hero->SetDarkness(darknessLevel);
  }
  // On the first gameplay frame this puts the room's saturation back if something has changed it
  // since OnStart. Later changes to the effect are left alone.
  if (!setSaturation) {
    setSaturation = true;
    GameCameras* cameras = gc.Get();
    engine::ColorCurvesEffect* effect = cameras != nullptr ? cameras->colorCorrectionCurves.Get() : nullptr;
    const float adjusted = AdjustSaturation(saturation);
    if (effect != nullptr && adjusted != effect->saturation) effect->saturation = adjusted;
  }
}

// Both handlers capture this object, so they must not outlive it. The flags tell which
// subscriptions still stand; the entry one does when the room is destroyed before the entry has
// finished.
void SceneManager::OnDestroy() {
  if (subscribedCameraAspect) {
    subscribedCameraAspect = false;
    ForceCameraAspect::ViewportAspectChanged.Remove(aspectToken_);
  }
  if (enteredSubscribed_) {
    enteredSubscribed_ = false;
    if (GameManager* manager = gm.Get()) manager->OnFinishedEnteringScene.Remove(enteredToken_);
  }
}

// ---- Authoring ----

void SceneManager::UpdateSceneSettings(const SceneManagerSettings& sms) {
  // Takes over one zone's lighting record, building new curves from its keys. Only the fields
  // change here; the effect and the ambient light get such values in OnStart.
  mapZone = sms.mapZone;
  defaultColor = sms.defaultColor;
  defaultIntensity = sms.defaultIntensity;
  saturation = sms.saturation;
  redChannel = engine::Curve(sms.redChannel.Keys());
  greenChannel = engine::Curve(sms.greenChannel.Keys());
  blueChannel = engine::Curve(sms.blueChannel.Keys());
  heroLightColor = sms.heroLightColor;
}

void SceneManager::PrintDebugInfo() {
  auto values = [](const engine::Curve& curve) {
    std::string text;
    // Prints the keys' values without their times. Each value is followed by a comma and a space,
    // the last one included.
    for (const engine::CurveKey& key : curve.Keys()) text += engine::Format("{0}", key.value) + ", ";
    return text;
  };
  engine::Log::Info("SM Setting Curves to R: (" + values(redChannel) + ") G: (" + values(greenChannel) + " ) B: (" +
                    values(blueChannel) + ") S: " + engine::Format("{0}", saturation));
}

REFLECT_ENUM(SceneManager::SceneBorderPositions, "SceneManager.SceneBorderPositions") {
  REFLECT_ENUM_VALUE(Top);
  REFLECT_ENUM_VALUE(Bottom);
  REFLECT_ENUM_VALUE(Left);
  REFLECT_ENUM_VALUE(Right);
}

REFLECT_TYPE(SceneManager, engine::Component) {
  REFLECT_FIELD(sceneType);
  REFLECT_FIELD(mapZone);
  REFLECT_FIELD(isWindy);
  REFLECT_FIELD(isTremorZone);
  REFLECT_FIELD(environmentType);
  REFLECT_FIELD(darknessLevel);
  REFLECT_FIELD(noLantern);
  REFLECT_FIELD(saturation);
  REFLECT_FIELD(ignorePlatformSaturationModifiers);
  REFLECT_FIELD(redChannel);
  REFLECT_FIELD(greenChannel);
  REFLECT_FIELD(blueChannel);
  REFLECT_FIELD(defaultColor);
  REFLECT_FIELD(defaultIntensity);
  REFLECT_FIELD(heroLightColor);
  REFLECT_FIELD(noParticles);
  REFLECT_FIELD(overrideParticlesWith);
  REFLECT_FIELD(atmosCue);
  REFLECT_FIELD(musicCue);
  REFLECT_FIELD(infectedMusicCue);
  REFLECT_FIELD(musicSnapshot);
  REFLECT_FIELD(musicDelayTime);
  REFLECT_FIELD(musicTransitionTime);
  REFLECT_FIELD(atmosSnapshot);
  REFLECT_FIELD(enviroSnapshot);
  REFLECT_FIELD(actorSnapshot);
  REFLECT_FIELD(shadeSnapshot);
  REFLECT_FIELD(transitionTime);
  REFLECT_FIELD(borderPrefab);
  REFLECT_FIELD(sceneBordersMask);
  REFLECT_FIELD(manualMapTrigger);
  REFLECT_FIELD(vantryShadeObject);
  REFLECT_FIELD(dreamgateObject);
  // One value shared by every SceneManager, hence the static form. SetLighting clamps it to the
  // range 0 to 1 when it is used, so a value outside that range may be stored.
  REFLECT_STATIC_FIELD(AmbientIntesityMix);
  REFLECT_METHOD(GetDarknessLevel);
  REFLECT_METHOD(SetWindy);
  REFLECT_METHOD(AddSceneMapped);
  REFLECT_METHOD(OnCameraAspectChanged);
  REFLECT_METHOD(PrintDebugInfo);
}
