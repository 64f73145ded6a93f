/*
 * Checks that text becomes a number only when the whole string, apart from surrounding whitespace,
 * is a plain decimal within the range of the target type; otherwise the result is std::nullopt.
 * One float table is run under the default locale and again after a locale switch, so both runs
 * share the same expectations. ASCII-only case conversion is covered at the end.
 */
#include "engine/core/Parse.h"

#include <clocale>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Text.h"

namespace engine {
namespace {

// An empty value means that the text must be refused.
struct FloatCase {
  std::string text;
  std::optional<double> value;
};

// Overflow and underflow are treated differently: 1e999 is refused, while 1e-999 is accepted as
// zero and keeps its sign. One expectation serves both double and float, so a row's value must fit
// both; 1e300 is therefore tested separately.
const std::vector<FloatCase>& FloatCases() {
  static const std::vector<FloatCase> cases = {
      {"1.5", 1.5},       {"  1.5 ", 1.5},     {"\t-2.25\n", -2.25}, {"+3", 3.0},    {".5", 0.5},
      {"5.", 5.0},        {"1e3", 1000.0},     {"2.5E-2", 0.025},    {"-0", -0.0},   {"0", 0.0},
      {"1e-999", 0.0},    {"-1e-999", -0.0},   {"NaN", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt}, {"-inf", std::nullopt}, {"Infinity", std::nullopt},
      {"1e999", std::nullopt}, {"-1e999", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt},
      {"1,5", std::nullopt}, {"1.5x", std::nullopt}, {"0x10", std::nullopt}, {"+-1", std::nullopt},
      {"--1", std::nullopt}, {"1 2", std::nullopt}, {"e5", std::nullopt}, {"1e", std::nullopt},
      {".", std::nullopt}, {"1,000.5", std::nullopt},
  };
  return cases;
}

void ExpectFloatTable() {
  for (const FloatCase& c : FloatCases()) {
    SCOPED_TRACE("\"" + c.text + "\"");
    const std::optional<double> d = ParseDouble(c.text);
    const std::optional<float> f = ParseFloat(c.text);
    // A fatal assertion guards the dereferences below. It leaves this helper and skips the
    // remaining rows, but the calling test carries on.
    ASSERT_EQ(d.has_value(), c.value.has_value());
    ASSERT_EQ(f.has_value(), c.value.has_value());
    if (c.value) {
      EXPECT_EQ(*d, *c.value);
      // -0.0 == 0.0 holds, so the sign of a zero needs its own check.
      EXPECT_EQ(std::signbit(*d), std::signbit(*c.value));
      EXPECT_EQ(*f, static_cast<float>(*c.value));
    }
  }
}

TEST(ParseTest, FloatTable) { ExpectFloatTable(); }

TEST(ParseTest, FloatRangeIsPerType) {
  EXPECT_EQ(ParseDouble("1e300"), 1e300);
  EXPECT_EQ(ParseFloat("1e300"), std::nullopt);  // beyond float
  // This is the largest finite float, so the upper limit itself must still be accepted.
  EXPECT_EQ(ParseFloat("3.4028235e38"), 3.4028235e38f);
  EXPECT_EQ(ParseFloat("1e-50"), 0.0f);
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
}

TEST(ParseTest, IgnoresTheProcessLocale) {
  // A comma-decimal locale, where one is installed, must not change anything.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // setlocale returns null and changes nothing when a locale is not installed. If none of the
  // names exists, the checks run in the current locale and still pass.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  }
  ExpectFloatTable();
  EXPECT_EQ(ParseDouble("1.5"), 1.5);
  EXPECT_EQ(ParseFloat("1,5"), std::nullopt);
  EXPECT_EQ(ToUpperInvariant("title"), "TITLE");
  // The locale belongs to the whole process, so it is put back for later tests. The name was
  // copied into a string because later setlocale calls may overwrite the buffer it came from.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(ParseTest, IntTable) {
  struct Case {
    std::string text;
    std::optional<int> value;
  };
  // The minimum is written as -2147483647 - 1 because 2147483648 does not fit in an int literal.
  // Whole values in float notation, such as 1.0 and 1e3, are refused, and leading zeros do not
  // mean octal.
  const std::vector<Case> cases = {
      {"0", 0},           {"42", 42},          {" -17 ", -17},          {"+8", 8},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt}, {"1.0", std::nullopt}, {"1e3", std::nullopt}, {"", std::nullopt},
      {"0x1F", std::nullopt}, {"12a", std::nullopt}, {"+", std::nullopt}, {"+-3", std::nullopt},
      {"1 000", std::nullopt}, {"007", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(ParseInt(c.text), c.value);
  }
  EXPECT_EQ(ParseInt64("9223372036854775807"), 9223372036854775807LL);
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(TextTest, InvariantCaseIsAsciiOnly) {
  EXPECT_EQ(ToLowerInvariant("Hello World 123"), "hello world 123");
  EXPECT_EQ(ToUpperInvariant("straße"), "STRAßE");  // the UTF-8 bytes of ß stay as they are
  // The two bytes of À stay as they are while B and C are lowered.
  EXPECT_EQ(ToLowerInvariant("ÀBC"), "Àbc");
  EXPECT_EQ(ToUpperInvariant("iI"), "II");
  EXPECT_EQ(ToLowerInvariant(""), "");
}

}  // namespace
}  // namespace engine
