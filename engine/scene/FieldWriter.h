#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class SceneObject;

// Sets serialised fields of a component from their values in a scene file, through the type
// registry. Module-only: the scene loader is its one user, and calls it once every object and
// component of the file exists, so references may point anywhere in the file.
//
// Values: as the one converter of values reads them (reflect/JsonConverter.h), so a value
// reads the same here, in machine data and in JSON records. References: null (none),
// {"ref": "Root/Child"} (that object; for a component field its first component of the
// field's type), {"ref": "...", "component": "Type", "index": n} (the n-th component whose
// registered type is or derives from Type, n from 0 by default), {"asset": "path"} (a typed
// asset or text through the asset store) and {"template": "path"} (a template root; for a
// component field its first component of the field's type). Writable properties are set
// through their setters; static fields, read-only properties and plain fields registered as
// not serialised are refused.
class FieldWriter {
 public:
  // Finds an object of the same file by its path ("Root/Child"), or null.
  using FindPath = std::function<SceneObject*(const std::string& path)>;
  using FieldList = std::vector<std::pair<std::string, nlohmann::ordered_json>>;

  // Sets one field. False with `why` set when the field is unknown, the value has the wrong
  // kind, or a reference, asset or template cannot be resolved.
  [[nodiscard]] bool Write(Component& component, const std::string& field, const nlohmann::ordered_json& value,
                           const FindPath& findPath, std::string& why) const;

  // Sets every listed field in the type's declaration order (base types' fields first),
  // whatever their order in the file. Names are checked first, in file order. False with
  // `failedField` and `why` set at the first problem; fields set before it stay set (the
  // loader drops the whole scene then).
  [[nodiscard]] bool WriteAll(Component& component, const FieldList& fields, const FindPath& findPath,
                              std::string& failedField, std::string& why) const;
};

}  // namespace engine
