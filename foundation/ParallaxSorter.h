#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// Settings of a scene-editing tool kept in scene data; nothing happens in the running game.
class ParallaxSorter : public engine::Component {
 public:
  std::vector<std::string> sortingLayers;
  std::vector<int> sortingLayerIDs;
  std::vector<float> layerDepths;
  bool stripSortingLayers = true;
};
