// What the contact actions share: the tag and layer filter, the phase re-check of their
// handlers, the owner check of ErrorCheck, and the phase and space numbers stored in data.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/contacts/ContactFilter.h"
#include "actions/contacts/ContactListener.h"
#include "engine/core/Destroy.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "tests/actions/ActionsTestKit.h"

namespace actionstest {

std::vector<int>& Heard() {
  static std::vector<int> frames;
  return frames;
}

// A trigger action in the shape of the contact actions: it listens in the list its `phase`
// selects on entry and notes the frame of each notice it acts on.
// Registered, so that its machine binds `phase` to a variable.
class PhaseProbe final : public engine::Action {
 public:
  engine::IntParam phase{0};
  engine::StringParam collideTag = engine::StringParam::None();

  void OnEnter() override {
    const auto selected = [this] { return engine::ContactPhase2D(phase.Value()); };
    listener_.Start(*this, selected(), selected, [this](engine::Shape2D& other) {
      if (contacts::TagMatches(collideTag, other.Object())) Heard().push_back(engine::Time::FrameCount());
    });
  }
  void OnExit() override { listener_.Stop(); }

 private:
  contacts::TriggerListener listener_;
};

}  // namespace actionstest

REFLECT_ACTION(actionstest::PhaseProbe, engine::Action) {
  REFLECT_FIELD(phase);
  REFLECT_FIELD(collideTag);
}

namespace {

using actionstest::Heard;
using actionstest::PhaseProbe;
using engine::ContactPhase2D;
using engine::Machine;
using engine::SceneObject;

// Scene data stores these by number.
static_assert(int(ContactPhase2D::Begin) == 0 && int(ContactPhase2D::Stay) == 1 && int(ContactPhase2D::End) == 2);
static_assert(int(engine::Space::World) == 0 && int(engine::Space::Self) == 1);

class ContactRulesTest : public actionstest::ActionsTest {
 protected:
  static std::unique_ptr<PhaseProbe> BoundProbe() {
    auto probe = std::make_unique<PhaseProbe>();
    probe->phase = engine::IntParam::FromVariable("Phase");
    return probe;
  }

  // A kinematic trigger slides at 10 units/s from x = -3.1 into a static box at the origin,
  // 0.2 per step: they overlap from frame 11 on.
  Machine& Scene(std::unique_ptr<PhaseProbe> probe) {
    Heard().clear();
    SceneObject& wall = SceneObject::Create("Wall");
    wall.tag = "Player";
    wall.AddComponent<engine::BoxShape>().SetSize({1, 1});
    SceneObject& mover = SceneObject::Create("Mover");
    mover.Transform().SetPosition(engine::Vec3(-3.1f, 0, 0));
    auto& body = mover.AddComponent<engine::Body2D>();
    body.SetType(engine::BodyType2D::Kinematic);
    body.SetVelocity({10, 0});
    auto& box = mover.AddComponent<engine::BoxShape>();
    box.SetSize({1, 1});
    box.SetTrigger(true);
    Machine& m = MachineOn(mover);
    m.Variables().Add("Phase", engine::VarType::Int);
    engine::State& listen = m.AddState("Listen");
    listen.AddAction(std::move(probe));
    listen.AddTransition("STOP", "Deaf");
    m.AddState("Deaf");
    return m;
  }
};

TEST_F(ContactRulesTest, TagAndLayerFilterTable) {
  SceneObject& other = SceneObject::Create("Hero_A");
  other.tag = "Player";
  other.SetLayer(9);
  struct Row {
    const char* name;
    engine::StringParam tag;
    engine::IntParam layer;
    bool match;
  };
  const Row rows[] = {
      {"both none", engine::StringParam::None(), engine::IntParam::None(), true},
      {"empty tag", engine::StringParam(std::string()), engine::IntParam(9), true},
      {"same tag and layer", engine::StringParam(std::string("Player")), engine::IntParam(9), true},
      {"other tag", engine::StringParam(std::string("HeroBox")), engine::IntParam::None(), false},
      {"other layer", engine::StringParam::None(), engine::IntParam(8), false},
      {"tag matches, layer does not", engine::StringParam(std::string("Player")), engine::IntParam(0), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(contacts::Matches(row.tag, row.layer, other), row.match);
  }
}

// The probe subscribes to the begin list on entry; moving its bound phase to stay before the
// overlap starts silences it, and leaving the state removes its handler.
TEST_F(ContactRulesTest, AHandlerActsOnlyWhileItsPhaseIsStillSelected) {
  struct Row {
    const char* name;
    bool rebind;
    std::vector<int> heard;
  };
  const Row rows[] = {{"phase kept", false, {11}}, {"phase moved to stay", true, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int start = engine::Time::FrameCount();
    Machine& m = Scene(BoundProbe());
    Frames(5);
    if (row.rebind) m.Variables().SetInt("Phase", 1);
    Frames(10);
    std::vector<int> heard;
    for (int frame : Heard()) heard.push_back(frame - start);
    EXPECT_EQ(heard, row.heard);
    m.SendEvent("STOP");
    EXPECT_EQ(m.Object().Get<engine::ContactProxy2D>()->triggerBegin.Count(), 0u);
    engine::DestroyNow(m.Object());
    engine::DestroyNow(*engine::World::FindByName("Wall"));
  }
}

TEST_F(ContactRulesTest, TheTagFilterSkipsOtherObjects) {
  auto probe = std::make_unique<PhaseProbe>();
  probe->collideTag = engine::StringParam(std::string("HeroBox"));
  Scene(std::move(probe));
  Frames(15);
  EXPECT_EQ(Heard(), std::vector<int>{});
}

TEST_F(ContactRulesTest, OwnerCheckWantsABodyOrACollider) {
  const std::string problem = "Owner requires a RigidBody2D or Collider2D!\n";
  SceneObject& bare = SceneObject::Create("Prop_A");
  EXPECT_EQ(contacts::OwnerBodyOrColliderCheck(&bare), problem);
  SceneObject& withBox = SceneObject::Create("Prop_B");
  withBox.AddComponent<engine::BoxShape>();
  EXPECT_EQ(contacts::OwnerBodyOrColliderCheck(&withBox), "");
  SceneObject& withBody = Flier("Prop_C");
  EXPECT_EQ(contacts::OwnerBodyOrColliderCheck(&withBody), "");
  EXPECT_EQ(contacts::OwnerBodyOrColliderCheck(nullptr), "");
}

}  // namespace
