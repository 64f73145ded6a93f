#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class UiImage;
}

// The soul vessels of a save slot, in the normal or the steel look.
class SaveProfileMPSlots : public engine::Component {
 public:
  int slotsToShow = 0;
  std::vector<engine::Ref<engine::UiImage>> mpUnits;
  engine::Asset<engine::Sprite> normalSoulOrb;
  engine::Asset<engine::Sprite> steelSoulOrb;

  void OnCreate() override;
  // Collects every image on the object and its children, inactive ones too.
  void CollectUnits();
  // 0 hides every vessel; only a negative count leaves them as they are.
  void showMPSlots(int numberToShow, bool steelsoulMode);
};
