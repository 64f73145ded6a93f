#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class BossScene;
class TransitionPoint;

// Remembers the last two statue fights, so that a scene change into a different statue fight
// releases the assets of the last one. The record lives for the run: it is cleared when the
// hero leaves through a gate that carries an enabled manager, and on quitting to the menu.
class BossStatueLoadManager : public engine::Component {
 public:
  static inline engine::Ref<BossScene> currentBossScene;
  static inline engine::Ref<BossScene> previousBossScene;
  // Enabled managers.
  static inline int activeCount = 0;

  static void RecordBossScene(BossScene* scene);
  // Both recorded, different, and a manager is enabled.
  static bool ShouldUnload();
  static void Clear();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<TransitionPoint> gate_;
  engine::Event<>::Token clearToken_ = 0;
  bool subscribed_ = false;
};
