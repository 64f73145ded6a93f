/*
 * Turns the JSON text of a save record into slot bytes and back, and checks that a text has the
 * shape of a record before reading it into one. Encode and DecodeText mirror each other: one
 * enciphers and then wraps the result in a string stream, the other unwraps and then deciphers.
 * The record methods parse the text, walk the reflected type with its bases, and only then fill
 * the instance.
 */
#include "persistence/Stores/SaveSlotFormat.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/reflect/Field.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueType.h"
#include "foundation/SharedUtils/Encryption.h"
#include "persistence/Stores/NrbfStringStream.h"

namespace {

using SaveSlotFormatJson = nlohmann::json;

// Empty when the document holds every serialised field of `type` (own and inherited), nested
// records as objects; else why not.
std::string CheckDocument(const SaveSlotFormatJson& document, const engine::TypeInfo& type) {
  if (!document.is_object()) return "the JSON text is not an object";
  // Goes from the type itself up through its bases and stops at the first problem, so the message
  // names one member even if several are missing. Members the type does not know are ignored.
  for (const engine::TypeInfo* t = &type; t != nullptr; t = t->Base()) {
    for (const engine::Field& field : t->Fields()) {
      // Such fields are not demanded of the text, so their absence does not refuse a save.
      if (!field.IsSerialised() || field.IsStatic()) continue;
      const auto member = document.find(field.Name());
      if (member == document.end()) {
        return "the JSON text is not a save record: it has no member \"" + std::string(field.Name()) + "\"";
      }
      // Only the outer shape of a nested record is tested, not its members. A string where a
      // number belongs also passes this check and is left to the document reader.
      if (field.Type().kind == engine::ValueKind::Record && !member->is_object()) {
        return "the JSON text is not a save record: member \"" + std::string(field.Name()) + "\" is not an object";
      }
    }
  }
  return {};
}

// The document, or a discarded value when the text is not valid JSON. A later duplicate member
// wins, as it does for the record reader.
// Discarded when the text is not JSON, holds a number beyond a double or nests too deep.
SaveSlotFormatJson Parse(std::string_view json) {
  SaveSlotFormatJson document;
  std::string error;
  // Each kind of parse failure becomes the same discarded value, so callers have one thing to
  // test; the parser's error text is dropped.
  if (engine::ParseJson(json, document, error) != engine::JsonTextError::None) return SaveSlotFormatJson(SaveSlotFormatJson::value_t::discarded);
  return document;
}

}  // namespace

std::vector<uint8_t> SaveSlotFormat::Encode(std::string_view json, bool enciphered) {
  // The iterator pair copies the text byte for byte, with no terminator or length added.
  if (!enciphered) return {json.begin(), json.end()};
  return NrbfStringStream::Write(Tolvane::SharedUtils::Encryption::Encrypt(json));
}

SaveSlotText SaveSlotFormat::DecodeText(std::span<const uint8_t> bytes, bool enciphered) {
  // Tested before the form is looked at. Without it an empty plain slot would succeed with an
  // empty text, and an empty enciphered one would be reported as a bad stream.
  if (bytes.empty()) return {std::nullopt, SaveSlotError::NoData, "the slot holds no data"};
  if (!enciphered) return {std::string(bytes.begin(), bytes.end()), SaveSlotError::None, {}};

  NrbfReadResult stream = NrbfStringStream::Read(bytes);
  if (!stream) {
    return {std::nullopt, SaveSlotError::NotStream, std::string(NrbfStringStream::Describe(stream.error))};
  }
  auto plain = Tolvane::SharedUtils::Encryption::Decrypt(*stream.text);
  // Separates text that was damaged as Base64 from data that decodes but fails in the cipher;
  // errors not listed here count as the latter.
  switch (plain.error) {
    case engine::CryptoError::None: return {std::move(*plain.value), SaveSlotError::None, {}};
    case engine::CryptoError::BadCharacter:
    case engine::CryptoError::BadBase64Padding:
      return {std::nullopt, SaveSlotError::NotBase64, "the stored text is not valid Base64"};
    default: return {std::nullopt, SaveSlotError::NotCipherText, "the stored data does not decipher under the key"};
  }
}

std::string SaveSlotFormat::CheckRecordText(std::string_view json, const engine::TypeInfo& type) {
  const SaveSlotFormatJson document = Parse(json);
  if (document.is_discarded()) return "the text is not valid JSON";
  return CheckDocument(document, type);
}

std::string SaveSlotFormat::ReadRecordText(std::string_view json, const engine::Instance& record) {
  // Must come before the check below, which dereferences the record's type.
  if (!record) return "the save record type is not registered";
  const SaveSlotFormatJson document = Parse(json);
  if (document.is_discarded()) return "the text is not valid JSON";
  // Checking before reading means a text refused here leaves the record untouched; only a failure
  // inside ReadDocument can leave it half read.
  if (std::string why = CheckDocument(document, *record.Type()); !why.empty()) return why;
  if (const engine::JsonReadResult read = engine::Json::ReadDocument(document, record); !read) {
    return "the text is not the JSON of a save record: " + read.message;
  }
  return {};
}
