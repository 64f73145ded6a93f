/*
 * Steps small scenes through fixed frame times and checks what the fade, pulse and material
 * components have done to their sprites. Each scene is built in code: objects and sprites are
 * made, a component is added, its public fields are set, and Frames then lets the component act.
 * Results are read back from sprite colours, materials, the object tree and the component's own
 * fields. Some checks come straight after a call with no frame between, because what happens at
 * once and what waits for a frame are both part of the tested behaviour.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/ToolkitSprite.h"
#include "presentation/FlashMaterialGroup.h"
#include "presentation/InvulnerablePulse.h"
#include "presentation/SimpleFadeOut.h"
#include "presentation/SimpleSpriteFade.h"
#include "presentation/SpriteFadeMaterial.h"
#include "presentation/SpriteFadePulse.h"
#include "tests/support/TestWorld.h"

namespace {

// An eighth of a second is exact in binary, so frame times add up without rounding: four ticks are
// exactly 0.5 s, and the frame on which a fade ends does not drift.
constexpr double Tick = 0.125;

class SpriteFadesTest : public testsupport::EngineTest {
 protected:
  // The reference is to an object the engine holds. A test that runs frames in which the object
  // may be destroyed needs an engine::Ref to ask whether it is still there.
  static engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    if (parent != nullptr) o.Transform().SetParent(&parent->Transform());
    return o;
  }

  static std::shared_ptr<engine::Material> FlashMaterial(const std::string& name) {
    auto m = engine::Material::Create(engine::Shader::Find("Sprites/Default-ColorFlash"));
    m->name = name;
    return m;
  }

  // Looks at direct children only, in child order. The fade back tests lean on both: a copy
  // carries its original's name and comes after it, so index 1 is the copy while both exist. The
  // pointers are plain, so fetch the list again after frames that may destroy an original.
  static std::vector<engine::SceneObject*> ChildrenNamed(engine::SceneObject& parent, const std::string& name) {
    std::vector<engine::SceneObject*> out;
    engine::Transform& t = parent.Transform();
    for (int i = 0; i < t.ChildCount(); ++i) {
      if (t.Child(i)->Object().name == name) out.push_back(&t.Child(i)->Object());
    }
    return out;
  }
};

TEST_F(SpriteFadesTest, SimpleFadeOutWaitsForItsCallThenEndsInTheFramePastItsTime) {
  engine::SceneObject& o = Make("Charm_Glow");
  auto& sprite = o.AddComponent<engine::SpriteDraw>();
  sprite.color = {1.0f, 0.5f, 0.5f, 1.0f};
  auto& fade = o.AddComponent<SimpleFadeOut>();
  fade.fadeDuration = 0.5f;
  fade.waitForCall = true;
  // These 0.6 s are longer than the whole 0.5 s fade, so a fade that ignored waitForCall would
  // already have ended here.
  Frames(3, 0.2);
  EXPECT_EQ(sprite.color, engine::Color(1.0f, 0.5f, 0.5f, 1.0f));
  fade.FadeOut();
  // Each 0.2 s frame takes 0.2 / 0.5 = 0.4 off the alpha, giving 0.6 and then 0.2. The third frame
  // would bring the time to 0.6 s, but it is held at 0.5, so the alpha stops at 0 and the object
  // goes inactive in that same frame.
  Frames(1, 0.2);
  EXPECT_NEAR(sprite.color.a, 0.6f, 1e-5f);
  Frames(1, 0.2);
  EXPECT_NEAR(sprite.color.a, 0.2f, 1e-5f);
  EXPECT_TRUE(o.ActiveInTree());
  Frames(1, 0.2);
  EXPECT_EQ(sprite.color, engine::Color(1.0f, 0.5f, 0.5f, 0.0f));
  EXPECT_FALSE(o.ActiveInTree());
  EXPECT_FLOAT_EQ(fade.currentLerpTime, 0.5f);

  // Enabled again, the fade runs at once: its call has been made.
  o.SetActive(true);
  // An alpha of 0.6 again means the second run starts at time zero and from the first colour, not
  // from the transparent one the sprite was left with.
  Frames(1, 0.2);
  EXPECT_NEAR(sprite.color.a, 0.6f, 1e-5f);
}

TEST_F(SpriteFadesTest, SimpleFadeOutWithNoTimeEndsAtItsTarget) {
  engine::SceneObject& o = Make("Charm_Glow");
  auto& sprite = o.AddComponent<engine::SpriteDraw>();
  auto& fade = o.AddComponent<SimpleFadeOut>();
  fade.fadeDuration = 0.0f;
  // With a zero duration, time over duration has no usable value. The exact comparison below would
  // fail on a NaN, so the fade has to land on its target in the first frame.
  Frames(1, Tick);
  EXPECT_EQ(sprite.color, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  EXPECT_FALSE(o.ActiveInTree());
}

TEST_F(SpriteFadesTest, SimpleSpriteFadeOutDuringAFadeInWaitsForItsEnd) {
  engine::SceneObject& o = Make("Prompt");
  auto& sprite = o.AddComponent<engine::SpriteDraw>();
  auto& fade = o.AddComponent<SimpleSpriteFade>();
  fade.fadeDuration = 0.5f;
  fade.fadeInColor = {0.0f, 0.0f, 0.0f, 1.0f};
  Frames(1, Tick);
  fade.FadeIn();
  // Fading in runs from white to the black fadeInColor, so red falls: 0.125 / 0.5 is a quarter of
  // the way, which leaves 0.75.
  Frames(1, Tick);
  EXPECT_NEAR(sprite.color.r, 0.75f, 1e-6f);
  fade.FadeOut();
  // The fade in still runs, from the time FadeOut set, and ends first.
  const std::vector<float> expected = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f};
  // Frame 1 completes the fade in on black, red 0. The fade out then takes four ticks for its 0.5
  // s, from 0.25 to 1.0, and the last two frames show that white is kept and nothing starts over.
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    Frames(1, Tick);
    EXPECT_NEAR(sprite.color.r, expected[i], 1e-6f);
  }
  EXPECT_FALSE(fade.fadingIn);
  EXPECT_FALSE(fade.fadingOut);
}

TEST_F(SpriteFadesTest, SimpleSpriteFadeInOnStartDeactivatesAtTheEnd) {
  engine::SceneObject& o = Make("Prompt");
  auto& sprite = o.AddComponent<engine::SpriteDraw>();
  sprite.color = {1.0f, 1.0f, 1.0f, 0.0f};
  auto& fade = o.AddComponent<SimpleSpriteFade>();
  fade.fadeDuration = 0.25f;
  fade.fadeInColor = engine::Color::White();
  fade.fadeInOnStart = true;
  fade.deactivateOnFadeIn = true;
  // The fields are set after AddComponent, so the object goes off and on to give an activation
  // that finds fadeInOnStart already true.
  o.SetActive(false);
  o.SetActive(true);
  // Two ticks are exactly the 0.25 s duration, yet the object is still active. It goes inactive
  // one frame later, so anything waiting for that must allow for the extra frame.
  Frames(2, Tick);
  EXPECT_TRUE(o.ActiveInTree());
  Frames(1, Tick);
  EXPECT_FALSE(o.ActiveInTree());
  EXPECT_EQ(sprite.color, engine::Color::White());
}

TEST_F(SpriteFadesTest, SpriteFadePulseStaysWithinItsAlphas) {
  engine::SceneObject& o = Make("Glow");
  auto& sprite = o.AddComponent<engine::SpriteDraw>();
  sprite.color = {0.3f, 0.6f, 0.9f, 1.0f};
  auto& pulse = o.AddComponent<SpriteFadePulse>();
  pulse.lowAlpha = 0.2f;
  pulse.highAlpha = 0.8f;
  pulse.fadeDuration = 0.5f;
  // Both start outside the pulse's range, so the first frame replaces them. The sprite itself
  // starts at alpha 1.0, above highAlpha, and must be within the range after one frame.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    // A step of 0.07 s does not divide 0.5 s, so the pulse passes its turning points inside a
    // frame. The alpha moves 0.6 * 0.07 / 0.5 = 0.084 a frame, and meeting 0.2 and 0.8 to within
    // 1e-6 needs the ends to be clamped. The 60 frames last 4.2 s, over eight times the fade
    // duration.
    Frames(1, 0.07);
    lowest = std::min(lowest, sprite.color.a);
    highest = std::max(highest, sprite.color.a);
    ASSERT_GE(sprite.color.a, 0.2f - 1e-6f) << "frame " << i;
    ASSERT_LE(sprite.color.a, 0.8f + 1e-6f) << "frame " << i;
  }
  EXPECT_NEAR(lowest, 0.2f, 1e-6f);
  EXPECT_NEAR(highest, 0.8f, 1e-6f);
  EXPECT_EQ(sprite.color.r, 0.3f) << "only the alpha changes";
}

TEST_F(SpriteFadesTest, InvulnerablePulseStartedInReverseHoldsTheNormalColourOneFrame) {
  engine::SceneObject& o = Make("Hero");
  auto& sprite = o.AddComponent<engine::ToolkitSprite>();
  sprite.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  auto& pulse = o.AddComponent<InvulnerablePulse>();
  pulse.invulColor = {1.0f, 0.0f, 0.0f, 1.0f};
  pulse.pulseDuration = 0.5f;
  Frames(1, Tick);
  pulse.reverse = true;
  // Started with reverse set, the pulse spends its first frame as the end of a backward pass: it
  // shows the normal colour and clears reverse, and the forward pass moves from the next frame on.
  pulse.startInvulnerablePulse();
  Frames(1, Tick);
  EXPECT_EQ(sprite.GetColor(), engine::Color::White());
  EXPECT_FALSE(pulse.reverse);
  // Green is followed because it is 1 in white and 0 in invulColor; a tick moves it by 0.125 / 0.5
  // = 0.25. The repeated 0 is the turning frame, which shows the end colour once more before the
  // way back begins.
  const std::vector<float> green = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.25f};
  for (size_t i = 0; i < green.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 2));
    Frames(1, Tick);
    EXPECT_NEAR(sprite.GetColor().g, green[i], 1e-6f);
  }
  // The normal colour has to return within the call, before a frame runs. The three frames after
  // it show that the pulse has stopped writing to the sprite.
  pulse.stopInvulnerablePulse();
  EXPECT_EQ(sprite.GetColor(), engine::Color::White());
  Frames(3, Tick);
  EXPECT_EQ(sprite.GetColor(), engine::Color::White());
}

TEST_F(SpriteFadesTest, FlashMaterialGroupSharesOnePrivateCopy) {
  auto shared = FlashMaterial("Shared");
  auto other = FlashMaterial("Other");
  engine::SceneObject& root = Make("Statue");
  auto& own = root.AddComponent<engine::SpriteDraw>();
  own.SetSharedMaterial(shared);
  engine::SceneObject& same = Make("Part_A", &root);
  auto& sameSprite = same.AddComponent<engine::SpriteDraw>();
  sameSprite.SetSharedMaterial(shared);
  engine::SceneObject& different = Make("Part_B", &root);
  auto& differentSprite = different.AddComponent<engine::SpriteDraw>();
  differentSprite.SetSharedMaterial(other);
  engine::SceneObject& outside = Make("Bystander");
  auto& outsideSprite = outside.AddComponent<engine::SpriteDraw>();
  outsideSprite.SetSharedMaterial(shared);

  auto& group = root.AddComponent<FlashMaterialGroup>();
  group.flashAmount = 0.4f;
  Frames(1, Tick);
  ASSERT_TRUE(group.material);
  // The two sprites in the tree that used the shared material now point to one copy, so a single
  // write of _FlashAmount reaches both. Part_B keeps its different material, and the object
  // outside the tree keeps the shared one, which is why that one must stay at 0.
  EXPECT_NE(group.material.Get(), shared.get());
  EXPECT_EQ(own.SharedMaterial().Get(), group.material.Get());
  EXPECT_EQ(sameSprite.SharedMaterial().Get(), group.material.Get());
  EXPECT_EQ(differentSprite.SharedMaterial().Get(), other.get());
  EXPECT_EQ(outsideSprite.SharedMaterial().Get(), shared.get());
  EXPECT_FLOAT_EQ(group.material->GetFloat("_FlashAmount"), 0.4f);
  EXPECT_EQ(shared->GetFloat("_FlashAmount"), 0.0f) << "the shared material is untouched";
}

TEST_F(SpriteFadesTest, FadeBackCrossFadesCopiesInFrontAndSwapsThem) {
  auto initial = FlashMaterial("Initial");
  auto flash = FlashMaterial("Flash");
  engine::SceneObject& statue = Make("Statue");
  engine::SceneObject& part = Make("Part_A", &statue);
  part.Transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  auto& original = part.AddComponent<engine::SpriteDraw>();
  auto& fade = statue.AddComponent<SpriteFadeMaterial>();
  fade.initialMaterial = initial;
  fade.fadeBackDuration = 0.5f;
  // The first frame puts initialMaterial on the sprite. Setting the flash material afterwards
  // makes the two differ, so a copy that shows the initial one cannot have taken it from the
  // original.
  Frames(1, Tick);
  EXPECT_EQ(original.SharedMaterial().Get(), initial.get());
  original.SetSharedMaterial(flash);

  fade.FadeBack();
  std::vector<engine::SceneObject*> parts = ChildrenNamed(statue, "Part_A");
  ASSERT_EQ(parts.size(), 2u);
  engine::SceneObject& copyObject = *parts[1];
  auto* copy = copyObject.Get<engine::SpriteDraw>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->SharedMaterial().Get(), initial.get());
  // The copy starts fully transparent and slightly in front, so the original stays visible until
  // the copy's rising alpha covers it.
  EXPECT_EQ(copy->color, engine::Color::Clear());
  EXPECT_NEAR(copyObject.Transform().Position().z, -0.001f, 1e-7f);
  EXPECT_NEAR(copyObject.Transform().Position().x, 1.0f, 1e-6f);
  EXPECT_EQ(copyObject.Transform().ChildCount(), 0);

  // Two ticks are half of the 0.5 s, hence alpha 0.5. Three more make 0.625 s, one tick past the
  // duration, which leaves room for the swap and the removal of the original.
  Frames(2, Tick);
  EXPECT_NEAR(copy->color.a, 0.5f, 1e-6f);
  Frames(3, Tick);
  EXPECT_EQ(copy->color, engine::Color::White());
  parts = ChildrenNamed(statue, "Part_A");
  ASSERT_EQ(parts.size(), 1u) << "the original went at the end of the swap frame";
  EXPECT_EQ(parts[0], &copyObject);
  // The list must now refer to the copy, because a later FadeBack works from it and the original
  // sprite is gone.
  ASSERT_EQ(fade.sprites.size(), 1u);
  EXPECT_EQ(fade.sprites[0].Get(), copy);
}

TEST_F(SpriteFadesTest, FadeBackTwiceSwapsTheFirstCopiesAtOnce) {
  auto initial = FlashMaterial("Initial");
  engine::SceneObject& statue = Make("Statue");
  engine::SceneObject& part = Make("Part_A", &statue);
  part.AddComponent<engine::SpriteDraw>();
  auto& fade = statue.AddComponent<SpriteFadeMaterial>();
  fade.initialMaterial = initial;
  fade.fadeBackDuration = 0.5f;
  Frames(1, Tick);

  fade.FadeBack();
  Frames(1, Tick);
  engine::SceneObject* first = ChildrenNamed(statue, "Part_A").back();
  auto* firstCopy = first->Get<engine::SpriteDraw>();
  ASSERT_NEAR(firstCopy->color.a, 0.25f, 1e-6f);

  // This comes a quarter of the way into the first fade. The call must finish that swap before it
  // copies again, so that the new copy is made from the first copy and not from the original about
  // to go.
  fade.FadeBack();
  EXPECT_EQ(firstCopy->color, engine::Color::White()) << "the interrupted fade completes at once";
  ASSERT_EQ(fade.sprites.size(), 1u);
  EXPECT_EQ(fade.sprites[0].Get(), firstCopy);
  Frames(1, Tick);
  std::vector<engine::SceneObject*> parts = ChildrenNamed(statue, "Part_A");
  ASSERT_EQ(parts.size(), 2u) << "the first copy and a new copy of it";
  EXPECT_EQ(parts[0], first);
  auto* second = parts[1]->Get<engine::SpriteDraw>();
  EXPECT_NEAR(second->color.a, 0.25f, 1e-6f);
  // Each copy sits 0.001 in front of the sprite it was made from, so repeated fades add up: 0,
  // -0.001, -0.002.
  EXPECT_NEAR(parts[1]->Transform().Position().z, -0.002f, 1e-6f);

  Frames(5, Tick);
  parts = ChildrenNamed(statue, "Part_A");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->Get<engine::SpriteDraw>(), second);
  EXPECT_EQ(second->color, engine::Color::White());
}

// The swap keeps this component's own object, and any object that holds others, losing only
// their sprites; a childless original goes with its object.
TEST_F(SpriteFadesTest, FadeBackKeepsItsOwnObjectAndNestedCopies) {
  auto initial = FlashMaterial("Initial");
  engine::SceneObject& root = Make("Shrine");
  // The statue needs a parent here because the copy of its own sprite is placed beside it, not
  // below it, and is counted among the children of the shrine.
  engine::SceneObject& statue = Make("Statue", &root);
  auto& own = statue.AddComponent<engine::SpriteDraw>();
  engine::SceneObject& arm = Make("Arm", &statue);
  arm.AddComponent<engine::SpriteDraw>();
  engine::SceneObject& hand = Make("Hand", &arm);
  hand.AddComponent<engine::SpriteDraw>();
  auto& fade = statue.AddComponent<SpriteFadeMaterial>();
  fade.initialMaterial = initial;
  fade.fadeBackDuration = 0.25f;
  Frames(1, Tick);
  ASSERT_EQ(fade.sprites.size(), 3u);

  // A Ref tests false once its target is destroyed, which a plain pointer or reference cannot
  // show.
  const engine::Ref<SpriteFadeMaterial> alive(&fade);
  const engine::Ref<engine::SpriteDraw> ownSprite(&own);
  const engine::Ref<engine::SceneObject> handObject(&hand);
  fade.FadeBack();
  Frames(4, Tick);
  ASSERT_TRUE(alive);
  EXPECT_FALSE(ownSprite) << "the own sprite is replaced by its copy";
  EXPECT_FALSE(handObject) << "a childless original goes with its object";
  EXPECT_EQ(ChildrenNamed(root, "Statue").size(), 2u) << "the statue and its sprite's copy";
  EXPECT_EQ(ChildrenNamed(statue, "Arm").size(), 2u) << "the arm holds the hand's copy, so it stays";
  // The hand's copy was placed beside it under the arm, so once the original has gone the single
  // match is the copy.
  std::vector<engine::SceneObject*> hands = ChildrenNamed(arm, "Hand");
  ASSERT_EQ(hands.size(), 1u);
  EXPECT_EQ(hands[0]->Get<engine::SpriteDraw>()->color, engine::Color::White());
  ASSERT_EQ(fade.sprites.size(), 3u);
  for (const auto& s : fade.sprites) EXPECT_TRUE(s) << "every sprite now is a live copy";
}

}  // namespace
