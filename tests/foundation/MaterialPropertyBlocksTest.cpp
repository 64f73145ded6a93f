/*
 * Checks the property block setter, the tint group and the fade state-machine action against live
 * engine components. The setter multiplies its stored modifiers by tint and alpha factors and
 * writes the products into each listed renderer's override block, which the tests read back. The
 * tint test works on a small object tree and compares sprite colours directly. The fade test
 * builds a machine on an inactive object, activates it and then steps frames, because the action
 * starts a fade that runs on in the group.
 */
#include "foundation/SharedUtils/SetMaterialPropertyBlocks.h"

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/NestedFadeGroup/FadeNestedFadeGroup.h"
#include "foundation/NestedFadeGroup/NestedFadeGroup.h"
#include "foundation/SharedUtils/TintRendererGroup.h"
#include "tests/support/TestWorld.h"

namespace {

using Tolvane::SharedUtils::SetMaterialPropertyBlocks;
using Tolvane::SharedUtils::TintRendererGroup;

class MaterialPropertyBlocksTest : public testsupport::EngineTest {
 protected:
  // Lists the renderer in the setter by hand and returns it through the reference parameter, so a
  // test can change the setter and read the result from the mesh.
  SetMaterialPropertyBlocks& Blocks(engine::MeshDraw*& renderer) {
    engine::SceneObject& o = engine::SceneObject::Create("Blocks");
    renderer = &o.AddComponent<engine::MeshDraw>();
    auto& blocks = o.AddComponent<SetMaterialPropertyBlocks>();
    blocks.renderers.emplace_back(renderer);
    return blocks;
  }
  static engine::PropertyBlock Read(const engine::MeshDraw& r) {
    engine::PropertyBlock out;
    r.GetOverrides(out);
    return out;
  }
};

TEST_F(MaterialPropertyBlocksTest, ColourScaledByTintAndColorAlpha) {
  engine::MeshDraw* renderer = nullptr;
  auto& blocks = Blocks(renderer);
  // Red is 1.0 x 0.5 from the tint and green and blue are 0.5 x 1.0, while alpha is 1.0 x 1.0 x
  // 0.5 from the colour alpha.
  blocks.SetPropertyModifier(blocks.colors, "_Color", engine::Color(1.0f, 0.5f, 0.5f, 1.0f));
  blocks.SetColorAlpha(0.5f);
  blocks.SetVertexColor(engine::Color(0.5f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(Read(*renderer).GetColor("_Color"), engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(MaterialPropertyBlocksTest, FloatScaledByFloatAlpha) {
  engine::MeshDraw* renderer = nullptr;
  auto& blocks = Blocks(renderer);
  blocks.SetFloatModifier("_Amount", 2.0f);
  blocks.SetFloatAlpha(0.25f);
  EXPECT_FLOAT_EQ(Read(*renderer).GetFloat("_Amount"), 0.5f);
}

TEST_F(MaterialPropertyBlocksTest, SetModifierChangesOnlyTheFirstOfTheName) {
  engine::MeshDraw* renderer = nullptr;
  auto& blocks = Blocks(renderer);
  // The duplicate is put straight into the list because SetFloatModifier updates an existing name.
  // A call for "_A" stops at index 0, and one for the unknown "_B" appends index 2.
  blocks.floats.resize(2);
  blocks.floats[0].PropertyName = "_A";
  blocks.floats[1].PropertyName = "_A";
  blocks.SetFloatModifier("_A", 3.0f);
  EXPECT_FLOAT_EQ(blocks.floats[0].Value, 3.0f);
  EXPECT_FLOAT_EQ(blocks.floats[1].Value, 0.0f);
  blocks.SetFloatModifier("_B", 1.0f);
  ASSERT_EQ(blocks.floats.size(), 3u);
  EXPECT_EQ(blocks.floats[2].PropertyName, "_B");
}

TEST_F(MaterialPropertyBlocksTest, DestroyedRendererIsSkipped) {
  engine::MeshDraw* renderer = nullptr;
  auto& blocks = Blocks(renderer);
  engine::SceneObject& other = engine::SceneObject::Create("Other");
  auto& second = other.AddComponent<engine::MeshDraw>();
  blocks.renderers.emplace_back(&second);
  // The setter's list still has an entry for the destroyed mesh, ahead of the live one, so the
  // write must pass over it and carry on to the second.
  engine::DestroyNow(*renderer);
  blocks.SetFloatModifier("_Amount", 1.0f);
  EXPECT_FLOAT_EQ(Read(second).GetFloat("_Amount"), 1.0f);
}

TEST_F(MaterialPropertyBlocksTest, TintGroupSkipsNestedGroupAndIgnoresSameColour) {
  engine::SceneObject& outer = engine::SceneObject::Create("Outer");
  auto& outerSprite = outer.AddComponent<engine::SpriteDraw>();
  engine::SceneObject& inner = engine::SceneObject::Create("Inner");
  inner.Transform().SetParent(&outer.Transform());
  auto& innerSprite = inner.AddComponent<engine::SpriteDraw>();
  // Its own tint group takes the inner object out of the outer group's reach, so its sprite stays
  // white while the plain child turns red.
  inner.AddComponent<TintRendererGroup>();
  engine::SceneObject& plain = engine::SceneObject::Create("Plain");
  plain.Transform().SetParent(&outer.Transform());
  auto& plainSprite = plain.AddComponent<engine::SpriteDraw>();
  auto& group = outer.AddComponent<TintRendererGroup>();
  EXPECT_FALSE(group.Enabled());  // no per-frame work while running

  const engine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
  group.SetColor(red);
  EXPECT_EQ(outerSprite.color, red);
  EXPECT_EQ(plainSprite.color, red);
  EXPECT_EQ(innerSprite.color, engine::Color::White());

  // Re-applying the colour already applied writes nothing.
  plainSprite.color = engine::Color::Blue();
  group.SetColor(red);
  EXPECT_EQ(plainSprite.color, engine::Color::Blue());
}

TEST_F(MaterialPropertyBlocksTest, FadeActionStartsFadeAndFinishes) {
  engine::SceneObject& o = engine::SceneObject::Create("Faded");
  auto& group = o.AddComponent<Tolvane::NestedFadeGroup>();
  engine::SceneObject& m = engine::SceneObject::Create("Machine");
  // The machine stays inactive until its states and transition are in place, so it cannot start
  // half built.
  m.SetActive(false);
  auto& machine = m.AddComponent<engine::Machine>();
  auto& action = machine.AddState("Fade").Add<Tolvane::FadeNestedFadeGroup>();
  action.Target = engine::OwnerObject::Given(&o);
  action.ToAlpha = 0.0f;
  action.FadeTime = 1.0f;
  machine.AddState("Done");
  machine.FindState("Fade")->AddTransition("FINISHED", "Done");
  m.SetActive(true);
  // One frame of 0.25 s reaches "Done" although the fade lasts 1 s: the action finishes without
  // waiting for the fade. The later frames show the group still fading, then resting at 0.
  Frames(1, 0.25);
  EXPECT_EQ(machine.ActiveStateName(), "Done");
  Frames(2, 0.25);
  EXPECT_LT(group.AlphaSelf(), 1.0f);
  EXPECT_GT(group.AlphaSelf(), 0.0f);
  Frames(4, 0.25);
  EXPECT_FLOAT_EQ(group.AlphaSelf(), 0.0f);
}

}  // namespace
