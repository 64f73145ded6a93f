/*
 * Reads the integer that playerDataInt names and writes it as decimal text on enable. The player
 * data object is kept after the first fetch, but the count is read again each time.
 */
#include "ui/screens/DisplayItemAmount.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/text/TextLabel.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(DisplayItemAmount, engine::Component) {
  REFLECT_FIELD(playerDataInt);
  REFLECT_FIELD(textObject);
  REFLECT_FIELD_NOSAVE(playerData);
}

void DisplayItemAmount::OnEnable() {
  if (playerData == nullptr) playerData = PlayerData::sharedInstance();
  const int amount = playerData->GetInt(playerDataInt);
  if (engine::TextLabel* label = textObject.Get()) label->text = std::to_string(amount);
}
