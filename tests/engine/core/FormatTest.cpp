/*
 * Pins the exact text that Format and FormatNumber produce. Tests build tables of finished strings
 * next to the expected ones, and RunTable compares them row by row. The tables go from
 * placeholders to default number text, standard formats, custom patterns, vectors and dates.
 * Standard formats and custom patterns round differently, so similar-looking rows can rightly
 * expect different digits. The last test captures the log to check that a bad pattern is reported
 * and still yields text.
 */
#include "engine/core/Format.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The Format calls run while the table is being built, so actual already holds the result and
// RunTable merely compares.
struct FormatCase {
  std::string name;
  std::string actual;
  std::string expected;
};

void RunTable(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    // Puts the row's name into a failure message, since all rows share the one EXPECT below.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

// Doubled braces stand for single ones. "{{{0}}}" with 5 reads as an escaped brace, the
// placeholder, then another escaped brace, giving "{5}". A positive width pads on the left and a
// negative one on the right.
TEST(FormatTest, PlaceholdersAndEscapes) {
  RunTable({
      {"plain", Format("{0}", 42), "42"},
      {"two, out of order", Format("{1}-{0}", "a", "b"), "b-a"},
      {"repeat", Format("{0}{0}", 7), "77"},
      {"escapes", Format("{{{0}}}", 5), "{5}"},
      {"escapes alone", Format("{{}}"), "{}"},
      {"string", Format("Hello {0}!", std::string("you")), "Hello you!"},
      {"string view", Format("[{0}]", std::string_view("sv")), "[sv]"},
      {"char", Format("{0}", 'x'), "x"},
      {"bool true", Format("{0}", true), "True"},
      {"bool false", Format("{0}", false), "False"},
      {"right aligned", Format("[{0,5}]", 42), "[   42]"},
      {"left aligned", Format("[{0,-5}]", 42), "[42   ]"},
      {"negative int", Format("{0}", -17), "-17"},
      {"uint64", Format("{0}", std::uint64_t{18446744073709551615ull}), "18446744073709551615"},
      {"int64 min", Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
  });
}

// Default text is the shortest that reads back to the same value in its own type. So 0.1f prints
// "0.1", but widened to double it needs "0.10000000149011612". Magnitude alone does not decide the
// notation: 1e7f turns to an exponent, while the larger 16777216f, with eight significant digits,
// stays fixed.
TEST(FormatTest, FloatsReadBackAtTheirOwnPrecision) {
  RunTable({
      {"0.1f", Format("{0}", 0.1f), "0.1"},
      {"0.1f widened", Format("{0}", static_cast<double>(0.1f)), "0.10000000149011612"},
      {"1/3 float", Format("{0}", 1.0f / 3.0f), "0.33333334"},
      {"1/3 double", Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
      {"integral float", Format("{0}", 60.0f), "60"},
      {"negative", Format("{0}", -2.5), "-2.5"},
      {"negative zero", Format("{0}", -0.0), "-0"},
      {"1e14 fixed", Format("{0}", 1e14), "100000000000000"},
      {"1e15 exponent", Format("{0}", 1e15), "1E+15"},
      {"1e7f exponent", Format("{0}", 1e7f), "1E+07"},
      {"16777216f fixed", Format("{0}", 16777216.0f), "16777216"},
      {"small fixed", Format("{0}", 0.0001), "0.0001"},
      {"small exponent", Format("{0}", 0.00001), "1E-05"},
      {"big", Format("{0}", 1.2345678901234568e17), "1.2345678901234568E+17"},
      {"nan", Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {"inf", Format("{0}", -std::numeric_limits<float>::infinity()), "-Infinity"},
  });
}

// Rounding here works on the exact binary value and sends ties to the even digit: 0.125 gives
// "0.12" but 0.375 gives "0.38", and P0 of 0.625 gives "62 %". D pads the digits without counting
// the sign, so -42 under D4 is "-0042". X of a negative number shows the two's complement at the
// argument's own width, so an int gives eight digits and an int16 four.
TEST(FormatTest, StandardNumericFormats) {
  RunTable({
      {"F1", Format("{0:F1}", 2.25), "2.2"},        // exact tie, half to even
      {"F1 float", Format("{0:F1}", 59.94f), "59.9"},
      {"F2", Format("{0:F2}", 3.14159), "3.14"},
      {"F2 of int", Format("{0:F2}", 5), "5.00"},
      {"F0 half", Format("{0:F0}", 2.5), "2"},
      {"F default 2", Format("{0:F}", 1.0), "1.00"},
      {"f lower", Format("{0:f3}", 0.5f), "0.500"},
      {"F2 of 0.125", Format("{0:F2}", 0.125), "0.12"},
      {"F2 of 0.375", Format("{0:F2}", 0.375), "0.38"},
      {"n", Format("{0:n}", 1234.5), "1,234.50"},
      {"N0", Format("{0:N0}", 1234567), "1,234,567"},
      {"N1 negative", Format("{0:N1}", -9876543.21), "-9,876,543.2"},
      {"n small", Format("{0:n}", 12.0f), "12.00"},
      {"D4", Format("{0:D4}", 42), "0042"},
      {"D4 negative", Format("{0:D4}", -42), "-0042"},
      {"X4", Format("{0:X4}", 255), "00FF"},
      {"X", Format("0x{1:X}", 0, 48879), "0xBEEF"},
      {"x lower", Format("{0:x}", 3054), "bee"},
      {"X of negative int", Format("{0:X}", -1), "FFFFFFFF"},
      {"X of negative int16", Format("{0:X}", std::int16_t{-2}), "FFFE"},
      {"X of uint64", Format("{0:X}", std::uint64_t{0xDEADBEEFCAFEull}), "DEADBEEFCAFE"},
      {"E", Format("{0:E}", 12345.678), "1.234568E+004"},
      {"e2", Format("{0:e2}", 0.00012), "1.20e-004"},
      {"G3", Format("{0:G3}", 12345.0), "1.23E+04"},
      {"G4", Format("{0:G4}", 0.5), "0.5"},
      {"P0", Format("{0:P0}", 0.625), "62 %"},
  });
}

// Custom patterns first cut the value to 15 significant digits for a double or 7 for a float, and
// then round halves away from zero. The double 2.005 lies slightly below that decimal, yet its 15
// digits end in an exact half, so it becomes "2.01". For the same reason 0.625 is "63%" here but
// "62 %" under P0. A # drops a needless zero, a trailing comma divides by 1000, and a negative
// that rounds to zero loses its sign.
TEST(FormatTest, CustomNumericPatterns) {
  RunTable({
      {"00", Format("{0:00}", 7), "07"},
      {"00 wide value", Format("{0:00}", 123), "123"},
      {"00 of float", Format("{0:00}", 5.5f), "06"},  // custom patterns round halves away from zero
      {"000 negative", Format("{0:000}", -5), "-005"},
      {"0.## two decimals", Format("{2:0.##}", 0, 0, 59.94f), "59.94"},
      {"0.## whole", Format("{2:0.##}", 0, 0, 60.0f), "60"},
      {"0.## one decimal", Format("{0:0.##}", 1.5), "1.5"},
      {"0.## rounds", Format("{0:0.##}", 2.005), "2.01"},  // 15 digits: 2.00500000000000
      {"0.## tiny", Format("{0:0.##}", 0.001), "0"},
      {"0.## negative to zero", Format("{0:0.##}", -0.001), "0"},
      {"0.#", Format("{0:0.#}", 3.14), "3.1"},
      {"0.# whole", Format("{0:0.#}", 3.0), "3"},
      {"0.# carry", Format("{0:0.#}", 9.96), "10"},
      {"0.00s", Format("{0:0.00s}", 1.5f), "1.50s"},
      {"#,##0", Format("{0:#,##0}", 1234567.8), "1,234,568"},
      {"#,##0.00", Format("{0:#,##0.00}", 1234.5), "1,234.50"},
      {"#.##", Format("{0:#.##}", 0.5), ".5"},
      {"percent", Format("{0:0%}", 0.62f), "62%"},
      {"percent half even not used", Format("{0:0%}", 0.625), "63%"},
      {"scaling comma", Format("{0:0,}", 1500000), "1500"},
      {"quoted literal", Format("{0:0' pts'}", 12), "12 pts"},
      {"escaped literal", Format("{0:0\\#}", 3), "3#"},
      {"sections negative", Format("{0:0;(0)}", -5), "(5)"},
      {"sections zero", Format("{0:0;(0);zero}", 0), "zero"},
      {"int 0.##", Format("{0:0.##}", 5), "5"},
      {"float 7 digits first", Format("{0:0.000000}", 0.1f), "0.100000"},
  });
}

// Vectors apply the format to each component and fall back to two decimals, unlike a lone float.
// For dates, a single letter is a standard format, so "d" gives the whole short date and "%d" is
// needed for the bare day number. With 250 ms, fff prints "250" and FFF drops the trailing zero.
// On the 12-hour clock, hour 0 reads 12 AM and hour 15 reads 3 PM.
TEST(FormatTest, VectorsAndDates) {
  const DateTime t{2023, 3, 7, 9, 5, 30, 250};
  RunTable({
      {"vec3 default", Format("{0}", Vec3(1, 2, 3)), "(1.00, 2.00, 3.00)"},
      {"vec3 F1", Format("{0:F1}", Vec3(1, 2.25f, -3)), "(1.0, 2.2, -3.0)"},
      {"vec2 default", Format("{0}", Vec2(0.5f, -1)), "(0.50, -1.00)"},
      {"vec4", Format("{0:0.#}", Vec4(1, 2.5f, 3, 4)), "(1, 2.5, 3, 4)"},
      {"date pattern", Format("{1:d MMM HH:mm}", 0, t), "7 Mar 09:05"},
      {"date long", Format("{0:dddd dd MMMM yyyy}", t), "Tuesday 07 March 2023"},
      {"date short day", Format("{0:ddd}", t), "Tue"},
      {"time 12h", Format("{0:h:mm tt}", DateTime{2023, 3, 7, 15, 4, 0, 0}), "3:04 PM"},
      {"midnight 12h", Format("{0:hh tt}", DateTime{2023, 3, 7, 0, 0, 0, 0}), "12 AM"},
      {"seconds and ms", Format("{0:ss.fff}", t), "30.250"},
      {"F trims", Format("{0:ss.FFF}", t), "30.25"},
      {"two digit year", Format("{0:yy-M-d}", t), "23-3-7"},
      {"quoted", Format("{0:HH'h'mm}", t), "09h05"},
      {"standard d", Format("{0:d}", t), "03/07/2023"},
      {"standard t", Format("{0:t}", t), "09:05"},
      {"default", Format("{0}", t), "03/07/2023 09:05:30"},
      {"single custom", Format("{0:%d}", t), "7"},
      {"leap day weekday", Format("{0:ddd}", DateTime{2024, 2, 29}), "Thu"},
      {"year 2000 weekday", Format("{0:dddd}", DateTime{2000, 1, 1}), "Saturday"},
  });
}

TEST(FormatTest, HelpersFormatOneValue) {
  // FormatNumber takes the bare pattern, without braces or an index; left out, it gives the same
  // shortest text as "{0}".
  EXPECT_EQ(FormatNumber(59.94f, "0.##"), "59.94");
  EXPECT_EQ(FormatNumber(3.0, "0.00"), "3.00");
  EXPECT_EQ(FormatNumber(12), "12");
  EXPECT_EQ(FormatNumber(0.1f), "0.1");
}

// A bad pattern must not throw or lose text. A placeholder that cannot be filled stays as written,
// while an unknown format such as Q falls back to the value's default text. Each of the five calls
// logs exactly one error.
TEST(FormatTest, MalformedPatternsLogAndKeepText) {
  std::vector<LogEntry> log;
  const int sink = Log::AddSink([&](const LogEntry& e) { log.push_back(e); });
  const std::string missing = Format("a {1} b", 5);
  const std::string unclosed = Format("x {0", 5);
  const std::string stray = Format("y } z");
  const std::string bad = Format("{a}", 5);
  const std::string unknown = Format("{0:Q}", 1.5);
  // The sink holds a reference to the local log, so it is removed before the ASSERT below, which
  // can leave the function early.
  Log::RemoveSink(sink);
  EXPECT_EQ(missing, "a {1} b");
  EXPECT_EQ(unclosed, "x {0");
  EXPECT_EQ(stray, "y } z");
  EXPECT_EQ(bad, "{a}");
  EXPECT_EQ(unknown, "1.5");
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0].level, LogLevel::Error);
  // Indexes start at 0, so with one argument given, {0} is the sole valid placeholder.
  EXPECT_EQ(log[0].text, "Format pattern \"a {1} b\" names argument 1, but 1 were given.");
  EXPECT_EQ(log[1].text, "Format pattern \"x {0\" has an unclosed '{'.");
  EXPECT_EQ(log[2].text, "Format pattern \"y } z\" has an unmatched '}'.");
  EXPECT_EQ(log[3].text, "Format pattern \"{a}\" has a malformed placeholder {a}.");
  EXPECT_EQ(log[4].text, "Unknown format \"Q\" for a value of type double.");
}

}  // namespace
}  // namespace engine
