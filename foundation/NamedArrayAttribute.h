#pragma once

#include <string>

// An array whose entries the editing tools label through the named method.
class NamedArrayAttribute {
 public:
  explicit NamedArrayAttribute(std::string methodName) : methodName_(std::move(methodName)) {}

  const std::string& MethodName() const { return methodName_; }

 private:
  std::string methodName_;
};
