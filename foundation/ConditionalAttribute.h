#pragma once

#include <string>

#include "foundation/PropertyModifierAttribute.h"

// Shows a field in the editing tools only while a member (a field, or a method when `IsMethod`)
// of the object gives `ExpectedResult`.
class ConditionalAttribute : public PropertyModifierAttribute {
 public:
  ConditionalAttribute(std::string targetName, bool expectedResult, bool isMethod, bool hideCompletely)
      : TargetName(std::move(targetName)), IsMethod(isMethod), ExpectedResult(expectedResult),
        HideCompletely(hideCompletely) {}

  std::string TargetName;
  bool IsMethod = false;
  bool ExpectedResult = false;
  bool HideCompletely = false;
  bool wasEnabled = false;  // editing state
};
