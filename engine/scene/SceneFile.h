#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;

// A parsed and checked scene or template file of our JSON format.
//
// Scene file: {"objects": [object, ...]}. Template file: one object at the top level.
// Object: {"name", "tag", "layer" (0..31), "active", "transform": {"pos", "rot" (Euler
// degrees), "scale"} (each [x, y] or [x, y, z] or {"x", "y", "z"}), "components":
// [{"type", "enabled", "fields": {name: value}}], "children": [object, ...]}, every key
// optional; or {"template": "path", ...} for a copy of a template with its name, tag, layer,
// active flag and transform optionally overridden. Field values: literals, null, {"ref":
// "Root/Child"}, {"ref": "Root/Child", "component": "Type", "index": n}, {"asset": "path"},
// {"template": "path"}; unlisted fields keep their constructor values; enums are numbers.
// Reference paths start at a root object of the same file.
//
// Errors are one line naming the file, the object path and the field:
//   Scene file "scenes/A.json", object "Root/Child", field "Mover.speed": <what is wrong>
class SceneFile {
 public:
  enum class Kind { Scene, Template };

  // Parses and checks the structure. On failure returns nullopt and sets `error`.
  [[nodiscard]] static std::optional<SceneFile> Parse(std::string_view text, std::string_view label, Kind kind,
                                                      std::string& error);

  // Creates the file's objects as roots of `staging`, a scene that runs no lifecycle (the
  // asset scene or a private staging scene), sets their fields, resolves references and
  // calls OnAfterLoad. Returns false with `error` set on anything that does not fit; the
  // caller then drops every object made (they never ran a lifecycle step).
  [[nodiscard]] bool Build(engine::Scene& staging, std::string& error) const;

  // For tests: reads `text` both ways, straight into the file's nodes and through a JSON
  // document, and names the first difference (empty when they agree). The straight read
  // declines some texts (every bad one among them); `readDirectly` tells whether it took this.
  static std::string CompareReaders(std::string_view text, Kind kind, bool* readDirectly = nullptr);

  const std::string& Label() const;
  int RootCount() const;

 private:
  struct Data;
  explicit SceneFile(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  std::shared_ptr<const Data> data_;
};

}  // namespace engine
