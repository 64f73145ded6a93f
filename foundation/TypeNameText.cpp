/*
 * Builds a type's display name from the engine's type hook if that gives one, else from the
 * demangled C++ name, or the raw name when demangling fails, and strips the qualifiers from the
 * result.
 */
#include "foundation/TypeNameText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/TypeHooks.h"

namespace {

// Drops "a::b::" and "a.b." prefixes outside template arguments.
std::string StripQualifiers(std::string_view name) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Separators within angle brackets are passed over, so "a::Box<b::C>" becomes "Box<b::C>".
    if (depth != 0) continue;
    if (c == '.') start = i + 1;
    if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return std::string(name.substr(start));
}

}  // namespace

std::string TypeNameText(const std::type_info& type) {
  if (engine::TypeHooks::typeNameOf != nullptr) {
    if (std::string_view name = engine::TypeHooks::typeNameOf(type); !name.empty()) return StripQualifiers(name);
  }
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return StripQualifiers(status == 0 && text ? std::string_view(text.get()) : std::string_view(type.name()));
}
