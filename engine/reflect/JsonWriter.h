#pragma once

#include <string>

#include "engine/reflect/Instance.h"

namespace engine {

class TypeInfo;

// Writes the JSON text of a record straight from its field tables, without building a document
// first: the text Json::Write promises (that class states the format), byte for byte. Json::Write
// is built on it; a save of a large record is mostly this.
class JsonWriter final {
 public:
  JsonWriter() = delete;
  // The caller checks that the record's type is registered.
  static std::string Write(const TypeInfo& type, const void* record, bool pretty);
};

}  // namespace engine
