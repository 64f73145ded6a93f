/*
 * Checks the timing of the cutscene prompt through the UIManager calls that show and hide it. The
 * popup fades in, holds, then fades out and switches its own object off; isShowing covers the
 * fade-in and hold, while the object stays active until the fade-out is over. The fixture's
 * durations are 0.5, 1.0 and 0.5 s, and the tests step through them in frames of 0.1 s.
 */
#include "ui/hud/CinematicSkipPopup.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UiCanvasGroup.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/UIManager.h"

namespace {

class CinematicSkipPopupTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& object = engine::SceneObject::Create("CinematicSkipPopup");
    group = &object.AddComponent<engine::UiCanvasGroup>();
    group->alpha = 0.0f;
    popup = &object.AddComponent<CinematicSkipPopup>();
    popup->canvasGroup = engine::Ref<engine::UiCanvasGroup>(group);
    popup->fadeInDuration = 0.5f;
    popup->holdDuration = 1.0f;
    popup->fadeOutDuration = 0.5f;
    // The popup starts inactive, so showing it has to activate the object as well as start the
    // fade.
    object.SetActive(false);
    engine::SceneObject& menus = engine::SceneObject::Create("UIManager");
    ui = &menus.AddComponent<UIManager>();
    ui->cinematicSkipPopup = engine::Ref<CinematicSkipPopup>(popup);
  }

  engine::UiCanvasGroup* group = nullptr;
  CinematicSkipPopup* popup = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(CinematicSkipPopupTest, ShowsForFadeInAndHoldInRealTimeThenFadesAndHides) {
  engine::Time::SetTimeScale(0.0f);  // cutscene prompts work while the game clock stands still
  ui->ShowCutscenePrompt(CinematicSkipPopup::Texts::Skip);
  EXPECT_TRUE(popup->Object().OwnActive());
  EXPECT_TRUE(popup->isShowing);
  Frames(5, 0.1);
  EXPECT_NEAR(group->alpha, 1.0f, 1e-4f) << "faded in after 0.5 s";
  // Now 16 frames or 1.6 s in, just past the 1.5 s of fade-in plus hold. Eight more frames cover
  // the 0.5 s fade-out.
  Frames(11, 0.1);
  EXPECT_FALSE(popup->isShowing) << "fade-in plus hold is 1.5 s";
  Frames(8, 0.1);
  EXPECT_FALSE(popup->Object().OwnActive()) << "faded out, the popup hides itself";
}

TEST_F(CinematicSkipPopupTest, HideEndsTheShowAtOnceAndShowRestartsIt) {
  ui->ShowCutscenePrompt(CinematicSkipPopup::Texts::Loading);
  Frames(12, 0.1);
  ui->ShowCutscenePrompt(CinematicSkipPopup::Texts::Skip);
  // 2.4 s after the first show but 1.2 s after the second. Counted from the first, the popup would
  // have ended at 1.5 s; counted from the second, it lasts until 2.7 s.
  Frames(12, 0.1);
  EXPECT_TRUE(popup->isShowing) << "the second show counts from its own start";
  ui->HideCutscenePrompt();
  EXPECT_FALSE(popup->isShowing);
  // Hiding clears isShowing at once, but the object goes inactive later, within the 0.8 s stepped
  // here.
  Frames(8, 0.1);
  EXPECT_FALSE(popup->Object().OwnActive());
}

}  // namespace
