#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Object.h"
#include "engine/scene/TextData.h"

namespace engine {
class TypeInfo;
}

// Data assets seen through an abstract base (the font fallbacks of a FontManager, the project's
// localisation settings). The asset store makes one object per asked type, and an abstract
// type cannot be made, so the file names its type: a JSON record whose "type" member is the
// registered name of a type deriving from the base; the other members are that type's fields.
// Module-only: the localisation folder is its one user.
class DerivedAsset final {
 public:
  DerivedAsset() = delete;

  // Registers the loader for assets asked for as `base` (call before main).
  static void RegisterLoader(std::type_index base);

  // The object the record describes; null with `error` set when the text is not a JSON object,
  // names no type, names a type that is unknown, cannot be made or does not derive from `base`,
  // or has fields of the wrong kind.
  static std::unique_ptr<engine::Object> Read(const engine::TextData& source, const engine::TypeInfo& base,
                                              std::string& error);
};
