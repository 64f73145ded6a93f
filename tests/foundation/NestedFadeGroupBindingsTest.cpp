/*
 * Checks that a fade group's total alpha reaches the component each kind of binding drives, from
 * sprites and text to particles, canvases and material values. In most cases a test puts a target
 * on a child, lets the group add the matching binding, sets an alpha and reads the target back,
 * sometimes after a frame that lets the binding correct outside writes. Further fixtures cover the
 * mixer, which combines several groups into one, and bindings loaded from room files, whose
 * listeners are found by reflected names. Objects that need several settings are usually
 * configured while inactive and then activated.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/reflect/Instance.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/Scenes.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "foundation/NestedFadeGroup/NestedFadeGroup.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBlurPlane.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupCanvasGroup.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupFloatEvent.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupMaterialFloatProperty.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupMixer.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupParticleSystem.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupRetarget.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupSetMaterialPropertyBlocks.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupSpriteRenderer.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupTextMesh.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupTimedFader.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupTintRendererGroup.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupToolkitSprite.h"
#include "foundation/SharedUtils/SetMaterialPropertyBlocks.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "foundation/SharedUtils/TintRendererGroup.h"
#include "tests/support/DataFolder.h"
#include "tests/support/SpriteClips.h"
#include "tests/support/TestWorld.h"

namespace fadetest {

// What scene data hooks the fade events to.
class AlphaSink final : public engine::Component {
 public:
  std::vector<std::string> calls;
  // The value is cut to four characters, so 0.25 becomes "0.250000" and is stored as "SetLevel
  // 0.25". Expected strings must follow that form.
  void SetLevel(float v) { calls.push_back("SetLevel " + std::to_string(v).substr(0, 4)); }
  void Began() { calls.push_back("Began"); }
};

}  // namespace fadetest

// Listeners in the room files name their method as text, so a method has to be registered here
// before scene data can call it.
REFLECT_TYPE(fadetest::AlphaSink, engine::Component) {
  REFLECT_METHOD(SetLevel);
  REFLECT_METHOD(Began);
}

namespace {

using namespace Tolvane;

class NestedFadeGroupBindingsTest : public testsupport::EngineTest {
 protected:
  // A group with one child object carrying `T` (added before the group, so the group binds it).
  template <class T>
  T& Target() {
    root = &engine::SceneObject::Create("Root");
    leaf = &engine::SceneObject::Create("Leaf");
    leaf->Transform().SetParent(&root->Transform());
    T& target = leaf->AddComponent<T>();
    // Adding the group puts the binding on the leaf, which is why tests fetch the binding with
    // leaf->Get after this call instead of adding it themselves.
    group = &root->AddComponent<NestedFadeGroup>();
    return target;
  }

  // These stay null until Target or the test body fills them, so tests that build their own
  // objects must not use them unassigned.
  engine::SceneObject* root = nullptr;
  engine::SceneObject* leaf = nullptr;
  NestedFadeGroup* group = nullptr;
};

TEST_F(NestedFadeGroupBindingsTest, SpriteFramesPickFrameByTotal) {
  auto& sprite = Target<engine::SpriteDraw>();
  auto* binding = leaf->Get<NestedFadeGroupSpriteRenderer>();
  ASSERT_NE(binding, nullptr);
  binding->displayType = NestedFadeGroupSpriteRenderer::DisplayType::Frames;
  for (int i = 0; i < 4; ++i) binding->frames.push_back(engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1)));
  struct Row {
    float total;
    int frame;  // -1: renderer off
  };
  // With four frames the rows fit an index of total x 4 rounded up, minus one: 0.25 gives 1 and
  // frame 0, while 0.26 gives 1.04, rounded to 2, and frame 1. Zero switches the renderer off, and
  // the 0.5 row after it checks that the renderer comes back on.
  for (Row row : {Row{0.25f, 0}, Row{0.26f, 1}, Row{1.0f, 3}, Row{0.0f, -1}, Row{0.5f, 1}}) {
    SCOPED_TRACE(row.total);
    group->SetAlphaSelf(row.total);
    EXPECT_EQ(sprite.Enabled(), row.frame >= 0);
    if (row.frame >= 0) {
      EXPECT_EQ(sprite.sprite, binding->frames[size_t(row.frame)]);
    }
  }
}

// Totals no frame count can be multiplied by: NaN shows no frame, the rest the last one.
struct OutOfRangeTotal {
  float total;
  int frame;  // -1: renderer off
};
// Both frame tests share these rows, so the plain sprite and the toolkit sprite must agree. The
// last row is finite, yet multiplied by the frame count it is far beyond what an int can hold.
constexpr OutOfRangeTotal OutOfRangeTotals[] = {
    {std::numeric_limits<float>::quiet_NaN(), -1},
    {std::numeric_limits<float>::infinity(), 3},
    {1e30f, 3},
};

TEST_F(NestedFadeGroupBindingsTest, SpriteFramesClampAnOutOfRangeTotal) {
  auto& sprite = Target<engine::SpriteDraw>();
  auto* binding = leaf->Get<NestedFadeGroupSpriteRenderer>();
  ASSERT_NE(binding, nullptr);
  binding->displayType = NestedFadeGroupSpriteRenderer::DisplayType::Frames;
  for (int i = 0; i < 4; ++i) binding->frames.push_back(engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1)));
  for (const OutOfRangeTotal& row : OutOfRangeTotals) {
    SCOPED_TRACE(row.total);
    // Going back to 0.5 puts the renderer on at frame 1 before each row. Without it, the two rows
    // that expect frame 3 could pass on what the row before them left behind.
    group->SetAlphaSelf(0.5f);
    group->SetAlphaSelf(row.total);
    EXPECT_EQ(sprite.Enabled(), row.frame >= 0);
    if (row.frame >= 0) {
      EXPECT_EQ(sprite.sprite, binding->frames[size_t(row.frame)]);
    }
  }
}

TEST_F(NestedFadeGroupBindingsTest, ToolkitSpriteFramesClampAnOutOfRangeTotal) {
  engine::SpriteCollectionData& sheet = testsupport::MakeSheet(4);
  SpriteAnimation library;
  library.clips.push_back(testsupport::MakeClip("Fill", engine::Ref<engine::SpriteCollectionData>(sheet), 4, 10.0f,
                                                SpriteAnimationClip::WrapMode::Once));
  auto& sprite = Target<engine::ToolkitSprite>();
  ASSERT_TRUE(sprite.SetSprite(&sheet, 0));
  SpriteAnimator& animator = leaf->AddComponent<SpriteAnimator>();
  animator.library = &library;
  auto* binding = leaf->Get<NestedFadeGroupToolkitSprite>();
  ASSERT_NE(binding, nullptr);
  // Here the frames come from the clip named by clipName, looked up through the animator and its
  // library, and not from a list of sprites on the binding.
  binding->displayType = NestedFadeGroupToolkitSprite::DisplayType::Frames;
  binding->clipName = "Fill";
  binding->animator = &animator;
  for (const OutOfRangeTotal& row : OutOfRangeTotals) {
    SCOPED_TRACE(row.total);
    group->SetAlphaSelf(0.5f);
    // Half of four frames is frame 1, and the clip's frame numbers match the sheet's sprite ids,
    // so the table's frame column can be compared with spriteId directly.
    ASSERT_EQ(sprite.spriteId, 1);
    group->SetAlphaSelf(row.total);
    EXPECT_EQ(sprite.Renderer().Enabled(), row.frame >= 0);
    if (row.frame >= 0) {
      EXPECT_EQ(sprite.spriteId, row.frame);
    }
  }
}

// Machines and scene data reach the binding's fields and its renderer's sprite by name.
TEST_F(NestedFadeGroupBindingsTest, SpriteBindingFieldsAndSpriteAreReachableByName) {
  auto& sprite = Target<engine::SpriteDraw>();
  auto* binding = leaf->Get<NestedFadeGroupSpriteRenderer>();
  ASSERT_NE(binding, nullptr);
  engine::Instance self = engine::Instance::Of(*binding);
  // The list mixes the binding's own fields with names that reach through to the renderer.
  // Renaming one breaks lookups by text without any compile error.
  for (const char* name : {"displayType", "frames", "spriteRenderer", "Color", "BaseColor", "Sprite"}) {
    EXPECT_TRUE(self.Field(name)) << name;
  }
  const engine::Asset<engine::Sprite> frame(engine::Sprite::Create(nullptr, engine::Rect(0, 0, 1, 1)));
  // The write goes through the binding to the SpriteDraw beside it, and reading the same name
  // returns that sprite wrapped in an optional.
  EXPECT_TRUE(self.Field("Sprite").Set(frame));
  EXPECT_EQ(sprite.sprite, frame);
  EXPECT_EQ(self.Field("Sprite").Get<engine::Asset<engine::Sprite>>(),
            std::optional<engine::Asset<engine::Sprite>>(frame));
}

TEST_F(NestedFadeGroupBindingsTest, SpriteAlphaSwitchesRendererOffAtZero) {
  auto& sprite = Target<engine::SpriteDraw>();
  // Exactly zero turns the renderer off, while a total as small as 0.01 turns it on again and is
  // written as the colour's alpha.
  group->SetAlphaSelf(0.0f);
  EXPECT_FALSE(sprite.Enabled());
  group->SetAlphaSelf(0.01f);
  EXPECT_TRUE(sprite.Enabled());
  EXPECT_FLOAT_EQ(sprite.color.a, 0.01f);
  // Another writer of the colour is put back in step after the frame.
  sprite.color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
  // The correction touches the alpha alone: the red written from outside survives and only its 1.0
  // goes back to 0.01.
  Frames(1);
  EXPECT_EQ(sprite.color, engine::Color(1.0f, 0.0f, 0.0f, 0.01f));
}

TEST_F(NestedFadeGroupBindingsTest, AddedBindingTakesTargetAlpha) {
  root = &engine::SceneObject::Create("Root");
  leaf = &engine::SceneObject::Create("Leaf");
  leaf->Transform().SetParent(&root->Transform());
  auto& sprite = leaf->AddComponent<engine::SpriteDraw>();
  // The alpha has to be set before the group exists, because the binding takes the sprite's
  // current alpha as its own when it is added. The sprite then still shows 0.5, and a group alpha
  // of 0.5 makes it 0.5 x 0.5 = 0.25.
  sprite.color.a = 0.5f;
  auto& g = root->AddComponent<NestedFadeGroup>();
  auto* binding = leaf->Get<NestedFadeGroupSpriteRenderer>();
  ASSERT_NE(binding, nullptr);
  EXPECT_FLOAT_EQ(binding->AlphaSelf(), 0.5f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
  g.SetAlphaSelf(0.5f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.25f);
}

TEST_F(NestedFadeGroupBindingsTest, SpriteBindingWithoutRendererRemovesItself) {
  engine::SceneObject& o = engine::SceneObject::Create("Bare");
  o.AddComponent<NestedFadeGroupSpriteRenderer>();
  // The check comes after a frame, so the test allows the removal to happen later than the
  // AddComponent call. A caller should not keep a reference to a binding added to an object
  // without a sprite.
  Frames(1);
  EXPECT_EQ(o.Get<NestedFadeGroupSpriteRenderer>(), nullptr);
}

TEST_F(NestedFadeGroupBindingsTest, ToolkitSpriteAlpha) {
  auto& sprite = Target<engine::ToolkitSprite>();
  ASSERT_NE(leaf->Get<NestedFadeGroupToolkitSprite>(), nullptr);
  group->SetAlphaSelf(0.25f);
  EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.25f);
  // White carries an alpha of 1, so this overwrites the faded value. The next frame must bring
  // back 0.25 with no new call on the group.
  sprite.SetColor(engine::Color::White());
  Frames(1);
  EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.25f);
}

TEST_F(NestedFadeGroupBindingsTest, TextLabelAlpha) {
  auto& text = Target<engine::TextLabel>();
  ASSERT_NE(leaf->Get<NestedFadeGroupTextMesh>(), nullptr);
  // The binding's own alpha is 1 here, so the label receives the group's 0.4 unchanged.
  group->SetAlphaSelf(0.4f);
  EXPECT_FLOAT_EQ(text.color.a, 0.4f);
}

TEST_F(NestedFadeGroupBindingsTest, CanvasGroupAndCanvas) {
  auto& canvasGroup = Target<engine::UiCanvasGroup>();
  group->SetAlphaSelf(0.3f);
  EXPECT_FLOAT_EQ(canvasGroup.alpha, 0.3f);

  // A canvas without a group gets one along with the binding.
  engine::SceneObject& canvasObject = engine::SceneObject::Create("Canvas");
  canvasObject.SetActive(false);
  canvasObject.AddComponent<engine::UiCanvas>();
  canvasObject.Transform().SetParent(&root->Transform());
  // The group was set to 0.3 before this object joined the tree. The new canvas group must pick
  // that value up on joining, with no further SetAlphaSelf.
  canvasObject.SetActive(true);
  ASSERT_NE(canvasObject.Get<NestedFadeGroupCanvasGroup>(), nullptr);
  auto* added = canvasObject.Get<engine::UiCanvasGroup>();
  ASSERT_NE(added, nullptr);
  EXPECT_FLOAT_EQ(added->alpha, 0.3f);
}

TEST_F(NestedFadeGroupBindingsTest, ParticleSystemStartColourAndLiveParticles) {
  root = &engine::SceneObject::Create("Root");
  leaf = &engine::SceneObject::Create("Leaf");
  leaf->Transform().SetParent(&root->Transform());
  auto& system = leaf->AddComponent<engine::ParticleEmitter>();
  system.main.startColor = engine::RangeGradient(engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
  // The particles are emitted before the group is added, so the fade has to change those already
  // alive as well as the start colour used for new ones.
  system.Emit(3);
  group = &root->AddComponent<NestedFadeGroup>();
  auto* binding = leaf->Get<NestedFadeGroupParticleSystem>();
  ASSERT_NE(binding, nullptr);
  group->SetAlphaSelf(0.0f);
  // Only the alpha of the start colour goes to 0; red, green and blue keep their values, so a
  // later fade in can show the same colour.
  EXPECT_EQ(system.main.startColor.Color(), engine::Color(1.0f, 0.5f, 0.0f, 0.0f));
  std::vector<engine::Particle> live;
  ASSERT_EQ(system.ReadParticles(live), 3);
  for (const auto& p : live) EXPECT_EQ(p.startColor.a, 0);
}

TEST_F(NestedFadeGroupBindingsTest, OversizedParticleSystemIsNotFaded) {
  engine::SceneObject& o = engine::SceneObject::Create("Big");
  auto& system = o.AddComponent<engine::ParticleEmitter>();
  // A limit of 5000 is more than the binding will handle: it reports no particles, and the start
  // colour keeps alpha 1 although the binding's own alpha is 0.5.
  system.main.maxParticles = 5000;
  auto& binding = o.AddComponent<NestedFadeGroupParticleSystem>();
  binding.SetAlphaSelf(0.5f);
  EXPECT_FALSE(binding.hasParticles);
  EXPECT_FLOAT_EQ(system.main.startColor.Color().a, 1.0f);

  // A one-shot system at a constant rate needs only rate x duration: 300 x 2 = 600.
  system.main.loop = false;
  system.emission.rateOverTime = engine::RangeCurve(300.0f);
  system.main.duration = 2.0f;
  // The size is worked out again by this call after the emitter's settings change. The result is
  // 600 although maxParticles is still 5000, so the smaller estimate wins.
  binding.UpdateParticlesArraySize();
  EXPECT_TRUE(binding.hasParticles);
  EXPECT_EQ(binding.particles.size(), 600u);
}

TEST_F(NestedFadeGroupBindingsTest, TintGroupAlpha) {
  engine::SceneObject& tinted = engine::SceneObject::Create("Tinted");
  auto& sprite = tinted.AddComponent<engine::SpriteDraw>();
  auto& tint = tinted.AddComponent<SharedUtils::TintRendererGroup>();
  // The tint is applied before the binding exists. The fade must then scale only its alpha, 1.0 x
  // 0.5, and leave the red of 0.5 as it is.
  tint.SetColor(engine::Color(0.5f, 1.0f, 1.0f, 1.0f));
  auto& binding = tinted.AddComponent<NestedFadeGroupTintRendererGroup>();
  binding.SetAlphaSelf(0.5f);
  EXPECT_EQ(sprite.color, engine::Color(0.5f, 1.0f, 1.0f, 0.5f));
}

TEST_F(NestedFadeGroupBindingsTest, PropertyBlockSetterAlpha) {
  engine::SceneObject& o = engine::SceneObject::Create("Blocks");
  auto& renderer = o.AddComponent<engine::MeshDraw>();
  o.SetActive(false);
  auto& blocks = o.AddComponent<SharedUtils::SetMaterialPropertyBlocks>();
  blocks.renderers.emplace_back(&renderer);
  blocks.SetPropertyModifier(blocks.colors, "_Color", engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  blocks.SetFloatModifier("_Amount", 2.0f);
  o.SetActive(true);
  auto& binding = o.AddComponent<NestedFadeGroupSetMaterialPropertyBlocks>();
  // With this set, the fade scales float modifiers as well as colours: "_Amount" becomes 2.0 x
  // 0.25 = 0.5 beside a colour alpha of 1.0 x 0.25.
  binding.affectFloats = true;
  binding.SetAlphaSelf(0.25f);
  engine::PropertyBlock out;
  renderer.GetOverrides(out);
  EXPECT_FLOAT_EQ(out.GetColor("_Color").a, 0.25f);
  EXPECT_FLOAT_EQ(out.GetFloat("_Amount"), 0.5f);
}

TEST_F(NestedFadeGroupBindingsTest, BlurPlaneAndMaterialFloat) {
  engine::SceneObject& o = engine::SceneObject::Create("Blur");
  auto& renderer = o.AddComponent<engine::MeshDraw>();
  o.SetActive(false);
  auto& blur = o.AddComponent<NestedFadeGroupBlurPlane>();
  // The total scales this maximum, so 0.5 gives a "_Size" of 4.0 x 0.5 = 2.0. A total of 0
  // switches the renderer off.
  blur.maxBlurSpacing = 4.0f;
  o.SetActive(true);
  blur.SetAlphaSelf(0.5f);
  engine::PropertyBlock out;
  renderer.GetOverrides(out);
  EXPECT_FLOAT_EQ(out.GetFloat("_Size"), 2.0f);
  blur.SetAlphaSelf(0.0f);
  EXPECT_FALSE(renderer.Enabled());

  engine::SceneObject& m = engine::SceneObject::Create("Float");
  auto& r2 = m.AddComponent<engine::MeshDraw>();
  m.SetActive(false);
  auto& property = m.AddComponent<NestedFadeGroupMaterialFloatProperty>();
  property.propertyName = "_Glow";
  // The total picks a point between the two ends: 2.0 + (4.0 - 2.0) x 0.25 = 2.5. An alpha of 0
  // would therefore mean the lower end, not 0.
  property.range = SharedUtils::MinMaxFloat(2.0f, 4.0f);
  m.SetActive(true);
  property.SetAlphaSelf(0.25f);
  r2.GetOverrides(out);
  EXPECT_FLOAT_EQ(out.GetFloat("_Glow"), 2.5f);
}

TEST_F(NestedFadeGroupBindingsTest, RetargetMapsTotalOntoRange) {
  engine::SceneObject& targetObject = engine::SceneObject::Create("Target");
  auto& target = targetObject.AddComponent<NestedFadeGroup>();
  engine::SceneObject& o = engine::SceneObject::Create("Retarget");
  auto& retarget = o.AddComponent<NestedFadeGroupRetarget>();
  // A total of 0.5 lands halfway along this range, 0.5 + 0.5 x 0.5 = 0.75. SetTarget applies it at
  // once, since no frame runs before the check.
  retarget.range = SharedUtils::MinMaxFloat(0.5f, 1.0f);
  retarget.SetAlphaSelf(0.5f);
  EXPECT_FLOAT_EQ(target.AlphaSelf(), 1.0f);  // no target yet
  retarget.SetTarget(&target);
  EXPECT_FLOAT_EQ(target.AlphaSelf(), 0.75f);
}

TEST_F(NestedFadeGroupBindingsTest, MissingTargetWarnsOncePerBinding) {
  engine::SceneObject& o = engine::SceneObject::Create("NoText");
  auto& binding = o.AddComponent<NestedFadeGroupTextMesh>();
  // Two changes of alpha and two frames are four chances to complain, yet one warning is expected.
  // Its text carries the type and the object's name, so the object can be found from the log.
  binding.SetAlphaSelf(0.5f);
  binding.SetAlphaSelf(0.25f);
  Frames(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Tolvane.NestedFadeGroupTextMesh on \"NoText\" has no text label: its alpha is not applied"));
}

// Two source groups at 0.2 and 0.6 feed a mixer that writes to a third. The mixer's object is left
// inactive, so each test can finish its settings before activating it and stepping frames.
class NestedFadeGroupMixerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    testsupport::EngineTest::SetUp();
    a = &engine::SceneObject::Create("A").AddComponent<NestedFadeGroup>();
    b = &engine::SceneObject::Create("B").AddComponent<NestedFadeGroup>();
    out = &engine::SceneObject::Create("Out").AddComponent<NestedFadeGroup>();
    a->SetAlphaSelf(0.2f);
    b->SetAlphaSelf(0.6f);
    engine::SceneObject& m = engine::SceneObject::Create("Mixer");
    m.SetActive(false);
    mixer = &m.AddComponent<NestedFadeGroupMixer>();
    mixer->readFromGroups = {a, b};
    mixer->applyToGroup = out;
  }
  NestedFadeGroup* a = nullptr;
  NestedFadeGroup* b = nullptr;
  NestedFadeGroup* out = nullptr;
  NestedFadeGroupMixer* mixer = nullptr;
};

TEST_F(NestedFadeGroupMixerTest, AverageAndMaxWithSelfAlpha) {
  // The mixer's own alpha counts as one more term only when enabled. It raises the average from
  // 0.4 to 0.6, and under Max its 1.0 beats both groups.
  mixer->selfAlpha.IsEnabled = true;
  mixer->selfAlpha.Value = 1.0f;
  mixer->Object().SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(out->AlphaSelf(), 0.6f);  // (0.2 + 0.6 + 1) / 3
  mixer->mixMethod = NestedFadeGroupMixer::MixMethods::Max;
  Frames(1);
  EXPECT_FLOAT_EQ(out->AlphaSelf(), 1.0f);
  mixer->SetSelfAlpha(2.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(mixer->SelfAlpha(), 1.0f);
}

TEST_F(NestedFadeGroupMixerTest, AverageWithoutTermsLeavesGroupAlone) {
  // With no groups and the mixer's own alpha left out there is nothing to average, and dividing by
  // a count of zero would give no usable alpha. The output must keep the 0.4 set by hand.
  mixer->readFromGroups.clear();
  out->SetAlphaSelf(0.4f);
  mixer->Object().SetActive(true);
  Frames(2);
  EXPECT_FLOAT_EQ(out->AlphaSelf(), 0.4f);
}

TEST_F(NestedFadeGroupMixerTest, UnknownMethodLogsEachFrame) {
  // The cast produces a value that no mix method handles. Unlike a missing target, which warns
  // once, this logs an error on each of the three frames and leaves the output group as it was.
  mixer->mixMethod = static_cast<NestedFadeGroupMixer::MixMethods>(7);
  out->SetAlphaSelf(0.4f);
  mixer->Object().SetActive(true);
  Frames(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NestedFadeGroupMixer: unknown mix method 7"));
  EXPECT_FLOAT_EQ(out->AlphaSelf(), 0.4f);
}

TEST_F(NestedFadeGroupBindingsTest, TimedFaderDelaysFadesAndDisables) {
  auto& g = engine::SceneObject::Create("Group").AddComponent<NestedFadeGroup>();
  engine::SceneObject& o = engine::SceneObject::Create("Fader");
  // The fader acts as soon as it is enabled, so its delay, range and listener are set while the
  // object is inactive.
  o.SetActive(false);
  auto& fader = o.AddComponent<NestedFadeGroupTimedFader>();
  fader.fade = &g;
  fader.startDelay = 1.0f;
  fader.duration = 2.0f;
  fader.fadeAlpha = SharedUtils::MinMaxFloat(0.0f, 1.0f);
  fader.disableOnEnd = true;
  int started = 0;
  fader.OnFadeStart.AddListener([&started] { ++started; });
  o.SetActive(true);
  // The lower end of fadeAlpha is applied on activation, before the delay has run. Otherwise the
  // group would stay at full alpha for a second and then jump to 0.
  EXPECT_FLOAT_EQ(g.AlphaSelf(), 0.0f);
  Frames(3, 0.25);
  EXPECT_FLOAT_EQ(g.AlphaSelf(), 0.0f);
  EXPECT_EQ(started, 0);
  Frames(1, 0.25);  // 1 s: the fade starts
  EXPECT_EQ(started, 1);
  Frames(4, 0.25);  // 1 s into the fade
  EXPECT_FLOAT_EQ(g.AlphaSelf(), 0.5f);
  // disableOnEnd deactivates the fader's object, not the faded group, and must not do so halfway
  // through the fade.
  EXPECT_TRUE(o.OwnActive());
  Frames(3, 0.25);  // the fade time, counted from the frame the fade began, has run out
  EXPECT_FALSE(o.OwnActive());
}

// Loads bindings from a room file written by the test, so field names, object references and
// listener methods go through the scene reader instead of being set in code.
class NestedFadeGroupSceneDataTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    // The engine reads rooms from the same folder LoadRoom writes to; otherwise Scenes::Load would
    // not find the file.
    config.dataFolder = data.Path();
    return config;
  }
  // True when the room was accepted.
  bool LoadRoom(const std::string& components) {
    // The text is pasted into the array of the "Fade" object as it stands, so a caller may pass
    // several components separated by commas. "Sink" is part of every room, for listeners to refer
    // to.
    data.Write("scenes/Fade_Room.json", R"({"objects": [
      {"name": "Sink", "components": [{"type": "fadetest.AlphaSink"}]},
      {"name": "Fade", "components": [)" + components + R"(]}]})");
    engine::Scenes::Load("Fade_Room", engine::LoadMode::Additive);
    // A frame runs before the lookup, giving the load time to take effect. A refused room shows up
    // as a null result from ByName.
    Frames(1);
    return engine::Scenes::ByName("Fade_Room") != nullptr;
  }
  // Both lookups are dereferenced without a check, so call this only after LoadRoom has returned
  // true.
  fadetest::AlphaSink& Sink() { return *engine::World::FindByName("Sink")->Get<fadetest::AlphaSink>(); }

  testsupport::DataFolder data{"fade-events"};
};

TEST_F(NestedFadeGroupSceneDataTest, AFloatEventFromSceneDataPassesTheTotalOrItsOwnArgument) {
  // The first listener has no argument and receives the total, 0.25. The second always gets its
  // fixed 0.75, and also names the component type explicitly.
  ASSERT_TRUE(LoadRoom(R"({"type": "Tolvane.NestedFadeGroupFloatEvent", "fields": {"alpha": 0.5, "onAlphaChanged": [
      {"target": {"ref": "Sink"}, "method": "SetLevel"},
      {"target": {"ref": "Sink"}, "component": "fadetest.AlphaSink", "method": "SetLevel", "argument": 0.75}]}})"))
      << testing::PrintToString(log.Texts());
  auto* binding = engine::World::FindByName("Fade")->Get<NestedFadeGroupFloatEvent>();
  ASSERT_NE(binding, nullptr);
  EXPECT_FLOAT_EQ(binding->AlphaSelf(), 0.5f) << "the other fields are read as usual";
  // Drops whatever was recorded while the room loaded, so the comparison covers just the one
  // SetAlphaSelf below and the order of its two listeners.
  Sink().calls.clear();
  binding->SetAlphaSelf(0.25f);
  EXPECT_EQ(Sink().calls, (std::vector<std::string>{"SetLevel 0.25", "SetLevel 0.75"}));
}

TEST_F(NestedFadeGroupSceneDataTest, ATimedFaderFromSceneDataRaisesItsStartListeners) {
  // The fader's "fade" refers to its own object by name and resolves to the group listed beside
  // it.
  ASSERT_TRUE(LoadRoom(R"({"type": "Tolvane.NestedFadeGroup"},
      {"type": "Tolvane.NestedFadeGroupTimedFader", "fields": {"fade": {"ref": "Fade"}, "duration": 1,
        "OnFadeStart": [{"target": {"ref": "Sink"}, "method": "Began"}]}})"))
      << testing::PrintToString(log.Texts());
  EXPECT_EQ(Sink().calls, (std::vector<std::string>{"Began"})) << "enabled without a delay, it starts at once";
}

TEST_F(NestedFadeGroupSceneDataTest, ABadFadeListenerRefusesTheRoom) {
  // No object in the room is called "Nowhere". A single listener that cannot be resolved refuses
  // the whole room, rather than loading it with that listener left out.
  EXPECT_FALSE(LoadRoom(R"({"type": "Tolvane.NestedFadeGroupFloatEvent", "fields": {"onAlphaChanged": [
      {"target": {"ref": "Nowhere"}, "method": "SetLevel"}]}})"));
  EXPECT_TRUE(log.Count(engine::LogLevel::Error) > 0);
}

}  // namespace
