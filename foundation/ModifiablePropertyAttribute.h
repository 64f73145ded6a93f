#pragma once

#include <optional>
#include <vector>

class PropertyModifierAttribute;

// A field whose editing-tool drawing the modifiers change. The list is made by the tools, not by
// the constructor, and points to attributes the tools own.
class ModifiablePropertyAttribute {
 public:
  ModifiablePropertyAttribute() = default;

  std::optional<std::vector<PropertyModifierAttribute*>> modifiers;
};
