/*
 * Maps the shared-data interface onto the engine's preferences store in one of two layouts, picked
 * by the mode given at construction. In plain mode a call goes to the entry of its own type. In
 * enciphered mode a value is first turned into text, then key and text are enciphered and stored
 * as a string entry; getters go back through ReadEnciphered and parse the result. Bools have no
 * entry type of their own and travel as integers in both modes.
 */
#include "persistence/Stores/PlayerPrefsSharedData.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "foundation/SharedUtils/Encryption.h"
#include "persistence/Stores/CustomSharedData.h"

using engine::Prefs;
using Tolvane::SharedUtils::Encryption;

bool PlayerPrefsSharedData::HasKey(std::string_view key) {
  return isEncrypted_ ? Prefs::HasKey(Encryption::Encrypt(key)) : Prefs::HasKey(key);
}

void PlayerPrefsSharedData::DeleteKey(std::string_view key) {
  if (isEncrypted_) {
    Prefs::DeleteKey(Encryption::Encrypt(key));
  } else {
    Prefs::DeleteKey(key);
  }
}

void PlayerPrefsSharedData::DeleteAll() { Prefs::DeleteAll(); }

void PlayerPrefsSharedData::ImportData(const ISharedData*) {
  engine::Log::Error("PlayerPrefsSharedData does not support ImportData");
}

bool PlayerPrefsSharedData::GetBool(std::string_view key, bool defaultValue) {
  // A positive integer reads as true: a stored 1 or 2 gives true, 0 or -1 gives false. The default
  // takes the same path as 1 or 0, so a missing key comes back as the caller's own default.
  return GetInt(key, defaultValue ? 1 : 0) > 0;
}

void PlayerPrefsSharedData::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

int32_t PlayerPrefsSharedData::GetInt(std::string_view key, int32_t defaultValue) {
  if (!isEncrypted_) return Prefs::GetInt(key, defaultValue);
  const auto text = ReadEnciphered(key);
  if (!text) return defaultValue;
  // Text that deciphers but is not an integer also ends in the default, without a log line.
  return CustomSharedData::ParseIntText(*text).value_or(defaultValue);
}

void PlayerPrefsSharedData::SetInt(std::string_view key, int32_t value) {
  if (isEncrypted_) {
    // The cipher takes text, so the number is written out first. IntToText and ParseIntText must
    // stay a matching pair, or stored values would read as defaults.
    Prefs::SetString(Encryption::Encrypt(key), Encryption::Encrypt(CustomSharedData::IntToText(value)));
  } else {
    Prefs::SetInt(key, value);
  }
}

float PlayerPrefsSharedData::GetFloat(std::string_view key, float defaultValue) {
  if (!isEncrypted_) return Prefs::GetFloat(key, defaultValue);
  const auto text = ReadEnciphered(key);
  if (!text) return defaultValue;
  return CustomSharedData::ParseFloatText(*text).value_or(defaultValue);
}

void PlayerPrefsSharedData::SetFloat(std::string_view key, float value) {
  if (isEncrypted_) {
    // FloatToText has the same bond with ParseFloatText in GetFloat.
    Prefs::SetString(Encryption::Encrypt(key), Encryption::Encrypt(CustomSharedData::FloatToText(value)));
  } else {
    Prefs::SetFloat(key, value);
  }
}

std::string PlayerPrefsSharedData::GetString(std::string_view key, std::string_view defaultValue) {
  if (!isEncrypted_) return Prefs::GetString(key, defaultValue);
  auto text = ReadEnciphered(key);
  return text ? std::move(*text) : std::string(defaultValue);
}

void PlayerPrefsSharedData::SetString(std::string_view key, std::string_view value) {
  if (isEncrypted_) {
    Prefs::SetString(Encryption::Encrypt(key), Encryption::Encrypt(value));
  } else {
    Prefs::SetString(key, value);
  }
}

void PlayerPrefsSharedData::Save() { (void)Prefs::Save(); }

std::optional<std::string> PlayerPrefsSharedData::ReadEnciphered(std::string_view key) const {
  const std::string entry = Prefs::GetString(Encryption::Encrypt(key));
  if (entry.empty()) return std::nullopt;
  auto plain = Encryption::Decrypt(entry);
  if (!plain) {
    // Names the plain key, because the entry's own name in the store is enciphered and would tell
    // a log reader nothing.
    engine::Log::Warning(engine::Format("The enciphered preference '{0}' does not decipher; using the default", key));
    return std::nullopt;
  }
  return std::move(*plain.value);
}
