/*
 * Plays unlooped vibrations at random intervals while the player is inside a trigger. Trigger
 * events call Enter and Exit, which switch the component and with it the frame updates on and off.
 * Each frame first hands finished drops back to the pool they came from, then may start another:
 * PlayDrop picks a kind, the kind takes a drop from its pool, and the drop waits in
 * activeEmissions until it is found finished.
 */
#include "input/Vibration/RainVibrationRegion.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "input/Vibration/VibrationDataAsset.h"
#include "input/Vibration/VibrationEmission.h"
#include "input/Vibration/VibrationManager.h"

REFLECT_RECORD_NAMED(RainVibrationRegion::RainVibrationPlayer, "RainVibrationRegion.RainVibrationPlayer") {
  REFLECT_FIELD(vibration);
  REFLECT_FIELD(strength);
}

REFLECT_TYPE(RainVibrationRegion, engine::Component) {
  REFLECT_FIELD(rainVibrations);
  REFLECT_FIELD(frequency);
  REFLECT_FIELD(useStrengthMultiplier);
  REFLECT_FIELD(strengthMultiplier);
  REFLECT_METHOD(Enter);
  REFLECT_METHOD(Exit);
}

namespace {

// Handles of one engine run must not reach the next.
const bool rainVibrationRegionRegistered = [] {
  engine::Engine::RegisterModule(
      engine::EngineModule{"RainVibrationRegion", 0, nullptr, [] { RainVibrationRegion::rainVibrationRegions.clear(); }});
  return true;
}();

using PooledRain = RainVibrationRegion::PooledRain;

void StopDrop(std::shared_ptr<PooledRain>& drop) {
  if (drop && drop->emission) drop->emission->Stop();
}

}  // namespace

// ---- Pool ----

RainVibrationRegion::RainVibrationPool::RainVibrationPool(engine::Ref<VibrationDataAsset> sourceAsset, bool loopDrops)
    : source(std::move(sourceAsset)),
      loop(loopDrops),
      pool(
          [this] {
            // The drop keeps a raw pointer to this object and the lambda captures it too, so the
            // pool must stay at one address; PlayVibration holds it behind a shared pointer for
            // that.
            auto drop = std::make_shared<PooledRain>();
            drop->pool = this;
            drop->emission = VibrationManager::PlayVibrationClipOneShot(VibrationDataAsset::ToData(source.Get()),
                                                                        VibrationTarget(), loop, tag, isRealTime);
            return drop;
          },
          {}, &StopDrop, &StopDrop, 20) {}

std::shared_ptr<PooledRain> RainVibrationRegion::RainVibrationPool::Get() {
  if (disposed) return nullptr;
  return pool.Get();
}

void RainVibrationRegion::RainVibrationPool::Release(std::shared_ptr<PooledRain> drop) {
  if (!drop) return;
  // A drop that was out when Dispose ran is stopped here and not kept.
  if (disposed) {
    StopDrop(drop);
    return;
  }
  pool.Release(std::move(drop));
}

void RainVibrationRegion::RainVibrationPool::Dispose() {
  pool.Clear();
  disposed = true;
}

// ---- Drop kind ----

std::shared_ptr<PooledRain> RainVibrationRegion::RainVibrationPlayer::PlayVibration(float factor) {
  // The flag outlives Dispose, so a kind whose pool was disposed keeps answering null instead of
  // building another.
  if (!init) {
    init = true;
    pool = std::make_shared<RainVibrationPool>(vibration, false);
  }
  std::shared_ptr<PooledRain> drop = pool->Get();
  if (drop && drop->emission) {
    // This sets the factor only: with a kind strength of 0.5, a factor of 1.1 and an asset
    // strength of 0.8 it writes 0.55, and Strength() reads 0.44.
    drop->emission->Strength(strength * factor);
    // A new drop was started by the pool already; the mixer keeps a drop still in its list
    // once, so the re-play only rewinds it.
    (void)VibrationManager::PlayVibrationClipOneShot(drop->emission);
  }
  return drop;
}

void RainVibrationRegion::RainVibrationPlayer::Dispose() {
  if (pool) pool->Dispose();
}

// ---- Region ----

void RainVibrationRegion::OnStart() {
  rainVibrationRegions.emplace_back(this);
  // Enter may have run before the start, in which case the region must stay enabled.
  if (!isInside) SetEnabled(false);
}

void RainVibrationRegion::OnTriggerBegin(engine::Shape2D& other) {
  if (isInside || other.Object().tag != "Player") return;
  Enter();
}

void RainVibrationRegion::OnTriggerEnd(engine::Shape2D& other) {
  if (!isInside || other.Object().tag != "Player") return;
  Exit();
}

void RainVibrationRegion::Enter() {
  isInside = true;
  SetEnabled(true);
}

void RainVibrationRegion::Exit() {
  isInside = false;
  SetEnabled(false);
}

void RainVibrationRegion::OnFrame() {
  timer -= engine::Time::Delta();
  // Oldest first: a drop still playing at the front keeps finished ones behind it.
  while (!activeEmissions.empty()) {
    std::shared_ptr<PooledRain>& front = activeEmissions.front();
    if (front && front->emission && front->emission->IsPlaying()) break;
    // Release takes its own copy of the pointer, so the pop below gives up only the list's share.
    if (front && front->pool != nullptr) front->pool->Release(front);
    activeEmissions.pop_front();
  }
  if (timer <= 0.0f) {
    // The wait in seconds is drawn afresh, not added to the overshoot, so a long frame starts one
    // drop at most: 0.02 left minus a step of 0.5 gives -0.48, one drop and a new wait. The timer
    // begins at 0, so the first frame inside plays at once.
    timer = frequency.GetRandomValue();
    PlayDrop();
  }
}

void RainVibrationRegion::PlayDrop() {
  const float factor = useStrengthMultiplier ? strengthMultiplier.GetRandomValue() : 1.0f;
  if (rainVibrations.empty()) return;
  const int pick = engine::Random::Int(0, static_cast<int>(rainVibrations.size()));
  std::shared_ptr<PooledRain> drop = rainVibrations[static_cast<size_t>(pick)].PlayVibration(factor);
  if (drop) activeEmissions.push_back(std::move(drop));
}

void RainVibrationRegion::OnDestroy() {
  // Drops in play are outside their pools, so disposing the pools would not reach them.
  for (std::shared_ptr<PooledRain>& drop : activeEmissions) StopDrop(drop);
  activeEmissions.clear();
  for (RainVibrationPlayer& kind : rainVibrations) kind.Dispose();
  // Entries whose region no longer resolves are swept out along with this one.
  std::erase_if(rainVibrationRegions, [this](const engine::Ref<RainVibrationRegion>& region) {
    return region.Get() == nullptr || region.Get() == this;
  });
}

std::string RainVibrationRegion::GetNameString() const {
  return engine::Format("{0} : {1}", Object().name, isInside ? "Active" : "Inactive");
}
