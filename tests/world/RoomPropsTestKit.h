#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/fsm/Machine.h"
#include "tests/world/PickupsTestKit.h"

class GameCameras;

namespace worldtest {

// Room props in "Crossroads_07" with the pickups' room, game manager, player data and pool:
// trigger areas, colliders to hand to the notices, nail swings and machines that show what
// they heard.
class RoomPropsTest : public PickupsTest {
 protected:
  void SetUp() override;

  // A static trigger box of `size` at `position`.
  static engine::SceneObject& Area(const std::string& name, engine::Vec3 position, engine::Vec2 size = {2, 2});
  // A collider on `layer` at `position`.
  static engine::Shape2D& Toucher(int layer, engine::Vec3 position = {});
  // A nail swing at `position` whose "damages_enemy" machine holds `direction`.
  static engine::Shape2D& Swing(float direction, engine::Vec3 position);
  // The hero on its layer, with a box the triggers can see.
  HeroController& HeroOnLayer(engine::Vec3 position);

  // The notices, reached through the base where a prop keeps them protected.
  static void Begin(engine::Component& c, engine::Shape2D& other) { c.OnTriggerBegin(other); }
  static void Stay(engine::Component& c, engine::Shape2D& other) { c.OnTriggerStay(other); }
  static void End(engine::Component& c, engine::Shape2D& other) { c.OnTriggerEnd(other); }

  // A machine that steps through "Heard 1", "Heard 2", ... on each `event`; read by Heard().
  static engine::Machine& Counting(engine::SceneObject& o, const std::string& event, const std::string& name = "");
  static int Heard(const engine::Machine& machine);
  // The camera hub, its shake machine made by `make` on the hub's object.
  GameCameras& CameraHub(engine::Machine& (*make)(engine::SceneObject&));
};

}  // namespace worldtest
