/*
 * Registers the tool's four settings with reflection; no code here acts on them.
 */
#include "foundation/ParallaxSorter.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(ParallaxSorter, engine::Component) {
  REFLECT_FIELD(sortingLayers);
  REFLECT_FIELD(sortingLayerIDs);
  REFLECT_FIELD(layerDepths);
  REFLECT_FIELD(stripSortingLayers);
}
