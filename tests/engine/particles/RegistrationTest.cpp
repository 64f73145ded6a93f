/*
 * Loads scenes whose JSON describes a particle emitter and checks that the fields arrive in the
 * component and survive a copy by Instantiate. Each test writes the scene file, loads it
 * additively, runs one frame and then looks the object up by name. The same ExpectSettings runs on
 * the loaded emitter and on its copy, so both are held to the same values.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::Color;
using engine::ParticleEmitter;
using engine::SceneObject;

class ParticlesRegistrationTest : public scenetest::SceneTest {};

// Red at 0 to blue at 1, alpha 1 to 0: at 0.25 three parts red, one part blue, alpha 0.75.
constexpr const char* EmitterScene = R"({"objects": [{"name": "Sparks", "components": [{"type": "ParticleEmitter",
    "fields": {"main": {"duration": 2, "loop": false, "maxParticles": 7, "simulationSpace": 1,
                        "startLifetime": {"mode": 0, "constantMax": 0.5},
                        "startColor": {"mode": 1, "gradientMax": {
                            "colorKeys": [{"color": {"r": 0, "g": 0, "b": 1, "a": 1}, "time": 1},
                                          {"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "time": 0}],
                            "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]}}},
               "emission": {"rateOverTime": {"constantMax": 30}, "bursts": [{"time": 0.5, "minCount": 2, "maxCount": 3}]},
               "shape": {"radius": 0.25}}}]}]})";

void ExpectSettings(const ParticleEmitter& e) {
  EXPECT_FLOAT_EQ(e.main.duration, 2.0f);
  EXPECT_FALSE(e.main.loop);
  EXPECT_EQ(e.main.maxParticles, 7);
  EXPECT_EQ(e.main.simulationSpace, engine::ParticleSpace::World);
  EXPECT_FLOAT_EQ(e.main.startLifetime.Evaluate(0.0f, 0.0f), 0.5f);
  EXPECT_EQ(e.main.startColor.Mode(), engine::RangeGradientMode::Gradient);
  // The scene lists the colour key at time 1 before the one at time 0, so 0.75 red here also shows
  // that keys count by their time and not by their place in the list.
  const Color c = e.main.startColor.GradientMax().Evaluate(0.25f);
  EXPECT_NEAR(c.r, 0.75f, 1e-5f);
  EXPECT_NEAR(c.b, 0.25f, 1e-5f);
  EXPECT_NEAR(c.a, 0.75f, 1e-5f);
  // The scene gives no mode for this rate, only constantMax, and it still reads as the constant
  // 30.
  EXPECT_FLOAT_EQ(e.emission.rateOverTime.Evaluate(0.0f, 0.0f), 30.0f);
  // A failed ASSERT leaves only this function, which is enough to keep bursts[0] from being read
  // on an empty list.
  ASSERT_EQ(e.emission.bursts.size(), 1u);
  EXPECT_EQ(e.emission.bursts[0].maxCount, 3);
  EXPECT_FLOAT_EQ(e.shape.radius, 0.25f);
}

TEST_F(ParticlesRegistrationTest, SceneFileSetsEmitterSettingsAndCopyCarriesThem) {
  Write("scenes/Level.json", EmitterScene);
  engine::Scenes::Load("Level", engine::LoadMode::Additive);
  Frames(1);
  SceneObject* sparks = engine::World::FindByName("Sparks");
  ASSERT_NE(sparks, nullptr);
  ParticleEmitter* e = sparks->Get<ParticleEmitter>();
  ASSERT_NE(e, nullptr);
  {
    SCOPED_TRACE("loaded");
    ExpectSettings(*e);
  }
  SceneObject& copy = engine::Instantiate(*sparks);
  ParticleEmitter* c = copy.Get<ParticleEmitter>();
  ASSERT_NE(c, nullptr);
  {
    SCOPED_TRACE("copy");
    ExpectSettings(*c);
  }
  // 30 per second for a second would be 30, but the copy stops at its own cap.
  Frames(50);
  // Particles live 0.5 s, so 30 a second would keep about 15 alive; 7 therefore comes from
  // maxParticles and not from particles dying.
  EXPECT_EQ(c->ParticleCount(), 7);
}

TEST_F(ParticlesRegistrationTest, DisabledEmitterStaysDisabledInItsCopy) {
  Write("scenes/Level.json", R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleEmitter",
      "fields": {"enabled": false}}]}]})");
  engine::Scenes::Load("Level", engine::LoadMode::Additive);
  Frames(1);
  ParticleEmitter* e = engine::World::FindByName("Smoke")->Get<ParticleEmitter>();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->Enabled());
  ParticleEmitter* c = engine::Instantiate(e->Object()).Get<ParticleEmitter>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->Enabled());
  // The flag alone could be copied while the emitter still ran, so the count is checked after some
  // frames too.
  Frames(10);
  EXPECT_EQ(c->ParticleCount(), 0);
}

}  // namespace
