#include "foundation/SharedUtils/MinMaxInt.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"

namespace Tolvane::SharedUtils {

int MinMaxInt::GetRandomValue(bool isInclusive) const {
  // End + 1 would overflow at the top of the int range; there End itself is the last value.
  const bool canRaise = isInclusive && End < std::numeric_limits<int>::max();
  return engine::Random::Int(Start, canRaise ? End + 1 : End);
}

}  // namespace Tolvane::SharedUtils

REFLECT_RECORD(Tolvane::SharedUtils::MinMaxInt) {
  REFLECT_FIELD(Start);
  REFLECT_FIELD(End);
}
