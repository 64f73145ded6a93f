// Scene data names these action types and their fields; the table is that stored interface.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/fsm/Action.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/actions/NamesKit.h"
#include "tests/support/TestWorld.h"

namespace {

using actionstest::NamedType;

// Table of expected names, handed to ExpectStoredNames. That helper gathers fields through
// AllFieldNames, which puts those of the base types in front, so a row for a derived action lists
// inherited fields first and its own after them.
const std::vector<NamedType>& Types() {
  // Built once, on the first call, and kept until the program ends. Spelling, case and order all
  // count: "extents" in ShakePosition and "Extents" in ShakePositionV2 are both right as written,
  // and swapping "x" and "y" in the GetPosition2D row would fail although the set of names is
  // unchanged. A change to an action's fields needs the same change here.
  static const std::vector<NamedType> rows = {
      {"ObjectJitter", {"gameObject", "x", "y", "z", "allowMovement"}},
      {"ObjectJitterRealtime", {"gameObject", "x", "y", "z", "allowMovement"}},
      {"ObjectJitterLocal", {"gameObject", "x", "y", "z"}},
      {"ShakePosition", {"gameObject", "extents", "duration", "isLooping", "stopEvent"}},
      {"ShakePositionV2", {"Target", "Extents", "Duration", "IsLooping", "StopEvent", "FpsLimit", "IsCameraShake"}},
      {"TranslateV2",
       {"gameObject", "vector", "x", "y", "z", "space", "perSecond", "everyFrame", "lateUpdate", "fixedUpdate",
        "alwaysOnStart", "yMin", "yMax"}},
      {"TranslateContinuous", {"gameObject", "x", "y", "layerMask"}},
      {"ConstrainMovement", {"gameObject", "xConstrain", "yConstrain"}},
      {"ScaleTo", {"gameObject", "target", "duration", "delay", "curve"}},
      {"SmoothFollowTarget2D", {"gameObject", "targetObject", "dampTime"}},
      {"AnimSpeedLerp", {"target", "duration", "toSpeed"}},
      {"GetAngleToTarget2D", {"gameObject", "target", "offsetX", "offsetY", "storeAngle", "x", "y", "everyFrame"}},
      {"GetAngleBetweenPoints", {"point1", "point2", "storeAngle", "x", "y", "everyFrame"}},
      {"DistanceBetweenPoints", {"distanceResult", "point1", "point2", "ignoreZ", "everyFrame"}},
      {"DistanceBetweenPoints2D", {"distanceResult", "point1", "point2", "everyFrame"}},
      {"CompareDistance2D", {"point1", "point2", "knownDistance", "everyFrame"}},
      {"GetMidPoint", {"gameObject", "target", "midPoint", "everyFrame"}},
      {"GetPosition2D", {"gameObject", "vector", "x", "y", "space", "everyFrame"}},
      {"ReflectAngle", {"angle", "reflectHorizontally", "reflectVertically", "storeResult"}},
      {"GetMeshRendererBounds", {"gameObject", "width", "height", "widthMax", "heightMax"}},
      {"GetColliderRange", {"gameObject", "minX", "maxX", "minY", "maxY", "everyFrame"}},
      {"Bounds", {"gameObject1", "scale", "global", "everyFrame"}},
      {"BoundsBoxCollider", {"gameObject1", "scaleVector2", "scaleX", "scaleY", "everyFrame"}},
      {"BoxColliderOffset", {"gameObject1", "offsetVector2", "offsetX", "offsetY", "everyFrame"}},
      {"SetBoxCollider2DSize", {"gameObject1", "width", "height", "offsetX", "offsetY"}},
      {"SetBoxCollider2DSizeVector", {"gameObject1", "size", "offset"}},
      {"SetCollider", {"gameObject", "active"}},
      {"SetBoxColliderTrigger", {"gameObject", "trigger"}},
      {"SetCircleCollider", {"gameObject", "active"}},
      {"SetCircleColliderRadius", {"gameObject", "radius", "everyFrame"}},
      {"SetPolygonCollider", {"gameObject", "active"}},
      {"FloatAddV2", {"floatVariable", "add", "everyFrame", "perSecond", "fixedUpdate", "activeBool"}},
      {"FloatMultiplyV2", {"floatVariable", "multiplyBy", "everyFrame", "fixedUpdate"}},
      {"FloatDivideV2", {"floatVariable", "divideBy", "everyFrame", "fixedUpdate"}},
      {"FloatSquareRoot", {"floatVariable", "result", "everyFrame"}},
      {"KeepFloatPositive", {"floatVariable", "everyFrame"}},
      {"RandomFloatV2", {"min", "max", "storeResult", "everyFrame"}},
      {"IntAddV2", {"intVariable", "add", "everyFrame"}},
      {"BoolFlipEveryFrame", {"boolVariable", "everyFrame"}},
      {"SetFloatToHighest", {"floatVariable", "value1", "value2", "everyFrame"}},
      {"SetFloatToSmallest", {"floatVariable", "value1", "value2", "everyFrame"}},
      {"SetIntToSmallest", {"intVariable", "value1", "value2", "everyFrame"}},
      {"SetVector2XY", {"vector2Variable", "vector2Value", "x", "y", "everyFrame"}},
      {"FloatInRange",
       {"floatVariable", "lowerValue", "upperValue", "boolVariable", "trueEvent", "falseEvent", "everyFrame"}},
      {"FloatTestToBool",
       {"float1", "float2", "tolerance", "equalBool", "lessThanBool", "greaterThanBool", "everyFrame"}},
      {"IntCompareToBool",
       {"integer1", "integer2", "equalBool", "lessThanBool", "greaterThanBool", "everyFrame"}},
      {"IntTestToBool", {"int1", "int2", "equalBool", "lessThanBool", "greaterThanBool", "everyFrame"}},
      {"BoolTestMulti", {"boolVariables", "boolStates", "trueEvent", "falseEvent", "storeResult", "everyFrame"}},
      {"Vector3Compare", {"vector3Variable1", "vector3Variable2", "tolerance", "equal", "notEqual", "everyFrame"}},
      {"ActivateAllChildren", {"gameObject", "activate"}},
      {"DestroyAllChildren", {"gameObject", "disable"}},
      {"GameObjectExists", {"objectName", "withTag", "result"}},
      {"GetNamedParent", {"gameObject", "parentName", "withTag", "storeResult"}},
      {"RemoveAllComponents", {"gameObject"}},
  };
  // Returning a reference is sound because the vector is static; callers share this one table and
  // can't modify it.
  return rows;
}

// Adds no members of its own and takes its set-up from EngineTest. The name test needs more than
// the registry, as it also creates an action of each listed type.
class MoverAndDataNamesTest : public testsupport::EngineTest {};

// The helper goes through the rows in order. Wrong fields or a failed creation are recorded and
// the loop continues, but an unregistered type trips the helper's ASSERT and returns from it, so
// the rows after that one stay unchecked.
TEST_F(MoverAndDataNamesTest, TypesAndFieldsKeepTheirStoredNames) { actionstest::ExpectStoredNames(Types()); }

// Pins the number behind each curve name, not just the name. Data that holds 1 means QuadraticOut;
// if an entry were inserted before it or the order changed, the same data would silently select
// another curve.
TEST_F(MoverAndDataNamesTest, ScaleToCurvesAreStoredByNumber) {
  const engine::EnumInfo* curves = engine::TypeRegistry::Instance().FindEnum("ScaleToCurves");
  // The lookup gives a pointer, which must not be null before the three checks below use it. A
  // failed ASSERT ends the test here.
  ASSERT_NE(curves, nullptr);
  // The comparison is with an optional that holds 0. An empty optional is not equal to it, so a
  // name without a value can't pass for Linear, whose number happens to be zero.
  EXPECT_EQ(curves->ValueOf("Linear"), std::optional<int64_t>(0));
  EXPECT_EQ(curves->ValueOf("QuadraticOut"), std::optional<int64_t>(1));
  // Only these three entries are checked; a further curve with a new number would not disturb the
  // test.
  EXPECT_EQ(curves->ValueOf("SinusoidalOut"), std::optional<int64_t>(2));
}

}  // namespace
