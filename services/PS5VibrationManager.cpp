/*
 * Looks up the haptic clip that belongs to an audio clip. The table is built empty on first access
 * and dropped by the callback registered with the engine module, after which the next access
 * builds a new one. A failed lookup falls back to the clip that was passed in.
 */
#include "services/PS5VibrationManager.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "services/PS5VibrationData.h"

namespace Tolvane::PS5 {

namespace {

std::optional<PS5VibrationManager::VibrationMap> vibrations;

// Initialising this constant is what registers the module; its value is not read here. Only the
// reset callback matters, as creation is left to Table().
const bool ps5VibrationManagerRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"PS5VibrationManager", 0, nullptr, [] { vibrations.reset(); }});
  return true;
}();

// Both public methods reach the table through here, so neither can dereference an empty optional.
PS5VibrationManager::VibrationMap& Table() {
  if (!vibrations) {
    engine::Log::Info("Initialising Vibration Manager");
    vibrations.emplace();
  }
  return *vibrations;
}

std::string NameOf(const engine::Object* object) { return object != nullptr ? object->name : std::string("null"); }

}  // namespace

const PS5VibrationManager::VibrationMap& PS5VibrationManager::Vibrations() { return Table(); }

engine::SoundClip* PS5VibrationManager::GetVibrationClip(engine::SoundClip* clip) {
  VibrationMap& table = Table();
  const auto found = table.find(engine::Ref<engine::SoundClip>(clip));
  if (found == table.end()) {
    engine::Log::Error(engine::Format("Failed to find vibration data for {0}", NameOf(clip)), clip);
    return clip;
  }
  // A key may be present with a null data reference, hence the separate check below.
  const PS5VibrationData* data = found->second.Get();
  engine::Log::Info(engine::Format("Found vibration data for {0} - {1}", NameOf(clip), NameOf(data)));
  if (data != nullptr) {
    if (engine::SoundClip* haptic = data->vibrationClip.Get()) {
      engine::Log::Info(engine::Format("Found {0} vibration for {1} audio", NameOf(haptic), NameOf(clip)), data);
      return haptic;
    }
  }
  // Reached when the entry has no data or its data has no haptic clip.
  engine::Log::Error(engine::Format("No vibration clip has been set for {0}", NameOf(clip)), clip);
  return clip;
}

}  // namespace Tolvane::PS5
