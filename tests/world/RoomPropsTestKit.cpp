/*
 * Sets the room for prop tests and builds the objects that touch, strike or listen to a prop.
 * SetUp enters the scene after the base fixture is ready. The static builders return the collider
 * or machine a test hands on, and CameraHub needs the running world because it steps it once.
 */
#include "tests/world/RoomPropsTestKit.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxShape.h"
#include "hero/HeroController.h"
#include "presentation/GameCameras.h"

namespace worldtest {

void RoomPropsTest::SetUp() {
  PickupsTest::SetUp();
  // Respawn tests expect this very name as the recorded scene.
  EnterScene("Crossroads_07");
}

engine::SceneObject& RoomPropsTest::Area(const std::string& name, engine::Vec3 position, engine::Vec2 size) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.Transform().SetPosition(position);
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize(size);
  box.SetTrigger(true);
  return o;
}

engine::Shape2D& RoomPropsTest::Toucher(int layer, engine::Vec3 position) {
  engine::SceneObject& o = engine::SceneObject::Create("Toucher");
  o.SetLayer(layer);
  o.Transform().SetPosition(position);
  // The box keeps its default size and is not made a trigger; tests pass it straight to a notice,
  // so it need not overlap anything.
  return o.AddComponent<engine::BoxShape>();
}

engine::Shape2D& RoomPropsTest::Swing(float direction, engine::Vec3 position) {
  engine::SceneObject& o = engine::SceneObject::Create("Slash");
  o.tag = "Nail Attack";
  o.Transform().SetPosition(position);
  engine::Machine& m = o.AddComponent<engine::Machine>();
  m.SetName("damages_enemy");
  m.Variables().Add("direction", engine::VarType::Float);
  m.Variables().SetFloat("direction", direction);
  return o.AddComponent<engine::BoxShape>();
}

HeroController& RoomPropsTest::HeroOnLayer(engine::Vec3 position) {
  HeroController& h = MakeHero(position);
  // Layer 9 is the one the respawn and walk area tests treat as the hero's.
  h.Object().SetLayer(9);
  h.Object().AddComponent<engine::BoxShape>().SetSize({0.5f, 1.0f});
  return h;
}

engine::Machine& RoomPropsTest::Counting(engine::SceneObject& o, const std::string& event, const std::string& name) {
  engine::Machine& m = o.AddComponent<engine::Machine>();
  if (!name.empty()) m.SetName(name);
  std::string from = "Idle";
  // Six events can be counted; "Heard 6" has no transition, so further ones leave it there.
  for (int i = 1; i <= 6; ++i) {
    const std::string to = "Heard " + std::to_string(i);
    m.AddState(from).AddTransition(event, to);
    from = to;
  }
  m.AddState(from);
  m.SetStartState("Idle");
  return m;
}

int RoomPropsTest::Heard(const engine::Machine& machine) {
  const std::string_view name = machine.ActiveStateName();
  // The six characters include the space, so "Heard 2" leaves "2" to convert, and "Idle" counts as
  // 0.
  if (name.substr(0, 6) != "Heard ") return 0;
  return std::stoi(std::string(name.substr(6)));
}

GameCameras& RoomPropsTest::CameraHub(engine::Machine& (*make)(engine::SceneObject&)) {
  // `make` is a plain function pointer, so a lambda passed here cannot capture anything.
  engine::SceneObject& hub = engine::SceneObject::Create("_GameCameras");
  engine::Machine& shake = make(hub);
  shake.SetName("CameraShake");
  GameCameras& cameras = hub.AddComponent<GameCameras>();
  Step1();
  // Assigned after the step, so the test's machine is the one in place whatever the start of
  // GameCameras did with the field.
  cameras.cameraShakeFSM = engine::Ref<engine::Machine>(&shake);
  return cameras;
}

}  // namespace worldtest
