#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class InputHandler;
namespace engine {
class UiText;
}

// The countdown of the resolution prompt: unless it is cancelled in time, the video page comes
// back with the old resolution. Counts real time, so it runs while the game clock is stopped.
class ResolutionCountdownTimer : public engine::Component {
 public:
  static constexpr const char* CountDownRoutine = "CountDown";
  // The most passes a countdown makes.
  static constexpr int MaxTicks = 20;

  int timerDuration = 10;
  engine::Ref<engine::UiText> timerText;
  int currentTime = 0;
  bool running = false;
  engine::Ref<InputHandler> ih;

  void OnStart() override;
  void StartTimer();
  void CancelTimer();
  void TickDown();
  engine::Routine CountDown();
  engine::Routine RollbackRes();

 private:
  void ShowTime();
};
