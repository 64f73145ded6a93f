/*
 * Holds the one entry list that all Add and Remove instantiations share.
 */
#include "engine/core/EventNames.h"

namespace engine {

std::vector<EventNames::Entry>& EventNames::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace engine
