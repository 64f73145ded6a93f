/*
 * Drives a fade machine through named states with chosen frame times and compares the alpha of the
 * companion's black quad with levels worked out by hand. Up builds displays, layout, cameras,
 * manager and fade machine before it starts the companion; Enter sends one event and runs one
 * frame; Shown reads the level back. The frame times add up to the moments the expectations speak
 * of, so an extra frame shifts the levels after it. Loops that call Up again end each round with
 * Restart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/presentation/AnimationActions.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/fsm/actions/Wait.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiCanvasGroup.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using engine::LogLevel;

class VODualScreenFadeTest : public CompanionTest {
 protected:
  // A desktop with a second display, the game's cameras with the fade machine of the kit, the
  // game manager playing, then the companion.
  VODualScreen& Up(const std::string& json = "{}") {
    TwoDisplays();
    WriteLayout(json);
    MakeCameras();
    MakeManager();
    fade = &companiontest::MakeFadeMachine(cams);
    VODualScreen& ds = Start();
    Frames(1);
    return ds;
  }
  // The black level shown: the quad's alpha while it is on.
  static float Shown(const VODualScreen& ds) {
    // No quad exists before the first fade, and a disabled one may still carry an old alpha, so
    // both read as 0. A test that must tell a switched-off quad from a clear one asks the quad
    // itself.
    const engine::MeshDraw* quad = ds.fadeQuadMR.Get();
    if (quad == nullptr || !quad->Enabled()) return 0.0f;
    return quad->SharedMaterial()->GetColor("_Color").a;
  }
  // The frame that enters a state counts as time 0 of its fade, whatever dt is; later frames add
  // the time that moves the level.
  void Enter(const char* state, double dt = 0.0) {
    fade->SendEvent(state);
    Frames(1, dt);
  }

  engine::Machine* fade = nullptr;
};

TEST_F(VODualScreenFadeTest, TheQuadIsMadeOnceInFrontOfThePromptCameraCoveringItsView) {
  VODualScreen& ds = Up();
  EXPECT_FALSE(ds.fadeQuadMR) << "nothing to show yet";
  Enter("Set Black");
  engine::MeshDraw* quad = ds.fadeQuadMR.Get();
  ASSERT_NE(quad, nullptr);
  const engine::SceneObject& o = quad->Object();
  EXPECT_EQ(o.name, "VODS FadeSync");
  EXPECT_EQ(o.Layer(), VODualScreen::TUT_LAYER);
  EXPECT_EQ(o.Transform().Parent(), &ds.promptCam->Transform());
  EXPECT_EQ(o.Get<engine::MeshSource>()->mesh->name, "VODS FadeQuad");
  EXPECT_EQ(o.Get<engine::MeshSource>()->mesh->VertexCount(), 4);
  EXPECT_EQ(quad->sortOrder, 32000);
  // The view is two half-heights high, so 2.2 of them cover it with 5 % to spare at the top and at
  // the bottom. The width uses the same factor times the aspect.
  const float size = ds.promptCam->orthoHalfHeight;
  const engine::Vec3 scale = o.Transform().LocalScale();
  EXPECT_NEAR(scale.x, size * 2.2f * ds.promptCam->Aspect(), 1e-4f);
  EXPECT_NEAR(scale.y, size * 2.2f, 1e-4f);
  // Half a unit beyond the near plane keeps the quad from being clipped away.
  EXPECT_NEAR(o.Transform().LocalPosition().z, ds.promptCam->nearPlane + 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(Shown(ds), 1.0f);

  // Refitted when the camera's size changes.
  cams.hud->orthoHalfHeight = 4.0f;
  Frames(1);
  EXPECT_NEAR(o.Transform().LocalScale().y, 4.0f * 2.2f, 1e-4f);
  EXPECT_EQ(ds.fadeQuadMR.Get(), quad) << "one quad for the run";
}

// "FadeIn" with a 1 s time and no delay: black for 0.05 s, then 1 - (t - 0.05), never darker
// than what was shown when it began.
TEST_F(VODualScreenFadeTest, AFadeInHoldsBlackForItsDelayThenClearsLinearlyNeverDarkerThanShown) {
  struct Case {
    const char* what;
    float shownBefore;  // set just before the fade-in; -1: after "Set Black"
    std::vector<std::pair<double, float>> at;  // time after entering -> level
  };
  // After black, 0.3 s gives 1 - (0.3 - 0.05) = 0.75. From 0.4 the same moment stays at 0.4,
  // because 0.75 would be darker than what was shown; at 0.8 s the formula gives 0.25, which is
  // below 0.4 and takes over.
  const std::vector<Case> cases = {
      {"after black", -1.0f, {{0.0, 1.0f}, {0.04, 1.0f}, {0.3, 0.75f}, {0.8, 0.25f}}},
      {"after a half-dark level", 0.4f, {{0.0, 0.4f}, {0.3, 0.4f}, {0.8, 0.25f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VODualScreen& ds = Up();
    if (c.shownBefore < 0.0f) {
      Enter("Set Black");
      ASSERT_FLOAT_EQ(Shown(ds), 1.0f) << "black at once";
    } else {
      // Writing the level directly gives a half-dark start without running a game fade that would
      // have to be stopped at the right moment.
      ds.fadeEnv = c.shownBefore;
    }
    Enter("FadeIn", 0.02);
    double now = 0.0;
    for (const auto& [t, level] : c.at) {
      // The sample at 0.0 reads the frame Enter has just run; a further frame there would add a
      // step to the fade.
      if (t > now) Frames(1, t - now);
      now = t;
      EXPECT_NEAR(Shown(ds), level, 2e-3f) << "at " << t;
    }
    // Past the end the level falls at compDimInRate (4 a second) to nothing.
    Frames(5, 0.1);
    // The last sample was at 0.8 s, so five frames of 0.1 s reach 1.3 s, beyond the end of the
    // fade at 0.05 + 1 = 1.05 s.
    EXPECT_FLOAT_EQ(Shown(ds), 0.0f);
    EXPECT_FALSE(ds.fadeQuadMR->Enabled());
    Restart();
  }
}

TEST_F(VODualScreenFadeTest, AFadeOutIntoASceneLoadStaysDarkUntilTheGameFadesIn) {
  VODualScreen& ds = Up();
  Enter("FadingOut", 0.1);
  Frames(1, 0.2);
  EXPECT_NEAR(Shown(ds), 0.4f, 2e-3f) << "0.2 s of a 0.5 s fade-out";
  manager->IsInSceneTransition = true;
  // "Other" is no fade, so from here on the transition flag alone keeps the level rising to black
  // and holds it there.
  Enter("Other", 0.1);
  Frames(30, 0.1);
  EXPECT_FLOAT_EQ(Shown(ds), 1.0f) << "held towards black through the load";
  manager->IsInSceneTransition = false;
  // The hold has to survive the change of reason: the transition flag is already down, and the
  // loading state takes over.
  manager->gameState = GlobalEnums::GameState::LOADING;
  Frames(5, 0.1);
  EXPECT_FLOAT_EQ(Shown(ds), 1.0f);
  Enter("FadeIn", 0.1);
  EXPECT_TRUE(ds.fadePostIn);
  // Two seconds outlast the fade-in of about a second, while the game state is still LOADING, so
  // the hold would show if it came back.
  Frames(20, 0.1);
  EXPECT_FLOAT_EQ(Shown(ds), 0.0f) << "the fade-in ends the hold although the load goes on";
}

TEST_F(VODualScreenFadeTest, AfterAStrongFadeTheDisplayStaysDarkForAGraceOf0_3Seconds) {
  VODualScreen& ds = Up();
  Enter("Set Black", 0.05);
  Enter("Other", 0.05);  // the game's black is gone at once
  // The frame that entered "Other" took 0.05 s, and three more make 0.2 s, inside the grace.
  Frames(3, 0.05);
  EXPECT_FLOAT_EQ(Shown(ds), 1.0f) << "0.2 s after";
  Frames(3, 0.05);
  // At a fall of 4 a second a frame of 0.05 s takes 0.2, so one or two falling frames leave 0.8 or
  // 0.6. The lower bound below accepts either, whichever side of 0.3 s the rounding falls.
  EXPECT_LT(Shown(ds), 1.0f) << "0.35 s after";
  EXPECT_GT(Shown(ds), 0.5f);
}

TEST_F(VODualScreenFadeTest, TheSyncSwitchGivesAConstantDimOrNoQuad) {
  VODualScreen& ds = Up(R"({"compDimSync": 2})");
  Frames(1);
  EXPECT_NEAR(Shown(ds), 0.55f, 1e-5f);
  Enter("Set Black");
  EXPECT_NEAR(Shown(ds), 0.55f, 1e-5f) << "whatever the game does";
  // With 0 the quad is switched off but not destroyed, which is why it can still be dereferenced
  // below.
  ds.cfg.compDimSync = 0;
  Frames(1);
  EXPECT_FALSE(ds.fadeQuadMR->Enabled());
  Enter("FadingOut", 1.0);
  EXPECT_FALSE(ds.fadeQuadMR->Enabled());
}

TEST_F(VODualScreenFadeTest, RatesBelowHalfASecondStillMoveTheLevelAtHalfASecond) {
  // Both rates lie under the floor of 0.5 a second, so a frame of 0.1 s moves the level by 0.05 in
  // either direction. Without the floor a rate of 0 would never darken the display.
  VODualScreen& ds = Up(R"({"compDimOutRate": 0, "compDimInRate": 0.1})");
  manager->IsInSceneTransition = true;  // held: rises at the out rate
  Frames(1, 0.1);
  EXPECT_NEAR(Shown(ds), 0.05f, 1e-4f);
  Frames(1, 0.1);
  EXPECT_NEAR(Shown(ds), 0.10f, 1e-4f);
  manager->IsInSceneTransition = false;  // released: falls at the in rate
  Frames(1, 0.1);
  EXPECT_NEAR(Shown(ds), 0.05f, 1e-4f);
}

TEST_F(VODualScreenFadeTest, TheFadeSpritesCountWithTheirMaterialsAlpha) {
  VODualScreen& ds = Up();
  engine::SpriteDraw* blanker = engine::World::FindByName("Start Blanker")->Get<engine::SpriteDraw>();
  blanker->color.a = 0.8f;
  auto material = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
  material->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.5f));
  blanker->SetSharedMaterial(material);
  ds.fadeSrcFor.Reset();  // found again with its material
  Frames(1);
  // The sprite's alpha 0.8 times the material's 0.5 gives 0.4.
  EXPECT_NEAR(Shown(ds), 0.4f, 1e-4f);
  struct Case {
    const char* what;
    std::function<void()> change;
    float want;
  };
  // The cases run in order on the same sprite. The second switches the sprite back on first, so
  // that the inactive object is the one reason left for its zero.
  const std::vector<Case> cases = {
      {"switched off", [&] { blanker->SetEnabled(false); }, 0.0f},
      {"inactive", [&] { blanker->SetEnabled(true); blanker->Object().SetActive(false); }, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_FLOAT_EQ(VODualScreen::FadeSrcAlpha(blanker, material.get()), c.want);
  }
  EXPECT_FLOAT_EQ(VODualScreen::FadeSrcAlpha(nullptr, nullptr), 0.0f);
}

TEST_F(VODualScreenFadeTest, AFadesTimeIsTakenFromItsFirstCameraFadeActionAboveAThousandth) {
  struct Case {
    const char* what;
    std::function<void(engine::State&)> fill;
    float time;
  };
  // Wait has a field called "time" as well, so its 3.0 must be passed over by the kind of action
  // and not by the field's name. The other two cases end at the fallback of 0.5.
  const std::vector<Case> cases = {
      {"a camera fade after another action",
       [](engine::State& s) {
         s.Add<engine::Wait>().time = engine::FloatParam(3.0f);
         s.Add<CameraFadeInWithDelay>().time = engine::FloatParam(1.5f);
       },
       1.5f},
      {"a time too small", [](engine::State& s) { s.Add<CameraFadeInWithDelay>().time = engine::FloatParam(0.0005f); },
       0.5f},
      {"no camera fade", [](engine::State& s) { s.Add<engine::Wait>().time = engine::FloatParam(3.0f); }, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneObject& o = Make("Fade_A");
    auto& m = o.AddComponent<engine::Machine>();
    c.fill(m.AddState("FadingOut"));
    m.SetStartState("FadingOut");
    // The machine needs a frame to enter its start state, since the time is looked up in the
    // active state.
    Frames(1);
    ASSERT_EQ(m.ActiveStateName(), "FadingOut");
    EXPECT_FLOAT_EQ(VODualScreen::ActionFloat(&m, "time", 0.5f), c.time);
    EXPECT_FLOAT_EQ(VODualScreen::ActionFloat(&m, "speed", 0.5f), 0.5f) << "a field it lacks";
    engine::DestroyNow(o);
  }
  EXPECT_FLOAT_EQ(VODualScreen::ActionFloat(nullptr, "time", 0.25f), 0.25f);
}

TEST_F(VODualScreenFadeTest, TheHudCountsAsFadedAtHalfItsAlphaOrBelowOnlyWithTheHudSync) {
  struct Case {
    int sync;
    float alpha;
    bool group;
    bool faded;
  };
  // The limit of 0.5 itself counts as faded. In the third case there is no group to read an alpha
  // from, so the HUD counts as visible and the 0.2 goes unused.
  const std::vector<Case> cases = {
      {1, 0.5f, true, true}, {1, 0.6f, true, false}, {1, 0.2f, false, false}, {0, 0.2f, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sync << " " << c.alpha << " " << c.group);
    VODualScreen& ds = Up(engine::Format(R"({{"compHudSync": {0}}})", c.sync));
    if (c.group) cams.hudCanvas->AddComponent<engine::UiCanvasGroup>().alpha = c.alpha;
    EXPECT_EQ(ds.HudFadedInGameplay(cams.hub), c.faded);
    Frames(1);
    EXPECT_EQ(ds.attrCam->layerMask, c.faded ? 0 : 1 << VODualScreen::ATTR_LAYER) << "the panes hide with the HUD";
    Restart();
  }
}

TEST_F(VODualScreenFadeTest, TheDumpIsWrittenEveryThirtyRendersOfThePromptCameraWhileSwitchedOn) {
  VODualScreen& ds = Up();
  ds.rt->KeepCpuPixels();
  const std::string path = engine::Files::Combine(PersistentFolder(), "vods_rt.png");
  // Taken before the switch goes on, so the checks below hold however many other handlers are
  // registered.
  const size_t handlers = engine::Camera::afterRender.Count();
  ds.cfg.compDumpRT = 1;
  Frames(2);
  EXPECT_EQ(engine::Camera::afterRender.Count(), handlers + 1);
  ASSERT_TRUE(engine::Files::FileExists(path));
  const auto bytes = engine::Files::ReadAllBytes(path);
  ASSERT_TRUE(bytes);
  auto picture = engine::Texture::Create(2, 2);
  ASSERT_TRUE(picture->DecodePng(*bytes));
  // The picture starts at 2 x 2, so a matching width shows that decoding resized it to the render
  // target's size.
  EXPECT_EQ(picture->Width(), ds.rt->Width());

  ASSERT_TRUE(engine::Files::DeleteFile(path));
  const int from = ds.promptCam->RenderCount();
  int renders = 0;
  // The cap of 100 renders ends the loop if the file never comes back.
  while (!engine::Files::FileExists(path) && renders < 100) {
    Frames(1);
    renders = ds.promptCam->RenderCount() - from;
  }
  EXPECT_EQ(renders, 30);

  ds.cfg.compDumpRT = 0;
  Frames(1);
  EXPECT_EQ(engine::Camera::afterRender.Count(), handlers);
  ASSERT_TRUE(engine::Files::DeleteFile(path));
  // More frames than two dump intervals of 30, so a handler that was still counting would have
  // written the file again.
  Frames(61);
  EXPECT_FALSE(engine::Files::FileExists(path));

  // Destroying the companion takes its notice away.
  ds.cfg.compDumpRT = 1;
  Frames(1);
  ASSERT_EQ(engine::Camera::afterRender.Count(), handlers + 1);
  // The handler list is static and outlives the companion; an entry left in it would call into a
  // destroyed object.
  engine::DestroyNow(ds.Object());
  EXPECT_EQ(engine::Camera::afterRender.Count(), handlers);
}

}  // namespace
