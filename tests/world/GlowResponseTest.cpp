/*
 * Checks two props that react to a touch: a glow that fades sprites and a light while something is
 * inside, and a plant that shakes once for the hero. The fixtures build a prop inactive, wire up
 * its sprites, particles and pooled sound voice, then switch it on and run a frame so that it
 * comes to rest. Tests call the trigger handlers directly and count frames of 0.02 s, to look just
 * before and just after a fade or a shake should end.
 */
#include "world/props/GlowResponse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "presentation/BasicSpriteAnimator.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "tests/support/SpriteClips.h"
#include "tests/world/PropTestKit.h"
#include "world/props/GlowResponseEnd.h"
#include "world/props/TouchShake.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// A glowing prop at (2, 3, 1): two sprites (one through the older single setting), a light of
// intensity 2, particles and a sound through a pooled voice. Frames are 0.02 s; fades 0.5 s.
class GlowResponseTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    voice = &VoiceTemplate();
    // Built inactive so that the glow wakes with its references set. Added to an active object, it
    // could wake before it had any sprites or light to darken.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Glow Plant", false);
    o.Transform().SetPosition(Vec3(2, 3, 1));
    o.AddComponent<engine::CircleShape>().SetTrigger(true);
    glow = &o.AddComponent<GlowResponse>();
    for (const char* name : {"Petals", "Stem"}) {
      SceneObject& part = SceneObject::Create(name);
      part.Transform().SetParent(&o.Transform(), false);
      sprites.push_back(&part.AddComponent<engine::SpriteDraw>());
      sprites.back()->color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    }
    glow->fadeSprite = engine::Ref<engine::SpriteDraw>(sprites[0]);
    glow->FadeSprites = {engine::Ref<engine::SpriteDraw>(sprites[1])};
    SceneObject& lamp = SceneObject::Create("Lamp");
    lamp.Transform().SetParent(&o.Transform(), false);
    light = &lamp.AddComponent<engine::Light>();
    light->intensity = 2.0f;
    glow->light = engine::Ref<engine::Light>(light);
    SceneObject& sparks = SceneObject::CreateIn(engine::World::ActiveScene(), "Sparks", false);
    sparks.Transform().SetParent(&o.Transform(), false);
    particles = &sparks.AddComponent<engine::ParticleEmitter>();
    particles->main.playOnEnable = false;
    sparks.SetActive(true);
    glow->particles = engine::Ref<engine::ParticleEmitter>(particles);
    glow->audioPlayerPrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
    glow->soundEffect.Clips = {engine::Ref<engine::SoundClip>(Clip("Chime"))};
    o.SetActive(true);
    // By the end of this frame the glow has noted the light's intensity of 2 as its full strength
    // and has gone dark.
    Frames(1);
    visitor = &SceneObject::Create("Visitor").AddComponent<engine::BoxShape>();
  }

  // Calling the handler through the component base goes around the physics, so a test picks the
  // exact moment of entry and the visitor's position does not matter.
  void Enter() { static_cast<engine::Component*>(glow)->OnTriggerBegin(*visitor); }
  void Leave() { static_cast<engine::Component*>(glow)->OnTriggerEnd(*visitor); }
  // Adding a half rounds to the nearest frame instead of cutting off: if 0.3 / 0.02 came out just
  // below 15, a plain cast would run 14 frames.
  void Run(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }

  SceneObject* voice = nullptr;
  GlowResponse* glow = nullptr;
  std::vector<engine::SpriteDraw*> sprites;
  engine::Light* light = nullptr;
  engine::ParticleEmitter* particles = nullptr;
  engine::Shape2D* visitor = nullptr;
};

TEST_F(GlowResponseTest, ItStartsDarkAndGlowsWhileSomethingIsInside) {
  ASSERT_EQ(glow->FadeSprites.size(), 2u) << "the older single setting joins the list";
  EXPECT_FALSE(glow->fadeSprite);
  for (const engine::SpriteDraw* s : sprites) EXPECT_FLOAT_EQ(s->color.a, 0.0f);
  EXPECT_FLOAT_EQ(glow->lightStart, 2.0f);
  EXPECT_FLOAT_EQ(light->intensity, 0.0f);
  EXPECT_FALSE(light->Enabled());

  Enter();
  EXPECT_TRUE(particles->IsPlaying());
  EXPECT_TRUE(light->Enabled());
  const std::vector<SceneObject*> voices = Spawned(voice);
  ASSERT_EQ(voices.size(), 1u);
  // The voice takes x and y from the prop, but its z is 0 although the prop stands at z 1.
  EXPECT_EQ(voices[0]->Transform().Position(), Vec3(2, 3, 0));
  Run(0.25);
  // 0.25 s is half of the 0.5 s fade, so the alpha is near 0.5 and the light near 2 x 0.5 = 1. One
  // frame is worth about 0.02 / 0.5 = 0.04 of alpha, which the margin of 0.05 covers.
  EXPECT_NEAR(sprites[0]->color.a, 0.5f, 0.05f);
  EXPECT_NEAR(light->intensity, 1.0f, 0.1f);
  EXPECT_FLOAT_EQ(sprites[1]->color.r, 0.2f) << "only the alpha moves";
  Run(0.3);
  for (const engine::SpriteDraw* s : sprites) EXPECT_FLOAT_EQ(s->color.a, 1.0f);
  EXPECT_GT(light->intensity, 1.9f);

  Leave();
  EXPECT_FALSE(particles->IsEmitting());
  Run(0.55);
  for (const engine::SpriteDraw* s : sprites) EXPECT_FLOAT_EQ(s->color.a, 0.0f);
  EXPECT_LT(light->intensity, 0.1f);
  EXPECT_FALSE(light->Enabled());
}

TEST_F(GlowResponseTest, LeavingAndComingBackMidFadeGoesOnFromTheAlphaShown) {
  Enter();
  Run(0.3);
  // After 0.3 s of a 0.5 s fade the alpha is about 0.6, with room to move either way. A fade that
  // began again from a fixed end would jump to 1 or 0 when it turned.
  const float reached = sprites[0]->color.a;
  ASSERT_GT(reached, 0.4f);
  ASSERT_LT(reached, 0.8f);
  Leave();
  EXPECT_FLOAT_EQ(sprites[0]->color.a, reached) << "no jump when the fade turns";
  Frames(1);
  const float falling = sprites[0]->color.a;
  EXPECT_LT(falling, reached);
  // One frame of a 0.5 s fade moves the alpha by about 0.04, so a drop of 0.1 or more would be a
  // jump.
  EXPECT_GT(falling, reached - 0.1f);
  Enter();
  EXPECT_FLOAT_EQ(sprites[0]->color.a, falling);
  Frames(1);
  EXPECT_GT(sprites[0]->color.a, falling);
  Run(0.55);
  EXPECT_FLOAT_EQ(sprites[0]->color.a, 1.0f);
}

TEST_F(GlowResponseTest, AGlowOnAnInactiveObjectStartsNoFade) {
  Enter();
  Run(0.55);
  glow->Object().SetActive(false);
  // The log is cleared so that an error found below comes from FadeEnd and not from the steps
  // before it. On an inactive object that call leaves the alpha at 1 but still has the shape
  // switched off.
  log.Clear();
  glow->FadeEnd();
  EXPECT_FALSE(glow->Fading(*sprites[0]));
  EXPECT_FLOAT_EQ(sprites[0]->color.a, 1.0f);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << "no routine is asked for";
  EXPECT_FALSE(glow->Object().Get<engine::CircleShape>()->Enabled());
}

TEST_F(GlowResponseTest, TheEndActionPutsTheGlowOutForGood) {
  SceneObject& host = SceneObject::CreateIn(engine::World::ActiveScene(), "Room Machine", false);
  engine::Machine& machine = host.AddComponent<engine::Machine>();
  machine.AddState("Idle").AddTransition("END", "End");
  machine.AddState("End").Add<GlowResponseEnd>().target = engine::OwnerObject::Given(&glow->Object());
  host.SetActive(true);
  Frames(1);
  Enter();
  Run(0.55);

  // The event changes the state and runs the action within this call, so the action is finished
  // before a frame passes. The fade it began goes on by itself, and with the shape off the trigger
  // can no longer report a visitor.
  machine.SendEvent("END");
  EXPECT_TRUE(machine.FindState("End")->Actions()[0]->finished);
  EXPECT_FALSE(particles->IsEmitting());
  EXPECT_FALSE(glow->Object().Get<engine::CircleShape>()->Enabled());
  EXPECT_TRUE(glow->Fading(*sprites[0]));
  Run(0.55);
  EXPECT_FLOAT_EQ(sprites[0]->color.a, 0.0f);
  EXPECT_FALSE(light->Enabled());
}

TEST_F(GlowResponseTest, SpritesGoneFromTheSceneStillLeaveTheLightToGlow) {
  for (engine::SpriteDraw* s : sprites) engine::DestroyNow(s->Object());
  // The raw pointers are dropped together with the objects they pointed to. The glow still has to
  // run the light's fade with no sprite left to fade beside it.
  sprites.clear();
  Enter();
  EXPECT_TRUE(light->Enabled());
  Run(0.55);
  EXPECT_GT(light->intensity, 1.9f);
  Leave();
  Run(0.55);
  EXPECT_LT(light->intensity, 0.1f);
  EXPECT_FALSE(light->Enabled());
}

// Touch shake

// A plant at (5, 0) with its particles, a sound table through a pooled voice, and either a
// frame animator of four frames at 10 per second (0.4 s) or a toolkit animator.
class TouchShakeTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    voice = &VoiceTemplate();
    texture = engine::Texture::Create(8, 8);
    // Pictures 0 to 3 are the animation and 4 is the resting picture, which no frame shows, so a
    // test can tell whether it was put back.
    for (int i = 0; i < 5; ++i) pictures.emplace_back(engine::Sprite::Create(texture, {0.0f, 0.0f, 8.0f, 8.0f}));
    table = std::make_unique<RandomAudioClipTable>();
    RandomAudioClipTable::Option option;
    option.Clip = engine::Ref<engine::SoundClip>(Clip("Rustle"));
    table->options = {option};
    // The pause flag is static, so it is cleared here in case an earlier test left it set.
    SpriteAnimator::Set_g_Paused(false);
    library = std::make_unique<SpriteAnimation>();
    library->clips.reserve(1);
    collection = &testsupport::MakeSheet(1);
    // The sheet holds one sprite: every frame shows it.
    library->clips.push_back(
        testsupport::MakeClip("Shake", collection, 3, 10.0f, SpriteAnimationClip::WrapMode::Once, {}, 1));
  }
  void TearDown() override {
    // The base goes first because the plants' animators refer to the library, which has to outlive
    // them.
    PropTest::TearDown();
    library.reset();
  }

  enum class Kind { Frames, Toolkit, None };
  TouchShake& Plant(Kind kind, bool animatorActive = true) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Plant", false);
    o.Transform().SetPosition(Vec3(5, 0, 0));
    TouchShake& shake = o.AddComponent<TouchShake>();
    SceneObject& art = SceneObject::Create("Art");
    art.Transform().SetParent(&o.Transform(), false);
    art.SetActive(animatorActive);
    auto& sprite = art.AddComponent<engine::SpriteDraw>();
    sprite.sprite = pictures[4];
    if (kind == Kind::Frames) {
      auto& frames = art.AddComponent<BasicSpriteAnimator>();
      frames.fps = 10.0f;
      frames.frames = {pictures[0], pictures[1], pictures[2], pictures[3]};
      frames.startRandom = false;
      shake.anim = engine::Ref<BasicSpriteAnimator>(&frames);
      shake.spriteRenderer = engine::Ref<engine::SpriteDraw>(&sprite);
    } else if (kind == Kind::Toolkit) {
      art.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
      auto& toolkit = art.AddComponent<SpriteAnimator>();
      toolkit.library = engine::Ref<SpriteAnimation>(library.get());
      toolkit.Play("Shake");
      shake.toolkitAnim = engine::Ref<SpriteAnimator>(&toolkit);
    }
    SceneObject& leaves = SceneObject::CreateIn(engine::World::ActiveScene(), "Leaves", false);
    leaves.Transform().SetParent(&o.Transform(), false);
    // A new plant replaces this pointer, so particle counts belong to the latest plant.
    particles = &leaves.AddComponent<engine::ParticleEmitter>();
    particles->main.playOnEnable = false;
    // With emission off, the particles counted are those thrown out by a touch, which lets a test
    // expect exactly 20.
    particles->emission.enabled = false;
    leaves.SetActive(true);
    shake.particles = engine::Ref<engine::ParticleEmitter>(particles);
    shake.audioSourcePrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
    shake.audioTable = engine::Ref<RandomAudioClipTable>(table.get());
    o.SetActive(true);
    Frames(1);
    return shake;
  }
  void Touch(TouchShake& shake, const char* tag) {
    SceneObject& o = SceneObject::Create(tag);
    o.tag = tag;
    static_cast<engine::Component&>(shake).OnTriggerBegin(o.AddComponent<engine::BoxShape>());
  }
  int Voices() { return static_cast<int>(Spawned(voice).size()); }

  SceneObject* voice = nullptr;
  std::shared_ptr<engine::Texture> texture;
  std::vector<engine::Asset<engine::Sprite>> pictures;
  std::unique_ptr<RandomAudioClipTable> table;
  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* collection = nullptr;
  engine::ParticleEmitter* particles = nullptr;
};

TEST_F(TouchShakeTest, AHeroTouchShakesOnceThroughTheFrameAnimatorAndPutsThePictureBack) {
  TouchShake& shake = Plant(Kind::Frames);
  EXPECT_FALSE(shake.anim->Enabled()) << "still until touched";
  // Set again by hand, because this is the picture the shake must remember at the touch and
  // restore at its end, whatever the first frame left there.
  shake.spriteRenderer->sprite = pictures[4];
  Touch(shake, "HeroBox");
  EXPECT_TRUE(shake.Shaking());
  EXPECT_EQ(particles->ParticleCount(), 20);
  EXPECT_EQ(Voices(), 1);
  EXPECT_TRUE(shake.anim->Enabled());
  EXPECT_EQ(shake.spriteRenderer->sprite, pictures[0]);

  Touch(shake, "Player");
  EXPECT_EQ(particles->ParticleCount(), 20) << "a touch during a shake is ignored";
  EXPECT_EQ(Voices(), 1);
  // Twenty frames are 20 x 0.02 = 0.4 s, the length of four pictures at 10 a second. The shake
  // still counts as running there and is over by 0.44 s.
  Frames(1 + 19);
  EXPECT_TRUE(shake.Shaking());
  Frames(2);
  EXPECT_FALSE(shake.Shaking());
  EXPECT_FALSE(shake.anim->Enabled());
  EXPECT_EQ(shake.spriteRenderer->sprite, pictures[4]);

  Frames(10);
  Touch(shake, "Player");
  EXPECT_TRUE(shake.Shaking()) << "once idle it answers again";
}

TEST_F(TouchShakeTest, TheToolkitAnimatorReplaysItsClipFromTheFirstFrame) {
  TouchShake& shake = Plant(Kind::Toolkit);
  // Plant has already started the clip once, so after 0.2 s the touch must begin it again at frame
  // 0.
  Frames(10);
  Touch(shake, "Player");
  EXPECT_TRUE(shake.Shaking());
  EXPECT_EQ(shake.toolkitAnim->CurrentFrame(), 0);
  EXPECT_TRUE(shake.toolkitAnim->Playing());
  // Three frames at 10 a second last 0.3 s: 14 steps are 0.28 s, still inside the clip, and 16 are
  // 0.32 s, past its end.
  Frames(14);
  EXPECT_TRUE(shake.Shaking());
  Frames(2);
  EXPECT_FALSE(shake.Shaking()) << "over after the clip's 0.3 s";
}

TEST_F(TouchShakeTest, NoShakeWithoutAHeroAnActiveAnimatorOrAnyAnimator) {
  struct Row {
    const char* name;
    Kind kind;
    bool animatorActive;
    const char* tag;
  };
  const Row rows[] = {{"an enemy touch", Kind::Frames, true, "Enemy"},
                      {"the frame animator's object inactive", Kind::Frames, false, "HeroBox"},
                      {"the toolkit animator's object inactive", Kind::Toolkit, false, "Player"},
                      {"neither animator", Kind::None, true, "HeroBox"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TouchShake& shake = Plant(row.kind, row.animatorActive);
    // The plants of all rows share one voice pool, so the count is compared with the one just
    // before the touch and not with zero.
    const int voicesBefore = Voices();
    Touch(shake, row.tag);
    EXPECT_FALSE(shake.Shaking());
    EXPECT_EQ(particles->ParticleCount(), 0) << "no particles";
    EXPECT_EQ(Voices(), voicesBefore) << "no sound";
    shake.Object().SetActive(false);
  }
}

}  // namespace
