#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/Machine.h"
#include "tests/world/WorldTestKit.h"

namespace worldtest {

// World tests with the master object pool, templates in the asset scene and machines that
// count the events they hear.
class PropTest : public WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An inactive template outside every scene; with a weightless body when asked.
  static engine::SceneObject& Template(const std::string& name, bool withBody = false);
  // The copies of `prefab` the pool has handed out, oldest first.
  static std::vector<engine::SceneObject*> Spawned(const engine::SceneObject* prefab);
  // An inactive piece with a weightless body, under `parent` when given.
  static engine::SceneObject& Piece(const std::string& name, engine::SceneObject* parent = nullptr);
  // A machine that steps through "Heard 1", "Heard 2", ... on each `event`; read by Heard().
  static engine::Machine& Listener(engine::SceneObject& object, const std::string& event,
                                   const std::string& machineName = "");
  static int Heard(const engine::Machine& machine);
  // A silent audio source template that goes back to the pool after its one shot.
  engine::SceneObject& VoiceTemplate();
  engine::SoundClip* Clip(const std::string& name);
  // The camera parent with its "CameraShake" machine counting "EnemyKillShake".
  engine::Machine& CameraShake();

  engine::SceneObject* manager = nullptr;

 private:
  std::vector<std::unique_ptr<engine::SoundClip>> clips_;
};

}  // namespace worldtest
