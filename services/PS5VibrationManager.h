#pragma once

#include <string_view>
#include <unordered_map>

#include "engine/audio/SoundClip.h"
#include "engine/core/Ref.h"

namespace Tolvane::PS5 {

class PS5VibrationData;

// Haptic clips of the console pad by the audio clip they were made from. Nothing on this
// system fills the table, so every lookup answers the given clip. Started on first use in each
// engine.
class PS5VibrationManager {
 public:
  using VibrationMap = std::unordered_map<engine::Ref<engine::SoundClip>, engine::Ref<PS5VibrationData>>;

  PS5VibrationManager() = delete;

  // Label, asset name and asset folder of the authoring tools; nothing here reads them.
  static constexpr std::string_view VIBRATION_LABEL = "ps5 vibration";
  static constexpr std::string_view MANAGER_ASSET_NAME = "PS5 Vibration Manager Asset";
  static constexpr std::string_view PS5_VIBRATION_ASSET_PATH = "Assets/Audio/Vibration Files/PS5";

  static const VibrationMap& Vibrations();
  // The haptic clip made from `clip`, else `clip` itself (with an error logged).
  static engine::SoundClip* GetVibrationClip(engine::SoundClip* clip);
};

}  // namespace Tolvane::PS5
