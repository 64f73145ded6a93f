#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Body2D.h"
#include "tests/support/TestWorld.h"

class HeroController;

namespace worldtest {

// A fresh engine (frames and physics steps of 0.02 s, one step per frame) with helpers for
// boxes and for a hero that has not yet been placed.
class WorldTest : public testsupport::EngineTest {
 protected:
  // A box collider of `size` at `position`, on `layer`; with a weightless body of `type`
  // unless `withBody` is false.
  static engine::SceneObject& Box(const std::string& name, engine::Vec2 position, engine::Vec2 size, int layer = 0,
                                  bool trigger = false, bool withBody = false,
                                  engine::BodyType2D type = engine::BodyType2D::Dynamic);
  // A hero that exists but does not stand in position yet; it arrives by Arrive().
  HeroController& WaitingHero();
  void Arrive();

  HeroController* hero = nullptr;
};

}  // namespace worldtest
