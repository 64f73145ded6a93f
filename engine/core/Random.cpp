/*
 * Builds the shared generator on first use, starting from seed 0.
 */
#include "engine/core/Random.h"

namespace engine {

RandomSource& Random::Source() {
  static RandomSource source;
  return source;
}

}  // namespace engine
