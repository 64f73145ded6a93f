/*
 * Checks a generated record type against its field list: the reflected names and types in order,
 * and the new-game values. Those values must appear both in a newly constructed record and after
 * SetNewGameValues on a changed one.
 */
#include "records/GeneratedSmall.h"

#include <gtest/gtest.h>

#include "engine/reflect/Instance.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

TEST(GeneratedRecordTest, FieldsInListOrderWithNewGameValues) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("GeneratedSmall");
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->Kind(), engine::TypeKind::Record);
  std::vector<std::string> names;
  for (const engine::Field& f : type->Fields()) names.emplace_back(std::string(f.Name()) + ":" + std::string(f.TypeName()));
  EXPECT_EQ(names, (std::vector<std::string>{"health:Int32", "maxHealth:Int32", "speed:Single", "elapsed:Double",
                                             "hasDash:Boolean", "playerName:String", "mapOffset:Vector2",
                                             "respawn:Vector3", "tint:Color", "scenesVisited:List<Int32>",
                                             "notes:List<String>", "mood:Mood", "inner:Inner", "debugCounter:Int32"}));
  // The field is reflected like the rest but left out of saved text, so it is missing from the
  // JSON expected below.
  EXPECT_FALSE(type->FindOwnField("debugCounter")->IsSerialised());
}

TEST(GeneratedRecordTest, NewGameValuesAndJson) {
  GeneratedSmall record;
  const std::string fresh =
      R"({"health":5,"maxHealth":5,"speed":0.1,"elapsed":2.5,"hasDash":false,"playerName":"Hero",)"
      R"("mapOffset":{"x":1.0,"y":2.0},"respawn":{"x":0.5,"y":-1.0,"z":3.0},"tint":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},)"
      R"("scenesVisited":[3,1],"notes":[],"mood":5,"inner":{"n":7,"label":"seven"}})";
  EXPECT_EQ(engine::Json::Write(record), fresh);

  // Changes a number, two texts, a list, a nested record's member and the unsaved field, so the
  // reset has something to undo in each.
  record.health = 1;
  record.playerName = "other";
  record.scenesVisited.clear();
  record.debugCounter = 0;
  record.inner.label = "x";
  SetNewGameValues(record);
  EXPECT_EQ(engine::Json::Write(record), fresh);
  // The JSON cannot show this field, so it is checked directly: 0 must have gone back to 9.
  EXPECT_EQ(record.debugCounter, 9);
  EXPECT_EQ(engine::Instance::Of(record).Field("respawn").Get<engine::Vec3>(), engine::Vec3(0.5f, -1.0f, 3.0f));
}

}  // namespace
