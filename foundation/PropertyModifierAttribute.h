#pragma once

#include <cstdint>

// Base of the editing tools' field modifiers; `order` sorts several on one field.
class PropertyModifierAttribute {
 public:
  PropertyModifierAttribute() = default;
  virtual ~PropertyModifierAttribute() = default;

  int32_t order = 0;
};
