/*
 * Builds small chains of parented objects, sends hits into them with HitTaker::Hit and checks who
 * was offered the hit, in what order and with what damage. Each responder appends to one static
 * list, so the list order is the delivery order from the struck object upwards. The fixture
 * empties that list before each test, and a test that strikes in two phases empties it in between.
 * A last test checks how a hit works out its direction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/HitInstance.h"
#include "combat/HitTaker.h"
#include "combat/IHitResponder.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace {

struct Received {
  std::string who;
  int damage;
};

// Outlives each test, which is why SetUp has to clear it.
std::vector<Received>& Seen() {
  static std::vector<Received> seen;
  return seen;
}

// Notes each hit and then spoils its own copy, so a later level would see the change if the
// record were shared.
class NotingResponder : public engine::Component, public IHitResponder {
 public:
  std::string label;
  void Hit(HitInstance damageInstance) override {
    // The record is taken before the copy is spoiled; the other way round each entry would hold
    // -1.
    Seen().push_back({label, damageInstance.DamageDealt});
    damageInstance.DamageDealt = -1;
  }
};

class HitDeliveryTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Seen().clear();
  }

  // A null parent makes a root. The name doubles as the responder's label, so expected lists can
  // be written with object names.
  static engine::SceneObject& Level(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    if (parent != nullptr) o.Transform().SetParent(&parent->Transform());
    o.AddComponent<NotingResponder>().label = name;
    return o;
  }

  static std::vector<std::string> Who() {
    std::vector<std::string> out;
    for (const Received& r : Seen()) out.push_back(r.who);
    return out;
  }
};

// The struck object counts as the first level, so depth 3 covers Enemy_1, Parent and Grand, and
// leaves out Great although it has a responder.
TEST_F(HitDeliveryTest, DepthThreeReachesObjectParentAndGrandparentOnly) {
  engine::SceneObject& great = Level("Great", nullptr);
  engine::SceneObject& grand = Level("Grand", &great);
  engine::SceneObject& parent = Level("Parent", &grand);
  engine::SceneObject& struck = Level("Enemy_1", &parent);
  HitInstance hit;
  hit.DamageDealt = 5;
  HitTaker::Hit(&struck, hit, HitTaker::DefaultRecursionDepth);
  EXPECT_EQ(Who(), (std::vector<std::string>{"Enemy_1", "Parent", "Grand"}));
}

TEST_F(HitDeliveryTest, DepthBoundsAndMissingLevels) {
  engine::SceneObject& root = Level("Root", nullptr);
  engine::SceneObject& middle = engine::SceneObject::Create("Middle");  // no responder
  middle.Transform().SetParent(&root.Transform());
  engine::SceneObject& struck = Level("Enemy_1", &middle);
  HitInstance hit;

  // Zero depth, negative depth and a null target each deliver nothing, so one emptiness check
  // covers the three calls.
  HitTaker::Hit(&struck, hit, 0);
  HitTaker::Hit(&struck, hit, -3);
  HitTaker::Hit(nullptr, hit, 3);
  EXPECT_TRUE(Seen().empty());

  HitTaker::Hit(&struck, hit, 1);
  EXPECT_EQ(Who(), (std::vector<std::string>{"Enemy_1"}));
  Seen().clear();
  // A level without a responder is passed over; the root ends the walk however deep.
  HitTaker::Hit(&struck, hit, 10);
  EXPECT_EQ(Who(), (std::vector<std::string>{"Enemy_1", "Root"}));
}

TEST_F(HitDeliveryTest, OnlyTheFirstResponderOfAnObjectIsOffered) {
  engine::SceneObject& struck = engine::SceneObject::Create("Enemy_1");
  struck.AddComponent<NotingResponder>().label = "first";
  struck.AddComponent<NotingResponder>().label = "second";
  HitTaker::Hit(&struck, HitInstance{}, 3);
  EXPECT_EQ(Who(), (std::vector<std::string>{"first"}));
}

TEST_F(HitDeliveryTest, AChangedCopyIsUnseenByTheParent) {
  engine::SceneObject& parent = Level("Parent", nullptr);
  engine::SceneObject& struck = Level("Enemy_1", &parent);  // spoils its own copy
  HitInstance hit;
  hit.DamageDealt = 7;
  HitTaker::Hit(&struck, hit, 3);
  // Fatal on failure, since the lines below index both entries.
  ASSERT_EQ(Seen().size(), 2u);
  EXPECT_EQ(Seen()[0].damage, 7);
  EXPECT_EQ(Seen()[1].who, "Parent");
  EXPECT_EQ(Seen()[1].damage, 7);
  EXPECT_EQ(hit.DamageDealt, 7);
}

TEST_F(HitDeliveryTest, ActualDirectionCirclesFromTheSource) {
  engine::SceneObject& source = engine::SceneObject::Create("Source");
  engine::SceneObject& target = engine::SceneObject::Create("Target");
  source.Transform().SetPosition(engine::Vec3(1.0f, 1.0f, 0.0f));
  target.Transform().SetPosition(engine::Vec3(1.0f, -2.0f, 0.0f));
  HitInstance hit;
  hit.Direction = 33.0f;
  EXPECT_FLOAT_EQ(hit.GetActualDirection(&target.Transform()), 33.0f);  // no source, no circling
  hit.CircleDirection = true;
  EXPECT_FLOAT_EQ(hit.GetActualDirection(&target.Transform()), 33.0f);  // circling, null source
  hit.Source = engine::Ref<engine::SceneObject>(&source);
  EXPECT_FLOAT_EQ(hit.GetActualDirection(nullptr), 33.0f);
  // From source (1, 1) to target (1, -2) the offset is (0, -3), straight down: -90 degrees, not
  // 270.
  EXPECT_NEAR(hit.GetActualDirection(&target.Transform()), -90.0f, 1e-4f);
  target.Transform().SetPosition(engine::Vec3(-3.0f, 1.0f, 0.0f));
  // The offset is now (-4, 0), which gives +180 degrees.
  EXPECT_NEAR(hit.GetActualDirection(&target.Transform()), 180.0f, 1e-4f);
  hit.CircleDirection = false;
  EXPECT_FLOAT_EQ(hit.GetActualDirection(&target.Transform()), 33.0f);
}

}  // namespace
