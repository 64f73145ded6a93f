/*
 * Counts seconds down on a text and, at zero, goes back to the video menu. StartTimer launches
 * CountDown by name, and each pass calls TickDown and then waits a second. CancelTimer ends it
 * through both the running flag and the routine's name.
 */
#include "ui/widgets/ResolutionCountdownTimer.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "foundation/TimeScaleIndependentUpdate.h"
#include "input/InputHandler.h"
#include "ui/menus/UIManager.h"

REFLECT_TYPE(ResolutionCountdownTimer, engine::Component) {
  REFLECT_FIELD(timerDuration);
  REFLECT_FIELD(timerText);
  REFLECT_METHOD(StartTimer);
  REFLECT_METHOD(CancelTimer);
  REFLECT_METHOD(TickDown);
  // StartTimer starts this by the string in CountDownRoutine, so the two names must agree.
  REFLECT_METHOD(CountDown);
  REFLECT_METHOD(RollbackRes);
}

void ResolutionCountdownTimer::OnStart() {
  if (GameManager* manager = GameManager::instance()) ih = manager->inputHandler;
}

void ResolutionCountdownTimer::ShowTime() {
  if (engine::UiText* text = timerText.Get()) text->text = std::to_string(currentTime) + "s";
}

void ResolutionCountdownTimer::StartTimer() {
  currentTime = timerDuration;
  ShowTime();
  // Set before the routine starts, because CountDown quits on its first pass if this is false.
  running = true;
  // A restart replaces the countdown under way.
  engine::StopRoutineByName(*this, CountDownRoutine);
  engine::StartRoutineByName(*this, CountDownRoutine);
}

void ResolutionCountdownTimer::CancelTimer() {
  running = false;
  engine::StopRoutineByName(*this, CountDownRoutine);
}

// With a duration of 2 the passes show 2s, then 1s, and the third clears the text and starts the
// rollback.
void ResolutionCountdownTimer::TickDown() {
  if (currentTime == 0) {
    if (engine::UiText* text = timerText.Get()) text->text.clear();
    running = false;
    CancelTimer();
    StartRoutine(RollbackRes());
    return;
  }
  ShowTime();
  --currentTime;
}

engine::Routine ResolutionCountdownTimer::CountDown() {
  // A duration of n takes n + 1 passes, so 19 is the longest that reaches the rollback.
  for (int pass = 0; pass < MaxTicks; ++pass) {
    if (!running) co_return;
    TickDown();
    GameManager* manager = GameManager::instance();
    TimeScaleIndependentUpdate* clock = manager != nullptr ? manager->timeTool.Get() : nullptr;
    if (clock != nullptr) {
      co_await clock->TimeScaleIndependentWaitForSeconds(1.0f);
    } else {
      co_await engine::WaitRealSeconds(1.0);
    }
  }
}

engine::Routine ResolutionCountdownTimer::RollbackRes() {
  InputHandler* input = ih.Get();
  // The stored reference stays empty if there was no manager at OnStart, hence the fallback.
  if (input == nullptr) input = InputHandler::Instance;
  if (input != nullptr) input->StopUIInput();
  co_await engine::NextFrame{};
  if (UIManager* ui = UIManager::instance()) ui->UIGoToVideoMenu(true);
}
