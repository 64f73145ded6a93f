/*
 * Declares a component whose methods share one player data pointer, which is null until OnStart
 * fills it.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class PlayerData;

// Lets animation events read and write the player data by name.
class CaptureAnimationEvent : public engine::Component {
 public:
  // Shared ownership keeps the player data alive for as long as this component holds the pointer.
  std::shared_ptr<PlayerData> playerData;

  void SetPlayerDataBoolTrue(std::string_view boolName);
  void SetPlayerDataBoolFalse(std::string_view boolName);
  void IncrementPlayerDataInt(std::string_view intName);
  void DecrementPlayerDataInt(std::string_view intName);
  // The getters fall back to false, 0, 0.0 or an empty string while playerData is null.
  bool GetPlayerDataBool(std::string_view boolName);
  int GetPlayerDataInt(std::string_view intName);
  float GetPlayerDataFloat(std::string_view floatName);
  std::string GetPlayerDataString(std::string_view stringName);
  void EquipCharm(int charmNum);
  void UnequipCharm(int charmNum);
  void UpdateBlueHealth();

 protected:
  void OnStart() override;
};
