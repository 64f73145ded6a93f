#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/PolygonShape.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/NailSlash.h"
#include "tests/hero/HeroFixture.h"

namespace herotest {

// The hero of HeroTest with the nail's parts: a clip library, the five slash objects under the
// hero (each with its trigger, "Clash Tink" child, state machine and animator), and a proxy
// machine that moves to the state named after each signal it hears. Frames here are one
// physics step long.
class NailTest : public HeroTest {
 protected:
  static constexpr double Dt = 0.02;

  void SetUp() override;
  void TearDown() override;

  void Run(int frames = 1) { Frames(frames, Dt); }
  // A clip of `frames` frames at `fps`, played once or looped.
  void AddClip(const std::string& name, int frames = 4, float fps = 10.0f, bool loop = true);
  // A slash object under the hero, playing clips named `animName` (and its " M" and " F" forms).
  NailSlash& MakeSlash(const std::string& name, const std::string& animName);
  // A machine on `object` that enters the state named after each of `events`, and "Idle" again
  // on the event "Idle".
  static engine::Machine& Listener(engine::SceneObject& object, const std::string& name,
                                   const std::vector<std::string>& events);
  void MakeHeroWithNail();

  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* collection = nullptr;
  NailSlash* normal = nullptr;
  NailSlash* alternate = nullptr;
  NailSlash* up = nullptr;
  NailSlash* down = nullptr;
  NailSlash* wall = nullptr;
};

}  // namespace herotest
