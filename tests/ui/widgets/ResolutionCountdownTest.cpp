// The resolution prompt's countdown: it counts real time, gives the old resolution back when it
// runs out, and does nothing once cancelled or when it is too long to run out.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiText.h"
#include "foundation/TimeScaleIndependentUpdate.h"
#include "tests/ui/menus/OptionPagesFixture.h"
#include "ui/widgets/MenuResolutionSetting.h"
#include "ui/widgets/ResolutionCountdownTimer.h"

namespace {

// Resolutions built here share one refresh rate, so two of them differ only in width and height.
engine::Resolution Res(int width, int height) { return engine::Resolution{width, height, engine::RefreshRate{60, 1}}; }

class ResolutionCountdownTest : public uitest::OptionPagesTest {
 protected:
  void SetUp() override {
    engine::Screen::ResetForTests();
    engine::Screen::SetMode(engine::FullScreenMode::ExclusiveFullScreen);
    // The current mode is entry 1 of this list, which leaves 1280 x 720 one move to the left. Both
    // are set before the base SetUp, so the pages built there find them in place.
    engine::Screen::SetResolutionsForTests({Res(1280, 720), Res(1920, 1080)});
    engine::Screen::SetCurrentResolutionForTests(Res(1920, 1080));
    OptionPagesTest::SetUp();
    auto& clock = manager->Object().AddComponent<TimeScaleIndependentUpdate>();
    manager->timeTool = engine::Ref<TimeScaleIndependentUpdate>(&clock);

    engine::SceneObject& video = pages.at(MainMenuState::VIDEO_MENU)->Object();
    row = &Child<MenuResolutionSetting>(video, "Resolution");
    row->applySettingOn = MenuOptionHorizontal::ApplyOnType::Submit;
    row->optionText = engine::Ref<engine::UiText>(&Child<engine::UiText>(video, "ResolutionValue"));
    ui->resolutionOption = engine::Ref<MenuResolutionSetting>(row);

    engine::SceneObject& prompt = pages.at(MainMenuState::RESOLUTION_PROMPT)->Object();
    timer = &Child<ResolutionCountdownTimer>(prompt, "Countdown");
    timer->timerText = engine::Ref<engine::UiText>(&Child<engine::UiText>(prompt, "CountdownText"));
    ui->countdownTimer = engine::Ref<ResolutionCountdownTimer>(timer);
    Frames(1, Step);
    log.Clear();
  }

  void TearDown() override {
    // The time scale is global and ApplySmallerResolution leaves it at 0, so it is put back for
    // the tests that follow.
    engine::Time::SetTimeScale(1.0f);
    engine::Screen::ResetForTests();
    OptionPagesTest::TearDown();
  }

  // Picks 1280 x 720 on the video page and submits it, with the game clock stopped; ends when
  // the prompt is up and its countdown has started.
  void ApplySmallerResolution(int duration) {
    // Set before the submit, because the countdown starts as the prompt comes up.
    timer->timerDuration = duration;
    // At scale 0 a countdown fed by scaled time would stand still, so a moving text shows that
    // real time drives it.
    engine::Time::SetTimeScale(0.0f);
    ShowNow(MainMenuState::VIDEO_MENU);
    Frames(1, Step);
    ASSERT_EQ(row->currentlyActiveResIndex, 1);
    engine::UiAxisEventData left;
    left.moveDir = engine::UiMoveDirection::Left;
    row->OnMove(left);
    engine::UiEventData submit;
    row->OnSubmit(submit);
    ASSERT_EQ(engine::Screen::CurrentResolution(), Res(1280, 720));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(ui->menuState, MainMenuState::RESOLUTION_PROMPT);
  }

  // Adding 0.5 before the cast rounds to the nearest whole frame: a quotient of 29.9999 gives 30
  // frames, not 29.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / Step + 0.5), Step); }
  std::string Shown() const { return timer->timerText->text; }

  MenuResolutionSetting* row = nullptr;
  ResolutionCountdownTimer* timer = nullptr;
};

TEST_F(ResolutionCountdownTest, RunningOutOnRealTimeBringsTheVideoPageBackWithTheOldResolution) {
  ApplySmallerResolution(10);
  EXPECT_EQ(Shown(), "10s");
  // The half second puts each check between two ticks. The text is the time left rounded up: 9.5 s
  // left reads 10s, 0.5 s left reads 1s, and the loop ends 10.5 s after the start.
  Seconds(0.5);
  for (int left = 10; left >= 1; --left) {
    SCOPED_TRACE(left);
    EXPECT_EQ(Shown(), std::to_string(left) + "s");
    EXPECT_EQ(engine::Screen::CurrentResolution(), Res(1280, 720));
    Seconds(1.0);
  }
  // Ten seconds after the start the text empties and the old resolution is back.
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(engine::Screen::CurrentResolution(), Res(1920, 1080));
  EXPECT_FALSE(OnScreen(MainMenuState::RESOLUTION_PROMPT));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ui->menuState, MainMenuState::VIDEO_MENU);
  EXPECT_TRUE(OnScreen(MainMenuState::VIDEO_MENU));
  Frames(2, Step);
  // Entry 1 is 1920 x 1080, so the row has to follow the rollback in both its active and its
  // selected index.
  EXPECT_EQ(row->currentlyActiveResIndex, 1);
  EXPECT_EQ(row->selectedOptionIndex, 1);
  EXPECT_FALSE(timer->running);
}

TEST_F(ResolutionCountdownTest, ACancelledOrOverlongCountdownNeverRollsBack) {
  struct Case {
    const char* name;
    int duration;
    double cancelAfter;  // negative: never cancelled
    const char* lastShown;
  };
  // Cancelling at 3.5 s leaves 6.5 s, so the text stays at 7s. The twenty-second countdown stops
  // at 1s and never reaches the empty text that goes with a rollback.
  const Case cases[] = {{"cancelled", 10, 3.5, "7s"}, {"twenty seconds", 20, -1.0, "1s"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one fixture, and the first leaves the small resolution and the open prompt
    // behind. ApplySmallerResolution asserts that it starts from entry 1, so the state is put back
    // by hand.
    engine::Screen::SetCurrentResolutionForTests(Res(1920, 1080));
    ui->menuState = MainMenuState::VIDEO_MENU;
    pages.at(MainMenuState::RESOLUTION_PROMPT)->Object().SetActive(false);
    ApplySmallerResolution(c.duration);
    if (c.cancelAfter >= 0.0) {
      Seconds(c.cancelAfter);
      timer->CancelTimer();
      EXPECT_FALSE(timer->running);
    }
    // Longer than either duration, so a rollback that was still pending would have happened by
    // now.
    Seconds(30.0);
    EXPECT_EQ(Shown(), c.lastShown);
    EXPECT_EQ(engine::Screen::CurrentResolution(), Res(1280, 720));
    EXPECT_EQ(ui->menuState, MainMenuState::RESOLUTION_PROMPT);
  }
}

TEST_F(ResolutionCountdownTest, AStartedAgainCountdownRunsOnceFromTheTop) {
  ApplySmallerResolution(10);
  Seconds(3.5);
  EXPECT_EQ(Shown(), "7s");
  // Restarted while still running. The checks 1.5 s and 2.5 s later find 8.5 s and 7.5 s left, so
  // 9s and 8s; the first countdown would be 6 s in by then and must no longer write to the text.
  timer->StartTimer();
  EXPECT_EQ(Shown(), "10s");
  Seconds(1.5);
  EXPECT_EQ(Shown(), "9s");
  Seconds(1.0);
  EXPECT_EQ(Shown(), "8s");
}

}  // namespace
