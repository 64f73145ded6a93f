/*
 * Exercises a gate's contact handling: which side it is on, when touching it starts a scene
 * transition, and when the hero is pushed back out instead. Several tests place the hero in a
 * gate's box and call TryDoTransition directly; one steps frames to let a real physics contact do
 * it. Results are read from the hero's position and velocity, the gate's activated flag, the
 * manager's sceneLoad and the captured log. A contact counts only with the hero on the hero layer
 * and the game in PLAYING, so the setup ends in that state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Destroy.h"
#include "engine/fsm/Machine.h"
#include "engine/scene/Scenes.h"
#include "flow/SceneLoad.h"
#include "flow/TransitionPoint.h"
#include "presentation/CameraController.h"
#include "tests/flow/SceneEntryFixture.h"

namespace {

using GlobalEnums::GameState;
using GlobalEnums::GatePosition;

class TransitionPointTest : public flowtest::SceneEntryTest {
 protected:
  void SetUp() override {
    SceneEntryTest::SetUp();
    // The gates' target: a transition starts only towards a scene that can load. Its fetch
    // outlasts every test, so the gate's room stays.
    engine::Scenes::Register("Room_B", [](engine::Scene&) {});
    engine::Scenes::SetFetchFrames(100000);
    // Started far from every gate: contacts come only from the frames a test steps.
    MakeHero({0.0f, 50.0f});
    Frames(1);
    manager->SetState(GameState::PLAYING);
    // Cleared last, so tests that expect no errors count just their own.
    log.Clear();
  }

  // A gate that leads somewhere, started.
  TransitionPoint& LeadingGate(const std::string& name, engine::Vec2 position, engine::Vec2 size = {1.0f, 4.0f}) {
    // Both targetScene and entryPoint are filled in, because a gate with only the scene set logs
    // an error and starts nothing. The default size suits a side gate; tests of top and bottom
    // gates pass a wide, low one.
    TransitionPoint& gate = MakeGate(name, position, nullptr, nullptr, size);
    gate.targetScene = "Room_B";
    gate.entryPoint = "left1";
    return gate;
  }

  // Facing right is a negative x scale.
  void PlaceHero(engine::Vec2 at, bool facingRight) {
    hero->Transform().SetPosition({at.x, at.y, 0.0f});
    hero->Transform().SetLocalScale({facingRight ? -1.0f : 1.0f, 1.0f, 1.0f});
    // Both components are non-zero, so a test can tell which axis a push back stopped.
    heroBody->SetVelocity({3.0f, -2.0f});
  }

  bool TransitionStarted() const { return manager->sceneLoad != nullptr; }
};

TEST_F(TransitionPointTest, SideComesFromTheFirstWordFoundInTheName) {
  struct Case {
    const char* name;
    bool isADoor;
    GatePosition side;
  };
  // Names with two words pin the search order: topright1 gives top, so top is tried before right,
  // and bottom_left gives left although it also contains bot. The isADoor flag decides only when
  // no word is found: Gate_1 becomes door, while left1 stays left.
  const Case cases[] = {
      {"top1", false, GatePosition::top},       {"right1", false, GatePosition::right},
      {"left2", false, GatePosition::left},     {"bot1", false, GatePosition::bottom},
      {"door1", false, GatePosition::door},     {"topright1", false, GatePosition::top},
      {"bottom_left", false, GatePosition::left}, {"Gate_1", true, GatePosition::door},
      {"left1", true, GatePosition::left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransitionPoint& gate = MakeGate(c.name, {0.0f, 0.0f});
    gate.isADoor = c.isADoor;
    EXPECT_EQ(gate.GetGatePosition(), c.side);
  }
  Frames(1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  TransitionPoint& odd = MakeGate("Gate_2", {0.0f, 0.0f});
  // With neither a known word nor the flag, the side is unknown, and asking for it is what logs
  // the error.
  EXPECT_EQ(odd.GetGatePosition(), GatePosition::unknown);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Gate name Gate_2does not conform to a valid gate position type. Make sure gate name has "
                           "the form 'left1'"));
}

// A hero facing away from the opening counts as backing in. It is moved until its box touches the
// gate's near edge: 9.5 - 0.25 = 9.25 on the right, -9.5 + 0.25 = -9.25 on the left.
TEST_F(TransitionPointTest, HeroBackingIntoASideGateIsPushedFlushOutsideIt) {
  struct Case {
    const char* gate;
    float gateX;
    float heroX;
    bool facingRight;
    float expectedX;
  };
  // Gates are 1 wide, the hero 0.5: a right gate at 10 starts at 9.5, a left gate at -10 ends at -9.5.
  const Case cases[] = {
      {"right1", 10.0f, 9.6f, false, 9.25f},
      {"left1", -10.0f, -9.6f, true, -9.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    TransitionPoint& gate = LeadingGate(c.gate, {c.gateX, 0.0f});
    PlaceHero({c.heroX, 0.0f}, c.facingRight);
    // Called directly with no frame stepped, so the hero's velocity does not shift it before the
    // position is read.
    gate.TryDoTransition(*heroBox);
    EXPECT_NEAR(HeroAt().x, c.expectedX, 1e-4f);
    EXPECT_NEAR(HeroAt().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(heroBody->Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(heroBody->Velocity().y, -2.0f) << "only the horizontal speed stops";
    EXPECT_FALSE(gate.activated);
    EXPECT_FALSE(TransitionStarted());
    engine::DestroyNow(gate.Object());
  }
}

// Recoiling takes precedence over facing. A top gate centred at 10 and 1 high starts at 9.5, and
// the expected 9.0 leaves half the hero's height of 1 below that edge. Side gates give 9.25, the
// same as when backing in.
TEST_F(TransitionPointTest, RecoilingHeroIsPushedBackOutOfEverySideButADoorWord) {
  struct Case {
    const char* gate;
    engine::Vec2 gateAt;
    engine::Vec2 gateSize;
    engine::Vec2 heroAt;
    bool facingRight;
    engine::Vec2 expected;
  };
  // Facing into the opening: without the recoil these would all be transitions.
  const Case cases[] = {
      {"top1", {0.0f, 10.0f}, {4.0f, 1.0f}, {0.0f, 9.3f}, false, {0.0f, 9.0f}},
      {"bot1", {0.0f, -10.0f}, {4.0f, 1.0f}, {0.0f, -9.3f}, false, {0.0f, -9.0f}},
      {"right1", {10.0f, 0.0f}, {1.0f, 4.0f}, {9.6f, 0.0f}, true, {9.25f, 0.0f}},
      {"left1", {-10.0f, 0.0f}, {1.0f, 4.0f}, {-9.6f, 0.0f}, false, {-9.25f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gate);
    TransitionPoint& gate = LeadingGate(c.gate, c.gateAt, c.gateSize);
    PlaceHero(c.heroAt, c.facingRight);
    hero->cState->recoiling = true;
    gate.TryDoTransition(*heroBox);
    EXPECT_NEAR(HeroAt().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(HeroAt().y, c.expected.y, 1e-4f);
    // A gate wider than it is tall is a top or bottom one, where the push is along y: the y speed
    // becomes 0 and the x speed stays 3.
    const bool vertical = c.gateSize.x > c.gateSize.y;
    EXPECT_FLOAT_EQ(heroBody->Velocity().x, vertical ? 3.0f : 0.0f);
    EXPECT_FLOAT_EQ(heroBody->Velocity().y, vertical ? 0.0f : -2.0f);
    EXPECT_FALSE(TransitionStarted());
    hero->cState->recoiling = false;
    engine::DestroyNow(gate.Object());
  }

  TransitionPoint& door = LeadingGate("door1", {0.0f, 0.0f});
  PlaceHero({0.0f, 0.0f}, true);
  hero->cState->recoiling = true;
  door.TryDoTransition(*heroBox);
  EXPECT_TRUE(door.activated) << "a door-named gate still lets a recoiling hero through";
  EXPECT_TRUE(TransitionStarted());
}

TEST_F(TransitionPointTest, HeroFacingTheOpeningStartsOneTransitionWithTheGatesRequest) {
  auto& cameraObject = engine::SceneObject::Create("CameraParent");
  CameraController& camera = cameraObject.AddComponent<CameraController>();
  // A known starting mode, which the camera is expected to hold in prevMode after it freezes.
  camera.mode = CameraController::CameraMode::FOLLOWING;
  manager->cameraCtrl = engine::Ref<CameraController>(&camera);
  TransitionPoint& gate = LeadingGate("right1", {10.0f, 0.0f});
  gate.entryDelay = 0.5f;
  int before = 0;
  gate.OnBeforeTransition.Add([&] {
    ++before;
    EXPECT_FALSE(TransitionStarted()) << "raised before the transition begins";
  });
  int began = 0;
  GameManager::SceneTransitionBegan.Add([&began](SceneLoad&) { ++began; });
  PlaceHero({9.6f, 0.0f}, true);
  // The physics contact starts it; the contact going on does not start it again.
  Frames(3);
  // The event is static and its handler refers to the local began, so it must be cleared before
  // this test returns.
  GameManager::SceneTransitionBegan.Clear();

  EXPECT_EQ(before, 1);
  EXPECT_EQ(began, 1);
  EXPECT_TRUE(gate.activated);
  EXPECT_EQ(TransitionPoint::lastEntered, "right1");
  EXPECT_EQ(manager->targetScene, "Room_B");
  EXPECT_EQ(manager->entryGateName, "left1");
  EXPECT_EQ(camera.prevMode, CameraController::CameraMode::FOLLOWING) << "no custom fade: the camera froze to fade out";
  EXPECT_NEAR(HeroAt().x, 9.6f, 0.5f) << "not pushed back";
}

TEST_F(TransitionPointTest, CustomFadeKeepsTheCameraFromFadingOut) {
  auto& cameraObject = engine::SceneObject::Create("CameraParent");
  CameraController& camera = cameraObject.AddComponent<CameraController>();
  camera.mode = CameraController::CameraMode::FOLLOWING;
  manager->cameraCtrl = engine::Ref<CameraController>(&camera);
  TransitionPoint& gate = LeadingGate("right1", {10.0f, 0.0f});
  engine::SceneObject& fadeObject = engine::SceneObject::Create("Fade");
  // A bare machine is enough: its being assigned is what keeps the camera out of the fade.
  gate.customFadeFSM = engine::Ref<engine::Machine>(&fadeObject.AddComponent<engine::Machine>());
  PlaceHero({9.6f, 0.0f}, true);
  gate.TryDoTransition(*heroBox);
  // Asserted first, because a camera still in FOLLOWING shows nothing unless a transition did
  // start.
  ASSERT_TRUE(TransitionStarted());
  EXPECT_EQ(camera.mode, CameraController::CameraMode::FOLLOWING);
}

// Position and facing are the ones that start a transition in the tests above, so the one
// condition changed in a block is what stops it. Layer and state are put back before the next
// condition is tried.
TEST_F(TransitionPointTest, ContactsOffTheHeroLayerOutsidePlayOrAtDoorsAreIgnored) {
  TransitionPoint& gate = LeadingGate("right1", {10.0f, 0.0f});
  PlaceHero({9.6f, 0.0f}, true);

  hero->Object().SetLayer(0);
  gate.TryDoTransition(*heroBox);
  EXPECT_FALSE(TransitionStarted()) << "not the hero's layer";
  hero->Object().SetLayer(TransitionPoint::HeroLayer);

  manager->SetState(GameState::ENTERING_LEVEL);
  gate.TryDoTransition(*heroBox);
  EXPECT_FALSE(TransitionStarted()) << "still entering";
  manager->SetState(GameState::PLAYING);

  gate.isADoor = true;
  gate.TryDoTransition(*heroBox);
  EXPECT_FALSE(TransitionStarted()) << "a door";
  EXPECT_NEAR(HeroAt().x, 9.6f, 1e-4f) << "nothing moved the hero";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Unlike LeadingGate, this sets targetScene but not entryPoint, and the gate refuses. The message
// names the manager's scene and the gate, and a second contact logs it again.
TEST_F(TransitionPointTest, GateWithoutTargetLogsOnEveryContactAndStartsNothing) {
  TransitionPoint& gate = MakeGate("right1", {10.0f, 0.0f});
  gate.targetScene = "Room_B";
  PlaceHero({9.6f, 0.0f}, true);
  manager->sceneName = "Room_A";
  gate.TryDoTransition(*heroBox);
  gate.TryDoTransition(*heroBox);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>(2, "Room_A right1 no target scene has been set on this gate.")));
  EXPECT_FALSE(gate.activated);
  EXPECT_FALSE(TransitionStarted());
}

TEST_F(TransitionPointTest, GatesRegisterInCreationOrderAndLeaveWhenDestroyed) {
  TransitionPoint& a = MakeGate("left1", {0.0f, 0.0f});
  TransitionPoint& b = MakeGate("right1", {0.0f, 0.0f});
  TransitionPoint& c = MakeGate("top1", {0.0f, 0.0f});
  auto names = [] {
    std::vector<std::string> out;
    // An entry whose gate is gone would appear as <gone>, so a stale registration fails the
    // comparison without being dereferenced.
    for (const auto& gate : TransitionPoint::TransitionPoints) out.push_back(gate ? gate->Object().name : "<gone>");
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"left1", "right1", "top1"}));
  // Removing the middle gate shows that the others keep their order.
  engine::DestroyNow(b.Object());
  EXPECT_EQ(names(), (std::vector<std::string>{"left1", "top1"}));
  (void)a;
  (void)c;
}

TEST_F(TransitionPointTest, GateWithoutRespawnMarkerLogsWhenItStarts) {
  manager->sceneName = "Room_A";
  TransitionPoint& gate = MakeGate("left1", {0.0f, 0.0f});
  gate.nonHazardGate = false;
  TransitionPoint& exempt = MakeGate("right1", {0.0f, 0.0f});
  (void)exempt;
  // The respawn marker is checked when the gates start, which happens in this frame, so
  // nonHazardGate has to be set before it. The second gate keeps what MakeGate gave it and logs
  // nothing.
  Frames(1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{
                "Transition Gate left1 in Room_A does not have its respawn marker set in inspector."}));
}

}  // namespace
