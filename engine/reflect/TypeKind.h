#pragma once

#include <cstdint>

namespace engine {

// What a registered type is.
enum class TypeKind : uint8_t {
  Component,
  Action,     // a state-machine action
  DataAsset,  // any other engine Object (assets, clips, sheets)
  Record,     // a plain struct held by value
  Enum,
};

}  // namespace engine
