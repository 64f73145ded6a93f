#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/foundation/SpriteAnimatorFixture.h"

namespace actionstest {

// Frames and physics steps of 0.02 s, one clip library with the clips the steering actions
// play ("Turn" lasts 0.5 s), and enemies with a weightless body of mass 1 and an animator.
// Each enemy's machine is started idle by Armed and enters the action state when the test
// sends "GO" (inside the send, so the entry step can be read before any physics step); it
// goes back on "REST".
class SteeringTest : public spriteanimtest::AnimatorTest {
 protected:
  using Wrap = SpriteAnimationClip::WrapMode;

  void SetUp() override {
    AnimatorTest::SetUp();
    for (const char* name : {"Walk", "Run", "Fast", "Normal", "Forward", "Back", "New"}) {
      AddClip(Clip(name, 4, 10.0f, Wrap::Loop));
    }
    AddClip(Clip("Turn", 5, 10.0f, Wrap::Once));
  }

  engine::SceneObject& Enemy(const std::string& name, engine::Vec3 at = engine::Vec3(), bool withBody = true) {
    engine::ToolkitSprite* shown = nullptr;
    SpriteAnimator& a = MakeAnimator(name, shown);
    engine::SceneObject& o = a.Object();
    o.Transform().SetPosition(at);
    if (withBody) o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    return o;
  }
  static engine::SceneObject& Marker(const std::string& name, engine::Vec3 at) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.Transform().SetPosition(at);
    return o;
  }
  // A terrain box (layer 8) centred at `centre`.
  static engine::SceneObject& Terrain(const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
    engine::SceneObject& o = Marker(name, centre);
    o.SetLayer(8);
    o.AddComponent<engine::BoxShape>().SetSize(size);
    return o;
  }

  template <class A>
  A& Armed(engine::SceneObject& o) {
    engine::Machine& m = o.AddComponent<engine::Machine>();
    m.AddState("Idle").AddTransition("GO", "Act");
    engine::State& act = m.AddState("Act");
    act.AddTransition("REST", "Idle");
    A& action = act.Add<A>();
    Frames(1);
    return action;
  }
  static void Send(engine::SceneObject& o, const char* event) { o.Get<engine::Machine>()->SendEvent(event); }
  static void Go(engine::SceneObject& o) { Send(o, "GO"); }

  static engine::Body2D& BodyOf(engine::SceneObject& o) { return *o.Get<engine::Body2D>(); }
  static std::string ClipOf(engine::SceneObject& o) {
    const SpriteAnimationClip* c = o.Get<SpriteAnimator>()->CurrentClip();
    return c != nullptr ? c->name : std::string("-");
  }
  static float ScaleX(engine::SceneObject& o) { return o.Transform().LocalScale().x; }
};

}  // namespace actionstest
