/*
 * Joins two stores behind one interface while values move from the old to the new. Which store
 * answers is decided for each key at each read, so a key in the new store hides the old value,
 * whatever it holds. The upgrade methods bring old integers forward; from then on reads of those
 * keys are answered by the new store.
 */
#include "persistence/Stores/UpgradedSharedData.h"

#include <cassert>
#include <utility>

UpgradedSharedData::UpgradedSharedData(std::shared_ptr<ISharedData> newSharedData,
                                       std::shared_ptr<ISharedData> oldSharedData)
    : newSharedData_(std::move(newSharedData)), oldSharedData_(std::move(oldSharedData)) {
  // Tests the members, since the parameters of the same names without the underscore have been
  // moved from and are null by now. The assert is gone when NDEBUG is defined, so callers must
  // keep the rule themselves.
  assert(newSharedData_ && oldSharedData_ && "an upgraded store needs both stores");
}

bool UpgradedSharedData::HasKey(std::string_view key) {
  return newSharedData_->HasKey(key) || oldSharedData_->HasKey(key);
}

void UpgradedSharedData::DeleteKey(std::string_view key) {
  // The key has to go from both stores: removed from the new one alone, it would come back through
  // the fallback with its old value.
  newSharedData_->DeleteKey(key);
  oldSharedData_->DeleteKey(key);
}

void UpgradedSharedData::DeleteAll() {
  newSharedData_->DeleteAll();
  oldSharedData_->DeleteAll();
}

void UpgradedSharedData::ImportData(const ISharedData* otherData) {
  // Each store handles the import in its own way; a PlayerPrefsSharedData, for one, only logs an
  // error.
  newSharedData_->ImportData(otherData);
  oldSharedData_->ImportData(otherData);
}

bool UpgradedSharedData::GetBool(std::string_view key, bool defaultValue) {
  // Asks HasKey instead of comparing with the default, which could not tell a missing key from a
  // stored value equal to it. A false in the new store thus wins over a true in the old one.
  return newSharedData_->HasKey(key) ? newSharedData_->GetBool(key, defaultValue)
                                     : oldSharedData_->GetBool(key, defaultValue);
}

void UpgradedSharedData::SetBool(std::string_view key, bool value) {
  newSharedData_->SetBool(key, value);
  oldSharedData_->SetBool(key, value);
}

int32_t UpgradedSharedData::GetInt(std::string_view key, int32_t defaultValue) {
  return newSharedData_->HasKey(key) ? newSharedData_->GetInt(key, defaultValue)
                                     : oldSharedData_->GetInt(key, defaultValue);
}

void UpgradedSharedData::SetInt(std::string_view key, int32_t value) {
  newSharedData_->SetInt(key, value);
  oldSharedData_->SetInt(key, value);
}

float UpgradedSharedData::GetFloat(std::string_view key, float defaultValue) {
  return newSharedData_->HasKey(key) ? newSharedData_->GetFloat(key, defaultValue)
                                     : oldSharedData_->GetFloat(key, defaultValue);
}

void UpgradedSharedData::SetFloat(std::string_view key, float value) {
  newSharedData_->SetFloat(key, value);
  oldSharedData_->SetFloat(key, value);
}

std::string UpgradedSharedData::GetString(std::string_view key, std::string_view defaultValue) {
  return newSharedData_->HasKey(key) ? newSharedData_->GetString(key, defaultValue)
                                     : oldSharedData_->GetString(key, defaultValue);
}

void UpgradedSharedData::SetString(std::string_view key, std::string_view value) {
  newSharedData_->SetString(key, value);
  oldSharedData_->SetString(key, value);
}

void UpgradedSharedData::Save() { newSharedData_->Save(); }

void UpgradedSharedData::UpgradeInt(std::string_view key, bool isUnlock) {
  if (isUnlock) {
    // Without this test a key missing from both stores would be created in the new one as 0.
    if (!oldSharedData_->HasKey(key)) return;
    const int32_t oldValue = oldSharedData_->GetInt(key, 0);
    // With old 1 and new 0 the new store gets 1; with old 0 and new 1 nothing is written. The
    // write goes to the new store directly, not through SetInt, which would write the old one too.
    if (!newSharedData_->HasKey(key) || newSharedData_->GetInt(key, 0) < oldValue) newSharedData_->SetInt(key, oldValue);
  } else if (!newSharedData_->HasKey(key) && oldSharedData_->HasKey(key)) {
    newSharedData_->SetInt(key, oldSharedData_->GetInt(key, 0));
  }
}

void UpgradedSharedData::UpgradeRoamingKeys() {
  // Repeating the whole list does no harm: an unlock already copied is no longer smaller than the
  // old value.
  UpgradeInt("PermaDeath_Unlock", true);
  UpgradeInt("RecPermadeathMode", true);
  UpgradeInt("RecBossRushMode", true);
  // A larger style number is not a better one, so a value already in the new store stays: old 3
  // and new 1 leave 1.
  UpgradeInt("menuStyle", false);
  UpgradeInt("infectedMenu", true);
  UpgradeInt("shadeMenu", true);
  UpgradeInt("steelSoulMenu", true);
  UpgradeInt("eternalOrdealMenu", true);
}
