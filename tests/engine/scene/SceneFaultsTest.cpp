// Faults of the scene loader and of copies found by driving them hard, one case each: each
// failed before its mend (a read of freed memory, a load that never ended, a stack overflow,
// setters run in hash order), and must keep passing.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace scenefaults {

// Its load step adds components to its own object until the list has moved in memory.
class Grower : public engine::Component {
 public:
  void OnAfterLoad() override {
    for (int i = 0; i < 16; ++i) Object().AddComponent<scenetest::Probe>();
  }
};

// Its load step throws.
class Breaker : public engine::Component {
 public:
  void OnAfterLoad() override { throw std::runtime_error("cannot load"); }
};

// A saved property whose setter notes which component it was set on, by the label that
// copies carry first (fields before properties in declaration order).
inline std::vector<std::string>& SetOrder() {
  static std::vector<std::string> order;
  return order;
}
class Setter : public engine::Component {
 public:
  std::string label;
  int Value() const { return value_; }
  void SetValue(int v) {
    value_ = v;
    SetOrder().push_back(label);
  }

 private:
  int value_ = 0;
};

}  // namespace scenefaults

REFLECT_TYPE_NAMED(scenefaults::Grower, engine::Component, "Grower") {}
REFLECT_TYPE_NAMED(scenefaults::Breaker, engine::Component, "Breaker") {}
REFLECT_TYPE_NAMED(scenefaults::Setter, engine::Component, "Setter") {
  REFLECT_FIELD(label);
  REFLECT_PROPERTY_SAVED(value, Value, SetValue);
}

namespace {

using engine::LoadMode;
using engine::LogLevel;
using engine::SceneObject;
using engine::Scenes;
using scenefaults::SetOrder;
using scenefaults::Setter;

class SceneFaultsTest : public scenetest::SceneTest {};

// Grower's steps moved the component list under the loader's walk: ASan reported a read of
// freed memory. The components there were when the walk began each get the step once.
TEST_F(SceneFaultsTest, ALoadStepThatAddsComponentsLeavesTheWalkWhole) {
  Write("scenes/Room_A.json", R"({"objects": [{"name": "Enemy_1", "components": [
      {"type": "Grower"}, {"type": "Probe"}, {"type": "Probe"}]}]})");
  Scenes::Load("Room_A", LoadMode::Additive);
  Frames(1);
  SceneObject* enemy = engine::World::FindByName("Enemy_1");
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->GetAll<scenetest::Probe>().size(), 18u);
  const std::vector<std::string>& steps = scenetest::Steps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "AfterLoad:Enemy_1"), 2);
}

// A throwing load step aborted the whole load phase: the held load stayed at 0.9 and the
// plain load asked for in the same frame was lost. Now the step is logged and both finish.
TEST_F(SceneFaultsTest, AThrowingLoadStepIsLoggedAndEveryLoadOfThePhaseCompletes) {
  Write("scenes/Room_A.json", R"({"objects": [{"name": "Enemy_1", "components": [
      {"type": "Breaker"}, {"type": "Probe"}]}]})");
  Write("scenes/Room_B.json", R"({"objects": [{"name": "Enemy_2", "components": [{"type": "Probe"}]}]})");
  auto op = Scenes::LoadAsync("Room_A", LoadMode::Additive);
  op->allowActivation = false;
  Frames(2);  // fetched and held
  ASSERT_FLOAT_EQ(op->Progress(), 0.9f);
  op->allowActivation = true;
  Scenes::Load("Room_B", LoadMode::Additive);
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_NE(Scenes::ByName("Room_A"), nullptr);
  EXPECT_NE(Scenes::ByName("Room_B"), nullptr);
  EXPECT_NE(engine::World::FindByName("Enemy_2"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "Breaker threw in OnAfterLoad: cannot load"));
  // The step behind the throwing one still ran.
  const std::vector<std::string>& steps = scenetest::Steps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "AfterLoad:Enemy_1"), 1);
}

// A parent inside the original's own tree: the copy was placed first, walked as part of the
// original and copied again until the stack overflowed. Now the tree is copied once.
TEST_F(SceneFaultsTest, InstantiateUnderAnObjectOfTheOriginalsOwnTreeCopiesItOnce) {
  struct Row {
    const char* name;
    const char* parentPath;  // below the original's root; "" is the root itself
  };
  for (const Row& row : {Row{"root", ""}, Row{"child", "Arm"}, Row{"grandchild", "Arm/Hand"}}) {
    SCOPED_TRACE(row.name);
    SceneObject& original = SceneObject::Create("Enemy_1");
    SceneObject& arm = SceneObject::Create("Arm");
    arm.Transform().SetParent(&original.Transform(), false);
    SceneObject& hand = SceneObject::Create("Hand");
    hand.Transform().SetParent(&arm.Transform(), false);
    hand.AddComponent<scenetest::Probe>();
    engine::Transform* parent = std::string(row.parentPath).empty()
                                    ? &original.Transform()
                                    : original.Transform().FindChild(row.parentPath);
    ASSERT_NE(parent, nullptr);
    SceneObject& copy = engine::Instantiate(original, parent);
    EXPECT_EQ(copy.Transform().Parent(), parent);
    EXPECT_EQ(copy.Transform().ChildCount(), 1);
    ASSERT_NE(copy.Transform().FindChild("Arm/Hand"), nullptr);
    EXPECT_EQ(copy.Transform().FindChild("Arm/Hand")->ChildCount(), 0);
    // The original gained exactly the copy: 3 objects of its own and 3 copied.
    EXPECT_EQ(original.GetAllInChildren<scenetest::Probe>(true).size(), 2u);
    engine::DestroyNow(original);
  }
}

// Copies set the saved properties component after component in tree and component order,
// never in the order of a hash table of the originals.
TEST_F(SceneFaultsTest, CopiesRunPropertySettersInTreeAndComponentOrder) {
  SceneObject& original = SceneObject::Create("Enemy_1");
  std::vector<std::string> expected;
  auto add = [&expected](SceneObject& o, const std::string& label) {
    Setter& s = o.AddComponent<Setter>();
    s.label = label;
    expected.push_back(label);
  };
  for (int i = 0; i < 4; ++i) add(original, "root" + std::to_string(i));
  for (int c = 0; c < 3; ++c) {
    SceneObject& child = SceneObject::Create("Part_" + std::to_string(c));
    child.Transform().SetParent(&original.Transform(), false);
    for (int i = 0; i < 3; ++i) add(child, "part" + std::to_string(c) + "." + std::to_string(i));
  }
  SetOrder().clear();
  engine::Instantiate(original);
  EXPECT_EQ(SetOrder(), expected);
}

}  // namespace
