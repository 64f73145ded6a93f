#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace engine {

enum class UiElementKind { Label = 0, Group = 1 };

// One named element of a document: a label with text, or a group.
struct UiDocumentElement {
  std::string name;
  UiElementKind kind = UiElementKind::Label;
  std::string text;
  Color color = Color::White();
  bool visible = true;
};

// A layout resource naming a document's elements, read from a small JSON text:
//   {"elements":[{"name":"fpsLabel","kind":"label","text":"0"},{"name":"heapGroup","kind":"group"}]}
// "kind" is "label" (the default) or "group"; "text" and "visible" are optional.
// Held by std::shared_ptr.
class UiDocumentLayout final : public Object {
 public:
  std::vector<UiDocumentElement> elements;

  // Null, with an error naming the problem, for text that is not such a layout.
  static std::shared_ptr<UiDocumentLayout> FromJson(std::string_view json);
};

}  // namespace engine
