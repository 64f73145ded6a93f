#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Stores/ISharedData.h"

// A store held in memory as texts under text keys, with a JSON form
// {"pairs":[{"Key":..,"Value":..}]}. Ints are kept as decimal text, bools as the int 1 or 0,
// floats as their shortest invariant text (a period, whatever the language); getters parse
// them back and answer the default when the text does not read as the asked type.
// Sets and deletes that change something tell the responder. Derived stores decide how Save
// persists the JSON form.
class CustomSharedData : public ISharedData {
 public:
  class IResponder {
   public:
    virtual ~IResponder() = default;
    virtual void OnModified(CustomSharedData& sharedData) = 0;
  };

  // Ordered by key: the order of the JSON form carries no meaning, and a stable one keeps
  // files comparable from one save to the next.
  using Dictionary = std::map<std::string, std::string, std::less<>>;

  const Dictionary& SharedData() const { return sharedData; }
  IResponder* Responder() const { return responder; }
  // Not owned; null for none. It must outlive the store or be cleared first.
  void SetResponder(IResponder* value) { responder = value; }

  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Adds the keys of another CustomSharedData that this store lacks, without a modification
  // notice; any other kind of store (or null) is ignored.
  void ImportData(const ISharedData* otherData) override;
  bool GetBool(std::string_view key, bool defaultValue) override;
  void SetBool(std::string_view key, bool value) override;
  int32_t GetInt(std::string_view key, int32_t defaultValue) override;
  void SetInt(std::string_view key, int32_t value) override;
  float GetFloat(std::string_view key, float defaultValue) override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) override;
  void SetString(std::string_view key, std::string_view value) override;
  void Save() override = 0;

  // Replaces the contents with the pairs of the JSON form; pairs without key, without value or
  // with a key already added are skipped with an error line each. False, with the contents
  // unchanged, when the text is not the JSON form at all.
  [[nodiscard]] bool LoadFromJSON(std::string_view text);
  // The JSON form without white space.
  std::string SaveToJSON() const;

  // Plain: the UTF-8 bytes of the text and back. Enciphered: the text's cipher text as the one
  // string of a binary-serialised stream, and back; no fallback between the two. BytesToJson
  // answers none for bytes that are not that form.
  static std::vector<uint8_t> JsonToBytes(std::string_view text, bool useEncryption);
  [[nodiscard]] static std::optional<std::string> BytesToJson(std::span<const uint8_t> bytes, bool useEncryption);

  // The value texts, shared with the enciphered preferences view.
  static std::string IntToText(int32_t value);
  [[nodiscard]] static std::optional<int32_t> ParseIntText(std::string_view text);
  static std::string FloatToText(float value);
  [[nodiscard]] static std::optional<float> ParseFloatText(std::string_view text);

 protected:
  CustomSharedData() = default;
  CustomSharedData(const CustomSharedData&) = default;
  CustomSharedData& operator=(const CustomSharedData&) = default;

  // Tells the responder, if any.
  virtual void OnModified();

  Dictionary sharedData;
  IResponder* responder = nullptr;

 private:
  void StoreText(std::string_view key, std::string text);
};
