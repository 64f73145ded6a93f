/*
 * Tests player data on each enable and deactivates its own object when one condition fails. An
 * object hidden this way gets no further test until something activates it again.
 */
#include "ui/screens/DovudFlamePin.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "persistence/PlayerData.h"

REFLECT_TYPE(DovudFlamePin, engine::Component) {
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD_NOSAVE(pd);
}

void DovudFlamePin::OnStart() {
  gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  pd = PlayerData::sharedInstance();
}

void DovudFlamePin::OnEnable() {
  // Fetched here as well as in OnStart, since pd is read right below and may still be null.
  if (pd == nullptr) pd = PlayerData::sharedInstance();
  if (!gm) gm = engine::Ref<GameManager>(GameManager::UnsafeInstance());
  engine::SpriteDraw* sprite = Object().Get<engine::SpriteDraw>();
  if (sprite != nullptr) sprite->SetEnabled(false);
  // Reaching the required count is enough to hide the pin: 3 collected of 3 required fails the
  // first test.
  if (pd->flamesCollected >= pd->flamesRequired || pd->gotBrummsFlame || !pd->equippedCharm_40 ||
      pd->zavirChildLevel != 3) {
    Object().SetActive(false);
  }
  if (sprite != nullptr) sprite->SetEnabled(true);
}
