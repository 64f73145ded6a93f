#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "world/GlobalEnums.World.h"

namespace engine {
class SoundSource;
}  // namespace engine

class GameManager;

// Hands a pooled object back to the pool after a time, at the end of its sound, or when the
// level's personal pools are torn down. Re-arms on each enable.
class AutoRecycleSelf : public engine::Component {
 public:
  GlobalEnums::AfterEvent afterEvent = GlobalEnums::AfterEvent::TIME;
  float timeToWait = 0.0f;
  bool isRealtime = false;
  engine::Ref<engine::SoundSource> audioSource;
  bool validAudioSource = false;
  bool ApplicationIsQuitting = false;

  void RecycleSelf();

 protected:
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAppQuit() override;

 private:
  engine::Routine RecycleAfter(float seconds, bool realtime);
  void Unsubscribe();

  engine::Ref<GameManager> subscribedTo_;
  engine::Event<>::Token unloadToken_ = 0;
};
