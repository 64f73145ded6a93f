/*
 * Builds the world that prop tests start from and the small objects they act on. SetUp hangs an
 * ObjectPool under a manager object, and the builders then make templates, pieces, voices and
 * clips around it. Listener and Heard work as a pair: the first writes a count into state names,
 * the second reads it back. TearDown clears scripted random values and drops the clips last.
 */
#include "tests/world/PropTestKit.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "foundation/ObjectPool.h"
#include "presentation/audio/SpawnableAudioSource.h"

namespace worldtest {

void PropTest::SetUp() {
  WorldTest::SetUp();
  manager = &engine::SceneObject::Create("_GameManager");
  engine::SceneObject& pool = engine::SceneObject::Create("Pool");
  pool.Transform().SetParent(&manager->Transform());
  pool.AddComponent<ObjectPool>();
}

void PropTest::TearDown() {
  // Scripted random values left over from one test must not feed the next.
  engine::Random::ClearScript();
  WorldTest::TearDown();
  // Clip hands out raw pointers into clips_, so the clips are kept until the base teardown is done
  // with the objects that may hold them.
  clips_.clear();
}

engine::SceneObject& PropTest::Template(const std::string& name, bool withBody) {
  engine::SceneObject& t = engine::SceneObject::CreateIn(engine::World::AssetScene(), name, false);
  if (withBody) t.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  return t;
}

std::vector<engine::SceneObject*> PropTest::Spawned(const engine::SceneObject* prefab) {
  std::vector<engine::SceneObject*> list;
  ObjectPool::GetSpawned(prefab, list, false);
  return list;
}

engine::SceneObject& PropTest::Piece(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject& piece = engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
  if (parent != nullptr) piece.Transform().SetParent(&parent->Transform(), false);
  piece.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
  return piece;
}

engine::Machine& PropTest::Listener(engine::SceneObject& object, const std::string& event,
                                    const std::string& machineName) {
  auto& machine = object.AddComponent<engine::Machine>();
  if (!machineName.empty()) machine.SetName(machineName);
  std::string from = "Idle";
  // Idle leads to "Heard 1" and so on up to "Heard 6", which has no way out: a seventh event
  // leaves the count at 6.
  for (int i = 1; i <= 6; ++i) {
    const std::string to = "Heard " + std::to_string(i);
    machine.AddState(from).AddTransition(event, to);
    from = to;
  }
  // The loop adds just the source of each transition; this adds "Heard 6", the target of the last
  // one.
  machine.AddState(from);
  machine.SetStartState("Idle");
  return machine;
}

int PropTest::Heard(const engine::Machine& machine) {
  const std::string_view name = machine.ActiveStateName();
  // "Heard 3" gives 3; "Idle", like a name shorter than six characters, gives 0.
  if (name.substr(0, 6) != "Heard ") return 0;
  return std::stoi(std::string(name.substr(6)));
}

engine::SceneObject& PropTest::VoiceTemplate() {
  engine::SceneObject& t = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Voice", false);
  t.AddComponent<engine::SoundSource>().playOnEnable = false;
  t.AddComponent<SpawnableAudioSource>();
  return t;
}

engine::SoundClip* PropTest::Clip(const std::string& name) {
  clips_.push_back(engine::SoundClip::OfLength(name, 0.5, 1000));
  // The clip has its own allocation, so the pointer stays good when the vector grows.
  return clips_.back().get();
}

engine::Machine& PropTest::CameraShake() {
  engine::SceneObject& parent = engine::SceneObject::Create("CameraParent");
  parent.tag = "CameraParent";
  return Listener(parent, "EnemyKillShake", "CameraShake");
}

}  // namespace worldtest
