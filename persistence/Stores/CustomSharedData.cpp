/*
 * Keeps typed values as texts in one ordered map and turns that map into JSON, and JSON text into
 * bytes, and back. The typed setters all end in StoreText, which calls OnModified only when a text
 * has really changed; LoadFromJSON and ImportData alter the map without that call. JsonToBytes and
 * BytesToJson undo each other only when both get the same encryption flag.
 */
#include "persistence/Stores/CustomSharedData.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "foundation/SharedUtils/Encryption.h"
#include "persistence/Stores/NrbfStringStream.h"

namespace {

using Json = nlohmann::ordered_json;

// The pointer leads into `pair`, so it is good only while the parsed document lives. Null stands
// for three cases: not an object, no such member, or a member that is not a string, such as the
// number 5.
const std::string* TextMember(const Json& pair, const char* name) {
  if (!pair.is_object()) return nullptr;
  const auto it = pair.find(name);
  if (it == pair.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

}  // namespace

bool CustomSharedData::HasKey(std::string_view key) { return sharedData.find(key) != sharedData.end(); }

void CustomSharedData::DeleteKey(std::string_view key) {
  const auto it = sharedData.find(key);
  if (it == sharedData.end()) return;
  sharedData.erase(it);
  OnModified();
}

void CustomSharedData::DeleteAll() {
  if (sharedData.empty()) return;
  sharedData.clear();
  OnModified();
}

void CustomSharedData::ImportData(const ISharedData* otherData) {
  // The cast of a null pointer is null too, so one test covers null and stores of another kind.
  const auto* other = dynamic_cast<const CustomSharedData*>(otherData);
  if (other == nullptr || other == this) return;
  // emplace leaves a key that is already here alone, so this store's value wins: {a:1} importing
  // {a:2, b:3} becomes {a:1, b:3}.
  for (const auto& [key, value] : other->sharedData) sharedData.emplace(key, value);
}

bool CustomSharedData::GetBool(std::string_view key, bool defaultValue) {
  // Any int above zero reads as true: a stored "2" is true, "-1" is false. Text that is not an int
  // falls back to the default, passed through GetInt as 1 or 0.
  return GetInt(key, defaultValue ? 1 : 0) > 0;
}

void CustomSharedData::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

int32_t CustomSharedData::GetInt(std::string_view key, int32_t defaultValue) {
  const auto it = sharedData.find(key);
  if (it == sharedData.end()) return defaultValue;
  return ParseIntText(it->second).value_or(defaultValue);
}

void CustomSharedData::SetInt(std::string_view key, int32_t value) { StoreText(key, IntToText(value)); }

float CustomSharedData::GetFloat(std::string_view key, float defaultValue) {
  const auto it = sharedData.find(key);
  if (it == sharedData.end()) return defaultValue;
  return ParseFloatText(it->second).value_or(defaultValue);
}

void CustomSharedData::SetFloat(std::string_view key, float value) { StoreText(key, FloatToText(value)); }

std::string CustomSharedData::GetString(std::string_view key, std::string_view defaultValue) {
  const auto it = sharedData.find(key);
  return it == sharedData.end() ? std::string(defaultValue) : it->second;
}

void CustomSharedData::SetString(std::string_view key, std::string_view value) { StoreText(key, std::string(value)); }

void CustomSharedData::OnModified() {
  if (responder != nullptr) responder->OnModified(*this);
}

void CustomSharedData::StoreText(std::string_view key, std::string text) {
  const auto it = sharedData.find(key);
  if (it != sharedData.end()) {
    // An equal text ends here without a notice, so SetBool(true) over a stored "1" tells nobody.
    // The comparison is of texts, not of types: SetInt(1) and SetString("1") store the same thing.
    if (it->second == text) return;
    it->second = std::move(text);
  } else {
    sharedData.emplace(std::string(key), std::move(text));
  }
  OnModified();
}

bool CustomSharedData::LoadFromJSON(std::string_view text) {
  // The last argument turns parse exceptions off; malformed text gives a discarded value instead,
  // which the next line must test before the document is used.
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  const auto pairs = doc.find("pairs");
  if (pairs == doc.end() || !pairs->is_array()) return false;

  // Filled apart from the live map, so keys from before the load do not mix with the loaded ones.
  Dictionary loaded;
  for (const Json& pair : *pairs) {
    const std::string* key = TextMember(pair, "Key");
    if (key == nullptr) {
      engine::Log::Error("Null key found in shared data");
      continue;
    }
    const std::string* value = TextMember(pair, "Value");
    if (value == nullptr) {
      engine::Log::Error(engine::Format("Null value for key '{0}' found in shared data", *key));
      continue;
    }
    // The first pair with a key wins: after a=1, a second pair a=2 is logged and dropped, and the
    // load still succeeds.
    if (!loaded.emplace(*key, *value).second) {
      engine::Log::Error(engine::Format("Duplicate key '{0}' found in shared data", *key));
    }
  }
  sharedData = std::move(loaded);
  return true;
}

std::string CustomSharedData::SaveToJSON() const {
  // Values are never absent here, so the null-value skip of the stored form never applies.
  Json pairs = Json::array();
  for (const auto& [key, value] : sharedData) {
    Json pair = Json::object();
    pair["Key"] = key;
    pair["Value"] = value;
    pairs.push_back(std::move(pair));
  }
  Json doc = Json::object();
  doc["pairs"] = std::move(pairs);
  // A text that is not valid UTF-8 must not stop the save: its bad bytes are replaced.
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<uint8_t> CustomSharedData::JsonToBytes(std::string_view text, bool useEncryption) {
  if (useEncryption) return NrbfStringStream::Write(Tolvane::SharedUtils::Encryption::Encrypt(text));
  return {text.begin(), text.end()};
}

std::optional<std::string> CustomSharedData::BytesToJson(std::span<const uint8_t> bytes, bool useEncryption) {
  if (!useEncryption) return std::string(bytes.begin(), bytes.end());
  const auto stream = NrbfStringStream::Read(bytes);
  // Plain JSON handed in with encryption on stops here: it starts with '{' (0x7B), not with the
  // stream's zero header byte.
  if (!stream) return std::nullopt;
  // Not const, so that the text can be moved out below instead of copied.
  auto plain = Tolvane::SharedUtils::Encryption::Decrypt(*stream.text);
  if (!plain) return std::nullopt;
  return std::move(*plain.value);
}

std::string CustomSharedData::IntToText(int32_t value) { return std::to_string(value); }

std::optional<int32_t> CustomSharedData::ParseIntText(std::string_view text) { return engine::ParseInt(text); }

std::string CustomSharedData::FloatToText(float value) { return engine::Format("{0}", value); }

std::optional<float> CustomSharedData::ParseFloatText(std::string_view text) { return engine::ParseFloat(text); }
