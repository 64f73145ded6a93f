/*
 * Pins the reflected Constants type: the number and order of its static fields, a sample of values
 * read by name, and the response to a wrong type, a wrong name or an attempted write. Tests that
 * check messages create a LogCapture before their lookups, because a failed lookup returns a zero
 * value and only the log tells it from a constant that really is zero.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/Field.h"
#include "engine/reflect/TypeRegistry.h"

#include "persistence/Constants.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogLevel;

std::vector<std::string> ConstantNames() {
  std::vector<std::string> names;
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("Constants");
  // An unregistered type gives an empty list, which then fails the caller's size check instead of
  // dereferencing null.
  if (type == nullptr) return names;
  for (const engine::Field& f : type->Fields()) {
    if (f.IsStatic()) names.emplace_back(f.Name());
  }
  return names;
}

TEST(ConstantsTest, OneHundredEightyEightInDeclarationOrder) {
  const std::vector<std::string> names = ConstantNames();
  // Has to stop the test on a mismatch: the iterator arithmetic and the fixed indexes below would
  // run past the end of a shorter list.
  ASSERT_EQ(names.size(), 188u);
  const std::vector<std::string> first(names.begin(), names.begin() + 5);
  EXPECT_EQ(first, (std::vector<std::string>{"GAME_VERSION", "DEFAULT_TIMESCALE", "HALF_TIMESCALE", "PAUSED_TIMESCALE",
                                             "FRAME_WAIT"}));
  const std::vector<std::string> last(names.end() - 5, names.end());
  EXPECT_EQ(last, (std::vector<std::string>{"COMM_ARG_RESETALL", "COMM_ARG_RESETRES", "COMM_ARG_ALLOWLANG",
                                            "COMM_ARG_DEBUGKEYS", "COMM_ARG_NATIVEINPUT"}));
  // Two positions from the middle catch a move there that leaves the count and both ends as they
  // were.
  EXPECT_EQ(names[46], "SCENE_POSITION_LIMIT");
  EXPECT_EQ(names[109], "DEFAULT_KEY_JUMP");
}

TEST(ConstantsTest, FloatsByName) {
  struct Case {
    const char* name;
    float value;
  };
  const Case cases[] = {
      {"DEFAULT_TIMESCALE", 1.0f},
      {"HALF_TIMESCALE", 0.5f},
      {"FRAME_WAIT", 0.165f},
      {"TIME_SCALE_CHANGE_RATE", 1e-5f},
      {"CAM_Z_DEFAULT", -38.1f},
      {"CAM_ORTHOSIZE", 8.710664f},
      {"CAM_GAME_ASPECT_WIDE", 2.3916667f},
      {"HERO_MIN_FALL_VEL", -1e-6f},
      {"ASPECT_16_9", 1.777778f},
      {"ASPECT_16_10", 1.777778f},
      {"MM_AUDIO_MASTER_VOL", 10.0f},
      {"DEFAULT_BRIGHTNESS", 20.0f},
      {"SCENE_POSITION_LIMIT", 60.0f},
      {"HERO_Z", 0.004f},
      {"MM_OS_HUDCAM", 8.710664f},
  };
  testsupport::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Exact equality is intended. A constant with fewer digits, such as 8.7107 in place of
    // 8.710664, has to fail.
    EXPECT_EQ(Constants::GetConstantValue<float>(c.name), c.value);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(ConstantsTest, IntsTextsAndBoolsByName) {
  testsupport::LogCapture log;
  EXPECT_EQ(Constants::GetConstantValue<int>("MM_VIDEO_RESX"), 1920);
  EXPECT_EQ(Constants::GetConstantValue<int>("MM_VIDEO_RESY"), 1080);
  EXPECT_EQ(Constants::GetConstantValue<int>("MM_VIDEO_FULLSCREEN"), 2);
  EXPECT_EQ(Constants::GetConstantValue<int>("DEFAULT_TARGET_FRAME_RATE"), 60);
  EXPECT_EQ(Constants::GetConstantValue<std::string>("GAME_VERSION"), "1.5.12620");
  EXPECT_EQ(Constants::GetConstantValue<std::string>("SAVE_ICON_START_EVENT"), "GAME SAVING");
  EXPECT_EQ(Constants::GetConstantValue<std::string>("GSKEY_KEY_SUPERDASH"), "KeySupDash");
  EXPECT_EQ(Constants::GetConstantValue<std::string>("COMM_ARG_ALLOWLANG"), "-forcelang");
  EXPECT_EQ(Constants::GetConstantValue<std::string>("MENU_SCENE"), "Menu_Title");
  // False could also come from a failed lookup, so the error count below is needed to show that
  // the constant was found.
  EXPECT_FALSE(Constants::GetConstantValue<bool>("DEFAULT_VIDEO_NOISE"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(ConstantsTest, EnumConstantsHoldTheirMembers) {
  EXPECT_EQ(Constants::DEFAULT_LANGUAGE, GlobalEnums::SupportedLanguages::EN);
  // The cast pins the number as well as the member, so reordering the enum is noticed.
  EXPECT_EQ(int(Constants::DEFAULT_LANGUAGE), 44);
  EXPECT_EQ(Constants::DEFAULT_VIDEO_SHADER_QUALITY, ShaderQualities::Medium);
  EXPECT_EQ(Constants::MM_INPUTTYPE, GlobalEnums::GamepadType::NONE);
  EXPECT_EQ(Constants::DEFAULT_KEY_QUICKMAP, engine::InputKey::Tab);
  EXPECT_EQ(Constants::BUTTON_DEFAULT_DASH, engine::InputControlType::RightTrigger);
  EXPECT_EQ(Constants::BUTTON_DEFAULT_XBONE_PAUSE, engine::InputControlType::Menu);
  // An enum constant is read by name with its own enum type as the template argument, not as an
  // int.
  EXPECT_EQ(Constants::GetConstantValue<engine::InputControlType>("BUTTON_DEFAULT_JUMP"),
            engine::InputControlType::Action1);
}

TEST(ConstantsTest, AWrongTypeLogsTwoErrorsAndReadsZero) {
  testsupport::LogCapture log;
  // Converting 0.5 to int would give 0 too, so the value proves little. The two messages show that
  // the type was refused, and that the refusal is then reported as a constant not found.
  EXPECT_EQ(Constants::GetConstantValue<int>("HALF_TIMESCALE"), 0);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"Constants value was of type \"Single\", expected type \"Int32\".",
                                      "Couldn't find constant with name: HALF_TIMESCALE"}));
}

TEST(ConstantsTest, NamesAreExact) {
  testsupport::LogCapture log;
  EXPECT_EQ(Constants::GetConstantValue<float>("half_timescale"), 0.0f);
  EXPECT_EQ(Constants::GetConstantValue<std::string>("Game_Version"), "");
  // One message per lookup: with no field of that name there is no type to complain about, and
  // names differing only in case do not match.
  EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{"Couldn't find constant with name: half_timescale",
                                                                  "Couldn't find constant with name: Game_Version"}));
}

TEST(ConstantsTest, ConstantsCannotBeWrittenByName) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find("Constants");
  ASSERT_NE(type, nullptr);
  const engine::Field* field = type->FindField("HALF_TIMESCALE");
  ASSERT_NE(field, nullptr);
  // The field is static, so there is no object to pass. The write must be refused through its
  // return value, and the read below confirms that 0.5 is still there.
  EXPECT_FALSE(field->Write(nullptr, engine::Variant(2.0f)));
  EXPECT_EQ(Constants::GetConstantValue<float>("HALF_TIMESCALE"), 0.5f);
}

}  // namespace
