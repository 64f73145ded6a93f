/*
 * Registers the trophy records for reflection and formats numeric trophy ids as padded text.
 */
#include "services/TrophyConfig.h"

#include <utility>

#include "engine/reflect/Reflect.h"

REFLECT_RECORD(MyGame::Editor::TrophyExport::TrophyEntry) {
  REFLECT_FIELD(Id);
  REFLECT_FIELD(Name);
  REFLECT_FIELD(Detail);
}

REFLECT_RECORD(MyGame::Editor::TrophyExport::TrophyConfig) {
  REFLECT_FIELD(Version);
  REFLECT_FIELD(Platform);
  REFLECT_FIELD(Policy);
  REFLECT_FIELD(TitleName);
  REFLECT_FIELD(TitleDetail);
  REFLECT_FIELD(Trophies);
}

namespace MyGame::Editor::TrophyExport {

TrophyEntry::TrophyEntry(int32_t id, std::string name, std::string detail)
    : Name(std::move(name)), Detail(std::move(detail)) {
  // Widened first because negating the smallest 32-bit value would overflow.
  const int64_t wide = id;
  std::string digits = std::to_string(wide < 0 ? -wide : wide);
  // Pads only short numbers: 42 becomes "042", while 1234 stays as it is.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  // The sign is added after padding and isn't counted, so -7 gives "-007".
  Id = wide < 0 ? "-" + digits : digits;
}

}  // namespace MyGame::Editor::TrophyExport
