/*
 * Each method forwards one call to the player data that OnStart stores, so animation events can
 * reach it through this component. Until that pointer is set, writes are dropped and reads return
 * a default value.
 */
#include "world/props/CaptureAnimationEvent.h"

#include "engine/reflect/Reflect.h"
#include "persistence/PlayerData.h"

// Only methods are registered here; the playerData pointer is left out and is fetched anew by
// OnStart.
REFLECT_TYPE(CaptureAnimationEvent, engine::Component) {
  REFLECT_METHOD(SetPlayerDataBoolTrue);
  REFLECT_METHOD(SetPlayerDataBoolFalse);
  REFLECT_METHOD(IncrementPlayerDataInt);
  REFLECT_METHOD(DecrementPlayerDataInt);
  REFLECT_METHOD(GetPlayerDataBool);
  REFLECT_METHOD(GetPlayerDataInt);
  REFLECT_METHOD(GetPlayerDataFloat);
  REFLECT_METHOD(GetPlayerDataString);
  REFLECT_METHOD(EquipCharm);
  REFLECT_METHOD(UnequipCharm);
  REFLECT_METHOD(UpdateBlueHealth);
}

void CaptureAnimationEvent::OnStart() { playerData = PlayerData::sharedInstance(); }

// Events that fire before start have no player data yet and do nothing.
void CaptureAnimationEvent::SetPlayerDataBoolTrue(std::string_view boolName) {
  if (playerData != nullptr) playerData->SetBool(boolName, true);
}

void CaptureAnimationEvent::SetPlayerDataBoolFalse(std::string_view boolName) {
  if (playerData != nullptr) playerData->SetBool(boolName, false);
}

void CaptureAnimationEvent::IncrementPlayerDataInt(std::string_view intName) {
  if (playerData != nullptr) playerData->IncrementInt(intName);
}

void CaptureAnimationEvent::DecrementPlayerDataInt(std::string_view intName) {
  if (playerData != nullptr) playerData->DecrementInt(intName);
}

bool CaptureAnimationEvent::GetPlayerDataBool(std::string_view boolName) {
  // False means either that the flag is false or that there is no player data yet; callers can't
  // tell the two apart.
  return playerData != nullptr && playerData->GetBool(boolName);
}

int CaptureAnimationEvent::GetPlayerDataInt(std::string_view intName) {
  // Zero likewise stands for missing player data as well as for a stored zero.
  return playerData != nullptr ? playerData->GetInt(intName) : 0;
}

float CaptureAnimationEvent::GetPlayerDataFloat(std::string_view floatName) {
  return playerData != nullptr ? playerData->GetFloat(floatName) : 0.0f;
}

std::string CaptureAnimationEvent::GetPlayerDataString(std::string_view stringName) {
  // The string is returned by value, so the caller owns its result and the fallback needs no
  // lasting storage.
  return playerData != nullptr ? playerData->GetString(stringName) : std::string();
}

void CaptureAnimationEvent::EquipCharm(int charmNum) {
  if (playerData != nullptr) playerData->EquipCharm(charmNum);
}

void CaptureAnimationEvent::UnequipCharm(int charmNum) {
  if (playerData != nullptr) playerData->UnequipCharm(charmNum);
}

void CaptureAnimationEvent::UpdateBlueHealth() {
  // Takes no name or number, as it asks the player data to do the update itself.
  if (playerData != nullptr) playerData->UpdateBlueHealth();
}
