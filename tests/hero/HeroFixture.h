#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "flow/GameManager.h"
#include "hero/HeroAnimationController.h"
#include "hero/HeroAudioController.h"
#include "hero/HeroController.h"
#include "input/Vibration/HeroVibrationController.h"
#include "ui/hud/GeoCounter.h"
#include "input/InputHandler.h"
#include "tests/support/TestWorld.h"

namespace herotest {

// A game manager with its input handler and its own player data, in the gameplay scene
// "Room_A", and a hero object with a body, its animation and audio controllers, stepped at
// 0.1 s a frame.
class HeroTest : public testsupport::EngineTest {
 protected:
  static constexpr double Step = 0.1;

  void SetUp() override;
  void TearDown() override;

  // Makes the hero and runs the frame in which it starts; `before` adds to the hero object
  // before the controller is created.
  HeroController& MakeHero(const std::string& name = "Hero_1",
                           const std::function<void(engine::SceneObject&)>& before = {});
  void Step1(int count = 1) { Frames(count, Step); }
  // A hero standing idle on the ground, free to act: the start of every permission case.
  void Ready();

  GameManager* gm = nullptr;
  InputHandler* handler = nullptr;
  std::shared_ptr<PlayerData> data;
  engine::SceneObject* heroObject = nullptr;
  HeroController* hero = nullptr;
  engine::Body2D* body = nullptr;
};

// The world's gravity is a project setting; the sample hero's numbers are tuned for this one.
inline constexpr engine::Vec2 SampleRoomGravity{0.0f, -60.0f};

// The sample data's hero (template "Hero") in the sample movement room ("Hero_Room": a floor
// from x -20 to 20 at y 0, walls at x -20 and 20), under SampleRoomGravity, one physics step per
// frame of Dt. Derived fixtures add their bindings and placement after this SetUp.
class SampleHeroRoomTest : public HeroTest {
 protected:
  static constexpr double Dt = 0.02;

  engine::EngineConfig Config() override;
  void SetUp() override;

  void Run(int frames = 1) { Frames(frames, Dt); }
  // Puts the hero at `position`, at rest, in front of the room at its own depth.
  void Place(engine::Vec2 position) {
    heroObject->Transform().SetPosition({position.x, position.y, 0.004f});
    body->SetVelocity({0.0f, 0.0f});
  }
};

}  // namespace herotest
