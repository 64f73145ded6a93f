/*
 * Resolves a charm number to a sprite, combining a list indexed by that number with separate
 * sprites for charms whose look depends on player data. GetSprite handles the special numbers
 * first and leaves the rest to Entry, which checks the range.
 */
#include "ui/screens/CharmIconList.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(CharmIconList, engine::Component) {
  REFLECT_FIELD(spriteList);
  REFLECT_FIELD(unbreakableHeart);
  REFLECT_FIELD(unbreakableGreed);
  REFLECT_FIELD(unbreakableStrength);
  REFLECT_FIELD(dedidoviduLevel1);
  REFLECT_FIELD(dedidoviduLevel2);
  REFLECT_FIELD(dedidoviduLevel3);
  REFLECT_FIELD(dedidoviduLevel4);
  REFLECT_FIELD(dizaCharm);
  REFLECT_FIELD_NOSAVE(playerData);
  REFLECT_METHOD(GetSprite);
}

void CharmIconList::OnCreate() { Instance = this; }

engine::Asset<engine::Sprite> CharmIconList::Entry(int id) const {
  // With 41 sprites, ids 0 to 40 pass; -1 and 41 are logged and return an empty asset.
  if (id < 0 || static_cast<size_t>(id) >= spriteList.size()) {
    engine::Log::Error(engine::Format("CharmIconList has no sprite for charm {0}", id), &Object());
    return {};
  }
  return spriteList[static_cast<size_t>(id)];
}

engine::Asset<engine::Sprite> CharmIconList::GetSprite(int id) {
  playerData = PlayerData::sharedInstance();
  const PlayerData& pd = *playerData;
  switch (id) {
    case 23: return pd.fragileHealth_unbreakable ? unbreakableHeart : Entry(id);
    case 24: return pd.fragileGreed_unbreakable ? unbreakableGreed : Entry(id);
    case 25: return pd.fragileStrength_unbreakable ? unbreakableStrength : Entry(id);
    // Levels 1 to 5 have sprites of their own; any other level, such as 0, shows the list's entry
    // 40.
    case 40:
      switch (pd.zavirChildLevel) {
        case 1: return dedidoviduLevel1;
        case 2: return dedidoviduLevel2;
        case 3: return dedidoviduLevel3;
        case 4: return dedidoviduLevel4;
        case 5: return dizaCharm;
        default: return Entry(id);
      }
    default: return Entry(id);
  }
}
