#pragma once

#include "engine/core/Component.h"

// Marks an in-game cutscene: while one of these exists the scene counts as non-gameplay.
class InGameCutsceneInfo : public engine::Component {
 public:
  static bool IsInCutscene() { return liveCount_ > 0; }

  void OnCreate() override { ++liveCount_; }
  void OnDestroy() override { --liveCount_; }

 private:
  static inline int liveCount_ = 0;
};
