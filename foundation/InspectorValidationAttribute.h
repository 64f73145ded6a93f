#pragma once

#include <string>

#include "engine/core/Color.h"
#include "foundation/PropertyModifierAttribute.h"

// Marks a field whose value the editing tools check, through the named method when one is given.
class InspectorValidationAttribute : public PropertyModifierAttribute {
 public:
  InspectorValidationAttribute() = default;
  explicit InspectorValidationAttribute(std::string methodName) : MethodName(std::move(methodName)) {}

  std::string MethodName;  // empty: no method
  engine::Color initialColor{};  // editing state
};
