// 1,000 bodies, each pushed every physics step: by its own machine running AddForce2dV2, or
// by a plain component adding the same force. The goal is within 1.5 times per body.

#include <benchmark/benchmark.h>

#include <string>

#include "actions/movement/AddForce2dV2.h"
#include "bench/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"

namespace {

// Both rows fill the engine with the same grid of weightless bodies and differ just in what pushes
// them. Run builds the scene, lets two frames pass, then times one engine frame per iteration, so
// the two rows' times can be divided directly.
constexpr int kBodies = 1000;

class PlainPush final : public engine::Component {
 public:
  // Looked up once, so that a step pays for the reference alone. The body must already be on the
  // object, which Body() sees to before Run adds this component.
  void OnStart() override { body_ = engine::Ref<engine::Body2D>(Object().Get<engine::Body2D>()); }
  void OnPhysicsStep() override {
    if (auto* body = body_.Get()) body->AddForce(engine::Vec2(0.5f, 0.25f));
  }

 private:
  engine::Ref<engine::Body2D> body_;
};

// Forty to a row, 3 units apart: body 41 lands at (3, 3) and the last, 999, at (117, 72).
engine::SceneObject& Body(int i) {
  auto& o = engine::SceneObject::Create("Body " + std::to_string(i));
  o.Transform().SetPosition(engine::Vec3(float(i % 40) * 3.0f, float(i / 40) * 3.0f, 0.0f));
  o.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  return o;
}

void Run(benchmark::State& state, bool machines) {
  benchsupport::InitManualEngine();
  for (int i = 0; i < kBodies; ++i) {
    engine::SceneObject& o = Body(i);
    if (machines) {
      auto& push = o.AddComponent<engine::Machine>().AddState("Push").Add<AddForce2dV2>();
      // Must stay equal to the force in PlainPush, or the rows no longer compare.
      push.vector = engine::Vec2Param(engine::Vec2(0.5f, 0.25f));
      push.everyFrame = engine::BoolParam(true);
    } else {
      o.AddComponent<PlainPush>();
    }
  }
  engine::Engine::RunFrames(2);  // past the start calls
  for (auto _ : state) engine::Engine::RunFrames(1);
  state.counters["bodies"] = kBodies;
  engine::Engine::Shutdown();
}

void BM_Step1000BodiesPushedByAddForce2dV2(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_Step1000BodiesPushedByAddForce2dV2)->Unit(benchmark::kMicrosecond);

void BM_Step1000BodiesPushedByAComponent(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_Step1000BodiesPushedByAComponent)->Unit(benchmark::kMicrosecond);

}  // namespace
