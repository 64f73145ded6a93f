/*
 * Loads a scene file that sets camera, light and sprite fields, then checks the same values on the
 * loaded object and on a copy of it. ExpectSettings holds the expected values for both, so a field
 * lost in loading fails under the first trace and one lost in copying under the second.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::Color;
using engine::SceneObject;

class RenderRegistrationTest : public scenetest::SceneTest {};

// The numbers must match the JSON in the test below, where enums are written as integers:
// clearMode 1 is DepthOnly and kind 2 is Spot. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void ExpectSettings(const SceneObject& o) {
  const engine::Camera* camera = o.Get<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->depth, 3.0f);
  EXPECT_EQ(camera->clearMode, engine::ClearMode::DepthOnly);
  EXPECT_EQ(camera->clearColor, Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_TRUE(camera->ortho);
  EXPECT_FLOAT_EQ(camera->orthoHalfHeight, 8.0f);
  EXPECT_FLOAT_EQ(camera->viewport.width, 0.5f);
  const engine::Light* light = o.Get<engine::Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->kind, engine::LightKind::Spot);
  EXPECT_FLOAT_EQ(light->intensity, 2.5f);
  // Covers the enabled switch, which the file sets among the ordinary fields.
  EXPECT_FALSE(light->Enabled());
  const engine::SpriteDraw* draw = o.Get<engine::SpriteDraw>();
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(draw->sortOrder, -4);
  EXPECT_TRUE(draw->flipX);
  EXPECT_EQ(draw->color, Color(1.0f, 0.5f, 0.0f, 0.25f));
}

TEST_F(RenderRegistrationTest, SceneFileSetsCameraLightAndSpriteDrawAndCopyCarriesThem) {
  Write("scenes/Level.json", R"({"objects": [{"name": "View", "components": [
      {"type": "Camera", "fields": {"depth": 3, "clearMode": 1, "clearColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1},
                                    "ortho": true, "orthoHalfHeight": 8, "viewport": {"width": 0.5}}},
      {"type": "Light", "fields": {"kind": 2, "intensity": 2.5, "enabled": false}},
      {"type": "SpriteDraw", "fields": {"sortOrder": -4, "flipX": true, "color": {"r": 1, "g": 0.5, "b": 0, "a": 0.25}}}]}]})");
  engine::Scenes::Load("Level", engine::LoadMode::Additive);
  // The object is looked up only after a frame has run on the requested load.
  Frames(1);
  SceneObject* view = engine::World::FindByName("View");
  ASSERT_NE(view, nullptr);
  {
    SCOPED_TRACE("loaded");
    ExpectSettings(*view);
  }
  SceneObject& copy = engine::Instantiate(*view);
  EXPECT_EQ(copy.name, "View(Clone)");
  {
    SCOPED_TRACE("copy");
    ExpectSettings(copy);
  }
}

}  // namespace
