/*
 * Runs grass props frame by frame against moving colliders and reads the result from renderers,
 * animators and the object tree. GrassTest builds tufts that bend by a curve, and the bend is read
 * back from the renderer's `_PushAmount`. AnimatedGrassTest derives from it and builds tufts that
 * answer with animator states and sounds. Objects are built inactive, so a test sets fields, scale
 * and extra parts first, then activates them, then runs frames. GrassBehaviour and Grass keep
 * static counts and lists that are compared with exact numbers, so these tests rely on starting
 * with none left over. Expected bends assume frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "combat/HitInstance.h"
#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Curve.h"
#include "engine/core/Destroy.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "hero/HeroController.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "tests/world/PropTestKit.h"
#include "world/props/FSMActionReplacements.h"
#include "world/props/Grass.h"
#include "world/props/GrassBehaviour.h"
#include "world/props/GrassCut.h"
#include "world/props/GrassSpriteBehaviour.h"
#include "world/props/GrassWind.h"
#include "world/props/TownGrass.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The push is read from the renderer's overrides and not from its material. Tufts share one
// material, so a value stored there could not differ between two of them.
float PushOf(const engine::SpriteDraw& renderer) {
  engine::PropertyBlock block;
  renderer.GetOverrides(block);
  return block.GetFloat("_PushAmount");
}

class GrassTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    baseMaterial = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    baseMaterial->name = "Grass Mat";
    otherMaterial = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    otherMaterial->name = "Other Mat";
  }

  // A tuft: a wide trigger on the object and one sprite renderer in a child, built inactive.
  GrassBehaviour& Tuft(const std::string& name, Vec3 position = Vec3(0, 0, 0.004f),
                       std::shared_ptr<engine::Material> material = nullptr) {
    // Created inactive so that the caller can still change the tuft before it starts, for example
    // set walkReactLength to 0, mark it neverInfected or add a GrassCut.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    o.Transform().SetPosition(position);
    auto& box = o.AddComponent<engine::BoxShape>();
    // Four units wide, so the box reaches two units to either side of the centre. Movers placed
    // one unit off centre are inside from their first frame and on a known side, which decides the
    // sign of the bend.
    box.SetSize({4, 2});
    box.SetTrigger(true);
    SceneObject& child = SceneObject::Create(name + " Sprite");
    child.Transform().SetParent(&o.Transform(), false);
    // Without a material argument tufts get the same source material, which the tests of the
    // shared copies depend on.
    child.AddComponent<engine::SpriteDraw>().SetSharedMaterial(material ? material : baseMaterial);
    auto& tuft = o.AddComponent<GrassBehaviour>();
    // With linear curves an expected bend is amount * time / length. The walk set gives 1 * 0.02 /
    // 1 = 0.02 after one frame, and the shorter attack set climbs faster, so the size of the bend
    // tells which set is running.
    tuft.walkReactCurve = engine::Curve::Linear();
    tuft.walkReactLength = 1.0f;
    tuft.attackReactCurve = engine::Curve::Linear();
    tuft.attackReactLength = 0.5f;
    return tuft;
  }
  static engine::SpriteDraw& Renderer(GrassBehaviour& tuft) {
    return *tuft.Object().GetInChildren<engine::SpriteDraw>(true);
  }
  // The pushed value is the curve's bend plus the tuft's own PushAmountError. Taking that off
  // leaves the signed bend: positive when the entry came from the left, negative when it came from
  // the right.
  static float Bend(GrassBehaviour& tuft) { return PushOf(Renderer(tuft)) - tuft.PushAmountError(); }

  // A moving collider of `tag`; kinematic so that it keeps its velocity.
  SceneObject& Mover(const std::string& tag, Vec2 position, Vec2 velocity = Vec2(0, 0)) {
    // The counter keeps the names apart when a test spawns several movers with one tag.
    SceneObject& o = Box(tag + " " + std::to_string(++movers), position, Vec2(0.5f, 0.5f), 0, tag != "Player", true,
                         engine::BodyType2D::Kinematic);
    o.tag = tag;
    o.Get<engine::Body2D>()->SetVelocity(velocity);
    return o;
  }

  // The fixture keeps its own hold on both source materials, so their addresses and colours can be
  // compared with the copies the tufts draw with.
  std::shared_ptr<engine::Material> baseMaterial;
  std::shared_ptr<engine::Material> otherMaterial;
  int movers = 0;
};

// Follows one tuft through its whole cycle: resting and unvisited, swaying, swaying again because
// the hero keeps walking, resting but watched, and unvisited again once the hero has left.
TEST_F(GrassTest, ASwayingTuftIgnoresNewEntriesAndAWalkingHeroKeepsItSwaying) {
  GrassBehaviour& tuft = Tuft("Tuft");
  tuft.Object().SetActive(true);
  Frames(1);
  EXPECT_EQ(GrassBehaviour::BusyCount(), 0u) << "a resting tuft is never visited";

  // At 0.2 units a second the hero covers about 0.23 units in the 57 frames until it is stopped.
  // It therefore stays inside the box and left of the centre, and the sign of the bend cannot
  // flip.
  SceneObject& body = Mover("Player", Vec2(-1, 0), Vec2(0.2f, 0));
  Frames(1);
  ASSERT_FALSE(tuft.Returned());
  Frames(10);
  const float walkBend = Bend(tuft);
  EXPECT_GT(walkBend, 0.0f) << "the tuft is right of the walker and bends away";
  EXPECT_LE(walkBend, 1.0f);

  // A swing while it sways changes nothing: the walk set stays.
  Mover("Nail Attack", Vec2(1, 0));
  // The blade stands right of the tuft, so a sway started by it would lean the other way and be
  // negative. The walk set just adds 0.02 to the bend it already had.
  Frames(1);
  EXPECT_FALSE(tuft.IsCut());
  EXPECT_NEAR(Bend(tuft), walkBend + 0.02f, 1e-3f) << "still the walk curve, one frame on";

  // The walk sway lasts one second; the hero still walks inside, so a new one starts at once.
  Frames(45);
  EXPECT_FALSE(tuft.Returned());
  EXPECT_LT(Bend(tuft), 0.2f) << "a fresh sway starts low on the curve";

  // Standing still inside: the sway runs out and the tuft rests.
  body.Get<engine::Body2D>()->SetVelocity({0, 0});
  // 60 frames are 1.2 s, longer than a whole walk sway, so the running one must finish whatever
  // its phase.
  Frames(60);
  EXPECT_TRUE(tuft.Returned());
  EXPECT_NEAR(PushOf(Renderer(tuft)), tuft.PushAmountError() + 1.0f, 1e-4f) << "last value: the curve's end";
  EXPECT_EQ(GrassBehaviour::BusyCount(), 1u) << "only watched while the hero stands inside";

  // Moving the body out of the box ends the contact, and that takes the tuft off the busy count.
  // Being at rest was not enough while the hero stood inside.
  body.Transform().SetPosition({10, 0, 0});
  Frames(2);
  EXPECT_EQ(GrassBehaviour::BusyCount(), 0u);
}

// A zero length would sample the curve at 0 / 0; the sway ends at once on the curve's end.
TEST_F(GrassTest, ASwayOfLengthZeroPushesTheCurvesEndInOneStep) {
  GrassBehaviour& tuft = Tuft("Tuft");
  tuft.walkReactLength = 0.0f;
  tuft.Object().SetActive(true);
  Frames(1);
  Mover("Enemy", Vec2(-1, 0));
  Frames(1);
  ASSERT_TRUE(tuft.Returned()) << "one step ends it";
  const float push = PushOf(Renderer(tuft));
  EXPECT_TRUE(std::isfinite(push));
  EXPECT_NEAR(push - tuft.PushAmountError(), 1.0f, 1e-4f) << "the curve's end, bending away from the enemy";
}

// Both enemies stand one unit left of their tuft, so the x scale of -1 is the one difference that
// counts. The tufts are 20 units apart, which keeps each enemy out of the other's box. Bend
// removes the per-tuft error, and that is why the two values can be compared within 1e-5.
TEST_F(GrassTest, AMirroredTuftBendsTheOtherWay) {
  GrassBehaviour& plain = Tuft("Plain", Vec3(0, 0, 0.004f));
  GrassBehaviour& mirrored = Tuft("Mirrored", Vec3(20, 0, 0.004f));
  mirrored.Transform().SetLocalScale({-1, 1, 1});
  plain.Object().SetActive(true);
  mirrored.Object().SetActive(true);
  Frames(1);
  Mover("Enemy", Vec2(-1, 0));
  Mover("Enemy", Vec2(19, 0));
  Frames(10);
  EXPECT_GT(Bend(plain), 0.1f);
  EXPECT_NEAR(Bend(mirrored), -Bend(plain), 1e-5f);
}

TEST_F(GrassTest, TheInfectedTintIsOneChangeOfTheSharedCopy) {
  // The tagged object has to be in the scene before the tufts start; the next test leaves it out
  // and expects no tint.
  SceneObject& flag = SceneObject::Create("Infected Flag");
  flag.tag = "Infected Flag";
  const engine::Color tint(1, 0.5f, 0.2f, 1);
  GrassBehaviour& a = Tuft("A", Vec3(0, 0, 0.004f));
  GrassBehaviour& b = Tuft("B", Vec3(10, 0, 0.004f));
  GrassBehaviour& never = Tuft("Never", Vec3(20, 0, 0.004f));
  never.neverInfected = true;
  for (GrassBehaviour* t : {&a, &b, &never}) {
    t->infectedColor = tint;
    t->Object().SetActive(true);
  }
  // Taken before any frame runs, so that a tint written into the source material by mistake would
  // show up as a difference.
  const engine::Color original = baseMaterial->GetColor();
  Frames(3);
  ASSERT_TRUE(a.SharedMaterial());
  EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial()) << "one copy per base material";
  EXPECT_EQ(Renderer(b).SharedMaterial(), a.SharedMaterial());
  EXPECT_NE(a.SharedMaterial().Get(), baseMaterial.get()) << "a copy, never the source";
  EXPECT_EQ(a.SharedMaterial()->GetColor(), tint);
  EXPECT_TRUE(GrassBehaviour::colorSet);
  ASSERT_TRUE(never.SharedMaterial());
  // This tuft has the same source material as the other two but must not share their copy, because
  // the tint is applied to the copy as a whole.
  EXPECT_NE(never.SharedMaterial(), a.SharedMaterial());
  EXPECT_EQ(never.SharedMaterial()->GetColor(), original);
  EXPECT_EQ(baseMaterial->GetColor(), original);
  // One source gives two entries here: the tinted copy used by A and B, and the plain copy for the
  // tuft that is never infected.
  EXPECT_EQ(GrassBehaviour::sharedMaterials.size(), 2u);
}

TEST_F(GrassTest, WithoutTheFlagNothingIsTintedAndTheTableEmptiesWithTheLastTuft) {
  GrassBehaviour& a = Tuft("A", Vec3(0, 0, 0.004f));
  // A different source material, so the two tufts cannot share a copy and the table holds two
  // entries.
  GrassBehaviour& b = Tuft("B", Vec3(10, 0, 0.004f), otherMaterial);
  a.infectedColor = b.infectedColor = engine::Color(1, 0, 0, 1);
  a.Object().SetActive(true);
  b.Object().SetActive(true);
  Frames(3);
  EXPECT_FALSE(GrassBehaviour::colorSet);
  EXPECT_EQ(a.SharedMaterial()->GetColor(), baseMaterial->GetColor());
  EXPECT_EQ(GrassBehaviour::grassCount, 2);
  EXPECT_EQ(GrassBehaviour::sharedMaterials.size(), 2u);
  // The two tufts leave by different routes, one by deactivating its object and one by disabling
  // the component. Both must lower grassCount, and the table is cleared when the count reaches 0,
  // not before.
  a.Object().SetActive(false);
  EXPECT_EQ(GrassBehaviour::sharedMaterials.size(), 2u) << "one tuft still holds the table";
  b.SetEnabled(false);
  EXPECT_EQ(GrassBehaviour::grassCount, 0);
  EXPECT_TRUE(GrassBehaviour::sharedMaterials.empty());
}

// A cut shows in several places at once: the flag, the vanished GrassCut, the stump's renderer and
// the stronger attack sway. An entry that does not cut must leave the first three alone and still
// start the walk sway.
TEST_F(GrassTest, WhoCutsAndWhoOnlySways) {
  HeroController& h = WaitingHero();
  struct Row {
    const char* tag;
    bool superDashing;
    bool cuts;
  };
  // The hero's own contact cuts just for the tag HeroBox during a super dash. HeroBox without the
  // dash and Player with it are both listed to show that neither condition is enough alone.
  const Row rows[] = {{"Sharp Shadow", false, true}, {"Nail Attack", false, true}, {"HeroBox", true, true},
                      {"HeroBox", false, false},     {"Player", true, false},      {"Enemy", false, false}};
  int i = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + (row.superDashing ? " dashing" : ""));
    h.cState->superDashing = row.superDashing;
    // Movers of earlier rows stay in the world, so the tufts stand 30 units apart (30, 60, up to
    // 180) and a box of width 4 never reaches a neighbour's mover.
    const float x = 30.0f * float(++i);
    GrassBehaviour& tuft = Tuft("Tuft " + std::to_string(i), Vec3(x, 0, 0.004f));
    auto& cut = tuft.Object().AddComponent<GrassCut>();
    SceneObject& stump = SceneObject::Create("Stump");
    stump.Transform().SetParent(&tuft.Transform(), false);
    auto& stumpDraw = stump.AddComponent<engine::SpriteDraw>();
    // The stump starts hidden, so finding it enabled later proves that the cut worked through its
    // `enable` list.
    stumpDraw.SetEnabled(false);
    cut.disable = {engine::Ref<engine::SpriteDraw>(&Renderer(tuft))};
    cut.enable = {engine::Ref<engine::SpriteDraw>(&stumpDraw)};
    tuft.Object().SetActive(true);
    Frames(1);
    // One unit right of the centre, so the bend must come out negative: -2 * 0.02 / 0.5 = -0.08
    // for a cut and -0.02 for a plain sway.
    Mover(row.tag, Vec2(x + 1, 0));
    Frames(2);
    EXPECT_EQ(tuft.IsCut(), row.cuts);
    EXPECT_EQ(tuft.Object().Get<GrassCut>() == nullptr, row.cuts) << "cut once: the cutter removes itself";
    EXPECT_EQ(stumpDraw.Enabled(), row.cuts);
    EXPECT_FALSE(tuft.Returned()) << "every entry sways it";
    const float bend = Bend(tuft);
    EXPECT_LT(bend, 0.0f) << "the tuft is left of the entry";
    // One frame into the sway: the attack set is amount 2 over 0.5 s, the walk set 1 over 1 s.
    EXPECT_NEAR(bend, row.cuts ? -2.0f * 0.02f / 0.5f : -0.02f, 1e-3f);
  }
  h.cState->superDashing = false;
}

TEST_F(GrassTest, NailWindSwaysOneFrameLaterAndFarTuftsNeverReact) {
  GrassBehaviour& tuft = Tuft("Windy");
  SceneObject& area = SceneObject::Create("Wind Area");
  area.Transform().SetParent(&tuft.Transform(), false);
  auto& areaBox = area.AddComponent<engine::BoxShape>();
  // Ten units wide, so the area reaches x = 5 and the blade at x = 4 is inside it.
  areaBox.SetSize({10, 2});
  areaBox.SetTrigger(true);
  area.AddComponent<GrassWind>();
  tuft.Object().Get<engine::BoxShape>()->SetEnabled(false);  // only the wind area hears the swing
  // The depth of 2.5 is what makes this tuft a far one. It drops its cutter and its box soon after
  // it starts, where the usual depth of 0.004 keeps both.
  GrassBehaviour& far = Tuft("Far", Vec3(40, 0, 2.5f));
  far.Object().AddComponent<GrassCut>();
  tuft.Object().SetActive(true);
  far.Object().SetActive(true);
  Frames(2);
  EXPECT_EQ(far.Object().Get<GrassCut>(), nullptr);
  EXPECT_EQ(far.Object().Get<engine::BoxShape>(), nullptr);

  Mover("Nail Attack", Vec2(4, 0));
  // Placed exactly on the far tuft, so it is the missing box, not the distance, that keeps it from
  // reacting.
  Mover("Nail Attack", Vec2(40, 0));
  // Just one frame: the blade has entered the wind area, but the sway must not have begun. The
  // next frame starts it.
  engine::Engine::Frame();
  EXPECT_TRUE(tuft.Returned()) << "the wind waits one frame";
  Frames(1);
  EXPECT_FALSE(tuft.Returned());
  EXPECT_FALSE(tuft.IsCut()) << "wind never cuts";
  EXPECT_TRUE(far.Returned());
}

class AnimatedGrassTest : public GrassTest {
 protected:
  void SetUp() override {
    GrassTest::SetUp();
    graph = std::make_unique<engine::AnimatorGraph>();
    // The states carry the names the grass components ask for. They are told apart by name hash,
    // so a renamed state would break the StateOf comparisons.
    for (const char* name : {"Idle", "Push", "Dead", "WindyIdle", "WindyPush"}) {
      graph->AddState(0, engine::AnimState{name, 0, 1.0f, false, 1.0f, {}});
    }
    table = std::make_unique<RandomAudioClipTable>();
    table->options.push_back({engine::Ref<engine::SoundClip>(Clip("rustle")), 1.0f});
  }
  // The animators point at the graph without owning it, and the grass refers to the table. The
  // base teardown therefore runs first, and the two are freed after it.
  void TearDown() override {
    GrassTest::TearDown();
    graph.reset();
    table.reset();
  }
  // The grass component is added last, when the box, animator and sound source are already on the
  // object. The object is returned inactive, so sounds and prefabs can be assigned before it
  // starts.
  template <class T>
  T& Animated(const std::string& name, Vec3 position) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    o.Transform().SetPosition(position);
    auto& box = o.AddComponent<engine::BoxShape>();
    box.SetSize({1, 1});
    box.SetTrigger(true);
    o.AddComponent<engine::StateAnimator>().SetGraph(graph.get());
    // Keeps the source quiet on activation, so that the voices counted later come from the grass
    // itself.
    o.AddComponent<engine::SoundSource>().playOnEnable = false;
    return o.AddComponent<T>();
  }
  static int StateOf(const engine::Component& c) {
    return c.Object().Get<engine::StateAnimator>()->CurrentState(0).shortNameHash;
  }
  static int Hash(const char* name) { return engine::StateAnimator::NameHash(name); }
  static size_t Voices(const engine::Component& c) { return c.Object().Get<engine::SoundSource>()->OneShots().size(); }

  std::unique_ptr<engine::AnimatorGraph> graph;
  std::unique_ptr<RandomAudioClipTable> table;
};

// The component disables itself after starting, yet contacts and direct Hit calls must still get
// through. Code that ignores calls while disabled would break this tuft.
TEST_F(AnimatedGrassTest, ATuftSwitchesItselfOffAndStillHearsContactsAndHits) {
  SceneObject& piece = Template("Cut Piece");
  SceneObject& infectedPiece = Template("Infected Piece");
  Grass& grass = Animated<Grass>("Grass", Vec3(0, 0, 0));
  grass.pushAudioClipTable = engine::Ref<RandomAudioClipTable>(table.get());
  grass.cutPrefab0 = engine::Ref<SceneObject>(&piece);
  grass.infectedCutPrefab0 = engine::Ref<SceneObject>(&infectedPiece);
  grass.Object().SetActive(true);
  Frames(2);
  EXPECT_FALSE(grass.Enabled()) << "no particle timer runs";
  EXPECT_EQ(StateOf(grass), Hash("Idle"));

  Mover("Enemy", Vec2(0, 0));
  Frames(2);
  EXPECT_EQ(StateOf(grass), Hash("Push"));
  EXPECT_EQ(Voices(grass), 1u);

  HitInstance hit;
  hit.DamageDealt = 0;
  grass.Hit(hit);
  EXPECT_FALSE(grass.IsCut()) << "a harmless hit";
  EXPECT_TRUE(Spawned(&piece).empty());

  hit.DamageDealt = 1;
  grass.Hit(hit);
  // The cut asks the animator for a new state, and a frame has to pass before CurrentState reports
  // it.
  Frames(1);
  EXPECT_TRUE(grass.IsCut());
  EXPECT_EQ(StateOf(grass), Hash("Dead"));
  EXPECT_FALSE(grass.Object().Get<engine::BoxShape>()->Enabled());
  ASSERT_EQ(Spawned(&piece).size(), 1u);
  // No infected flag exists in this scene, so the plain cut piece is spawned and the infected one
  // is not.
  EXPECT_TRUE(Spawned(&infectedPiece).empty());
  grass.Hit(hit);
  EXPECT_EQ(Spawned(&piece).size(), 1u) << "cut once";
}

TEST_F(AnimatedGrassTest, PushAllIsSilentAndSkipsCutTufts) {
  Grass& a = Animated<Grass>("A", Vec3(0, 0, 0));
  Grass& b = Animated<Grass>("B", Vec3(10, 0, 0));
  Grass& far = Animated<Grass>("Far", Vec3(20, 0, 2.0f));
  for (Grass* g : {&a, &b, &far}) {
    // The clip table is assigned on purpose. With it in place, zero voices after PushAll mean that
    // the push is silent, not that there was nothing to play.
    g->pushAudioClipTable = engine::Ref<RandomAudioClipTable>(table.get());
    g->Object().SetActive(true);
  }
  Frames(2);
  HitInstance hit;
  hit.DamageDealt = 1;
  b.Hit(hit);
  Frames(1);
  // The cut tuft is still listed, so PushAll has to skip it by its state.
  EXPECT_EQ(Grass::grasses.size(), 3u);
  Grass::PushAll();
  Frames(1);
  EXPECT_EQ(StateOf(a), Hash("Push"));
  EXPECT_EQ(StateOf(b), Hash("Dead"));
  EXPECT_EQ(Voices(a), 0u);
  EXPECT_EQ(Voices(b), 0u);
  // Destroyed at once, not at the end of the frame, so the next PushAll would run into a dead
  // entry if the tuft had not removed itself from the list.
  engine::DestroyNow(a.Object());
  EXPECT_EQ(Grass::grasses.size(), 2u);
  Grass::PushAll();  // a destroyed tuft is gone from the list
}

TEST_F(AnimatedGrassTest, SpriteGrassOffScreenIgnoresContactsEntirely) {
  SceneObject& effect = Template("Cut Effect");
  // An uneven scale of 2 shows that the cut flips the sign of x and keeps its size: 2 becomes -2
  // for an attacker on the right.
  effect.Transform().SetLocalScale({2, 1, 1});
  GrassSpriteBehaviour& tuft = Animated<GrassSpriteBehaviour>("Sprite Grass", Vec3(0, 0, 0));
  auto& draw = tuft.Object().AddComponent<engine::SpriteDraw>();
  draw.sprite = engine::Sprite::Create(engine::Texture::Create(100, 100), engine::Rect(0, 0, 100, 100));
  tuft.cutEffectPrefab = engine::Ref<SceneObject>(&effect);
  tuft.Object().SetActive(true);
  Frames(2);
  EXPECT_FALSE(tuft.Visible());
  SceneObject& sword = Mover("Nail Attack", Vec2(0.5f, 0));
  Frames(2);
  EXPECT_FALSE(tuft.IsCut()) << "no camera sees it";
  EXPECT_EQ(StateOf(tuft), Hash("Idle"));
  // The first blade is removed so that the second one makes a fresh entry. A contact that began
  // while the tuft was unseen would not begin again.
  engine::DestroyNow(sword);

  SceneObject& cam = SceneObject::Create("Camera");
  cam.Transform().SetPosition({0, 0, -10});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.ortho = true;
  Frames(2);
  ASSERT_TRUE(tuft.Visible());
  Mover("Nail Attack", Vec2(0.5f, 0));
  Frames(2);
  EXPECT_TRUE(tuft.IsCut());
  EXPECT_EQ(StateOf(tuft), Hash("Dead"));
  ASSERT_EQ(Spawned(&effect).size(), 1u);
  EXPECT_FLOAT_EQ(Spawned(&effect)[0]->Transform().LocalScale().x, -2.0f) << "attacker right of the tuft";
  tuft.SetWindy();
  EXPECT_FALSE(tuft.isWindy) << "a cut tuft stays as it is";
}

// Wind changes two things together, the idle state and noPushAnimation, and SetNotWindy must put
// both back. A frame runs after each call so that the animator can take up the new state.
TEST_F(AnimatedGrassTest, WindySpriteGrassPlaysTheWindyStatesAndNoPush) {
  GrassSpriteBehaviour& tuft = Animated<GrassSpriteBehaviour>("Sprite Grass", Vec3(0, 0, 0));
  tuft.Object().SetActive(true);
  Frames(2);
  tuft.SetWindy();
  Frames(1);
  EXPECT_TRUE(tuft.noPushAnimation);
  EXPECT_EQ(StateOf(tuft), Hash("WindyIdle"));
  tuft.SetNotWindy();
  Frames(1);
  EXPECT_FALSE(tuft.noPushAnimation);
  EXPECT_EQ(StateOf(tuft), Hash("Idle"));
}

// Cutting switches the whole clump off, which would also switch off its children. The debris and
// the sound source must therefore be detached to stay active and audible.
TEST_F(AnimatedGrassTest, TownGrassLeavesItsDebrisAndItsSoundBehind) {
  SceneObject& clump = SceneObject::CreateIn(engine::World::ActiveScene(), "Clump", false);
  clump.Transform().SetPosition({3, 1, 0});
  auto& box = clump.AddComponent<engine::BoxShape>();
  box.SetSize({1, 1});
  box.SetTrigger(true);
  auto& town = clump.AddComponent<TownGrass>();
  SceneObject& bit = SceneObject::Create("Bit");
  bit.Transform().SetParent(&clump.Transform(), false);
  // Half a unit from a clump at x = 3, so the detached bit must stay at x = 3.5. Detaching must
  // keep the world position and not reuse the local offset.
  bit.Transform().SetLocalPosition({0.5f, 0, 0});
  bit.SetActive(false);
  SceneObject& voice = SceneObject::Create("Voice");
  voice.Transform().SetParent(&clump.Transform(), false);
  auto& source = voice.AddComponent<engine::SoundSource>();
  source.playOnEnable = false;
  town.debris = {engine::Ref<SceneObject>(&bit)};
  town.source = engine::Ref<engine::SoundSource>(&source);
  town.cutSound = {engine::Ref<engine::SoundClip>(Clip("snip"))};
  clump.SetActive(true);
  Frames(1);
  Mover("Enemy", Vec2(3, 1));
  Frames(1);
  EXPECT_TRUE(clump.ActiveInTree()) << "only cutting blows";
  Mover("Nail Attack", Vec2(3, 1));
  Frames(1);
  EXPECT_FALSE(clump.ActiveInTree());
  EXPECT_TRUE(bit.ActiveInTree());
  EXPECT_EQ(bit.Transform().Parent(), nullptr);
  EXPECT_NEAR(bit.Transform().Position().x, 3.5f, 1e-5f);
  EXPECT_EQ(voice.Transform().Parent(), nullptr);
  EXPECT_EQ(source.OneShots().size(), 1u);
  // With no nail effect assigned the clump logs this message, and the cut still goes through.
  EXPECT_TRUE(log.Contains("No nail effect assigned to Clump"));
}

// Each range includes its lower bound and excludes its upper one: 44.9 is Right, 45 is Up. Angles
// are not wrapped, so 400 is Unknown and not Right, while -10 is Right because that range has no
// lower limit. NaN fails every comparison and ends as Unknown.
TEST(FSMActionReplacementsTest, DirectionsByPlainThresholds) {
  using D = FSMActionReplacements::Directions;
  const struct {
    float angle;
    D expected;
  } rows[] = {{-10, D::Right}, {0, D::Right},  {44.9f, D::Right}, {45, D::Up},   {134.9f, D::Up},
              {135, D::Left},  {224.9f, D::Left}, {225, D::Down}, {359.9f, D::Down}, {360, D::Unknown},
              {400, D::Unknown}, {std::nanf(""), D::Unknown}};
  for (const auto& row : rows) {
    EXPECT_EQ(FSMActionReplacements::CheckDirectionWithBrokenBehaviour(row.angle), row.expected) << row.angle;
  }
}

}  // namespace
