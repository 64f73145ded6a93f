#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class UiImage;
}

// The masks of a save slot: one image per mask, all in the normal or all in the steel look.
class SaveProfileHealthBar : public engine::Component {
 public:
  int buttonsToShow = 0;
  std::vector<engine::Ref<engine::UiImage>> healthUnits;
  engine::Asset<engine::Sprite> normalHealth;
  engine::Asset<engine::Sprite> steelHealth;

  void OnCreate() override;
  // Collects every image on the object and its children, inactive ones too.
  void CollectUnits();
  // A count of 0 or less leaves the masks as they are.
  void showHealth(int numberToShow, bool steelsoulMode);
};
