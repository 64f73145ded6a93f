#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/Stores/ISharedData.h"

// A view of the engine's preferences store. Plain: every operation goes straight to the typed
// entries. Enciphered: keys and value texts go through the data cipher, and every value is a
// text entry (the cipher has no per-message variation, so a key always names the same entry).
// Holds no state besides its mode. DeleteAll empties the whole preferences store in both modes.
class PlayerPrefsSharedData : public ISharedData {
 public:
  explicit PlayerPrefsSharedData(bool isEncrypted) : isEncrypted_(isEncrypted) {}

  bool IsEncrypted() const { return isEncrypted_; }

  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Not supported: logs an error and does nothing.
  void ImportData(const ISharedData* otherData) override;
  bool GetBool(std::string_view key, bool defaultValue) override;
  void SetBool(std::string_view key, bool value) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue) override;
  void SetInt(std::string_view key, int32_t value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void SetString(std::string_view key, std::string_view value) override;
  // Writes the preferences store to disk.
  void Save() override;

 private:
  // The deciphered text of an enciphered entry; none when the entry is missing or empty, or
  // does not decipher (logged).
  std::optional<std::string> ReadEnciphered(std::string_view key) const;

  bool isEncrypted_;
};
