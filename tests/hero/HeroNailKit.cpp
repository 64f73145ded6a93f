/*
 * Builds the nail rig that the hero tests share: sprite clips, slash objects parented to the hero,
 * and listener machines that record signals as their active state. SetUp prepares the clip library
 * and the sheet first, since AddClip and MakeSlash read them. MakeHeroWithNail then adds the
 * clips, makes the hero, hangs the slashes under it and wires them into the hero's references.
 */
#include "tests/hero/HeroNailKit.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/State.h"
#include "engine/sprites/ToolkitSprite.h"
#include "tests/support/SpriteClips.h"

namespace herotest {

void NailTest::SetUp() {
  HeroTest::SetUp();
  SpriteAnimator::Set_g_Paused(false);
  library = std::make_unique<SpriteAnimation>();
  // Clip pointers must stay put while clips are added.
  library->clips.reserve(64);
  collection = &testsupport::MakeSheet(16);
}

void NailTest::TearDown() {
  // The animators were given a raw pointer to the library, so it is released only after the base
  // teardown has run.
  HeroTest::TearDown();
  library.reset();
}

void NailTest::AddClip(const std::string& name, int frames, float fps, bool loop) {
  library->clips.push_back(testsupport::MakeClip(
      name, collection, frames, fps, loop ? SpriteAnimationClip::WrapMode::Loop : SpriteAnimationClip::WrapMode::Once));
}

engine::Machine& NailTest::Listener(engine::SceneObject& object, const std::string& name,
                                    const std::vector<std::string>& events) {
  engine::Machine& machine = object.AddComponent<engine::Machine>();
  machine.SetName(name);
  machine.AddState("Idle");
  // Idle and the listed events are all global transitions, so they are heard from whatever state
  // the machine is in. The active state is thus the last listed signal heard.
  machine.AddGlobalTransition("Idle", "Idle");
  for (const std::string& event : events) {
    machine.AddState(event);
    machine.AddGlobalTransition(event, event);
  }
  machine.SetStartState("Idle");
  return machine;
}

NailSlash& NailTest::MakeSlash(const std::string& name, const std::string& animName) {
  // The object is created with its active flag false and switched on last, once its components,
  // its child and animName are in place.
  engine::SceneObject& object = engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
  object.Transform().SetParent(&heroObject->Transform(), false);
  object.SetLayer(17);
  object.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
  object.AddComponent<SpriteAnimator>().library = library.get();
  engine::Machine& machine = object.AddComponent<engine::Machine>();
  machine.SetName("damages_enemy");
  machine.Variables().Add("direction", engine::VarType::Float);
  machine.AddState("Idle");
  machine.SetStartState("Idle");
  engine::PolygonShape& poly = object.AddComponent<engine::PolygonShape>();
  poly.SetTrigger(true);
  poly.SetPoints({{0.0f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {0.0f, 0.5f}});
  engine::SceneObject& tink = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Clash Tink", true);
  tink.Transform().SetParent(&object.Transform(), false);
  tink.AddComponent<engine::PolygonShape>().SetTrigger(true);
  NailSlash& slash = object.AddComponent<NailSlash>();
  slash.animName = animName;
  object.SetActive(true);
  return slash;
}

void NailTest::MakeHeroWithNail() {
  for (const char* base : {"Slash", "SlashAlt", "UpSlash", "DownSlash", "WallSlash"}) {
    AddClip(base, 4, 10.0f, false);
    AddClip(std::string(base) + " M", 4, 10.0f, false);
    AddClip(std::string(base) + " F", 4, 10.0f, false);
  }
  MakeHero();
  normal = &MakeSlash("Slash", "Slash");
  alternate = &MakeSlash("AltSlash", "SlashAlt");
  up = &MakeSlash("UpSlash", "UpSlash");
  down = &MakeSlash("DownSlash", "DownSlash");
  wall = &MakeSlash("WallSlash", "WallSlash");
  auto assign = [](engine::Ref<NailSlash>& slash, engine::Ref<engine::Machine>& fsm, NailSlash* made) {
    slash = engine::Ref<NailSlash>(made);
    fsm = engine::Ref<engine::Machine>(made->Object().Get<engine::Machine>());
  };
  assign(hero->normalSlash, hero->normalSlashFsm, normal);
  assign(hero->alternateSlash, hero->alternateSlashFsm, alternate);
  assign(hero->upSlash, hero->upSlashFsm, up);
  assign(hero->downSlash, hero->downSlashFsm, down);
  assign(hero->wallSlash, hero->wallSlashFsm, wall);
  // One frame lets the new objects start before a test looks at them, and clearing the log keeps
  // setup messages out of the test's own log checks.
  Run();
  log.Clear();
}

}  // namespace herotest
