/*
 * Checks that text components take their settings from scene data, that a copy carries them over,
 * and that fonts are found by path or as the built-in one. One helper holds the expected settings
 * and is run on the loaded object and then on its copy, so both are held to the same values.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "engine/text/FontAsset.h"
#include "engine/text/TextLabel.h"
#include "engine/text/WorldText.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::Color;
using engine::SceneObject;

class TextRegistrationTest : public scenetest::SceneTest {};

// An ASSERT in a helper leaves only the helper: a missing component ends these checks while the
// calling test goes on. The caller's SCOPED_TRACE tells which object failed. The values repeat the
// JSON of the test below, so the two must be changed together.
void ExpectSettings(const SceneObject& o) {
  const engine::TextLabel* label = o.Get<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Geo: 12");
  EXPECT_FLOAT_EQ(label->fontSize, 20.0f);
  EXPECT_EQ(label->alignment, engine::TextAlignment::Middle);
  EXPECT_EQ(label->overflow, engine::TextOverflow::Page);
  EXPECT_FALSE(label->wordWrap);
  EXPECT_EQ(label->color, Color(0.0f, 1.0f, 0.0f, 1.0f));
  const engine::WorldText* world = o.Get<engine::WorldText>();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->text, "Sign");
  EXPECT_FLOAT_EQ(world->characterSize, 0.1f);
  EXPECT_EQ(world->anchor, engine::TextAnchor::LowerRight);
}

TEST_F(TextRegistrationTest, SceneFileSetsLabelAndWorldTextAndCopyCarriesThem) {
  // Enums are stored as numbers: alignment 5 reads back as Middle, overflow 2 as Page and anchor 8
  // as LowerRight. Renumbering one of these enums would change the meaning of such data.
  Write("scenes/Level.json", R"({"objects": [{"name": "Hud", "components": [
      {"type": "TextLabel", "fields": {"text": "Geo: 12", "fontSize": 20, "alignment": 5, "overflow": 2,
                                       "wordWrap": false, "color": {"r": 0, "g": 1, "b": 0, "a": 1}}},
      {"type": "WorldText", "fields": {"text": "Sign", "characterSize": 0.1, "anchor": 8}}]}]})");
  engine::Scenes::Load("Level", engine::LoadMode::Additive);
  Frames(1);
  SceneObject* hud = engine::World::FindByName("Hud");
  ASSERT_NE(hud, nullptr);
  {
    SCOPED_TRACE("loaded");
    ExpectSettings(*hud);
  }
  SceneObject& copy = engine::Instantiate(*hud);
  {
    SCOPED_TRACE("copy");
    ExpectSettings(copy);
  }
}

TEST_F(TextRegistrationTest, FontAssetReadsItsMetricsFromData) {
  Write("assets/fonts/Title.json", R"({"emSize": 2, "lineHeight": 1.5})");
  engine::FontAsset* font = engine::Assets::Load<engine::FontAsset>("fonts/Title");
  ASSERT_NE(font, nullptr);
  EXPECT_FLOAT_EQ(font->emSize, 2.0f);
  EXPECT_FLOAT_EQ(font->lineHeight, 1.5f);
  // The short name and the full path with its extension must lead to the same font object,
  // compared here by pointer.
  EXPECT_EQ(engine::Assets::Load<engine::FontAsset>("assets/fonts/Title.json"), font);
}

TEST_F(TextRegistrationTest, TheBuiltInFontIsOneFontWithAMaterialWhateverItIsCalled) {
  engine::FontAsset* font = engine::Assets::BuiltIn<engine::FontAsset>("LegacyRuntime.ttf");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->material) << "text meshes take the font's material for their renderer";
  EXPECT_EQ(engine::Assets::BuiltIn<engine::FontAsset>("Arial.ttf"), font);
}

}  // namespace
