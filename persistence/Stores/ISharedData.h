#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A string-keyed store of small values that the platform hands out: the local store (settings,
// language, version marks) and the roaming store (status records, achievement flags).
//
// Setting a value does not persist it; Save does. Getters answer the default when the key is
// missing or its value does not read as the asked type. No operation throws. Main thread only.
class ISharedData {
 public:
  virtual ~ISharedData() = default;

  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Copies what `otherData` holds, as each store defines it; null is ignored. Not owned.
  virtual void ImportData(const ISharedData* otherData) = 0;
  virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
  virtual void SetBool(std::string_view key, bool value) = 0;
  virtual int32_t GetInt(std::string_view key, int32_t defaultValue) = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void Save() = 0;
};
