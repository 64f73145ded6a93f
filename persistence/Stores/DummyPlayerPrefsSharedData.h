#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/Stores/ISharedData.h"

// A store that holds nothing: HasKey is false, getters answer false, 0 or the empty text
// whatever the default, and every other operation does nothing.
class DummyPlayerPrefsSharedData final : public ISharedData {
 public:
  explicit DummyPlayerPrefsSharedData(bool isEncrypted) : isEncrypted_(isEncrypted) {}

  bool IsEncrypted() const { return isEncrypted_; }

  bool HasKey(std::string_view) override { return false; }
  void DeleteKey(std::string_view) override {}
  void DeleteAll() override {}
  void ImportData(const ISharedData*) override {}
  bool GetBool(std::string_view, bool) override { return false; }
  void SetBool(std::string_view, bool) override {}
  int32_t GetInt(std::string_view, int32_t) override { return 0; }
  void SetInt(std::string_view, int32_t) override {}
  float GetFloat(std::string_view, float) override { return 0.0f; }
  void SetFloat(std::string_view, float) override {}
  std::string GetString(std::string_view, std::string_view) override { return {}; }
  void SetString(std::string_view, std::string_view) override {}
  void Save() override {}

 private:
  bool isEncrypted_;
};
