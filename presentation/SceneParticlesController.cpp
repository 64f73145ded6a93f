/*
 * Chooses which ambient particle objects are active in a room. SceneInit refreshes the references
 * to the game manager, room settings and cameras, then either switches everything off or hands
 * over to EnableParticles. That method activates the entries of the room's zone, deactivates the
 * others and uses the default object when no entry could be shown. Unset objects are logged and
 * skipped, so one gap does not stop the rest.
 */
#include "presentation/SceneParticlesController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "presentation/GameCameras.h"

namespace {

// Without reflection data for the enum the zone is given as its number, so the log line still
// identifies it.
std::string ZoneName(GlobalEnums::MapZone zone) {
  const engine::EnumInfo* zones = engine::TypeRegistry::Instance().EnumOf<GlobalEnums::MapZone>();
  return zones != nullptr ? zones->NameOrNumber(static_cast<int64_t>(zone)) : std::to_string(static_cast<int>(zone));
}

void LogMissing(const char* verb, GlobalEnums::MapZone zone, const engine::Object* context) {
  engine::Log::Error(std::string("Trying to ") + verb + " Particle Object for MapZone: " + ZoneName(zone) +
                         " but Particle Object is not set.",
                     context);
}

}  // namespace

void SceneParticlesController::SceneInit() { BeginScene(); }

void SceneParticlesController::BeginScene() {
  gm = engine::Ref<GameManager>(GameManager::instance());
  GameManager* manager = gm.Get();
  SceneManager* settings = manager != nullptr ? manager->sm.Get() : nullptr;
  // The manager may be absent or hold no settings, so the world is searched before giving up.
  if (settings == nullptr) settings = engine::World::FindFirst<SceneManager>();
  sm = engine::Ref<SceneManager>(settings);
  gc = engine::Ref<GameCameras>(GameCameras::instance());

  const bool gameplay = manager != nullptr && manager->IsGameplayScene();
  const bool cinematic = manager != nullptr && manager->IsCinematicScene();
  // Without room settings there is no zone to choose from.
  if (!gameplay || cinematic || settings == nullptr || settings->noParticles) {
    DisableParticles();
  } else {
    EnableParticles();
  }
}

void SceneParticlesController::EnableParticles() {
  foundMatch = false;
  const SceneManager* settings = sm.Get();
  GlobalEnums::MapZone zone = GlobalEnums::MapZone::NONE;
  if (settings != nullptr) {
    // An override replaces the room's own zone entirely; NONE means there is no override.
    zone = settings->overrideParticlesWith != GlobalEnums::MapZone::NONE ? settings->overrideParticlesWith
                                                                           : settings->mapZone;
  }
  sceneParticleZoneType = zone;
  for (SceneParticles& entry : sceneParticles) {
    const bool match = entry.mapZone == zone;
    engine::SceneObject* object = entry.particleObject.Get();
    // A matching entry without an object does not set foundMatch, so the default particles step in
    // for it.
    if (object == nullptr) {
      LogMissing(match ? "enable" : "disable", entry.mapZone, this);
      continue;
    }
    // Every entry is set, not just the match, which turns off the zone shown in the previous room.
    // Several entries may share a zone, and all of them come on.
    object->SetActive(match);
    if (match) foundMatch = true;
  }
  // This has to follow the loop, as foundMatch is final only after the whole list has been seen.
  if (engine::SceneObject* fallback = defaultParticles.particleObject.Get()) {
    fallback->SetActive(!foundMatch);
  } else if (!foundMatch) {
    engine::Log::Error("Trying to enable Default Particle Object but Default Particle Object is not set.", this);
  } else {
    engine::Log::Error("Trying to disable Default Particle Object but Default Particle Object is not set.", this);
  }
}

// Leaves foundMatch and sceneParticleZoneType as the last EnableParticles call set them.
void SceneParticlesController::DisableParticles() {
  for (SceneParticles& entry : sceneParticles) {
    if (engine::SceneObject* object = entry.particleObject.Get()) {
      object->SetActive(false);
    } else {
      LogMissing("disable", entry.mapZone, this);
    }
  }
  if (engine::SceneObject* fallback = defaultParticles.particleObject.Get()) {
    fallback->SetActive(false);
  } else {
    engine::Log::Error("Trying to disable Default Particle Object but Default Particle Object is not set.", this);
  }
}

REFLECT_RECORD(SceneParticles) {
  REFLECT_FIELD(particleObject);
  REFLECT_FIELD(mapZone);
}

REFLECT_TYPE(SceneParticlesController, engine::Component) {
  REFLECT_FIELD(defaultParticles);
  REFLECT_FIELD(sceneParticles);
  REFLECT_FIELD(gm);
  REFLECT_FIELD(sm);
  REFLECT_FIELD(gc);
  REFLECT_FIELD(foundMatch);
  REFLECT_FIELD(sceneParticleZoneType);
  REFLECT_METHOD(SceneInit);
  REFLECT_METHOD(EnableParticles);
  REFLECT_METHOD(DisableParticles);
}
