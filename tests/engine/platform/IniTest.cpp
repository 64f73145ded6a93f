/*
 * Checks the Ini document from both sides: Parse and the getters read text, the setters and ToText
 * produce it, and what is written has to read back the same. Several tests therefore parse the
 * output of ToText again and compare. Text that would not survive that trip is refused by Set,
 * while malformed input to Parse still yields a document, with ErrorLine telling where the trouble
 * was. The last test changes the locale of the whole process, the others work on local documents.
 */
#include "engine/platform/Ini.h"

#include <clocale>
#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using engine::Ini;

// A key may stand before the first header, both = and : separate key from value, and blanks around
// either are dropped while those inside a value stay.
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
  // A key that exists only in another section is not found, the same as a key of an unknown
  // section.
  EXPECT_FALSE(ini.Get("Accessibility", "name"));
  EXPECT_FALSE(ini.Get("Missing", "x"));
  EXPECT_TRUE(ini.HasSection("Other"));
}

// The whole value has to be a number: "0,5" does not read as 0, nor "0x10" as 0 or 16. 1e400 lies
// beyond the range of double and gives no value instead of infinity.
TEST(IniTest, NumbersAreReadLocaleFreeAndMustBeFinite) {
  const Ini ini = Ini::Parse(
      "[N]\nhalf = 0.5\nexp = 1e3\nneg = -2.25\nplus = +4\ncomma = 0,5\nnan = NaN\ninf = Infinity\n"
      "huge = 1e400\ntext = fast\nempty =\nhex = 0x10\n");
  // The key "missing" is not in the text; an absent key and an unreadable number give the caller
  // the same answer.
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
  // The first = on a line separates, so a further one belongs to the value.
  ASSERT_TRUE(ini.Set("Other", "path", "a=b"));
  ASSERT_TRUE(ini.SetNumber("Accessibility", "ReducedCameraShake", 0.5));  // replaces in place
  // Sections and keys keep the order of their first insertion, so the replaced value stays ahead
  // of the second key.
  EXPECT_EQ(ini.ToText(), "[Accessibility]\nReducedCameraShake = 0.5\nReducedControllerRumble = 0.4\n\n[Other]\npath = a=b\n");
  ASSERT_TRUE(ini.Save(dir / "AppConfig.ini"));

  const auto loaded = Ini::Load(dir / "AppConfig.ini");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetNumber("Accessibility", "ReducedCameraShake"), 0.5);
  // 0.4 has no exact binary form, so this equality holds only if the number is written with enough
  // digits to give back the same double.
  EXPECT_EQ(loaded->GetNumber("Accessibility", "ReducedControllerRumble"), 0.4);
  EXPECT_EQ(loaded->Get("Other", "path"), "a=b");
  EXPECT_EQ(loaded->ToText(), ini.ToText());
  // A file that is not there gives no document, which a caller can tell from an empty one.
  EXPECT_FALSE(Ini::Load(dir / "missing.ini"));
}

// Each text would change on the way through a file. A key "a=b" with value "v" would be written as
// "a=b = v" and read back as key "a" with value "b = v"; outer blanks would be trimmed, and a
// semicolon after a blank would start a comment.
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

// Whatever Set accepts reads back exactly; what could not is refused.
TEST(IniTest, WhatSetAcceptsReadsBackTheSame) {
  struct Case {
    const char* name;
    std::string section, key, value;
    bool accepted;
  };
  // The long entries show that no fixed line length cuts a name or value. A semicolon matters by
  // its place: it begins a comment at the start of a value or after a blank, but not inside "a;b"
  // or within a section header.
  const Case cases[] = {
      {"value starting with a semicolon", "S", "key", ";not a comment", false},
      {"value starting with a hash", "S", "key", "#x", false},
      {"section holding a blank and a semicolon", "S ;x", "key", "v", true},
      {"section of 50 bytes", std::string(50, 's'), "key", "v", true},
      {"section of 300 bytes", std::string(300, 's'), "key", "v", true},
      {"key of 300 bytes", "S", std::string(300, 'k'), "v", true},
      {"line of 1000 bytes", "S", "key", std::string(1000, 'v'), true},
      {"trailing form feed", "S", "key", "v\f", false},
      {"trailing vertical tab", "S", "key", "v\v", false},
      {"form feed inside", "S", "key", "a\fb", false},
      {"tab inside", "S", "key", "a\tb", true},
      {"carriage return inside", "S", "key", "a\rb", false},
      {"section with a trailing blank", "S ", "key", "v", false},
      {"section with a form feed", "S\f", "key", "v", false},
      {"semicolon without a blank", "S", "key", "a;b", true},
      {"equals and colon", "S", "key", "a = b: c", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ini ini;
    // Gives every case a neighbour, so that an accepted or refused Set that damaged other content
    // would show.
    ASSERT_TRUE(ini.Set("S", "before", "kept"));
    EXPECT_EQ(ini.Set(c.section, c.key, c.value), c.accepted);
    // Runs for refused cases too: the document must stay readable whatever Set answered.
    const Ini back = Ini::Parse(ini.ToText());
    EXPECT_EQ(back.ErrorLine(), 0);
    EXPECT_EQ(back.Get("S", "before"), "kept");
    EXPECT_EQ(back.ToText(), ini.ToText());
    if (c.accepted) {
      EXPECT_EQ(back.Get(c.section, c.key), c.value);
    }
  }
}

TEST(IniTest, ALineStartingWithAnyBlankIsALineOfItsOwn) {
  for (const char* blank : {"\r", "\f", "\v", " ", "\t"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(blank)));
    const Ini ini = Ini::Parse(std::string("[S]\nabove = first\n") + blank + "second = 2\n" + blank + "stray\n");
    EXPECT_EQ(ini.Get("S", "above"), "first");
    EXPECT_EQ(ini.Get("S", "second"), "2");
    EXPECT_EQ(ini.ErrorLine(), 4);
  }
}

// Reading what was read and written gives the same document again.
TEST(IniTest, ParsingIsStable) {
  // Broken headers, repeated sections, and lines without a key or separator. The first parse may
  // tidy these up, so its output is compared with a second pass and not with the input.
  const char* texts[] = {
      "k=;x\n",
      "[a]b]\nk = v\n[a]\nj=2",
      "[]\nk=1\n[b]\n[]\nj=2\n",
      "key: a=b ;c\n  [ spaced ] tail\nx = y\n",
      "[unterminated\nk = v\n=nokey\nnoequals\n",
      "k = a\fb\f\n[s\v]\nz=\v1\v\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    const std::string once = Ini::Parse(text).ToText();
    EXPECT_EQ(Ini::Parse(once).ToText(), once);
  }
  EXPECT_EQ(Ini::Parse("k=;x\n").Get("", "k"), "");
}

TEST(IniTest, NumbersIgnoreACommaDecimalLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because later setlocale calls may overwrite the text the pointer refers to.
  const std::string saved = previous != nullptr ? previous : "C";
  const char* found = nullptr;
  // Locale names differ between systems. A name that is not installed makes setlocale return null
  // and leaves the locale as it was, so the skip below has nothing to undo.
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
  // Writing must ignore the locale as well: a comma here would give a number that GetNumber
  // refuses.
  ASSERT_TRUE(ini.SetNumber("N", "out", 0.25));
  EXPECT_EQ(ini.Get("N", "out"), "0.25");
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
