#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

// A stable identifier for a scene object, kept as text in scene data and parsed on demand.
class MyGuid : public engine::Component {
 public:
  // 128 bits, in the order of the text's hexadecimal digits; all zero is the empty identifier.
  using Identifier = std::array<uint8_t, 16>;

  // Set up with the scene: 32 hexadecimal digits in groups 8-4-4-4-12 separated by hyphens.
  std::string guidAsString;

  // The identifier; while it is empty and the text is not, it is first parsed from the text
  // (a text that does not parse leaves it empty).
  const Identifier& guid();
  // A new random identifier, stored in text form.
  void Generate();
  std::string GetGuid() const { return guidAsString; }

  static bool IsEmpty(const Identifier& id);

 private:
  Identifier _guid{};
};
