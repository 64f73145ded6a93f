#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actions/movement/IdleBuzz.h"
#include "actions/movement/IdleBuzzV2.h"
#include "actions/movement/IdleBuzzV3.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/actions/ActionsTestKit.h"

namespace {

using engine::Machine;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

struct Buzz {
  int version = 1;
  float range = 1.0f;
  float wait = 5.0f;
  float accelerationMax = 0.0f;
  float accelerationMin = 0.0f;
  std::optional<Vec3> manualStartPos;
};

// The buzz state is entered by the test's "GO", so the entry step can be read alone.
class IdleBuzzTest : public actionstest::ActionsTest {
 protected:
  engine::RigidBodyAction& Arm(SceneObject& o, const Buzz& b) {
    machine_ = &MachineOn(o);
    machine_->AddState("Idle").AddTransition("GO", "Buzz");
    engine::State& s = machine_->AddState("Buzz");
    s.AddTransition("REST", "Idle");
    auto common = [&b](auto& a) -> engine::RigidBodyAction& {
      a.waitMin = engine::FloatParam(b.wait);
      a.waitMax = engine::FloatParam(b.wait);
      a.speedMax = engine::FloatParam(10.0f);
      a.accelerationMax = engine::FloatParam(b.accelerationMax);
      return a;
    };
    auto v2 = [&b](auto& a) {
      a.roamingRangeX = engine::FloatParam(b.range);
      a.roamingRangeY = engine::FloatParam(b.range);
      if (b.manualStartPos) a.manualStartPos = engine::Vec3Param(*b.manualStartPos);
    };
    if (b.version == 1) {
      auto& a = s.Add<IdleBuzz>();
      a.roamingRange = engine::FloatParam(b.range);
      return common(a);
    }
    if (b.version == 2) {
      auto& a = s.Add<IdleBuzzV2>();
      v2(a);
      return common(a);
    }
    auto& a = s.Add<IdleBuzzV3>();
    v2(a);
    a.accelerationMin = engine::FloatParam(b.accelerationMin);
    return common(a);
  }
  void Send(const char* event) { machine_->SendEvent(event); }

 private:
  Machine* machine_ = nullptr;
};

TEST_F(IdleBuzzTest, ZeroWaitsDrawEveryStep) {
  for (int version = 1; version <= 3; ++version) {
    SCOPED_TRACE(version);
    SceneObject& o = Flier();
    Buzz b;
    b.version = version;
    b.wait = 0.0f;
    Arm(o, b);
    Frames(1);
    engine::Random::Script(std::vector<float>(30, 0.5f));
    Send("GO");
    EXPECT_EQ(30 - engine::Random::ScriptRemaining(), 3);  // y, x and the wait
    Frames(3);
    EXPECT_EQ(30 - engine::Random::ScriptRemaining(), 12);
    engine::Random::ClearScript();
    engine::DestroyNow(o);
  }
}

// With no acceleration the bounce shows alone: the velocity out of the box is damped by
// 1.125, a velocity already heading back is left.
TEST_F(IdleBuzzTest, OnlyAnOutwardVelocityOutsideTheBoxIsBounced) {
  struct Row {
    const char* name;
    int version;
    std::optional<Vec3> manual;
    Vec2 velocity;
    Vec2 after;
  };
  const Row rows[] = {
      {"right of the box moving out", 1, {}, Vec2(2, 0), Vec2(2 / 1.125f, 0)},
      {"right of the box moving back", 1, {}, Vec2(-2, 0), Vec2(-2, 0)},
      {"below the box moving out", 2, {}, Vec2(0, -3), Vec2(0, -3 / 1.125f)},
      {"below the box moving back", 3, {}, Vec2(0, 3), Vec2(0, 3)},
      {"V2 without a centre is inside", 2, std::nullopt, Vec2(2, -3), Vec2(2, -3)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Flier(row.name);
    // The owner sits 5 right of and 5 below the centre; V1 and the rows with a centre put
    // the box there, the rest centre on the owner.
    Buzz b;
    b.version = row.version;
    const bool centred = std::string(row.name).find("without") == std::string::npos;
    if (row.version != 1 && centred) b.manualStartPos = Vec3(0, 0, 9);
    Arm(o, b);
    Frames(1);
    if (row.version == 1 && centred) {
      // V1 centres on the owner at entry: enter at the centre, then move the owner away.
      Send("GO");
      o.Transform().SetPosition(Vec3(5, -5, 0));
      BodyOf(o).SetVelocity(row.velocity);
      Frames(1);  // entry drew a wait of 5 s, so this step only bounces
    } else {
      o.Transform().SetPosition(Vec3(5, -5, 0));
      BodyOf(o).SetVelocity(row.velocity);
      Send("GO");
    }
    EXPECT_NEAR(BodyOf(o).Velocity().x, row.after.x, 1e-5f);
    EXPECT_NEAR(BodyOf(o).Velocity().y, row.after.y, 1e-5f);
    engine::DestroyNow(o);
  }
}

// Drawn accelerations against where the owner is: units of 0 and 1 pick the ends of each
// range; y is drawn first, x (inside the box) draws 0. accelerationMax 2000 and accelerationMin 1000 give velocity
// changes of 1 and 0.5 per step.
TEST_F(IdleBuzzTest, DrawRangesFollowThePositionAgainstTheBox) {
  struct Row {
    const char* name;
    int version;
    float y;     // owner height; the box is the unit square around the origin
    float unit;  // the y draw
    float vy;    // velocity y after that step
  };
  const Row rows[] = {
      {"V1 below, low end", 1, -5, 0.0f, 0.0f},
      {"V1 below, top end", 1, -5, 1.0f, 1.0f},
      {"V1 above, top end", 1, 5, 1.0f, 0.0f},
      {"V1 above, low end", 1, 5, 0.0f, -1.0f},
      {"V1 inside, low end", 1, 0, 0.0f, -1.0f},
      {"V2 below, low end", 2, -5, 0.0f, 0.0f},
      {"V3 below, low end is the minimum", 3, -5, 0.0f, 0.5f},
      {"V3 above, top end is plus the minimum", 3, 5, 1.0f, 0.5f},
      {"V3 above, low end", 3, 5, 0.0f, -1.0f},
      {"V3 inside, low end", 3, 0, 0.0f, -1.0f},
      {"V3 inside, top end", 3, 0, 1.0f, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Flier(row.name);
    Buzz b;
    b.version = row.version;
    b.wait = 0.0f;
    b.accelerationMax = 2000.0f;
    b.accelerationMin = 1000.0f;
    Arm(o, b);
    Frames(1);
    // Enter at the origin, which becomes the centre, drawing nothing to move with...
    engine::Random::Script({0.5f, 0.5f, 0.0f, row.unit, 0.5f, 0.0f});
    Send("GO");
    EXPECT_EQ(BodyOf(o).Velocity(), Vec2(0, 0));
    // ...then the next step draws where the owner has been put.
    o.Transform().SetPosition(Vec3(0, row.y, 0));
    Frames(1);
    EXPECT_NEAR(BodyOf(o).Velocity().y, row.vy, 1e-6f);
    EXPECT_NEAR(BodyOf(o).Velocity().x, 0.0f, 1e-6f);
    engine::Random::ClearScript();
    engine::DestroyNow(o);
  }
}

}  // namespace
