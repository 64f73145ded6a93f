#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// A grub still waiting in its room; the pin's object is named after that room. One room keeps
// three grubs in bottles and counts as rescued only when all three are broken.
class GrubPin final : public engine::Component {
 public:
  enum class CustomHandling : int32_t { None = 0, Ruins2_11 = 1 };

  CustomHandling customHandling = CustomHandling::None;

 protected:
  void OnEnable() override;
};
