/*
 * Keeps the marked binding kinds in a function-local list, built on first use so that Mark can run
 * from static initialisers in any order; AllMarked sorts that same list in place.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupBridgeAttribute.h"

#include <algorithm>

namespace Tolvane {

std::vector<NestedFadeGroupBridgeAttribute::Marked>& NestedFadeGroupBridgeAttribute::MarkedKinds() {
  static std::vector<Marked> marked;
  return marked;
}

const std::vector<NestedFadeGroupBridgeAttribute::Marked>& NestedFadeGroupBridgeAttribute::AllMarked() {
  std::vector<Marked>& marked = MarkedKinds();
  std::stable_sort(marked.begin(), marked.end(),
                   [](const Marked& a, const Marked& b) { return a.binding.name < b.binding.name; });
  return marked;
}

}  // namespace Tolvane
