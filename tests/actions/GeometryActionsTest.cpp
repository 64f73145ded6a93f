/*
 * Drives geometry and collider actions through a state machine and checks the numbers they store
 * or the collider settings they change. A test arms an action on an object, fills in its
 * parameters, then calls Go, which works on the machine armed last; Frames steps on for actions
 * that keep running. Parameters must be set between Arm and Go, because the first result is read
 * straight after Go. Outputs often start from a value the action could not produce, so that an
 * output left unwritten fails the check. Objects and variables from one step stay in place for the
 * next unless a row destroys them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/data/Bounds.h"
#include "actions/data/BoundsBoxCollider.h"
#include "actions/data/BoxColliderOffset.h"
#include "actions/data/DistanceBetweenPoints.h"
#include "actions/data/DistanceBetweenPoints2D.h"
#include "actions/data/GetAngleBetweenPoints.h"
#include "actions/data/GetAngleToTarget2D.h"
#include "actions/data/GetColliderRange.h"
#include "actions/data/GetMeshRendererBounds.h"
#include "actions/data/GetMidPoint.h"
#include "actions/data/GetPosition2D.h"
#include "actions/data/ReflectAngle.h"
#include "actions/data/SetBoxCollider2DSize.h"
#include "actions/data/SetBoxCollider2DSizeVector.h"
#include "actions/data/SetBoxColliderTrigger.h"
#include "actions/data/SetCircleCollider.h"
#include "actions/data/SetCircleColliderRadius.h"
#include "actions/data/SetCollider.h"
#include "actions/data/SetPolygonCollider.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/PolygonShape.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "tests/actions/ArmedMachine.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class GeometryActionsTest : public actionstest::ArmedMachineTest {
 protected:
  // A flat mesh of `width` x `height` centred on the object.
  static void GiveMesh(SceneObject& o, float width, float height) {
    // Two opposite corners are enough, because the tests look only at the extent of the mesh: 3 by
    // 2 gives (-1.5, -1, 0) and (1.5, 1, 0), a flat box of size (3, 2, 0).
    auto mesh = engine::Mesh::Create("Quad");
    mesh->SetVertices({Vec3(-width / 2, -height / 2, 0), Vec3(width / 2, height / 2, 0)});
    o.AddComponent<engine::MeshSource>().mesh = engine::Asset<engine::Mesh>(mesh);
    o.AddComponent<engine::MeshDraw>();
  }
};

// The horizontal mirror is 180 minus the angle and the vertical one negates it. With both, the
// horizontal one comes first: 30 becomes 150, then -150. The other order would give 210.
TEST_F(GeometryActionsTest, ReflectAngleMirrorsThenWraps) {
  struct Row {
    float angle;
    bool horizontally, vertically;
    float result;
  };
  // The row with -200 fixes the order of mirroring and wrapping: 180 + 200 = 380, which wraps to
  // 20. Wrapping first would leave -200 alone and end at 380. The sign survives the wrap, so -400
  // gives -40 and not 320.
  const Row rows[] = {
      {30, true, true, -150}, {400, false, false, 40}, {30, true, false, 150},
      {30, false, true, -30}, {-400, false, false, -40}, {-200, true, false, 20},
      {360, false, false, 360},  // only angles beyond a whole turn are brought back
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.angle << " h " << row.horizontally << " v " << row.vertically);
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<ReflectAngle>(o);
    a.angle = engine::FloatParam(row.angle);
    a.reflectHorizontally = row.horizontally;
    a.reflectVertically = row.vertically;
    Go();
    EXPECT_FLOAT_EQ(a.storeResult.Value(), row.result);
    EXPECT_TRUE(a.finished);
    // The next row makes an object with the same name, so this one goes at once.
    engine::DestroyNow(o);
  }
}

// The angle is that of the direction from point2 to point1, so swapping the points turns the
// result by half a circle: 90 in the first row, 270 in the second.
TEST_F(GeometryActionsTest, AnglesAreMeasuredCounterClockwiseIntoAWholeTurn) {
  struct Row {
    Vec3 point1, point2;
    float angle;
  };
  // In the third row the direction is (-1, -1), which is -135 degrees and is stored as 225. Its z
  // of 4 plays no part.
  const Row rows[] = {
      {Vec3(0, 1, 0), Vec3(0, 0, 0), 90},
      {Vec3(0, 0, 0), Vec3(0, 1, 0), 270},
      {Vec3(-1, -1, 4), Vec3(0, 0, 0), 225},
      {Vec3(2, 0, 0), Vec3(0, 0, 0), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.angle);
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<GetAngleBetweenPoints>(o);
    a.point1 = engine::Vec3Param(row.point1);
    a.point2 = engine::Vec3Param(row.point2);
    Go();
    // The angle comes from floating-point trigonometry, so it is compared within a tolerance.
    EXPECT_NEAR(a.storeAngle.Value(), row.angle, 1e-4f);
    engine::DestroyNow(o);
  }
}

// The owner stands at (1, 1) and the target at (1, 3), straight above it, hence 90. With an x
// offset of -2 the aim moves to (-1, 3), a direction of (-2, 2), hence 135.
TEST_F(GeometryActionsTest, AngleToTargetAddsTheOffsetToTheTarget) {
  SceneObject& target = SceneObject::Create("Hero");
  target.Transform().SetPosition(Vec3(1, 3, 0));
  struct Row {
    engine::FloatParam offsetX;
    float angle;
  };
  // A parameter of none counts as no offset at all, for x here and for y in both rows.
  const Row rows[] = {{engine::FloatParam::None(), 90}, {engine::FloatParam(-2.0f), 135}};
  for (const Row& row : rows) {
    SceneObject& o = Inactive("Enemy_1");
    o.Transform().SetPosition(Vec3(1, 1, 0));
    auto& a = Arm<GetAngleToTarget2D>(o);
    a.target = engine::ObjectParam(engine::Ref<SceneObject>(&target));
    a.offsetX = row.offsetX;
    a.offsetY = engine::FloatParam::None();
    a.everyFrame = true;
    // The variable has to exist before the result parameter is tied to it by name.
    Vars().Add("Angle", engine::VarType::Float);
    a.storeAngle = engine::FloatParam::FromVariable("Angle");
    Go();
    EXPECT_NEAR(Vars().GetFloat("Angle"), row.angle, 1e-4f);
    target.Transform().SetPosition(Vec3(3, 3, 0));  // every frame follows the target
    Frames(1);
    // With the target at (3, 3) the direction is (2, 2), or 45 degrees. The offset of -2 pulls the
    // aim back to x = 1, directly above the owner, which gives 90.
    const float want = row.offsetX.IsNone() ? 45.0f : 90.0f;
    EXPECT_NEAR(Vars().GetFloat("Angle"), want, 1e-4f);
    // Both rows share one target. Left at (3, 3), it would make the second row start at 90 instead
    // of 135.
    target.Transform().SetPosition(Vec3(1, 3, 0));
    engine::DestroyNow(o);
  }
}

TEST_F(GeometryActionsTest, DistanceBetweenPointsWithAndWithoutZ) {
  struct Row {
    Vec3 a, b;
    bool ignoreZ;
    float distance;
  };
  // The first pair has equal z values, so the flag must make no difference. In the second pair it
  // does: sqrt(9 + 16) = 5 without z, and sqrt(9 + 16 + 144) = 13 with it.
  const Row rows[] = {
      {Vec3(0, 0, 5), Vec3(3, 4, 5), true, 5},   {Vec3(0, 0, 5), Vec3(3, 4, 5), false, 5},
      {Vec3(0, 0, 0), Vec3(3, 4, 12), true, 5},  {Vec3(0, 0, 0), Vec3(3, 4, 12), false, 13},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.distance << " ignoreZ " << row.ignoreZ);
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<DistanceBetweenPoints>(o);
    a.point1 = engine::Vec3Param(row.a);
    a.point2 = engine::Vec3Param(row.b);
    a.ignoreZ = row.ignoreZ;
    // No distance is negative, so a result still at -1 would show that nothing was stored.
    a.distanceResult = engine::FloatParam(-1.0f);
    Go();
    EXPECT_FLOAT_EQ(a.distanceResult.Value(), row.distance);
    engine::DestroyNow(o);
  }
}

// With both ends present the middle is stored. With one end gone the action logs which one and
// leaves the output as it was.
TEST_F(GeometryActionsTest, MidPointLogsWhatIsMissing) {
  SceneObject& target = SceneObject::Create("Hero");
  target.Transform().SetPosition(Vec3(4, -2, 6));
  {
    SceneObject& o = Inactive("Enemy_1");
    auto& a = Arm<GetMidPoint>(o);
    a.target = engine::ObjectParam(engine::Ref<SceneObject>(&target));
    a.midPoint = engine::Vec3Param(Vec3());
    Go();
    // The owner was never moved from the origin, so the middle is half the target's position, z
    // included.
    EXPECT_EQ(a.midPoint.Value(), Vec3(2, -1, 3));
  }
  struct Row {
    bool ownerGiven, targetGiven;
    const char* error;
  };
  const Row rows[] = {{false, true, "go is null"}, {true, false, "target is null"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    // Without this, an error logged by an earlier row could satisfy the check of the next one.
    log.Clear();
    SceneObject& o = Inactive("Enemy_2");
    auto& a = Arm<GetMidPoint>(o);
    // An owner given as null takes the place of the action's own object, which is how the first
    // end goes missing.
    if (!row.ownerGiven) a.gameObject = engine::OwnerObject::Given(nullptr);
    if (row.targetGiven) a.target = engine::ObjectParam(engine::Ref<SceneObject>(&target));
    // A marker value: finding (9, 9, 9) again after Go shows that the failed run did not write a
    // partial or zero result.
    a.midPoint = engine::Vec3Param(Vec3(9, 9, 9));
    Go();
    EXPECT_TRUE(log.Contains(LogLevel::Error, row.error));
    EXPECT_EQ(a.midPoint.Value(), Vec3(9, 9, 9));
    engine::DestroyNow(o);
  }
}

// The parent at (10, 20) and the local position (1, 2, 3) make the two spaces differ: (11, 22) in
// the world and (1, 2) locally. The z of 3 is dropped.
TEST_F(GeometryActionsTest, Position2DInWorldOrLocalSpace) {
  SceneObject& parent = SceneObject::Create("Room_A");
  parent.Transform().SetPosition(Vec3(10, 20, 0));
  SceneObject& o = Inactive("Enemy_1");
  o.Transform().SetParent(&parent.Transform(), false);
  o.Transform().SetLocalPosition(Vec3(1, 2, 3));
  for (engine::Space space : {engine::Space::World, engine::Space::Self}) {
    SCOPED_TRACE(int(space));
    // The machine sits on a separate probe at another position, so a result read from the
    // machine's own object instead of the given one would fail.
    SceneObject& probe = Inactive("Probe");
    auto& a = Arm<GetPosition2D>(probe);
    a.gameObject = engine::OwnerObject::Given(&o);
    a.space = space;
    Go();
    const Vec2 want = space == engine::Space::World ? Vec2(11, 22) : Vec2(1, 2);
    // The vector and the two single outputs are filled in the same run and must agree.
    EXPECT_EQ(a.vector.Value(), want);
    EXPECT_EQ(a.x.Value(), want.x);
    EXPECT_EQ(a.y.Value(), want.y);
    engine::DestroyNow(probe);
  }
}

// The width is the larger of the object's own and its child's, while the height stays the object's
// own. A result above its maximum becomes 0 instead of being cut down to the maximum.
TEST_F(GeometryActionsTest, MeshBoundsWidenByChildrenAndZeroPastTheirMaximum) {
  struct Row {
    const char* name;
    float childWidth, childHeight;
    engine::FloatParam widthMax, heightMax;
    float width, height;
  };
  // A width of 3 against a maximum of 2 gives 0 and leaves the height at 2, so the two limits work
  // apart from each other. A child of 5 by 7 widens the result to 5, yet the height remains 2. A
  // maximum of none sets no limit.
  const Row rows[] = {
      {"own mesh", 1, 1, engine::FloatParam::None(), engine::FloatParam::None(), 3, 2},
      {"widthMax 2 on a 3-unit object", 1, 1, engine::FloatParam(2.0f), engine::FloatParam::None(), 0, 2},
      {"a wider child; its height is replaced", 5, 7, engine::FloatParam::None(), engine::FloatParam::None(), 5, 2},
      {"heightMax below the height", 1, 1, engine::FloatParam::None(), engine::FloatParam(1.5f), 3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Inactive("Prop_1");
    GiveMesh(o, 3, 2);
    SceneObject& child = SceneObject::Create("Child");
    child.Transform().SetParent(&o.Transform(), false);
    GiveMesh(child, row.childWidth, row.childHeight);
    auto& a = Arm<GetMeshRendererBounds>(o);
    a.widthMax = row.widthMax;
    a.heightMax = row.heightMax;
    // Zero is an expected result here, so the outputs start at -1 to tell a stored 0 from an
    // untouched one.
    a.width = engine::FloatParam(-1.0f);
    a.height = engine::FloatParam(-1.0f);
    Go();
    EXPECT_FLOAT_EQ(a.width.Value(), row.width);
    EXPECT_FLOAT_EQ(a.height.Value(), row.height);
    EXPECT_TRUE(a.finished);
    engine::DestroyNow(o);
  }
}

// With no mesh to measure the action still finishes, so a machine waiting on it moves on, and the
// old values of 7 and 8 stay.
TEST_F(GeometryActionsTest, MeshBoundsWithoutAMeshLeaveTheOutputs) {
  SceneObject& o = Inactive("Prop_1");
  auto& a = Arm<GetMeshRendererBounds>(o);
  a.width = engine::FloatParam(7.0f);
  a.height = engine::FloatParam(8.0f);
  Go();
  EXPECT_TRUE(a.finished);
  EXPECT_EQ(a.width.Value(), 7.0f);
  EXPECT_EQ(a.height.Value(), 8.0f);
}

// The collider's size is in its own units: the object's scale moves its centre, not its size.
TEST_F(GeometryActionsTest, ColliderRangeKeepsMeasuringEveryFrame) {
  SceneObject& o = Inactive("Enemy_1");
  o.Transform().SetPosition(Vec3(10, 5, 0));
  auto& box = o.AddComponent<engine::BoxShape>();
  // The offset puts the centre at x = 10 + 1 = 11, and half the width of 2 gives 10 to 12. In y
  // the centre is 5 and half the height of 4 gives 3 to 7.
  box.SetSize(Vec2(2, 4));
  box.SetOffset(Vec2(1, 0));
  auto& a = Arm<GetColliderRange>(o);
  Go();
  EXPECT_FLOAT_EQ(a.minX.Value(), 10);
  EXPECT_FLOAT_EQ(a.maxX.Value(), 12);
  EXPECT_FLOAT_EQ(a.minY.Value(), 3);
  EXPECT_FLOAT_EQ(a.maxY.Value(), 7);
  // Doubling the scale doubles the offset to 2, so the centre moves to x = 12 and the range to 11
  // to 13. If the size were scaled as well, the range would be 10 to 14.
  o.Transform().SetLocalScale(Vec3(2, 2, 1));
  Frames(1);
  EXPECT_FLOAT_EQ(a.minX.Value(), 11);
  EXPECT_FLOAT_EQ(a.maxX.Value(), 13);
  // The action runs on without being asked to, since the test sets no switch for it.
  EXPECT_FALSE(a.finished);
}

TEST_F(GeometryActionsTest, BoxBoundsWriteOnlyThePresentOutputs) {
  SceneObject& o = Inactive("Enemy_1");
  o.AddComponent<engine::BoxShape>().SetSize(Vec2(2, 3));
  auto& a = Arm<BoundsBoxCollider>(o);
  Vars().Add("Width", engine::VarType::Float);
  a.scaleX = engine::FloatParam::FromVariable("Width");
  Go();
  EXPECT_FLOAT_EQ(Vars().GetFloat("Width"), 2.0f);
  // Outputs that were not tied to anything are absent. The action has to skip them, and their raw
  // values remain at zero although the box is 2 by 3.
  EXPECT_TRUE(a.scaleY.IsAbsent());
  EXPECT_EQ(a.scaleY.value, 0.0f);
  EXPECT_EQ(a.scaleVector2.value, Vec2());
}

// A value that is not given keeps what the collider has. Changing only y of the offset must carry
// over its x of 0.5 and the whole size.
TEST_F(GeometryActionsTest, SetBoxCollider2DSizeWithOnlyOffsetY) {
  SceneObject& o = Inactive("Enemy_1");
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize(Vec2(2, 3));
  box.SetOffset(Vec2(0.5f, 0.5f));
  auto& a = Arm<SetBoxCollider2DSize>(o);
  a.offsetY = engine::FloatParam(1.0f);
  Go();
  EXPECT_EQ(box.Size(), Vec2(2, 3));
  EXPECT_EQ(box.Offset(), Vec2(0.5f, 1.0f));
}

// The three parts run in turn on objects of their own. All of them use a circle, including the
// trigger action with a box in its name, so that action must not depend on a box being there.
TEST_F(GeometryActionsTest, ColliderSettersSwitchTheirCollider) {
  SceneObject& o = Inactive("Enemy_1");
  auto& circle = o.AddComponent<engine::CircleShape>();
  auto& off = Arm<SetCollider>(o);
  off.active = engine::BoolParam(false);
  Go();
  EXPECT_FALSE(circle.Enabled());

  SceneObject& p = Inactive("Enemy_2");
  auto& circle2 = p.AddComponent<engine::CircleShape>();
  auto& trigger = Arm<SetBoxColliderTrigger>(p);
  trigger.trigger = engine::BoolParam(true);
  Go();
  EXPECT_TRUE(circle2.IsTrigger());
  EXPECT_TRUE(trigger.finished);

  SceneObject& q = Inactive("Enemy_3");
  auto& circle3 = q.AddComponent<engine::CircleShape>();
  auto& radius = Arm<SetCircleColliderRadius>(q);
  // The radius comes from a variable and is read again in later frames, so a change from 1.5 to
  // 2.5 reaches the collider one frame on.
  Vars().Add("Radius", engine::VarType::Float);
  Vars().SetFloat("Radius", 1.5f);
  radius.radius = engine::FloatParam::FromVariable("Radius");
  radius.everyFrame = true;
  Go();
  EXPECT_EQ(circle3.Radius(), 1.5f);
  Vars().SetFloat("Radius", 2.5f);
  Frames(1);
  EXPECT_EQ(circle3.Radius(), 2.5f);
}

// From (4, 5) to (1, 1) the sides are 3 and 4, giving 5. Moving the first point to (1, -2) leaves
// a vertical gap of 3.
TEST_F(GeometryActionsTest, Distance2DFollowsItsPointsEveryFrame) {
  SceneObject& o = Inactive("Enemy_1");
  auto& a = Arm<DistanceBetweenPoints2D>(o);
  Vars().Add("From", engine::VarType::Vec2);
  Vars().Add("Distance", engine::VarType::Float);
  a.point1 = engine::Vec2Param::FromVariable("From");
  a.point2 = engine::Vec2Param(Vec2(1, 1));
  a.distanceResult = engine::FloatParam::FromVariable("Distance");
  a.everyFrame = true;
  Vars().SetVec2("From", Vec2(4, 5));
  Go();
  EXPECT_FLOAT_EQ(Vars().GetFloat("Distance"), 5.0f);
  Vars().SetVec2("From", Vec2(1, -2));
  Frames(1);
  EXPECT_FLOAT_EQ(Vars().GetFloat("Distance"), 3.0f);
  EXPECT_FALSE(a.finished);

  // Without the switch for every frame, the action measures once and finishes.
  SceneObject& once = Inactive("Enemy_2");
  auto& b = Arm<DistanceBetweenPoints2D>(once);
  b.point1 = engine::Vec2Param(Vec2(0, 0));
  b.point2 = engine::Vec2Param(Vec2(0, 2));
  b.distanceResult = engine::FloatParam(-1.0f);
  Go();
  EXPECT_FLOAT_EQ(b.distanceResult.Value(), 2.0f);
  EXPECT_TRUE(b.finished);
}

// Each switch reaches only its own kind of collider; an object without one is left as it is.
TEST_F(GeometryActionsTest, CircleAndPolygonSwitchesReachOnlyTheirCollider) {
  struct Row {
    const char* name;
    bool circleAction;  // else the polygon switch
    bool active;
  };
  const Row rows[] = {
      {"circle off", true, false},
      {"circle on", true, true},
      {"polygon off", false, false},
      {"polygon on", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SceneObject& o = Inactive("Enemy_1");
    auto& circle = o.AddComponent<engine::CircleShape>();
    auto& polygon = o.AddComponent<engine::PolygonShape>();
    // The colliders start in the opposite state to the one asked for, so any switch, wanted or
    // not, shows up as a change.
    circle.SetEnabled(!row.active);
    polygon.SetEnabled(!row.active);
    SceneObject& boxOnly = SceneObject::Create("Box Only");
    auto& box = boxOnly.AddComponent<engine::BoxShape>();
    box.SetEnabled(!row.active);
    SceneObject& probe = Inactive("Probe");
    // Two machines are armed per row: the first aims at the object with a circle and a polygon,
    // the second at the one with just a box.
    if (row.circleAction) {
      auto& a = Arm<SetCircleCollider>(probe);
      a.gameObject = engine::OwnerObject::Given(&o);
      a.active = engine::BoolParam(row.active);
      auto& b = Arm<SetCircleCollider>(Inactive("Probe 2"));
      b.gameObject = engine::OwnerObject::Given(&boxOnly);
      b.active = engine::BoolParam(row.active);
    } else {
      auto& a = Arm<SetPolygonCollider>(probe);
      a.gameObject = engine::OwnerObject::Given(&o);
      a.active = engine::BoolParam(row.active);
      auto& b = Arm<SetPolygonCollider>(Inactive("Probe 2"));
      b.gameObject = engine::OwnerObject::Given(&boxOnly);
      b.active = engine::BoolParam(row.active);
    }
    Go();  // the second machine
    M().SendEvent("LEAVE");
    // Finding no collider of its kind has to be harmless: the box keeps its state and no exception
    // is logged.
    EXPECT_EQ(box.Enabled(), !row.active) << "no collider of the kind: untouched";
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    // The first machine.
    probe.SetActive(true);
    // Go reached the machine armed last, so the first one is activated by hand, given a frame, and
    // then sent its event directly.
    Frames(1);
    probe.Get<engine::Machine>()->SendEvent("GO");
    // In the row "circle off" both start enabled; afterwards the circle is off and the polygon is
    // still on.
    EXPECT_EQ(circle.Enabled(), row.circleAction ? row.active : !row.active);
    EXPECT_EQ(polygon.Enabled(), row.circleAction ? !row.active : row.active);
    engine::DestroyNow(o);
    engine::DestroyNow(boxOnly);
  }
}

// The three blocks build on each other through the same box, so their order matters: the second
// expects the size set by the first, and the third reads the offset set by the second.
TEST_F(GeometryActionsTest, BoxSizeVectorAndOffsetRoundTrip) {
  SceneObject& o = Inactive("Enemy_1");
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize(Vec2(1, 1));
  box.SetOffset(Vec2(0, 0));
  {
    auto& a = Arm<SetBoxCollider2DSizeVector>(Inactive("Probe"));
    a.gameObject1 = engine::OwnerObject::Given(&o);
    a.size = engine::Vec2Param(Vec2(3, 2));
    Go();
    EXPECT_EQ(box.Size(), Vec2(3, 2));
    EXPECT_EQ(box.Offset(), Vec2(0, 0)) << "an offset of none keeps the collider's";
    EXPECT_TRUE(a.finished);
  }
  {
    auto& a = Arm<SetBoxCollider2DSizeVector>(Inactive("Probe 2"));
    a.gameObject1 = engine::OwnerObject::Given(&o);
    // This time the size is left unset, so the 3 by 2 from the block above must survive.
    a.offset = engine::Vec2Param(Vec2(-1, 0.5f));
    Go();
    EXPECT_EQ(box.Size(), Vec2(3, 2));
    EXPECT_EQ(box.Offset(), Vec2(-1, 0.5f));
  }
  {
    // Here the direction turns round: this action copies the collider's offset out into variables
    // and does not change the collider.
    auto& a = Arm<BoxColliderOffset>(Inactive("Probe 3"));
    a.gameObject1 = engine::OwnerObject::Given(&o);
    Vars().Add("Offset", engine::VarType::Vec2);
    Vars().Add("OffsetY", engine::VarType::Float);
    a.offsetVector2 = engine::Vec2Param::FromVariable("Offset");
    a.offsetY = engine::FloatParam::FromVariable("OffsetY");
    a.everyFrame = true;
    Go();
    EXPECT_EQ(Vars().GetVec2("Offset"), Vec2(-1, 0.5f));
    EXPECT_FLOAT_EQ(Vars().GetFloat("OffsetY"), 0.5f);
    EXPECT_TRUE(a.offsetX.IsAbsent());
    // The offset is changed behind the action's back, and the variable has to follow in the next
    // frame.
    box.SetOffset(Vec2(2, 2));
    Frames(1);
    EXPECT_EQ(Vars().GetVec2("Offset"), Vec2(2, 2));
  }
}

// A mesh of 3 by 2 on an object scaled by 2 measures 6 by 4 in the world, while the mesh's own
// size ignores the scale and stays 3 by 2.
TEST_F(GeometryActionsTest, BoundsReadTheWorldOrTheMeshSize) {
  for (const bool global : {true, false}) {
    SCOPED_TRACE(global ? "world bounds" : "mesh bounds");
    SceneObject& o = Inactive("Prop_1");
    GiveMesh(o, 3, 2);
    o.Transform().SetLocalScale(Vec3(2, 2, 1));
    auto& a = Arm<Bounds>(Inactive("Probe"));
    a.gameObject1 = engine::OwnerObject::Given(&o);
    a.global = global;
    a.scale = engine::Vec3Param(Vec3(-1, -1, -1));
    // Go works on the probe's machine, so the measured object has to be switched on separately.
    o.SetActive(true);
    Go();
    EXPECT_EQ(a.scale.Value(), global ? Vec3(6, 4, 0) : Vec3(3, 2, 0));
    engine::DestroyNow(o);
  }
}

}  // namespace
