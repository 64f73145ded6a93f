#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Json.h"
#include "engine/reflect/TypeRegistry.h"

enum class SaveSlotError {
  None,
  NoData,          // no bytes at all
  NotStream,       // enciphered form: not a binary-serialised stream with a root string
  NotBase64,       // enciphered form: the root string is not strict Base64
  NotCipherText,   // enciphered form: not whole cipher blocks, or padding wrong under the key
  NotSaveRecord,   // the text is not the JSON of a save record
};

struct SaveSlotText {
  std::optional<std::string> json;
  SaveSlotError error = SaveSlotError::None;
  std::string message;  // why it failed, for the caller's log line; empty on success

  bool Ok() const { return json.has_value(); }
  explicit operator bool() const { return Ok(); }
};

template <class T>
struct SaveSlotRecord {
  std::optional<T> record;
  SaveSlotError error = SaveSlotError::None;
  std::string message;

  bool Ok() const { return record.has_value(); }
  explicit operator bool() const { return Ok(); }
};

// The bytes of one save slot: the JSON text of a save record either as plain UTF-8 (no byte
// order mark, nothing around it) or enciphered by the data cipher, its Base64 text stored as
// the one string of a binary-serialised stream. The same rule picks the form for each write
// and each read, and there is no fallback between the forms: a slot written in one form does
// not read in the other. Nothing here logs; a failure comes back with a description that the
// caller puts in its own log line. Stateless; any thread.
class SaveSlotFormat final {
 public:
  SaveSlotFormat() = delete;

  // Enciphered when the game's configuration asks for it and the platform's storage is not
  // protected (a protected store keeps plain slots).
  static bool UsesEncipheredForm(bool useSaveEncryption, bool isFileSystemProtected) {
    return useSaveEncryption && !isFileSystemProtected;
  }

  static std::vector<uint8_t> Encode(std::string_view json, bool enciphered);
  template <class T>
  static std::vector<uint8_t> EncodeRecord(const T& record, bool enciphered) {
    return Encode(engine::Json::Write(record), enciphered);
  }

  // The JSON text the bytes hold; not yet checked to be a save record.
  [[nodiscard]] static SaveSlotText DecodeText(std::span<const uint8_t> bytes, bool enciphered);

  // Empty when `json` is a JSON object holding every serialised field of `type` (own and
  // inherited), nested records as objects; else why it is not.
  static std::string CheckRecordText(std::string_view json, const engine::TypeInfo& type);
  // Checks the text as CheckRecordText does and reads it into `record`, parsing it once: empty
  // on success, else why it is not a save record (the record may then be half read).
  static std::string ReadRecordText(std::string_view json, const engine::Instance& record);

  // A new record of T (a registered record type) from the bytes. Members of the right name with
  // a value of the wrong type keep their constructor values, as a JSON read of a record does.
  // The caller's live record is untouched either way: it assigns the result only on success.
  template <class T>
  [[nodiscard]] static SaveSlotRecord<T> DecodeRecord(std::span<const uint8_t> bytes, bool enciphered) {
    SaveSlotText text = DecodeText(bytes, enciphered);
    if (!text) return {std::nullopt, text.error, std::move(text.message)};
    return ReadNewRecord<T>(*text.json);
  }

  // A new record of T from its JSON text, held to what ReadRecordText asks.
  template <class T>
  [[nodiscard]] static SaveSlotRecord<T> ReadNewRecord(std::string_view json) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<T>();
    if (type == nullptr) return {std::nullopt, SaveSlotError::NotSaveRecord, "the save record type is not registered"};
    SaveSlotRecord<T> result;
    result.record.emplace();
    // A text as the game writes it reads straight into the record. Any other starts again on a
    // fresh record with the document reader, whose checks and warnings then stand.
    if (engine::Json::ReadDirect(json, engine::Instance::Of(*result.record), true)) return result;
    result.record.emplace();
    if (std::string why = ReadRecordText(json, engine::Instance::Of(*result.record)); !why.empty()) {
      return {std::nullopt, SaveSlotError::NotSaveRecord, std::move(why)};
    }
    return result;
  }
};
