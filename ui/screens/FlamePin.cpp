/*
 * Shows or hides a map pin on enable by looking up its object's name among the collected scenes
 * and comparing level, flame count and worn charm with player data. A failed test deactivates the
 * whole object, so it must be activated again to be tested again.
 */
#include "ui/screens/FlamePin.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(FlamePin, engine::Component) {
  REFLECT_FIELD_NOSAVE(pd);
  REFLECT_FIELD(level);
}

void FlamePin::OnStart() { pd = PlayerData::sharedInstance(); }

void FlamePin::OnEnable() {
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  engine::SpriteDraw* sprite = Object().Get<engine::SpriteDraw>();
  if (sprite != nullptr) sprite->SetEnabled(false);
  const std::vector<std::string>& collected = pd->scenesFlameCollected;
  const bool missing = std::find(collected.begin(), collected.end(), Object().name) == collected.end();
  // The level is compared exactly as a float, so it has to be a whole number: 2.0 matches level 2,
  // 2.5 matches none.
  if (missing && level == static_cast<float>(pd->zavirChildLevel) && pd->flamesCollected < pd->flamesRequired &&
      pd->equippedCharm_40) {
    if (sprite != nullptr) sprite->SetEnabled(true);
  } else {
    Object().SetActive(false);
  }
}
