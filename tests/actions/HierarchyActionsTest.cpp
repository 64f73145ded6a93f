/*
 * Checks actions that search, switch or destroy objects by their place in the scene tree, their
 * name or their tag. The machine sits on a helper object of its own, and the action is pointed at
 * the objects under test, so that acting on them does not disturb the machine. Small trees are
 * built with the Child helper, the action is armed and started with Go, and the tree, the stored
 * result or the log is inspected. Tests that destroy objects hold them through Ref, which can be
 * asked afterwards whether its object still exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/data/ActivateAllChildren.h"
#include "actions/data/DestroyAllChildren.h"
#include "actions/data/GameObjectExists.h"
#include "actions/data/GetNamedParent.h"
#include "actions/data/RemoveAllComponents.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxShape.h"
#include "tests/actions/ArmedMachine.h"

namespace {

using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;

class HierarchyActionsTest : public actionstest::ArmedMachineTest {
 protected:
  // Passing false attaches the child by its local values, so it takes its place relative to the
  // parent.
  static SceneObject& Child(SceneObject& parent, const std::string& name) {
    SceneObject& c = SceneObject::Create(name);
    c.Transform().SetParent(&parent.Transform(), false);
    return c;
  }
};

// The room: an active "Gate_1" tagged "Respawn", an active "Gate_2" without a tag, an
// inactive "Gate_3" tagged "Respawn".
TEST_F(HierarchyActionsTest, GameObjectExistsByNameTagOrBoth) {
  SceneObject& gate1 = SceneObject::Create("Gate_1");
  gate1.tag = "Respawn";
  SceneObject::Create("Gate_2");
  SceneObject& gate3 = SceneObject::Create("Gate_3");
  gate3.tag = "Respawn";
  gate3.SetActive(false);
  struct Row {
    const char* name;
    const char* tag;
    bool result;
  };
  // Name and tag must both match when both are given: "Gate_2" exists but lacks the tag, so asking
  // for it with "Respawn" fails. An empty name leaves the tag to decide alone.
  const Row rows[] = {
      {"Gate_2", "Untagged", true},  {"Gate_1", "Untagged", true},  // "Untagged": no tag asked for
      {"Gate_9", "Untagged", false}, {"Gate_3", "Untagged", false},  // inactive objects do not count
      {"", "Respawn", true},         {"Gate_1", "Respawn", true},
      {"Gate_2", "Respawn", false},  {"Gate_3", "Respawn", false},
      {"", "Player", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "'" << row.name << "' with tag " << row.tag);
    SceneObject& o = Inactive("Checker");
    auto& a = Arm<GameObjectExists>(o);
    a.objectName = engine::StringParam(std::string(row.name));
    a.withTag = engine::StringParam(std::string(row.tag));
    // Starting from the opposite of the expected answer proves that false is stored as well as
    // true.
    a.result = engine::BoolParam(!row.result);
    Go();
    EXPECT_EQ(a.result.Value(), row.result);
    EXPECT_TRUE(a.finished);
    engine::DestroyNow(o);
  }
}

TEST_F(HierarchyActionsTest, ErrorChecksAskForANameOrATag) {
  GameObjectExists exists;
  // A new action already carries a tag text, which passes the check by itself. It has to be
  // emptied before the complaint can appear.
  exists.withTag = engine::StringParam(std::string());
  EXPECT_EQ(exists.ErrorCheck(), "Please specify Name, Tag, or both for the object you are looking for.");
  exists.objectName = engine::StringParam(std::string("Gate_1"));
  EXPECT_EQ(exists.ErrorCheck(), "");
  GameObjectExists fresh;
  EXPECT_EQ(fresh.ErrorCheck(), "");  // "Untagged" is a tag text

  // Unlike the action above, this one starts with neither a name nor a tag, so it complains until
  // one of them is set.
  GetNamedParent parent;
  EXPECT_EQ(parent.ErrorCheck(), "Specify Parent Name, Tag, or both.");
  parent.withTag = engine::StringParam(std::string("Enemy"));
  EXPECT_EQ(parent.ErrorCheck(), "");
}

TEST_F(HierarchyActionsTest, GetNamedParentFindsTheNearestMatchingAncestorOnly) {
  // The three objects share one name, so only the position in the chain and the tag can tell them
  // apart.
  SceneObject& top = SceneObject::Create("Body");
  top.tag = "Enemy";
  SceneObject& middle = Child(top, "Body");
  SceneObject& self = Child(middle, "Body");
  struct Row {
    const char* name;
    engine::StringParam tag;
    SceneObject* found;
  };
  // Asking for "Body" stops at the middle object, one step up. Adding "Enemy" passes over it, as
  // it has no such tag, and reaches the top. An empty tag and a tag of none both leave the tag out
  // of the search.
  const Row rows[] = {
      {"Body", engine::StringParam(), &middle},  // never the object itself
      {"Body", engine::StringParam(std::string("Enemy")), &top},
      {"Body", engine::StringParam::None(), &middle},
      {"Head", engine::StringParam(), nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The machine sits elsewhere; the object is given.
    SceneObject& holder = Inactive("Holder");
    auto& a = Arm<GetNamedParent>(holder);
    a.gameObject = engine::OwnerObject::Given(&self);
    a.parentName = engine::StringParam(std::string(row.name));
    a.withTag = row.tag;
    // The result starts out filled, so the row that finds nothing also proves that the old object
    // is replaced by null.
    a.storeResult = engine::ObjectParam(Ref<SceneObject>(&holder));
    Go();
    EXPECT_EQ(a.storeResult.Get(), row.found);
    engine::DestroyNow(holder);
  }
}

TEST_F(HierarchyActionsTest, DestroyAllChildrenOrOnlyDisableThem) {
  for (bool disable : {true, false}) {
    SCOPED_TRACE(disable ? "disable" : "destroy");
    SceneObject& parent = SceneObject::Create("Room_A");
    Ref<SceneObject> a(&Child(parent, "Rock_1"));
    Ref<SceneObject> b(&Child(parent, "Rock_2"));
    Ref<SceneObject> grandchild(&Child(*b, "Moss"));
    SceneObject& o = Inactive("Cleaner");
    auto& action = Arm<DestroyAllChildren>(o);
    action.gameObject = engine::ObjectParam(Ref<SceneObject>(&parent));
    action.disable = engine::BoolParam(disable);
    Go();
    EXPECT_TRUE(action.finished);
    // The outcome is read one frame later, which leaves time for the destruction to be carried
    // out.
    Frames(1);
    if (disable) {
      // The lines below reach through these references, so the test has to stop here if one is
      // gone.
      ASSERT_TRUE(a && b);
      EXPECT_EQ(parent.Transform().ChildCount(), 2);
      EXPECT_FALSE(a->OwnActive());
      EXPECT_FALSE(b->OwnActive());
      EXPECT_TRUE(grandchild->OwnActive());  // only direct children are switched
    } else {
      EXPECT_FALSE(a);
      EXPECT_FALSE(b);
      // A grandchild goes down together with its parent, although the action deals with direct
      // children.
      EXPECT_FALSE(grandchild);
      EXPECT_EQ(parent.Transform().ChildCount(), 0);
    }
    engine::DestroyNow(parent);
    engine::DestroyNow(o);
  }
}

TEST_F(HierarchyActionsTest, ActivateAllChildrenSwitchesDirectChildren) {
  SceneObject& parent = SceneObject::Create("Room_A");
  SceneObject& a = Child(parent, "Lamp_1");
  SceneObject& b = Child(parent, "Lamp_2");
  a.SetActive(false);
  b.SetActive(false);
  SceneObject& o = Inactive("Switch");
  auto& action = Arm<ActivateAllChildren>(o);
  action.gameObject = engine::ObjectParam(Ref<SceneObject>(&parent));
  action.activate = true;
  Go();
  // The parent is active throughout, so switching on a lamp's own state is enough to make it
  // active in the tree.
  EXPECT_TRUE(a.ActiveInTree());
  EXPECT_TRUE(b.ActiveInTree());
}

// Despite its name, the action removes nothing: it writes the target's name to the log once per
// component, and the box is still there afterwards.
TEST_F(HierarchyActionsTest, RemoveAllComponentsOnlyLogsTheObjectNamePerComponent) {
  SceneObject& target = SceneObject::Create("Crate_1");
  target.AddComponent<engine::BoxShape>();
  SceneObject& o = Inactive("Remover");
  auto& action = Arm<RemoveAllComponents>(o);
  action.gameObject = engine::ObjectParam(Ref<SceneObject>(&target));
  log.Clear();
  Go();
  int lines = 0;
  // Counts exact matches, so other information lines do not disturb the total.
  for (const std::string& text : log.Texts(LogLevel::Info)) lines += text == "Crate_1" ? 1 : 0;
  EXPECT_EQ(lines, 2);  // the transform and the box
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Crate_1"));
  EXPECT_NE(target.Get<engine::BoxShape>(), nullptr);
}

}  // namespace
