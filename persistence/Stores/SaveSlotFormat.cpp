#include "persistence/Stores/SaveSlotFormat.h"

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/reflect/Field.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueType.h"
#include "foundation/SharedUtils/Encryption.h"
#include "persistence/Stores/NrbfStringStream.h"

namespace {

using Json = nlohmann::json;

enum class MemberKind { Scalar, Object, Array };

// Notes the members of the top-level object and what kind of value each holds, in one pass
// without building the document (a full player record runs to some hundred kilobytes).
class TopLevelScan final : public nlohmann::json_sax<Json> {
 public:
  bool topIsObject = false;
  std::map<std::string, MemberKind, std::less<>> members;

  bool null() override { return Value(MemberKind::Scalar); }
  bool boolean(bool) override { return Value(MemberKind::Scalar); }
  bool number_integer(number_integer_t) override { return Value(MemberKind::Scalar); }
  bool number_unsigned(number_unsigned_t) override { return Value(MemberKind::Scalar); }
  bool number_float(number_float_t, const string_t&) override { return Value(MemberKind::Scalar); }
  bool string(string_t&) override { return Value(MemberKind::Scalar); }
  bool binary(binary_t&) override { return Value(MemberKind::Scalar); }
  bool start_object(std::size_t) override {
    if (depth_ == 0) topIsObject = true;
    Value(MemberKind::Object);
    ++depth_;
    return true;
  }
  bool key(string_t& name) override {
    if (depth_ == 1) key_ = name;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    Value(MemberKind::Array);
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  bool Value(MemberKind kind) {
    // A later duplicate member wins, as it does for the record reader.
    if (depth_ == 1) members[key_] = kind;
    return true;
  }

  int depth_ = 0;
  std::string key_;
};

}  // namespace

std::vector<uint8_t> SaveSlotFormat::Encode(std::string_view json, bool enciphered) {
  if (!enciphered) return {json.begin(), json.end()};
  return NrbfStringStream::Write(Tolvane::SharedUtils::Encryption::Encrypt(json));
}

SaveSlotText SaveSlotFormat::DecodeText(std::span<const uint8_t> bytes, bool enciphered) {
  if (bytes.empty()) return {std::nullopt, SaveSlotError::NoData, "the slot holds no data"};
  if (!enciphered) return {std::string(bytes.begin(), bytes.end()), SaveSlotError::None, {}};

  NrbfReadResult stream = NrbfStringStream::Read(bytes);
  if (!stream) {
    return {std::nullopt, SaveSlotError::NotStream, std::string(NrbfStringStream::Describe(stream.error))};
  }
  auto plain = Tolvane::SharedUtils::Encryption::Decrypt(*stream.text);
  switch (plain.error) {
    case engine::CryptoError::None: return {std::move(*plain.value), SaveSlotError::None, {}};
    case engine::CryptoError::BadCharacter:
    case engine::CryptoError::BadBase64Padding:
      return {std::nullopt, SaveSlotError::NotBase64, "the stored text is not valid Base64"};
    default: return {std::nullopt, SaveSlotError::NotCipherText, "the stored data does not decipher under the key"};
  }
}

std::string SaveSlotFormat::CheckRecordText(std::string_view json, const engine::TypeInfo& type) {
  TopLevelScan scan;
  if (!Json::sax_parse(json.begin(), json.end(), &scan)) return "the text is not valid JSON";
  if (!scan.topIsObject) return "the JSON text is not an object";
  for (const engine::TypeInfo* t = &type; t != nullptr; t = t->Base()) {
    for (const engine::Field& field : t->Fields()) {
      if (!field.IsSerialised() || field.IsStatic()) continue;
      const auto member = scan.members.find(field.Name());
      if (member == scan.members.end()) {
        return "the JSON text is not a save record: it has no member \"" + std::string(field.Name()) + "\"";
      }
      if (field.Type().kind == engine::ValueKind::Record && member->second != MemberKind::Object) {
        return "the JSON text is not a save record: member \"" + std::string(field.Name()) + "\" is not an object";
      }
    }
  }
  return {};
}
