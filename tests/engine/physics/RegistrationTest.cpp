/*
 * Checks that physics components keep their settings when they come from scene text, from a
 * template or from a copied object. Tests write JSON or set up a source object, load or
 * instantiate it, and read the values back through the components' getters. Some then run frames
 * to see that the settings also take effect: a copied crate falls at its own gravity scale and
 * lands, and a 3D trigger stays silent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/EdgeChain.h"
#include "engine/physics/PolygonShape.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::Body2D;
using engine::BoxShape;
using engine::SceneObject;
using engine::Vec2;

class PhysicsRegistrationTest : public scenetest::SceneTest {
 protected:
  // Writes the text as a scene file, loads it under the same name and runs one frame before the
  // lookup. The text must name its object "Root", since that is the name searched for; callers
  // check the result for null before using it.
  SceneObject* LoadRoot(const std::string& name, const std::string& text) {
    Write("scenes/" + name + ".json", text);
    engine::Scenes::Load(name, engine::LoadMode::Additive);
    Frames(1);
    return engine::World::FindByName("Root");
  }
};

TEST_F(PhysicsRegistrationTest, SceneFileSetsBodyAndShapeSettings) {
  SceneObject* root = LoadRoot("Level", R"({"objects": [{"name": "Root", "components": [
      {"type": "Body2D", "fields": {"bodyType": 1, "gravityScale": 0.5, "mass": 3, "velocity": {"x": 1, "y": 2},
                                    "fixedRotation": true, "interpolation": 2}},
      {"type": "BoxShape", "fields": {"isTrigger": true, "offset": [0.5, 0], "size": [2, 3],
                                      "material": {"friction": 0.1, "bounciness": 0.7}}},
      {"type": "CircleShape", "fields": {"radius": 1.5}},
      {"type": "EdgeChain", "fields": {"points": [[0, 0], [1, 0], [1, 1]], "loop": true}},
      {"type": "PolygonShape", "fields": {"points": [[0, 0], [2, 0], [0, 2]]}}]}]})");
  ASSERT_NE(root, nullptr);
  Body2D* body = root->Get<Body2D>();
  ASSERT_NE(body, nullptr);
  // The file stores the type as a number, and 1 must read back as Kinematic.
  EXPECT_EQ(body->Type(), engine::BodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(body->GravityScale(), 0.5f);
  // The authored mass holds although four shapes sit on the same object.
  EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
  EXPECT_TRUE(body->FixedRotation());
  EXPECT_EQ(body->Interpolation(), 2);
  BoxShape* box = root->Get<BoxShape>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsTrigger());
  EXPECT_EQ(box->Offset(), Vec2(0.5f, 0.0f));
  EXPECT_EQ(box->Size(), Vec2(2.0f, 3.0f));
  EXPECT_FLOAT_EQ(box->Material().bounciness, 0.7f);
  // The authored box: 2 wide around x 0.5, 3 high around 0.
  EXPECT_NEAR(box->Bounds().Min().x, -0.5f, 1e-4f);
  EXPECT_NEAR(box->Bounds().Max().y, 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(root->Get<engine::CircleShape>()->Radius(), 1.5f);
  EXPECT_TRUE(root->Get<engine::EdgeChain>()->Loop());
  // Closing the loop adds no point to the list: the three authored points stay three.
  EXPECT_EQ(root->Get<engine::EdgeChain>()->Points().size(), 3u);
  // Index 1 is the second authored point, so this checks that the order is kept as well as the
  // values.
  EXPECT_EQ(root->Get<engine::PolygonShape>()->Points()[1], Vec2(2.0f, 0.0f));
}

TEST_F(PhysicsRegistrationTest, CopiedBodyFallsWithItsGravityScaleAndItsColliderLands) {
  Write("templates/Crate.json", R"({"name": "Crate", "components": [
      {"type": "Body2D", "fields": {"gravityScale": 2, "mass": 4}},
      {"type": "BoxShape", "fields": {"size": [1, 2], "offset": [0, 0]}}]})");
  SceneObject* crate = engine::Assets::Template("Crate");
  ASSERT_NE(crate, nullptr);

  SceneObject& ground = SceneObject::Create("Ground");
  ground.AddComponent<BoxShape>().SetSize({20.0f, 1.0f});  // top at y 0.5

  // A body with default settings and no shape, high up and off to the side, so it falls without
  // meeting the ground. It serves as the yardstick for the crate's speed.
  SceneObject& reference = SceneObject::Create("Reference");
  reference.Transform().SetPosition({10.0f, 40.0f, 0.0f});
  reference.AddComponent<Body2D>();

  // The crate is 2 high and starts centred at y = 3, so its underside is at 2, a drop of 1.5 to
  // the ground's top at 0.5.
  SceneObject& copy = engine::Instantiate(*crate, nullptr, engine::Vec3(0.0f, 3.0f, 0.0f));
  Body2D* body = copy.Get<Body2D>();
  BoxShape* box = copy.Get<BoxShape>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_FLOAT_EQ(body->GravityScale(), 2.0f);
  EXPECT_FLOAT_EQ(body->Mass(), 4.0f);
  EXPECT_EQ(box->Size(), Vec2(1.0f, 2.0f));

  // Few enough frames that the crate is still in the air; once it lands, its speed no longer
  // follows from gravity alone.
  Frames(5);
  // Both fall freely so far: velocity grows with the gravity scale.
  const float ref = reference.Get<Body2D>()->Velocity().y;
  // Guards the next check, which would also pass if neither body moved, as 0 equals 2 * 0.
  // Comparing with the reference keeps the test free of any particular gravity or step length.
  ASSERT_LT(ref, 0.0f);
  EXPECT_NEAR(body->Velocity().y, 2.0f * ref, 1e-3f);

  // Long enough for the crate to land and settle, which also shows that the copied shape collides.
  Frames(150);
  // Resting on the ground: centre one half-height (1) above the top (0.5).
  EXPECT_NEAR(copy.Transform().Position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsRegistrationTest, CopiedTriggerStaysATrigger) {
  // The source is made in the asset scene, and only its copy is checked below.
  SceneObject& t = SceneObject::CreateIn(engine::World::AssetScene(), "Zone", true);
  auto* circle = &t.AddComponent<engine::CircleShape>();
  circle->SetTrigger(true);
  circle->SetRadius(2.5f);
  circle->SetOffset({1.0f, -1.0f});
  SceneObject& copy = engine::Instantiate(t);
  auto* c = copy.Get<engine::CircleShape>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->IsTrigger());
  EXPECT_FLOAT_EQ(c->Radius(), 2.5f);
  EXPECT_EQ(c->Offset(), Vec2(1.0f, -1.0f));
  // The copy sits at the origin, so its right edge is offset plus radius: 1 + 2.5 = 3.5. This
  // shows that the copied values reach the geometry and not just the getters.
  EXPECT_NEAR(c->Bounds().Max().x, 3.5f, 1e-4f);
}

// A 3D trigger in data loads with its settings and never reports, even with a 2D trigger body
// overlapping it.
class TriggerCounter : public engine::Component {
 public:
  int begins = 0;
  void OnTriggerBegin(engine::Shape2D&) override { ++begins; }
};

TEST_F(PhysicsRegistrationTest, ThreeDimensionalTriggerLoadsAndNeverReports) {
  SceneObject* root = LoadRoot("Rock", R"({"objects": [{"name": "Root", "components": [
      {"type": "Collider3D", "fields": {"isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]}}]}]})");
  ASSERT_NE(root, nullptr);
  auto* collider = root->Get<engine::Collider3D>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->isTrigger);
  EXPECT_EQ(collider->size, engine::Vec3(2, 2, 2));
  // The counter sits on the object that holds the 3D collider, where a notice about that collider
  // would arrive.
  auto& counter = root->AddComponent<TriggerCounter>();
  SceneObject& mover = SceneObject::Create("Mover");
  // Kinematic, so gravity does not pull it away from the overlap during the five frames.
  mover.AddComponent<Body2D>().SetType(engine::BodyType2D::Kinematic);
  mover.AddComponent<BoxShape>().SetTrigger(true);
  Frames(5);
  EXPECT_EQ(counter.begins, 0);
}

}  // namespace
