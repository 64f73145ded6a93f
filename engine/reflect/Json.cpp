/*
 * Moves records between JSON text and registered fields. Write hands the instance to JsonWriter;
 * Read parses the text and passes the document to ReadDocument, which fills the record through a
 * JsonConverter. Errors about the whole text return before the record is touched, while a member
 * that does not fit is only logged and the result still reports success.
 */
#include "engine/reflect/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonConverter.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/JsonWriter.h"

namespace engine {

namespace {

// Reading needs no member order, and the ordered map's insert searches linearly per member
// (quadratic for a 1,000-member record); fields are visited in declaration order instead.
using JsonInput = nlohmann::json;

// ---- reading ----------------------------------------------------------------------------------

void ReadRecord(const TypeInfo& type, const JsonInput& j, void* record) {
  const std::string rootType(type.Name());
  JsonConverter<JsonInput>::Hooks hooks;
  // Captures rootType by reference, so that string must outlive the converter. The path carries
  // the nesting and the type stays the outermost one: a misfit in a nested record logs as
  // "stats.hp" of the root type.
  hooks.kept = [&rootType](const std::string& path, const ValueType& t, const std::string&) {
    Log::Warning("Json: field \"" + path + "\" of " + rootType + " expects " + JsonTypeText(t) + "; kept its value");
  };
  const JsonConverter<JsonInput> converter(JsonConverter<JsonInput>::Rules::Record, std::move(hooks));
  // Needed by the signature only: under Record rules SetMembers reports misfits through kept and
  // returns true.
  std::string failed, why;
  (void)converter.SetMembers(type, record, JsonConverter<JsonInput>::MembersOf(j), "", failed, why);
}

}  // namespace

std::string Json::Write(const Instance& record, bool pretty) {
  if (!record) {
    Log::Error("Json.Write: the record's type is not registered");
    return {};
  }
  return JsonWriter::Write(*record.Type(), record.Pointer(), pretty);
}

JsonReadResult Json::Read(std::string_view text, const Instance& record) {
  // Tested ahead of parsing, so an unregistered type is reported even when the text is malformed
  // too.
  if (!record) return {JsonError::Unregistered, "the record's type is not registered"};
  JsonInput j;
  std::string error;
  switch (ParseJson(text, j, error)) {
    case JsonTextError::None: break;
    case JsonTextError::Malformed: return {JsonError::Malformed, "malformed JSON: " + error};
    case JsonTextError::TooDeep: return {JsonError::TooDeep, "JSON " + error};
  }
  return ReadDocument(j, record);
}

JsonReadResult Json::ReadDocument(const nlohmann::json& j, const Instance& record) {
  if (!record) return {JsonError::Unregistered, "the record's type is not registered"};
  if (!j.is_object()) return {JsonError::NotAnObject, "the JSON text is not an object"};
  ReadRecord(*record.Type(), j, record.Pointer());
  return {};
}

}  // namespace engine
