#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Pool.h"
#include "engine/core/Ref.h"
#include "foundation/SharedUtils/MinMaxFloat.h"

class VibrationDataAsset;
class VibrationEmission;

// Random rain drops felt on the controller while the hero stands in the region. The region
// runs per frame only while the hero is inside.
class RainVibrationRegion final : public engine::Component {
 public:
  class RainVibrationPool;

  // A drop in play: its pool and its emission (null when nothing played).
  struct PooledRain {
    RainVibrationPool* pool = nullptr;
    std::shared_ptr<VibrationEmission> emission;
  };

  // One drop kind: an asset and its strength. Its pool is made on first use.
  struct RainVibrationPlayer {
    engine::Ref<VibrationDataAsset> vibration;
    float strength = 1.0f;
    bool init = false;
    std::shared_ptr<RainVibrationPool> pool;

    // Takes a drop from the pool and plays it again at `strength` × factor; null when the pool
    // is disposed.
    std::shared_ptr<PooledRain> PlayVibration(float factor);
    void Dispose();
  };

  // Keeps at most 20 released drops of one kind. A new drop plays the source once and keeps
  // the emission; releasing or discarding a drop stops it.
  class RainVibrationPool {
   public:
    RainVibrationPool(engine::Ref<VibrationDataAsset> source, bool loop);

    std::shared_ptr<PooledRain> Get();
    void Release(std::shared_ptr<PooledRain> drop);
    void Dispose();

    engine::Ref<VibrationDataAsset> source;
    bool loop = false;
    bool isRealTime = false;
    std::string tag;
    bool disposed = false;

   private:
    engine::Pool<std::shared_ptr<PooledRain>> pool;
  };

  std::vector<RainVibrationPlayer> rainVibrations;
  Tolvane::SharedUtils::MinMaxFloat frequency{0.1f, 1.5f};
  bool useStrengthMultiplier = false;
  Tolvane::SharedUtils::MinMaxFloat strengthMultiplier{0.9f, 1.1f};

  static inline std::vector<engine::Ref<RainVibrationRegion>> rainVibrationRegions;

  void Enter();
  void Exit();
  std::string GetNameString() const;
  bool IsInside() const { return isInside; }
  const std::list<std::shared_ptr<PooledRain>>& ActiveEmissions() const { return activeEmissions; }

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

 private:
  void PlayDrop();

  std::list<std::shared_ptr<PooledRain>> activeEmissions;
  float timer = 0.0f;
  bool isInside = false;
};
