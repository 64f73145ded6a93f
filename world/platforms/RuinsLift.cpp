/*
 * Answers questions about numbered stops and hides chain links according to the car's height.
 * OnStart gathers the links once, orders them from top to bottom and starts HideChains, a routine
 * that looks at the car every frame and calls ShowFrom when the height has changed. The routine
 * works on its own sorted copy of the stops, so later edits to stopPositions reach GetPositionY
 * but not the hiding.
 */
#include "world/platforms/RuinsLift.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"

REFLECT_TYPE(RuinsLift, engine::Component) {
  REFLECT_FIELD(stopPositions);
  REFLECT_FIELD(chainsParent);
  REFLECT_METHOD(GetPositionY);
  REFLECT_METHOD(IsCurrentPositionTerminus);
  REFLECT_METHOD(KeepInBounds);
}

namespace {

void LogNoStops(const RuinsLift& lift) {
  engine::Log::Error("Lift " + lift.Object().name + " has no stop positions", &lift);
}

}  // namespace

float RuinsLift::GetPositionY(int position) {
  if (stopPositions.empty()) {
    LogNoStops(*this);
    return 0.0f;
  }
  // KeepInBounds gives a number from 1 up, and the minus 1 makes it an index: with three stops, 3
  // reads index 2, while 0 or 4 reads index 0. The empty list must be ruled out first, because
  // KeepInBounds answers 1 even then.
  return stopPositions[static_cast<size_t>(KeepInBounds(position) - 1)];
}

bool RuinsLift::IsCurrentPositionTerminus(int position) {
  return position == 1 || position == static_cast<int>(stopPositions.size());
}

int RuinsLift::KeepInBounds(int position) {
  return position >= 1 && position <= static_cast<int>(stopPositions.size()) ? position : 1;
}

void RuinsLift::OnStart() {
  const engine::SceneObject* parent = chainsParent.Get();
  if (parent == nullptr) return;
  const engine::Transform& parentTransform = parent->Transform();
  chains.clear();
  for (int i = 0; i < parentTransform.ChildCount(); ++i) {
    engine::Transform* child = parentTransform.Child(i);
    if (child == nullptr || !child->Object().OwnActive()) continue;
    // A link drawn without a sprite is no link.
    if (const engine::SpriteDraw* sprite = child->Object().Get<engine::SpriteDraw>()) {
      if (!sprite->Enabled() || !sprite->sprite) continue;
    }
    chains.emplace_back(child);
  }
  // Ascending by y, then reversed, so that index 0 is the highest link as ShowFrom expects. Links
  // at equal height end up in reverse child order.
  std::stable_sort(chains.begin(), chains.end(),
                   [](const auto& a, const auto& b) { return a->Position().y < b->Position().y; });
  std::reverse(chains.begin(), chains.end());
  StartRoutine(HideChains());
}

void RuinsLift::ShowFrom(float firstShown) {
  for (size_t i = 0; i < chains.size(); ++i) {
    if (engine::Transform* link = chains[i].Get()) link->Object().SetActive(static_cast<float>(i) >= firstShown);
  }
}

engine::Routine RuinsLift::HideChains() {
  std::vector<float> sorted = stopPositions;
  if (sorted.empty()) {
    LogNoStops(*this);
    ShowFrom(0.0f);
    co_return;
  }
  std::sort(sorted.begin(), sorted.end());
  const float min = sorted.front();
  const float range = sorted.back() - min;
  // The car is not looked at until it leaves height 0.
  float lastY = 0.0f;
  for (;;) {
    const float y = Transform().Position().y;
    if (y != lastY) {
      lastY = y;
      // A single stop (range 0) or a car off the numbers shows every link; n stays a float,
      // so no infinity or NaN becomes an index.
      float n = 0.0f;
      // Turns the height into the number of links to hide from the top. With stops from 10 to 30,
      // eight links and the car at 15, 5 / 20 * 8 gives 2, so links 0 and 1 go. At the top stop n
      // equals the link count and every link is hidden; below the lowest stop n is negative and
      // every link shows.
      if (range > 0.0f) n = std::floor((y - min) / range * static_cast<float>(chains.size()));
      ShowFrom(std::isfinite(n) ? n : 0.0f);
    }
    co_await engine::NextFrame{};
  }
}
