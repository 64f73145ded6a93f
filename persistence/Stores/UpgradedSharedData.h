#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "persistence/Stores/ISharedData.h"

// Moves users from an old store to a new one: reads prefer the new store and fall back to the
// old one, writes go to both (the new first), and Save saves only the new store. Holds both
// stores; neither may be null.
class UpgradedSharedData final : public ISharedData {
 public:
  UpgradedSharedData(std::shared_ptr<ISharedData> newSharedData, std::shared_ptr<ISharedData> oldSharedData);

  ISharedData& NewSharedData() const { return *newSharedData_; }
  ISharedData& OldSharedData() const { return *oldSharedData_; }

  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void ImportData(const ISharedData* otherData) override;
  bool GetBool(std::string_view key, bool defaultValue) override;
  void SetBool(std::string_view key, bool value) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue) override;
  void SetInt(std::string_view key, int32_t value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void SetString(std::string_view key, std::string_view value) override;
  void Save() override;

  // Copies an old integer into the new store (in memory; it reaches the file with the next
  // Save). Unlock: the larger of the two values wins. Otherwise: only when the new store
  // lacks the key.
  void UpgradeInt(std::string_view key, bool isUnlock);

  // The roaming store's upgrades, in their order: unlocks of the modes and menu styles, and
  // "menuStyle" copied when missing.
  void UpgradeRoamingKeys();

 private:
  std::shared_ptr<ISharedData> newSharedData_;
  std::shared_ptr<ISharedData> oldSharedData_;
};
