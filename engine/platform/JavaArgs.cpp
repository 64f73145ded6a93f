/*
 * Composes the Java-style refusal for arguments that do not fit, naming each value by its runtime
 * type, so a long passed to pick reads "pick(long)".
 */
#include "engine/platform/JavaArgs.h"

#include "engine/platform/JavaError.h"

namespace engine {

void JavaArgs::NoSuchMethod() const {
  throw JavaError("java.lang.NoSuchMethodError: no method " + Signature() + " in " + std::string(className_));
}

std::string JavaArgs::Signature() const {
  std::string text(member_);
  text += "(";
  for (size_t i = 0; i < values_.size(); ++i) {
    if (i > 0) text += ", ";
    text += JavaTypeName(values_[i]);
  }
  text += ")";
  return text;
}

}  // namespace engine
