#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

// Unlocks a menu style when its scene starts; a permadeath game also unlocks the style for it.
class MenuStyleUnlock : public engine::Component {
 public:
  static constexpr const char* PermadeathStyleKey = "steelSoulMenu";

  std::string unlockKey;

  void OnStart() override;
  // Records the unlock; the title switches to that style the next time it shows.
  static void Unlock(std::string_view key);
};
