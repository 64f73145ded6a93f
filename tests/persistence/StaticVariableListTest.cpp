/*
 * Checks a process-wide table of named values of mixed types. Setting a name replaces whatever it
 * held, and reading asks for a type and falls back to that type's zero value. A missing name logs
 * an error, whereas a value of another type is passed over silently. Since the table is static,
 * the fixture discards it around each test, and the log capture counts the lines.
 */
#include <string>

#include <gtest/gtest.h>

#include "persistence/StaticVariableList.h"
#include "tests/support/LogCapture.h"

namespace {

class StaticVariableListTest : public ::testing::Test {
 protected:
  // Discarding before the test also gives the state without a table that some tests start from;
  // clearing is tested separately.
  void SetUp() override { StaticVariableList::Discard(); }
  void TearDown() override { StaticVariableList::Discard(); }
  testsupport::LogCapture log;
};

TEST_F(StaticVariableListTest, AMissingNameLogsAndReadsZero) {
  EXPECT_FALSE(StaticVariableList::GetValue<bool>("skipEndWhiteFader"));
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Attempt to get skipEndWhiteFader from static variable list failed!"));
  StaticVariableList::SetValue("skipEndWhiteFader", true);
  EXPECT_TRUE(StaticVariableList::GetValue<bool>("skipEndWhiteFader"));
  // Still one line: the successful read after SetValue added none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(StaticVariableListTest, ZeroValuesOfEachType) {
  StaticVariableList::SetValue("other", 1);  // the table exists, the names do not
  EXPECT_EQ(StaticVariableList::GetValue<int>("a"), 0);
  EXPECT_EQ(StaticVariableList::GetValue<float>("b"), 0.0f);
  EXPECT_EQ(StaticVariableList::GetValue<std::string>("c"), "");
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Attempt to get a from static variable list failed!",
                                      "Attempt to get b from static variable list failed!",
                                      "Attempt to get c from static variable list failed!"}));
}

TEST_F(StaticVariableListTest, ANewValueReplacesOneOfAnyType) {
  StaticVariableList::SetValue("bossSceneToLoad", 3);
  StaticVariableList::SetValue("bossSceneToLoad", std::string("Boss_Room_A"));
  EXPECT_EQ(StaticVariableList::GetValue<std::string>("bossSceneToLoad"), "Boss_Room_A");
  // The name exists but holds a string, so asking for an int gives 0 and, unlike a missing name,
  // logs nothing.
  EXPECT_EQ(StaticVariableList::GetValue<int>("bossSceneToLoad"), 0);  // the int is gone
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StaticVariableListTest, ExistsAndClear) {
  EXPECT_FALSE(StaticVariableList::Exists("cvEndScene"));
  StaticVariableList::Clear();  // no table yet: nothing happens
  StaticVariableList::SetValue("cvEndScene", std::string("Boss_Room_End"));
  EXPECT_TRUE(StaticVariableList::Exists("cvEndScene"));
  EXPECT_FALSE(StaticVariableList::Exists("CVENDSCENE"));  // names are exact
  StaticVariableList::Clear();
  EXPECT_FALSE(StaticVariableList::Exists("cvEndScene"));
  EXPECT_EQ(StaticVariableList::GetValue<std::string>("cvEndScene"), "");
  // The one error comes from the GetValue after Clear; asking Exists about an absent name logs
  // nothing.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(StaticVariableListTest, FloatsAndTextsKeepTheirValues) {
  StaticVariableList::SetValue("speed", 2.5f);
  StaticVariableList::SetValue("currentBossDoorPD", std::string("bossDoorStateTier1"));
  EXPECT_EQ(StaticVariableList::GetValue<float>("speed"), 2.5f);
  EXPECT_EQ(StaticVariableList::GetValue<std::string>("currentBossDoorPD"), "bossDoorStateTier1");
}

}  // namespace
