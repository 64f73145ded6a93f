/*
 * Registers the trophy asset's fields for reflection and builds a one-line label for a list
 * element from its position, id and name.
 */
#include "services/PS4TrophyLocalisation.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

REFLECT_RECORD(MyGame::Editor::TrophyExport::PS4TrophyLocalisation::TrophyEntrySource) {
  REFLECT_FIELD(id);
  REFLECT_FIELD(name);
  REFLECT_FIELD(description);
}

REFLECT_TYPE(MyGame::Editor::TrophyExport::PS4TrophyLocalisation, engine::Object) {
  REFLECT_FIELD(sheet);
  REFLECT_FIELD(title);
  REFLECT_FIELD(description);
  REFLECT_FIELD(trophyEntries);
  REFLECT_FIELD(achievementIdMap);
}

namespace MyGame::Editor::TrophyExport {

std::string PS4TrophyLocalisation::GetElementName(int index) const {
  // The negative test comes first, because -1 cast to size_t would be a huge value.
  if (index < 0 || static_cast<size_t>(index) >= trophyEntries.size()) {
    engine::Log::Error(engine::Format("Trophy localisation {0} has no trophy {1}", name, index), this);
    return engine::Format("Element {0}", index);
  }
  const TrophyEntrySource& entry = trophyEntries[static_cast<size_t>(index)];
  // Position and id are independent: index 2 with id 7 and name "Winner" gives "#2 - ID:7 -
  // Winner".
  return engine::Format("#{0} - ID:{1} - {2}", index, entry.id, entry.name.ToString());
}

}  // namespace MyGame::Editor::TrophyExport
