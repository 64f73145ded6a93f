#include "engine/platform/Ini.h"

#include <clocale>
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using engine::Ini;

TEST(IniTest, ReadsSectionsKeysAndComments) {
  const Ini ini = Ini::Parse(
      "; made by hand\n"
      "top = level\n"
      "[Accessibility]\n"
      "ReducedCameraShake = 0.5\n"
      "  ReducedControllerRumble=0.25  \n"
      "# another comment\n"
      "[Other]\n"
      "name: value with spaces inside\n");
  EXPECT_EQ(ini.ErrorLine(), 0);
  EXPECT_EQ(ini.Get("", "top"), "level");
  EXPECT_EQ(ini.Get("Accessibility", "ReducedCameraShake"), "0.5");
  EXPECT_EQ(ini.Get("Accessibility", "ReducedControllerRumble"), "0.25");
  EXPECT_EQ(ini.Get("Other", "name"), "value with spaces inside");
  EXPECT_FALSE(ini.Get("Accessibility", "name"));
  EXPECT_FALSE(ini.Get("Missing", "x"));
  EXPECT_TRUE(ini.HasSection("Other"));
}

TEST(IniTest, NumbersAreReadLocaleFreeAndMustBeFinite) {
  const Ini ini = Ini::Parse(
      "[N]\nhalf = 0.5\nexp = 1e3\nneg = -2.25\nplus = +4\ncomma = 0,5\nnan = NaN\ninf = Infinity\n"
      "huge = 1e400\ntext = fast\nempty =\nhex = 0x10\n");
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"half", 0.5},          {"exp", 1000.0},        {"neg", -2.25},         {"plus", 4.0},
      {"comma", std::nullopt}, {"nan", std::nullopt},  {"inf", std::nullopt},  {"huge", std::nullopt},
      {"text", std::nullopt}, {"empty", std::nullopt}, {"hex", std::nullopt},  {"missing", std::nullopt}};
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    EXPECT_EQ(ini.GetNumber("N", key), value);
  }
}

TEST(IniTest, RoundTripThroughAFile) {
  platformtest::TempFolder dir;
  Ini ini;
  ASSERT_TRUE(ini.SetNumber("Accessibility", "ReducedCameraShake", 0.2));
  ASSERT_TRUE(ini.SetNumber("Accessibility", "ReducedControllerRumble", 0.4));
  ASSERT_TRUE(ini.Set("Other", "path", "a=b"));
  ASSERT_TRUE(ini.SetNumber("Accessibility", "ReducedCameraShake", 0.5));  // replaces in place
  EXPECT_EQ(ini.ToText(), "[Accessibility]\nReducedCameraShake = 0.5\nReducedControllerRumble = 0.4\n\n[Other]\npath = a=b\n");
  ASSERT_TRUE(ini.Save(dir / "AppConfig.ini"));

  const auto loaded = Ini::Load(dir / "AppConfig.ini");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetNumber("Accessibility", "ReducedCameraShake"), 0.5);
  EXPECT_EQ(loaded->GetNumber("Accessibility", "ReducedControllerRumble"), 0.4);
  EXPECT_EQ(loaded->Get("Other", "path"), "a=b");
  EXPECT_EQ(loaded->ToText(), ini.ToText());
  EXPECT_FALSE(Ini::Load(dir / "missing.ini"));
}

TEST(IniTest, RefusesWhatWouldNotReadBack) {
  Ini ini;
  EXPECT_FALSE(ini.Set("S", "key", "two\nlines"));
  EXPECT_FALSE(ini.Set("S]", "key", "v"));
  EXPECT_FALSE(ini.Set("S", "", "v"));
  EXPECT_FALSE(ini.Set("S", "a=b", "v"));
  EXPECT_FALSE(ini.Set("S", "key", " padded "));
  EXPECT_FALSE(ini.Set("S", "key", "value ; comment"));
  EXPECT_FALSE(ini.SetNumber("S", "key", std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(ini.ToText(), "");
}

TEST(IniTest, NumbersIgnoreACommaDecimalLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  const char* found = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      found = name;
      break;
    }
  }
  if (found == nullptr) GTEST_SKIP() << "no comma-decimal locale installed";
  Ini ini = Ini::Parse("[N]\nhalf = 0.5\ncomma = 0,5\n");
  EXPECT_EQ(ini.GetNumber("N", "half"), 0.5);
  EXPECT_FALSE(ini.GetNumber("N", "comma"));
  ASSERT_TRUE(ini.SetNumber("N", "out", 0.25));
  EXPECT_EQ(ini.Get("N", "out"), "0.25");
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
