/*
 * Sets up platform tests: SetUp makes one sprite sheet and a clip library on it, and each animator
 * made by Animator() refers to that library, which the fixture owns. Platform() hands back an
 * inactive object so that a test can add and configure components before switching it on, while
 * Mover() and Slash() are active at once. Tests then step the game, often through RunUntil(), and
 * read the outcome with Heard(), Played() and ClipOf().
 */
#include "tests/world/PlatformsTestKit.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact2D.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"

#include "presentation/GameCameras.h"
#include "tests/support/SpriteClips.h"

namespace worldtest {

namespace {

// Name and frame count of every clip the platforms play.
constexpr std::pair<const char*, int> Clips[] = {
    {"Idle Small", 1},  {"Drop Small", 3},  {"Raise Small", 2}, {"Idle Up", 1},   {"Glimmer Up", 2}, {"Shake Up", 2},
    {"Flip Down 1", 2}, {"Flip Down 2", 2}, {"Idle Down", 1},   {"Flip Up 1", 2}, {"Flip Up 1N", 3}, {"Flip Up 2", 2},
};

}  // namespace

void PlatformsTest::SetUp() {
  PickupsTest::SetUp();
  // The pause flag is static, so a value left by an earlier test would carry over into this one.
  SpriteAnimator::Set_g_Paused(false);
  collection = &testsupport::MakeSheet(3);
  library = std::make_unique<SpriteAnimation>();
  // Single-frame clips loop and longer ones play once and end: "Drop Small" has three frames at 10
  // a second and so lasts 0.3 s.
  for (const auto& [name, frames] : Clips) {
    library->clips.push_back(testsupport::MakeClip(
        name, collection, frames, 10.0f,
        frames == 1 ? SpriteAnimationClip::WrapMode::Loop : SpriteAnimationClip::WrapMode::Once));
  }
}

void PlatformsTest::TearDown() {
  engine::Random::ClearScript();
  PickupsTest::TearDown();
  // The library goes last, because animators refer to it without owning it and may still exist
  // while the base class tears down.
  library.reset();
}

engine::SceneObject& PlatformsTest::Platform(const std::string& name, engine::Vec2 position, engine::Vec2 size) {
  engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
  o.Transform().SetPosition(engine::Vec3(position.x, position.y, 0.0f));
  o.AddComponent<engine::BoxShape>().SetSize(size);
  o.AddComponent<engine::SoundSource>().playOnEnable = false;
  return o;
}

engine::SceneObject& PlatformsTest::Mover(const std::string& name, engine::Vec2 position, engine::Vec2 size, int layer,
                                          engine::Vec2 velocity) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.SetLayer(layer);
  o.Transform().SetPosition(engine::Vec3(position.x, position.y, 0.0f));
  auto& body = o.AddComponent<engine::Body2D>();
  body.SetGravityScale(0.0f);
  body.SetFixedRotation(true);
  body.SetVelocity(velocity);
  o.AddComponent<engine::BoxShape>().SetSize(size);
  return o;
}

engine::SceneObject& PlatformsTest::Slash(engine::Vec2 position, float direction, bool withMachine) {
  engine::SceneObject& o = engine::SceneObject::Create("Slash");
  o.tag = "Nail Attack";
  o.Transform().SetPosition(engine::Vec3(position.x, position.y, 0.0f));
  o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize({1.0f, 0.5f});
  box.SetTrigger(true);
  if (withMachine) {
    auto& machine = o.AddComponent<engine::Machine>();
    machine.SetName("damages_enemy");
    machine.Variables().Add("direction", engine::VarType::Float);
    machine.AddState("Idle");
    machine.SetStartState("Idle");
    machine.Variables().SetFloat("direction", direction);
  }
  return o;
}

SpriteAnimator& PlatformsTest::Animator(engine::SceneObject& parent, const std::string& name) {
  // The child takes over the parent's own active flag. Under a platform that is still inactive,
  // the animator therefore gets its library before it is ever enabled.
  engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, parent.OwnActive());
  o.Transform().SetParent(&parent.Transform(), false);
  o.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
  SpriteAnimator& animator = o.AddComponent<SpriteAnimator>();
  animator.library = engine::Ref<SpriteAnimation>(library.get());
  return animator;
}

// Builds a chain from "Idle" through "Heard 1" to "Heard 4" in which each event moves one state
// on, so the state's name is the count. The last state has no way out, so a fifth event still
// reads as 4.
engine::Machine& PlatformsTest::CameraShake(const std::string& event) {
  engine::SceneObject& o = engine::SceneObject::Create("_GameCameras");
  auto& cameras = o.AddComponent<GameCameras>();
  auto& machine = o.AddComponent<engine::Machine>();
  machine.SetName("CameraShake");
  std::string from = "Idle";
  for (int i = 1; i <= 4; ++i) {
    const std::string to = "Heard " + std::to_string(i);
    machine.AddState(from).AddTransition(event, to);
    from = to;
  }
  machine.AddState(from);
  machine.SetStartState("Idle");
  cameras.cameraShakeFSM = engine::Ref<engine::Machine>(&machine);
  return machine;
}

// Takes the count from the active state's name: "Heard 3" gives 3, and a name without that prefix,
// such as "Idle", gives 0. A number has to follow the prefix, or std::stoi throws.
int PlatformsTest::Heard(const engine::Machine& machine) {
  const std::string_view name = machine.ActiveStateName();
  if (name.substr(0, 6) != "Heard ") return 0;
  return std::stoi(std::string(name.substr(6)));
}

int PlatformsTest::Played(const engine::SoundSource& source, const std::string& clip) {
  int count = 0;
  // The conditional covers the whole && expression, so a voice without a clip adds 0 and is never
  // dereferenced.
  for (const engine::OneShotVoice& voice : source.OneShots()) count += voice.clip && voice.clip->name == clip ? 1 : 0;
  return count;
}

std::string PlatformsTest::ClipOf(const SpriteAnimator& animator) {
  const SpriteAnimationClip* clip = animator.CurrentClip();
  return clip != nullptr ? clip->name : std::string();
}

// The condition is tested before the first step, so one that already holds gives 0. The limit is
// compared before each step and must be exceeded, so the run can go slightly past it before -1 is
// returned. The clock is game time, which has to advance with Step1 for the limit to work.
double PlatformsTest::RunUntil(const std::function<bool()>& done, double limit) {
  const double start = engine::Time::NowDouble();
  while (!done()) {
    if (engine::Time::NowDouble() - start > limit) return -1.0;
    Step1();
  }
  return engine::Time::NowDouble() - start;
}

engine::Contact2D PlatformsTest::ContactBy(engine::Shape2D& own, engine::Shape2D& other, engine::Vec2 normal) {
  engine::Contact2D contact;
  contact.SetColliders(&own, &other);
  engine::ContactPoint2D point;
  point.normal = normal;
  // The point lies on the top edge of `own`, level with the centre of `other`, whatever normal is
  // passed in; the normal is not derived from the shapes.
  point.point = engine::Vec2(other.Bounds().center.x, own.Bounds().Max().y);
  contact.AddPoint(point);
  return contact;
}

}  // namespace worldtest
