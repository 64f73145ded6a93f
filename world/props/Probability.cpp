/*
 * Makes a weighted pick by sorting a copy of the entries by ascending weight and walking their
 * running sum up to a random draw.
 */
#include "world/props/Probability.h"

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"

REFLECT_RECORD_NAMED(Probability::ProbabilityGameObject, "Probability.ProbabilityGameObject") {
  REFLECT_FIELD(prefab);
  REFLECT_FIELD(probability);
}

engine::SceneObject* Probability::GetRandomGameObjectByProbability(std::span<const ProbabilityGameObject> entries) {
  if (entries.empty()) return nullptr;
  if (entries.size() == 1) return entries.front().prefab.Get();
  std::vector<ProbabilityGameObject> sorted(entries.begin(), entries.end());
  // The stable sort keeps entries of equal weight in the caller's order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const ProbabilityGameObject& a, const ProbabilityGameObject& b) {
    return a.probability < b.probability;
  });
  // A zero counts as 1 in the total only, so an all-zero list still draws from a range.
  float total = 0.0f;
  for (const ProbabilityGameObject& entry : sorted) total += entry.probability == 0.0f ? 1.0f : entry.probability;
  const float r = engine::Random::Float(0.0f, total);
  const ProbabilityGameObject* chosen = &sorted.front();
  float running = 0.0f;
  for (const ProbabilityGameObject& entry : sorted) {
    // The sum is tested before this entry's own weight is added. Weights 1 and 3 total 4: a draw
    // of 0.5 stays on the first, a draw of 2 moves on to the second.
    if (running <= r) chosen = &entry;
    running += entry.probability;
  }
  return chosen->prefab.Get();
}
