/*
 * Runs a sprite animator on a small set of generated sprites and identifies the picture on the
 * renderer by comparing sprite pointers. Each test builds an inactive object, adjusts the
 * animator's settings and then activates it, since the start frame is chosen on enable. Frame
 * steps are given explicitly: at 4 frames per second one picture lasts 0.25 s, so a step of 0.25
 * advances exactly one picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "presentation/BasicSpriteAnimator.h"
#include "tests/support/TestWorld.h"

namespace {

class BasicSpriteAnimatorTest : public testsupport::EngineTest {
 protected:
  // A scripted draw must not carry over into the next test.
  void TearDown() override {
    engine::Random::ClearScript();
    EngineTest::TearDown();
  }

  // An inactive object with a renderer and the animator, so its fields are set before the
  // first enable.
  BasicSpriteAnimator& Make(int frameCount, float fps) {
    engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Lamp_Flicker", false);
    renderer = &o.AddComponent<engine::SpriteDraw>();
    auto& animator = o.AddComponent<BasicSpriteAnimator>();
    if (!texture) texture = engine::Texture::Create(8, 8);
    for (int i = 0; i < frameCount; ++i) {
      sprites.push_back(engine::Sprite::Create(texture, {0.0f, 0.0f, 8.0f, 8.0f}));
      animator.frames.emplace_back(sprites.back());
    }
    animator.fps = fps;
    return animator;
  }

  // The index of the frame the renderer shows, -1 for none of them.
  int Shown() const {
    for (size_t i = 0; i < sprites.size(); ++i) {
      if (renderer->sprite.Get() == sprites[i].get()) return static_cast<int>(i);
    }
    return -1;
  }

  std::shared_ptr<engine::Texture> texture;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::SpriteDraw* renderer = nullptr;
};

TEST_F(BasicSpriteAnimatorTest, LengthIsOnePassOfTheFrames) {
  struct Case {
    int frames;
    float fps;
    float length;
  };
  // The length is the frame count divided by the rate, as in 12 / 24 = 0.5 s. No frames or a rate
  // of 0 gives 0 instead of a division by zero.
  for (const Case c : {Case{12, 24.0f, 0.5f}, Case{3, 30.0f, 0.1f}, Case{0, 30.0f, 0.0f}, Case{5, 0.0f, 0.0f}}) {
    sprites.clear();
    EXPECT_FLOAT_EQ(Make(c.frames, c.fps).Length(), c.length) << c.frames << " frames at " << c.fps;
  }
}

TEST_F(BasicSpriteAnimatorTest, StartsOnTheDrawnFrameAndLoopsOnTheGameClock) {
  BasicSpriteAnimator& animator = Make(4, 4.0f);
  // Must be scripted before activation, where the start frame is drawn: 0.5 of 4 frames is index
  // 2.
  engine::Random::Script({0.5f});
  animator.Object().SetActive(true);
  EXPECT_EQ(Shown(), 2);
  // Half a picture's time passes without a change; the second half completes 0.25 s and moves on
  // to index 3.
  Frames(1, 0.125);
  EXPECT_EQ(Shown(), 2);
  Frames(1, 0.125);
  EXPECT_EQ(Shown(), 3);
  // Two pictures further runs from 3 through 0 to 1.
  Frames(2, 0.25);
  EXPECT_EQ(Shown(), 1) << "past the last frame it starts again at the first";
}

TEST_F(BasicSpriteAnimatorTest, WithoutLoopingTheLastFrameStays) {
  BasicSpriteAnimator& animator = Make(3, 4.0f);
  animator.startRandom = false;
  animator.looping = false;
  animator.Object().SetActive(true);
  EXPECT_EQ(Shown(), 0);
  Frames(2, 0.25);
  EXPECT_EQ(Shown(), 2);
  // A full second more would move a looping animator by four pictures; here it stays on index 2.
  Frames(4, 0.25);
  EXPECT_EQ(Shown(), 2);
}

TEST_F(BasicSpriteAnimatorTest, OneFrameNeverRuns) {
  BasicSpriteAnimator& animator = Make(1, 4.0f);
  animator.startRandom = false;
  animator.Object().SetActive(true);
  Frames(3, 0.25);
  EXPECT_EQ(Shown(), -1) << "a single frame is left to the renderer as authored";
}

TEST_F(BasicSpriteAnimatorTest, HiddenRendererKeepsCountingFrames) {
  BasicSpriteAnimator& animator = Make(4, 4.0f);
  animator.startRandom = false;
  animator.Object().SetActive(true);
  // While the renderer is off, the count goes on but no sprite is written, so the picture stays at
  // 0. After two hidden steps the next visible one shows index 3, where a paused count would show
  // 1.
  renderer->SetEnabled(false);
  Frames(2, 0.25);
  EXPECT_EQ(Shown(), 0);
  renderer->SetEnabled(true);
  Frames(1, 0.25);
  EXPECT_EQ(Shown(), 3);
}

TEST_F(BasicSpriteAnimatorTest, DisablingStopsAndEnablingStartsAgain) {
  BasicSpriteAnimator& animator = Make(4, 4.0f);
  animator.startRandom = false;
  animator.Object().SetActive(true);
  Frames(1, 0.25);
  EXPECT_EQ(Shown(), 1);
  animator.SetEnabled(false);
  Frames(3, 0.25);
  EXPECT_EQ(Shown(), 1);
  animator.SetEnabled(true);
  // No frame runs between enabling and this check, so the first picture is set within the enable
  // itself.
  EXPECT_EQ(Shown(), 0);
}

TEST_F(BasicSpriteAnimatorTest, RateOfZeroOrBelowLeavesThePictureAlone) {
  // Both rates must leave the sprite unassigned, including the first frame that a normal start
  // would show.
  for (const float fps : {0.0f, -4.0f}) {
    sprites.clear();
    BasicSpriteAnimator& animator = Make(4, fps);
    animator.startRandom = false;
    animator.Object().SetActive(true);
    Frames(3, 0.25);
    EXPECT_EQ(Shown(), -1) << fps;
  }
}

}  // namespace
