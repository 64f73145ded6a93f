/*
 * Checks small placement and appearance components one at a time, mostly by building an object,
 * running a few frames of 0.02 s and reading back its transform, renderer or body. Where chance is
 * involved, the draws are scripted before the step that consumes them, and several tests also read
 * ScriptRemaining to check how many were taken. Objects whose fields must be set before their
 * enable code runs are created inactive and switched on afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Messages.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/SpriteDefinition.h"
#include "engine/sprites/ToolkitSprite.h"
#include "world/props/BreakableWithExternalDebris.h"
#include "world/props/SetRandomSpriteId.h"
#include "engine/text/WorldText.h"
#include "foundation/ObjectPool.h"
#include "tests/world/PropTestKit.h"
#include "world/props/GateSnap.h"
#include "world/props/MaskByYPos.h"
#include "world/props/RandomScale.h"
#include "world/props/SendStateMachineEventOnEnable.h"
#include "world/props/SetParticleScale.h"
#include "world/props/SetZ.h"
#include "world/props/SetZRandom.h"
#include "world/props/SpinSelf.h"
#include "world/props/SpriteTweenColorNeutral.h"
#include "world/props/TextOrderingLayer.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

class PlacementTest : public worldtest::PropTest {};

// The range 1 to 3 turns a scripted 0 into scale 1 and a scripted 1 into scale 3, so the scale
// tells which draw was used. With scaleOnEnable the second spawn draws again and ends at 3;
// without it the copy stays at 1 and the draw is left in the script.
TEST_F(PlacementTest, RandomScaleOnAPooledTemplateRescalesAtEveryReuseOnlyWhenAsked) {
  for (bool onEnable : {true, false}) {
    SCOPED_TRACE(onEnable ? "scaleOnEnable" : "once");
    // Each pass has its own template, so the second cannot be handed a copy that the first has
    // already scaled.
    SceneObject& rock = Template(onEnable ? "Rock A" : "Rock B");
    auto& scale = rock.AddComponent<RandomScale>();
    scale.minScale = 1.0f;
    scale.maxScale = 3.0f;
    scale.scaleOnEnable = onEnable;
    engine::Random::Script({0.0f});
    SceneObject* copy = ObjectPool::Spawn(&rock);
    ASSERT_NE(copy, nullptr);
    Frames(1);
    EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
    EXPECT_EQ(copy->Transform().LocalScale(), Vec3(1, 1, 1));
    ObjectPool::Recycle(copy);
    engine::Random::Script({1.0f});
    SceneObject* again = ObjectPool::Spawn(&rock);
    ASSERT_EQ(again, copy) << "the same instance, reused";
    Frames(1);
    EXPECT_EQ(again->Transform().LocalScale(), onEnable ? Vec3(3, 3, 3) : Vec3(1, 1, 1));
    EXPECT_EQ(engine::Random::ScriptRemaining(), onEnable ? 0 : 1);
    // The pass without scaleOnEnable leaves one draw queued, which must not leak into what runs
    // next.
    engine::Random::ClearScript();
  }
}

// The piece is still inactive when InitExternalDebris runs, so the scale has to come from that
// call: 0.5 + 0.5 * (1.5 - 0.5) = 1. The scale of 2 set by hand before activation would be
// overwritten if the start drew again.
TEST_F(PlacementTest, RandomScalePreparesADebrisPiece) {
  SceneObject& piece = SceneObject::CreateIn(engine::World::ActiveScene(), "Chip", false);
  auto& scale = piece.AddComponent<RandomScale>();
  scale.minScale = 0.5f;
  scale.maxScale = 1.5f;
  engine::Random::Script({0.5f});
  static_cast<IExternalDebris&>(scale).InitExternalDebris();
  EXPECT_EQ(piece.Transform().LocalScale(), Vec3(1, 1, 1));
  EXPECT_TRUE(scale.didScale);
  piece.Transform().SetLocalScale(Vec3(2, 2, 2));
  piece.SetActive(true);
  Frames(1);
  EXPECT_EQ(piece.Transform().LocalScale(), Vec3(2, 2, 2)) << "no second scale at start";
}

// With four sprites a draw of 0.99 lands at 3.96, index 3, and a draw of 0.5 at index 2. Two
// pieces take three draws each, which uses up the six in the script.
TEST_F(PlacementTest, RandomSpriteIsDrawnFromTheCollectionForEachMadePiece) {
  SceneObject& sheet = SceneObject::CreateIn(engine::World::AssetScene(), "Rubble Sheet", true);
  auto& collection = sheet.AddComponent<engine::SpriteCollectionData>();
  for (int i = 0; i < 4; ++i) {
    engine::SpriteDefinition definition;
    definition.name = "rubble" + std::to_string(i);
    collection.AddDefinition(definition);
  }
  SceneObject& rubble = Template("Rubble");
  rubble.AddComponent<engine::ToolkitSprite>().SetSprite(&collection, 0);
  rubble.AddComponent<SetRandomSpriteId>();

  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Wall", false);
  // The wall is inactive until its debris list is filled. The draws are scripted after it is
  // switched on but before the frame, so the pieces are expected to be prepared during that frame
  // and not on activation.
  auto& wall = o.AddComponent<BreakableWithExternalDebris>();
  wall.externalDebris = {{engine::Ref<SceneObject>(&rubble), 2}};
  o.SetActive(true);
  // Per piece: the sprite index, then the two offsets.
  engine::Random::Script({0.99f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
  Frames(1);
  ASSERT_EQ(wall.debrisParts.size(), 2u);
  EXPECT_EQ(wall.debrisParts[0]->Get<engine::ToolkitSprite>()->spriteId, 3) << "never past the last sprite";
  EXPECT_EQ(wall.debrisParts[1]->Get<engine::ToolkitSprite>()->spriteId, 2);
  EXPECT_EQ(rubble.Get<engine::ToolkitSprite>()->spriteId, 0) << "the template keeps its own";

  SceneObject& bare = SceneObject::Create("Bare");
  bare.AddComponent<SetRandomSpriteId>().Init();  // no sprite: nothing to do
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
}

// The target depth is chosen on activation and kept in the component, while the transform holds
// its starting z of 2 until the delay is over: still 2 after 20 frames, moved after 26 (0.52 s).
TEST_F(PlacementTest, SetZDrawsFromItsSettingOrTheStartingDepthThenAppliesAfterTheDelay) {
  struct Row {
    bool dontRandomize;
    bool fromStart;
    std::vector<float> draws;
    float expected;
  };
  // The random part adds at most 0.0009999. A full draw on the setting of 5 gives 5.0009999, and
  // half a draw on the starting z of 2 gives 2.00049995. The last row must consume two draws, and
  // only the second, 0, shows in the result, which is why it is exactly 2.
  const Row rows[] = {
      {true, false, {}, 5.0f},
      {false, false, {1.0f}, 5.0f + 0.0009999f},
      {true, true, {0.5f}, 2.0f + 0.0009999f * 0.5f},  // both flags: from the starting z
      {false, true, {1.0f, 0.0f}, 2.0f},               // the first draw is replaced
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.dontRandomize) + std::to_string(row.fromStart));
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Vine", false);
    o.Transform().SetPosition(Vec3(1, 1, 2));
    auto& setZ = o.AddComponent<SetZ>();
    setZ.z = 5.0f;
    setZ.dontRandomize = row.dontRandomize;
    setZ.randomizeFromStartingValue = row.fromStart;
    engine::Random::Script(row.draws);
    // The draws have to be queued by now, since they are taken inside this call; the count is
    // checked before any frame runs.
    o.SetActive(true);
    EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
    // Neighbouring floats near 5 are about 4.8e-7 apart, so this tolerance absorbs rounding and
    // still tells 5 from 5.0009999.
    EXPECT_NEAR(setZ.setZ, row.expected, 1e-6f);
    Frames(20);  // 0.4 s
    EXPECT_FLOAT_EQ(o.Transform().Position().z, 2.0f);
    Frames(6);
    EXPECT_NEAR(o.Transform().Position().z, row.expected, 1e-6f);
    EXPECT_EQ(o.Transform().Position().x, 1.0f);
  }
}

TEST_F(PlacementTest, SetZRandomMovesOnlyTheDepth) {
  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Moth", false);
  o.Transform().SetPosition(Vec3(3, 4, 0));
  auto& setZ = o.AddComponent<SetZRandom>();
  setZ.zMin = -1.0f;
  setZ.zMax = 1.0f;
  // -1 + 0.75 * 2 = 0.5. The position is read without running a frame, so the depth has to be set
  // during activation.
  engine::Random::Script({0.75f});
  o.SetActive(true);
  EXPECT_EQ(o.Transform().Position(), Vec3(3, 4, 0.5f));
}

TEST_F(PlacementTest, GateSnapRoundsHalvesToTheEvenStepAndFlattensDepth) {
  struct Row {
    Vec3 from;
    Vec3 to;
  };
  // The step is 0.5 on both axes. -1.25 is -2.5 steps and goes to -2, that is -1.0, so ties pick
  // the even step below zero too. 0.3 is 0.6 steps and rounds up to 0.5, while 0.74 and 0.76 (1.48
  // and 1.52 steps) part to 0.5 and 1.0.
  const Row rows[] = {
      {{1.25f, 1.75f, 3}, {1.0f, 2.0f, 0}},  // 2.5 steps to 2, 3.5 steps to 4
      {{-1.25f, 0.3f, -1}, {-1.0f, 0.5f, 0}},
      {{0.74f, 0.76f, 0}, {0.5f, 1.0f, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.from.x);
    SceneObject& o = SceneObject::Create("Gate");
    o.Transform().SetPosition(row.from);
    o.AddComponent<GateSnap>();
    Frames(1);
    EXPECT_EQ(o.Transform().Position(), row.to);
  }
  SceneObject& flat = SceneObject::Create("Gate Unset");
  flat.Transform().SetPosition(Vec3(1.3f, 1.3f, 1));
  // A zero step cannot be divided by, so x has to be left alone. The other axes are still handled:
  // 1.3 is 2.6 steps on y, which rounds to 3 and gives 1.5, and z goes to 0.
  flat.AddComponent<GateSnap>().snapX = 0.0f;
  log.Clear();
  Frames(1);
  EXPECT_EQ(flat.Transform().Position(), Vec3(1.3f, 1.5f, 0)) << "no step: that axis stays";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Only the sign of the x scale is corrected and its size is kept: x follows the grandparent to -1
// and back to 1, and a hand-set -2 under an unmirrored grandparent becomes 2.
TEST_F(PlacementTest, ParticleScaleFollowsItsAncestorsMirrorUntilItIsGone) {
  SceneObject& grand = SceneObject::Create("Enemy");
  SceneObject& parent = SceneObject::Create("Body");
  parent.Transform().SetParent(&grand.Transform(), false);
  SceneObject& self = SceneObject::Create("Particles");
  self.Transform().SetParent(&parent.Transform(), false);
  auto& particle = self.AddComponent<SetParticleScale>();
  particle.grandParent = true;
  Frames(1);
  grand.Transform().SetLocalScale(Vec3(-1, 1, 1));
  parent.Transform().SetLocalScale(Vec3(-1, 1, 1));  // the direct parent is not the one followed
  Frames(1);
  EXPECT_FLOAT_EQ(self.Transform().LocalScale().x, -1.0f);
  grand.Transform().SetLocalScale(Vec3(1, 1, 1));
  Frames(1);
  EXPECT_FLOAT_EQ(self.Transform().LocalScale().x, 1.0f);
  self.Transform().SetLocalScale(Vec3(-2, 1, 1));
  Frames(1);
  EXPECT_FLOAT_EQ(self.Transform().LocalScale().x, 2.0f);

  // Detached before the grandparent is destroyed, so that the particles survive it. From then on
  // there is no ancestor to compare with, and a negative x is still turned positive.
  self.Transform().SetParent(nullptr);
  engine::Destroy(grand);
  Frames(2);
  EXPECT_TRUE(particle.unparented);
  self.Transform().SetLocalScale(Vec3(-2, 1, 1));
  Frames(1);
  EXPECT_FLOAT_EQ(self.Transform().LocalScale().x, 2.0f);

  SceneObject& orphan = SceneObject::Create("Orphan Particles");
  orphan.Transform().SetLocalScale(Vec3(-1, 1, 1));
  orphan.AddComponent<SetParticleScale>().greatGrandParent = true;
  Frames(1);
  EXPECT_FLOAT_EQ(orphan.Transform().LocalScale().x, 1.0f) << "missing ancestors: unparented at once";
}

// The same steps run for a shell at rest and for one moving at 2. Both must end up marked as spun,
// but only the moving one may gain angular velocity.
TEST_F(PlacementTest, SpinSelfSpinsOnceAtTheSecondStepAndNeverAtRest) {
  for (float speed : {0.0f, 2.0f}) {
    SCOPED_TRACE(speed);
    SceneObject& o = Piece("Shell");
    // Puts the shells at x = 0 and x = 20, because the first is still in the room when the second
    // is made and a collision would disturb the spin.
    o.Transform().SetPosition(Vec3(10.0f * speed, 0, 0));
    o.AddComponent<engine::BoxShape>().SetSize({0.2f, 0.2f});  // a shape gives the body its inertia
    o.AddComponent<SpinSelf>();
    o.SetActive(true);
    engine::Body2D& body = *o.Get<engine::Body2D>();
    body.SetVelocity({speed, 0});
    // A draw of 0.5 stands for half a turn, the 180 degrees expected below.
    engine::Random::Script({0.5f});
    Frames(1);
    EXPECT_NEAR(o.Transform().LocalEuler().z, 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0f) << "nothing at the first step";
    Frames(1);
    auto& spin = *o.Get<SpinSelf>();
    // Holds for the resting shell as well: its one chance is used up, which is why moving it at 5
    // later changes nothing.
    EXPECT_TRUE(spin.spun);
    Frames(1);
    if (speed == 0.0f) {
      EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0f);
      body.SetVelocity({5, 0});
      Frames(3);
      EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0f) << "set moving later, it never spins";
    } else {
      EXPECT_NE(body.AngularVelocity(), 0.0f);
    }
  }
}

// Black to white over 0.2 s is half done after five frames, so red should be near 0.5. One frame
// is worth 0.1 of the way, and the tolerance of 0.06 allows for about half of that. Eleven frames
// make 0.22 s, past the end, so the final colour must be exactly white.
TEST_F(PlacementTest, ColorReturnNeutralTweensTheSpriteBackLinearly) {
  SceneObject& o = SceneObject::Create("Flashed");
  auto& sprite = o.AddComponent<engine::ToolkitSprite>();
  auto& neutral = o.AddComponent<SpriteTweenColorNeutral>();
  neutral.Duration = 0.2f;
  Frames(1);
  sprite.SetColor(engine::Color::Black());
  EXPECT_EQ(engine::Message(o, "ColorReturnNeutral", nullptr, true), 1);
  Frames(5);  // 0.1 s
  EXPECT_NEAR(sprite.GetColor().r, 0.5f, 0.06f);
  EXPECT_NEAR(sprite.GetColor().g, sprite.GetColor().r, 1e-6f);
  Frames(6);
  EXPECT_EQ(sprite.GetColor(), engine::Color::White());
}

// The sprite sits on the parent and the text on the child, so both sorting values have to cross
// one level within the first frame.
TEST_F(PlacementTest, TextTakesItsParentSpritesSortingSlot) {
  SceneObject& sign = SceneObject::Create("Sign");
  auto& sprite = sign.AddComponent<engine::SpriteDraw>();
  sprite.sortLayer = "Far BG";
  sprite.sortOrder = 7;
  SceneObject& label = SceneObject::Create("Label");
  label.Transform().SetParent(&sign.Transform(), false);
  auto& text = label.AddComponent<engine::WorldText>();
  label.AddComponent<TextOrderingLayer>();
  Frames(1);
  EXPECT_EQ(text.sortLayer, "Far BG");
  EXPECT_EQ(text.sortOrder, 7);
}

TEST_F(PlacementTest, MaskByYPosHidesAboveOrBelowAndLeavesTheRendererAloneWithoutAFlag) {
  struct Row {
    const char* name;
    bool above;
    bool below;
    bool shownHigh;  // at y = 1, above the line at 0
    bool shownLow;   // at y = -1
  };
  const Row rows[] = {{"above", true, false, false, true}, {"below", false, true, true, false},
                      {"both: below decides", true, true, true, false}};
  // One object is moved from high to low, so the "above" row also shows that a renderer hidden
  // earlier is switched on again.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = SceneObject::Create("Reflection");
    auto& sprite = o.AddComponent<engine::SpriteDraw>();
    auto& mask = o.AddComponent<MaskByYPos>();
    mask.maskIfAboveY = row.above;
    mask.maskIfBelowY = row.below;
    o.Transform().SetPosition(Vec3(0, 1, 0));
    Frames(1);
    EXPECT_EQ(sprite.Enabled(), row.shownHigh);
    o.Transform().SetPosition(Vec3(0, -1, 0));
    Frames(1);
    EXPECT_EQ(sprite.Enabled(), row.shownLow);
  }
  // Both starting values are needed: a component that forced the renderer on would pass with true
  // alone. y = 0 lies on the line itself.
  for (bool enabled : {true, false}) {
    SceneObject& o = SceneObject::Create("Unmasked");
    auto& sprite = o.AddComponent<engine::SpriteDraw>();
    sprite.SetEnabled(enabled);
    o.AddComponent<MaskByYPos>();
    for (float y : {1.0f, -1.0f, 0.0f}) {
      o.Transform().SetPosition(Vec3(0, y, 0));
      Frames(1);
      EXPECT_EQ(sprite.Enabled(), enabled);
    }
  }
}

TEST_F(PlacementTest, EnablingBroadcastsItsEventToEveryMachine) {
  SceneObject& far = SceneObject::Create("Far Machine");
  engine::Machine& machine = Listener(far, "WAKE UP");
  Frames(1);
  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Bell", false);
  o.AddComponent<SendStateMachineEventOnEnable>().eventName = "WAKE UP";
  // Keeps the default event name, and switching it on must not add to what the listener has heard.
  SceneObject& silent = SceneObject::CreateIn(engine::World::ActiveScene(), "Silent", false);
  silent.AddComponent<SendStateMachineEventOnEnable>();
  o.SetActive(true);
  silent.SetActive(true);
  // Read without running a frame, so the event has to arrive during activation. Switching the bell
  // off and on again sends it a second time.
  EXPECT_EQ(Heard(machine), 1);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(Heard(machine), 2);
}

}  // namespace
