/*
 * Picks and shows one look for the hall when the component starts. OnStart asks
 * GetHighestCompletedTier, which tests the tiers from the top down; each test counts the statue
 * versions on the board's list and compares those done with the total. The result selects an entry
 * of tierStates by its index, or defaultState when no tier is complete. Nothing is cached, so a
 * later call counts afresh from the statues' current state.
 */
#include "bossrush/BossStatueCompletionStates.h"

#include "bossrush/BossSummaryBoard.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ENUM(BossStatueCompletionStates::Tiers, "BossStatueCompletionStates.Tiers") {
  REFLECT_ENUM_VALUE(Tier1);
  REFLECT_ENUM_VALUE(Tier2);
  REFLECT_ENUM_VALUE(Tier3);
}

REFLECT_RECORD(BossStatueCompletionStates::State) {
  REFLECT_FIELD(stateObject);
  REFLECT_FIELD(sendEvent);
}

REFLECT_TYPE(BossStatueCompletionStates, engine::Component) {
  REFLECT_FIELD(bossListSource);
  REFLECT_FIELD(defaultState);
  REFLECT_FIELD(tierStates);
  REFLECT_FIELD(checkTiersAdditive);
}

namespace {

const char* TierName(BossStatueCompletionStates::Tiers tier) {
  switch (tier) {
    case BossStatueCompletionStates::Tiers::Tier1:
      return "Tier1";
    case BossStatueCompletionStates::Tiers::Tier2:
      return "Tier2";
    case BossStatueCompletionStates::Tiers::Tier3:
      return "Tier3";
  }
  return "";
}

}  // namespace

void BossStatueCompletionStates::State::SetActive(bool value) const {
  engine::SceneObject* o = stateObject.Get();
  // A state without an object is skipped entirely, its event included.
  if (o == nullptr) return;
  o->SetActive(value);
  // The event goes out only on showing and after the object has been switched on, so hiding a
  // state never sends it.
  if (value && !sendEvent.empty()) FSMUtility::SendEventToGameObject(o, sendEvent, false);
}

std::optional<BossStatueCompletionStates::Tiers> BossStatueCompletionStates::GetHighestCompletedTier() const {
  // The order matters: the first complete tier is returned, so testing Tier1 first would hide a
  // completed Tier3.
  for (Tiers tier : {Tiers::Tier3, Tiers::Tier2, Tiers::Tier1}) {
    if (GetIsTierCompleted(tier)) return tier;
  }
  return std::nullopt;
}

bool BossStatueCompletionStates::GetIsTierCompleted(Tiers tier) const {
  int completed = 0;
  int total = 0;
  CountCompletion(tier, completed, total);
  engine::Log::Info(engine::Format("Counted completion for {0}, Total: {1}, Completed: {2}, Tier: {3}", Object().name,
                                   total, completed, TierName(tier)),
                    &Object());
  // A hall with nothing to count has every tier complete.
  return completed >= total;
}

// Counts versions, not statues: one statue with both versions and one with only the regular
// version give a total of 3. If two of those have the tier, completed is 2 and the tier is not
// complete. Both outputs are reset first, so a missing board yields 0 of 0, which
// GetIsTierCompleted takes as complete.
void BossStatueCompletionStates::CountCompletion(Tiers tier, int& completed, int& total) const {
  completed = 0;
  total = 0;
  const BossSummaryBoard* board = bossListSource.Get();
  if (board == nullptr) return;
  for (const engine::Ref<BossStatue>& ref : board->bossStatues) {
    const BossStatue* statue = ref.Get();
    // Statues that are inactive, have no tiers or opt out add to neither number, so they cannot
    // hold a tier back.
    if (statue == nullptr || !statue->Object().ActiveInTree() || statue->hasNoTiers || statue->dontCountCompletion) {
      continue;
    }
    if (statue->HasRegularVersion()) {
      ++total;
      if (HasCompletedTier(statue->StatueState(), tier)) ++completed;
    }
    if (statue->HasDreamVersion()) {
      ++total;
      if (HasCompletedTier(statue->DreamStatueState(), tier)) ++completed;
    }
  }
}

bool BossStatueCompletionStates::HasCompletedTier(const BossStatue::Completion& completion, Tiers tier) const {
  // Walks upward from the asked tier. With only completedTier2 set and Tier1 asked, t = 0 fails
  // and t = 1 succeeds, so the additive check answers true; without checkTiersAdditive the loop
  // ends after t = 0 with false.
  for (int t = static_cast<int>(tier); t <= static_cast<int>(Tiers::Tier3); ++t) {
    const bool done = t == 0 ? completion.completedTier1 : t == 1 ? completion.completedTier2 : completion.completedTier3;
    if (done) return true;
    if (!checkTiersAdditive) return false;
  }
  return false;
}

void BossStatueCompletionStates::OnStart() {
  const std::optional<Tiers> highest = GetHighestCompletedTier();
  if (!highest) {
    defaultState.SetActive(true);
    return;
  }
  const size_t index = static_cast<size_t>(*highest);
  // The list is sized per tier by the editor only; data may hold fewer.
  if (index >= tierStates.size()) {
    engine::Log::Error(engine::Format("{0} has no state for {1}", Object().name, TierName(*highest)), &Object());
    return;
  }
  // Everything is hidden before the chosen entry is shown, so an object shared by two entries
  // still ends up visible.
  for (const State& state : tierStates) state.SetActive(false);
  tierStates[index].SetActive(true);
}
