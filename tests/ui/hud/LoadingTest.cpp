/*
 * Checks the two loading indicators frame by frame: the canvas that picks a container and times a
 * spinner for each scene load, and the standalone spinner that bridges the change from one game
 * manager to the next. The first fixture plays the part of the game manager by setting its load
 * fields directly, and the canvas reacts on the next frame. The second hands an old manager to the
 * spinner, then destroys it and makes a new one. Delays are tested from both sides: a wait too
 * short to show anything, then one long enough.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiImage.h"
#include "tests/flow/GameManagerFixture.h"
#include "ui/hud/LoadingCanvas.h"
#include "ui/hud/LoadingSpinner.h"
#include "ui/hud/StandaloneLoadingSpinner.h"

namespace {

using engine::SceneObject;
using Visualization = GameManager::SceneLoadVisualizations;

// A loading canvas with five containers and the default spinner (delay 1 s, fade 0.25 s, no
// pulse); continuing from a save adds 2 s to the delay. Frames are 0.1 s.
class LoadingCanvasTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    manager = &MakeManager();
    SceneObject& canvasObject = SceneObject::Create("Loading Canvas");
    canvasObject.SetActive(false);
    canvas = &canvasObject.AddComponent<LoadingCanvas>();
    for (int i = 0; i < 5; ++i) {
      SceneObject& container = SceneObject::Create("Container");
      container.Transform().SetParent(&canvasObject.Transform(), false);
      containers.push_back(&container);
      // The position in this list is the index of the visualisation, so Dream shows the second
      // container.
      canvas->visualizationContainers.emplace_back(&container);
    }
    SceneObject& spinnerObject = SceneObject::Create("Spinner");
    spinnerObject.Transform().SetParent(&canvasObject.Transform(), false);
    image = &spinnerObject.AddComponent<engine::UiImage>();
    spinner = &spinnerObject.AddComponent<LoadingSpinner>();
    // Spinner and canvas values are set while the canvas is inactive, so the first active frame
    // already uses them.
    spinner->displayDelay = 1.0f;
    spinner->fadeDuration = 0.25f;
    spinner->fadeAmount = 1.0f;
    spinner->fadeVariance = 0.0f;
    canvas->defaultLoadingSpinner = engine::Ref<LoadingSpinner>(spinner);
    canvas->continueFromSaveDelayAdjustment = 2.0f;
    canvasObject.SetActive(true);
    Frames(1, 0.1);
  }

  void BeginLoad(Visualization visualization) {
    // Both fields are set before a frame runs, so the canvas sees the load and its kind together.
    manager->loadVisualization = visualization;
    manager->isLoading = true;
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    // Reads the container's own flag, whatever the state of its parent.
    for (const SceneObject* container : containers) shown.push_back(container->OwnActive());
    return shown;
  }
  // Whether the spinner showed on any of `count` frames.
  bool SpinnerShowsWithin(int count) {
    bool showed = false;
    for (int i = 0; i < count; ++i) {
      Frames(1, 0.1);
      // Once seen, the result stays true, so a spinner that shows briefly and goes out again still
      // counts.
      showed = showed || image->Enabled();
    }
    return showed;
  }

  GameManager* manager = nullptr;
  LoadingCanvas* canvas = nullptr;
  std::vector<SceneObject*> containers;
  engine::UiImage* image = nullptr;
  LoadingSpinner* spinner = nullptr;
};

TEST_F(LoadingCanvasTest, EachLoadShowsOnlyItsVisualisationsContainer) {
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, false})) << "all hidden at start";
  BeginLoad(Visualization::Dream);
  Frames(1, 0.1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false}));
  // The load must be seen to end before another begins, so a frame runs between the two. The
  // canvas acts on the start of a load.
  manager->isLoading = false;
  Frames(1, 0.1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false, false})) << "nothing changes when it ends";
  BeginLoad(Visualization::Custom);
  Frames(1, 0.1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, false}));
  manager->isLoading = false;
  Frames(1, 0.1);
  BeginLoad(Visualization::Corvessa);  // index 5: past the list
  Frames(1, 0.1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(LoadingCanvasTest, ALoadShorterThanTheDelayNeverShowsTheSpinner) {
  EXPECT_FALSE(image->Enabled());
  BeginLoad(Visualization::Default);
  EXPECT_FALSE(SpinnerShowsWithin(8));
  manager->isLoading = false;
  // 0.8 s of loading and these 0.5 s add up to more than the 1 s delay. A timer that kept running
  // after the load would show the spinner here.
  EXPECT_FALSE(SpinnerShowsWithin(5));
  BeginLoad(Visualization::Default);
  EXPECT_TRUE(SpinnerShowsWithin(13)) << "a long load shows it";
  EXPECT_GT(image->color.a, 0.0f);
}

TEST_F(LoadingCanvasTest, ContinuingFromASaveWaitsLongerBeforeTheSpinner) {
  BeginLoad(Visualization::ContinueFromSave);
  Frames(1, 0.1);
  EXPECT_FLOAT_EQ(spinner->DisplayDelay(), 3.0f);
  // With the frame above this is 2.6 s: past the plain delay of 1 s but short of the 3 s wanted.
  // Eight more frames reach 3.4 s.
  EXPECT_FALSE(SpinnerShowsWithin(25));
  EXPECT_TRUE(SpinnerShowsWithin(8));
  manager->isLoading = false;
  Frames(1, 0.1);
  BeginLoad(Visualization::Default);
  Frames(1, 0.1);
  EXPECT_FLOAT_EQ(spinner->DisplayDelay(), 1.0f) << "other loads take the plain delay";
}

TEST_F(LoadingCanvasTest, ACustomLoadAnimationKeepsTheSpinnerOff) {
  manager->isUsingCustomLoadAnimation = true;
  BeginLoad(Visualization::Default);
  // 2 s is twice the delay, so time alone would have brought the spinner up.
  EXPECT_FALSE(SpinnerShowsWithin(20));
}

TEST_F(LoadingCanvasTest, TheSpinnerCyclesItsFramesAndSurvivesAnEmptyList) {
  BeginLoad(Visualization::Default);
  Frames(20, 0.1);
  EXPECT_EQ(spinner->frameIndex, 0) << "no frames: nothing to cycle";
  auto texture = engine::Texture::Create(4, 4);
  for (int i = 0; i < 4; ++i) spinner->sprites.emplace_back(engine::Sprite::Create(texture, {0, 0, 4, 4}));
  spinner->frameRate = 10.0f;
  // The index wraps around the list: 6 frame steps over 4 sprites end on index 2, since 6 = 4 + 2.
  Frames(6, 0.1);
  EXPECT_EQ(spinner->frameIndex, 2) << "6 frames at 10 a second over 4 frames";
  EXPECT_EQ(image->sprite, spinner->sprites[2]);
}

// The spinner that covers a game-manager swap: shown after 0.5 s, faded in and out in 0.2 s.
class StandaloneLoadingSpinnerTest : public flowtest::GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    SceneObject& object = SceneObject::Create("Standalone Loading Spinner");
    object.SetActive(false);
    camera = &object.AddComponent<engine::Camera>();
    image = &object.AddComponent<engine::UiImage>();
    spinner = &object.AddComponent<StandaloneLoadingSpinner>();
    spinner->renderingCamera = engine::Ref<engine::Camera>(camera);
    spinner->displayDelay = 0.5f;
    spinner->fadeDuration = 0.2f;
    old = &MakeManager("_GameManager_old");
    // The spinner learns which manager is the old one before it becomes active, so it can tell a
    // replacement from the one it started with.
    spinner->Setup(old);
    object.SetActive(true);
    Frames(1, 0.1);
  }

  engine::Camera* camera = nullptr;
  engine::UiImage* image = nullptr;
  StandaloneLoadingSpinner* spinner = nullptr;
  GameManager* old = nullptr;
};

TEST_F(StandaloneLoadingSpinnerTest, ShowsAfterItsDelayAndGoesOnceANewGameManagerExists) {
  EXPECT_FALSE(image->Enabled());
  Frames(4, 0.1);
  EXPECT_FALSE(image->Enabled()) << "0.5 s have not passed";
  Frames(3, 0.1);
  EXPECT_TRUE(image->Enabled());
  EXPECT_FALSE(spinner->isComplete) << "the old game manager is still there";
  // The spinner destroys itself later in the test. The handle then turns false, whereas the raw
  // pointers to its parts must no longer be used.
  engine::Ref<StandaloneLoadingSpinner> handle(spinner);
  engine::DestroyNow(old->Object());
  MakeManager();
  Frames(1, 0.1);
  EXPECT_TRUE(spinner->isComplete);
  EXPECT_FALSE(camera->Enabled());
  // 0.5 s leaves ample room for the 0.2 s fade.
  Frames(5, 0.1);
  EXPECT_FALSE(handle) << "faded out, the spinner goes away";
}

TEST_F(StandaloneLoadingSpinnerTest, AQuickSwapNeverShowsIt) {
  engine::Ref<StandaloneLoadingSpinner> handle(spinner);
  engine::DestroyNow(old->Object());
  MakeManager();
  bool showed = false;
  // The handle is tested before the image is read, because the image sits on the spinner's object
  // and goes with it.
  for (int i = 0; i < 3 && handle; ++i) {
    Frames(1, 0.1);
    showed = showed || (handle && image->Enabled());
  }
  EXPECT_FALSE(showed);
  EXPECT_FALSE(handle);
}

}  // namespace
