/*
 * Chooses one state object from the number of completed door records, held back by the index in
 * player data, and shows it alone. OnStart works out completedIndex and switches the objects;
 * OnTriggerBegin later stores that same index, which the next OnStart reads.
 */
#include "bossrush/BossDoorCompletionStates.h"

#include <algorithm>
#include <cstdint>

#include "bossrush/PropHelpers.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"
#include "persistence/PlayerData.h"

REFLECT_RECORD(BossDoorCompletionStates::CompletionState) {
  REFLECT_FIELD(stateObject);
  REFLECT_FIELD(sendEvent);
}

REFLECT_TYPE(BossDoorCompletionStates, engine::Component) {
  REFLECT_FIELD(completionStates);
  REFLECT_FIELD(stateSeenPlayerData);
  REFLECT_FIELD_NOSAVE(completedIndex);
}

void BossDoorCompletionStates::OnStart() {
  int64_t index = 0;
  for (const BossSequenceDoor::Completion* record : bossrush::DoorRecords()) index += record->completed ? 1 : 0;
  // With three doors completed and 1 stored, next is 2, so index 2 is shown; once 2 has been
  // stored, a later start can reach 3.
  if (!stateSeenPlayerData.empty()) {
    // 64-bit: the stored int may be anything a save holds.
    const int64_t next = int64_t(PlayerData::instance().GetInt(stateSeenPlayerData)) + 1;
    if (next < index) index = next;
  }
  // A missing field reads far below zero; no index falls outside the list.
  index = std::clamp<int64_t>(index, 0, std::max<int64_t>(int64_t(completionStates.size()) - 1, 0));
  completedIndex = static_cast<int>(index);

  // All objects go off before the chosen one goes on, so an object shared by two entries still
  // ends up shown.
  for (const CompletionState& state : completionStates) bossrush::SetActive(state.stateObject, false);
  // Without states there is nothing to show.
  if (completionStates.empty()) return;
  const CompletionState& chosen = completionStates[static_cast<size_t>(completedIndex)];
  engine::SceneObject* shown = chosen.stateObject.Get();
  if (shown == nullptr) return;
  shown->SetActive(true);
  if (!chosen.sendEvent.empty()) FSMUtility::SendEventToGameObject(shown, chosen.sendEvent);
}

void BossDoorCompletionStates::OnTriggerBegin(engine::Shape2D& /*other*/) {
  if (!stateSeenPlayerData.empty()) PlayerData::instance().SetInt(stateSeenPlayerData, completedIndex);
}
