#pragma once

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/World.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputScript.h"
#include "input/HeroActions.h"
#include "persistence/PlayerData.h"
#include "tests/hero/HeroFixture.h"

namespace herotest {

inline constexpr engine::Vec2 WorldGravity = SampleRoomGravity;
// Where the hero's position stands above the ground it rests on: half the box, less its
// offset, and the contact skin between the two shapes.
inline constexpr float StandHeight = 0.72f;

// The sample hero in the sample movement room ("Hero_Room": a floor from x -20 to 20 at y 0,
// walls at x -20 and 20, a platform over x -2..2 with its top at 4.25, a 0.15 step over x
// 6..8, a block 0.5 high over x -7.5..-6.5 and a conveyor belt over x 11..15 with its top at
// 0.5), one physics step per frame, driven by the keyboard: Z jumps, C dashes, the arrows
// steer.
class HeroMovementTest : public SampleHeroRoomTest {
 protected:
  void SetUp() override {
    SampleHeroRoomTest::SetUp();
    if (HasFatalFailure()) return;
    HeroActions& actions = *handler->inputActions;
    actions.jump.AddBinding(engine::InputKey::Z);
    actions.dash.AddBinding(engine::InputKey::C);
    actions.left.AddBinding(engine::InputKey::LeftArrow);
    actions.right.AddBinding(engine::InputKey::RightArrow);
    actions.up.AddBinding(engine::InputKey::UpArrow);
    actions.down.AddBinding(engine::InputKey::DownArrow);
    data->canDash = true;
    data->hasWalljump = true;
    data->hasDoubleJump = true;
    Place({-14.0f, StandHeight + 0.05f});
    Run(10);
    log.Clear();
  }

  void TearDown() override {
    engine::InputScript::ReleaseAll();
    HeroTest::TearDown();
  }

  engine::Vec2 Position() const { return body->Position(); }
  engine::SceneObject* Room(const std::string& path) { return engine::World::FindByName(path); }
  // Runs until the hero stands on the ground again (at most `limit` frames); the frames run.
  int RunUntilGrounded(int limit) {
    for (int i = 1; i <= limit; ++i) {
      Run();
      if (hero->cState->onGround) return i;
    }
    return -1;
  }
  // The highest position reached over `frames` frames.
  float PeakOver(int frames) {
    float peak = Position().y;
    for (int i = 0; i < frames; ++i) {
      Run();
      peak = std::max(peak, Position().y);
    }
    return peak;
  }
};

}  // namespace herotest
