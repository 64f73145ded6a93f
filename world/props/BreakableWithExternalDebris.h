#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "foundation/WeightedItem.h"
#include "world/props/Breakable.h"

class IExternalDebris;

// A breakable whose debris is made from templates when it starts, instead of placed by hand.
class BreakableWithExternalDebris : public Breakable {
 public:
  struct ExternalDebris {
    engine::Ref<engine::SceneObject> Prefab;
    int Count = 0;
  };
  struct WeightedExternalDebrisItem : WeightedItem {
    ExternalDebris Value;
  };

  float debrisPrefabPositionVariance = 0.0f;
  std::vector<ExternalDebris> externalDebris;
  std::vector<WeightedExternalDebrisItem> externalDebrisVariants;

  void CreateAdditionalDebrisParts(std::vector<engine::Ref<engine::SceneObject>>& debrisParts) override;

 private:
  void Spawn(const ExternalDebris& debris, std::vector<engine::Ref<engine::SceneObject>>& debrisParts);

  // Shared between every such prop; filled and emptied within one piece's set-up.
  static inline std::vector<IExternalDebris*> debrisResponders;
};
