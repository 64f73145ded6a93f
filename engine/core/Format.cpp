/*
 * Turns values into text, alone or through patterns such as "{0,8:F2}". FormatArgs walks the
 * pattern, parses each placeholder and passes its argument to FormatArgValue, whose visitor picks
 * the formatter for the stored type. Numbers are first tried as a letter with an optional
 * precision and otherwise as a custom pattern; the custom path works on a Decimal, a string of
 * digits, so scaling and rounding happen in base ten. Unknown format letters and bad placeholders
 * are logged, and some text is still produced.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A decimal number as digits without leading or trailing zeros: value = 0.DIGITS x 10^scale.
// Zero has no digits.
struct Decimal {
  // 123.45 is held as "12345" with scale 3, and 0.0012 as "12" with scale -2.
  std::string digits;
  int scale = 0;
  bool negative = false;
};

// Reads fmt's output ("-123.45", "1.5e-07") into a Decimal.
Decimal ParseDecimal(std::string_view text) {
  Decimal d;
  if (!text.empty() && text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  int exponent = 0;
  const std::size_t e = text.find_first_of("eE");
  if (e != std::string_view::npos) {
    std::string_view exp = text.substr(e + 1);
    // std::from_chars does not accept a leading plus sign.
    if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    text = text.substr(0, e);
  }
  const std::size_t point = text.find('.');
  const int intLength = static_cast<int>(point == std::string_view::npos ? text.size() : point);
  for (char c : text)
    if (c != '.') d.digits.push_back(c);
  // For "1.5e-07" the digits are "15", one of them before the point, so the scale is 1 - 7 = -6.
  d.scale = intLength + exponent;
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
  d.digits.erase(0, lead);
  // Each leading zero dropped moves the first digit one place right: "0.05" starts as "005" with
  // scale 1 and ends as "5" with scale -1.
  d.scale -= static_cast<int>(lead);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Gives zero a single form, which later code recognises by its empty digits. The negative flag
  // is kept.
  if (d.digits.empty()) d.scale = 0;
  return d;
}

template <typename F>
Decimal ShortestDecimal(F value) {
  return ParseDecimal(fmt::format("{}", value));
}

// Correctly rounded to `count` significant digits.
template <typename F>
Decimal SignificantDecimal(F value, int count) {
  // The "e" form prints one digit before the point, so its precision is one less than the digits
  // wanted.
  return ParseDecimal(fmt::format("{:.{}e}", value, std::max(0, count - 1)));
}

// The sign comes separately, so even the magnitude of the most negative 64-bit integer fits.
Decimal IntegerDecimal(std::uint64_t magnitude, bool negative) {
  Decimal d = ParseDecimal(fmt::format("{}", magnitude));
  d.negative = negative;
  return d;
}

// Rounds half away from zero so that at most `fraction` digits follow the point.
void RoundDecimal(Decimal& d, int fraction) {
  // The number of leading digits that survive. 123.45 with one fraction digit keeps 3 + 1 = 4, and
  // the following '5' turns "1234" into "1235", which is 123.5.
  const int keep = d.scale + fraction;
  // Below zero, the first digit lies at least one place beyond the rounding digit, so the value
  // cannot round up: 0.004 to one place is zero.
  if (keep < 0 || d.digits.empty()) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  if (static_cast<std::size_t>(keep) >= d.digits.size()) return;
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
      d.digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // The carry ran off the front, or no digit was kept. 9.99 to one place goes from "99" to "100"
    // with scale 2, which is 10; 0.06 to one place goes from no digits to "1" with scale 0, which
    // is 0.1.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    } else {
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

// Expects digits only. A comma follows a digit when the count of digits still to come is a
// multiple of three, so "1234567" is cut after the 1 and the 4.
std::string GroupThousands(std::string_view integerDigits) {
  std::string out;
  const std::size_t n = integerDigits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(integerDigits[i]);
    const std::size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
  return out;
}

// Inserts group separators into the integer part of a plain "-1234.5" text.
std::string GroupFixedText(const std::string& text) {
  const bool negative = !text.empty() && text.front() == '-';
  // The sign must stay out of the grouping: counted as a digit, it would turn "-123456" into
  // "-,123,456".
  const std::size_t start = negative ? 1 : 0;
  std::size_t end = text.find('.');
  if (end == std::string::npos) end = text.size();
  return text.substr(0, start) + GroupThousands(std::string_view(text).substr(start, end - start)) + text.substr(end);
}

// "G" layout: fixed unless the point lies beyond `maxDigits` or more than 3 zeros follow it.
std::string GeneralText(const Decimal& d, int maxDigits) {
  std::string out = d.negative ? "-" : "";
  if (d.digits.empty()) return out + "0";
  const int n = static_cast<int>(d.digits.size());
  // With maxDigits 7, 100000000 has scale 9 and becomes "1E+08". 0.0001 has scale -3 and stays
  // fixed, while 0.00001 has scale -4 and becomes "1E-05".
  if (d.scale > maxDigits || d.scale < -3) {
    out += d.digits[0];
    if (n > 1) out += "." + d.digits.substr(1);
    // A Decimal has its point before the first digit, but this layout prints one digit ahead of
    // it, hence one less.
    const int exponent = d.scale - 1;
    out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
  }
  // Three fixed layouts, shown for the digits "12": scale -1 gives 0.012, scale 4 gives 1200 and
  // scale 1 gives 1.2.
  if (d.scale <= 0) return out + "0." + std::string(static_cast<std::size_t>(-d.scale), '0') + d.digits;
  if (n <= d.scale) return out + d.digits + std::string(static_cast<std::size_t>(d.scale - n), '0');
  return out + d.digits.substr(0, static_cast<std::size_t>(d.scale)) + "." +
         d.digits.substr(static_cast<std::size_t>(d.scale));
}

// "E" layout: d.dddE+ddd with at least three exponent digits.
std::string ExponentText(std::string text, bool upper) {
  const std::size_t e = text.find_first_of("eE");
  if (e == std::string::npos) return text;
  // fmt writes a sign after the "e" in every case, so the digits start two places on: "1.5e+07"
  // becomes "1.5E+007".
  const char sign = text[e + 1];
  std::string digits = text.substr(e + 2);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return text.substr(0, e) + (upper ? 'E' : 'e') + sign + digits;
}

// ---- custom numeric patterns ("0.##", "#,##0", "00", "0.0%") ----

struct PatternToken {
  enum class Kind { Literal, IntDigit, Point, FracDigit } kind;
  char placeholder = '0';
  std::string text;
};

// One parsed section of a custom pattern: its tokens in order, plus the counts needed to round and
// pad the number before any token is printed.
struct NumberPattern {
  std::vector<PatternToken> tokens;
  int intPlaceholders = 0;
  // Counted from the first '0' to the last integer placeholder, so "#,##0" needs 1 digit and
  // "#0##" needs 3.
  int minIntDigits = 0;
  int fracMax = 0;
  // The position of the last '0' after the point: "0.#0#" has fracMax 3 and fracMin 2.
  int fracMin = 0;
  bool grouping = false;
  int scaleShift = 0;  // +2 per '%', -3 per scaling comma
};

// Splits at semicolons that are neither quoted nor escaped. There is at least one section, which
// may be empty, and an unclosed quote runs to the end of the format.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

// Reads one section into tokens and counts. Characters with no meaning in their place, such as a
// second point or a comma before the first digit placeholder, become literal text.
NumberPattern ParseNumberPattern(std::string_view section) {
  NumberPattern p;
  bool afterPoint = false;
  int firstZero = -1;
  int pendingCommas = 0;  // commas since the last integer placeholder
  auto literal = [&](std::string text) {
    if (!p.tokens.empty() && p.tokens.back().kind == PatternToken::Kind::Literal) {
      p.tokens.back().text += text;
    } else {
      p.tokens.push_back({PatternToken::Kind::Literal, 0, std::move(text)});
    }
  };
  // What a comma means depends on what comes next, so commas are held back until then. In "#,##0"
  // another integer placeholder follows and turns grouping on; in "0,," nothing does, and the
  // value is scaled down by 10^6.
  auto settleCommas = [&](bool placeholderFollows) {
    if (pendingCommas > 0) {
      if (placeholderFollows) {
        p.grouping = true;
      } else {
        p.scaleShift -= 3 * pendingCommas;
      }
      pendingCommas = 0;
    }
  };
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '0' || c == '#') {
      if (afterPoint) {
        p.tokens.push_back({PatternToken::Kind::FracDigit, c, {}});
        ++p.fracMax;
        if (c == '0') p.fracMin = p.fracMax;
      } else {
        settleCommas(true);
        if (c == '0' && firstZero < 0) firstZero = p.intPlaceholders;
        p.tokens.push_back({PatternToken::Kind::IntDigit, c, {}});
        ++p.intPlaceholders;
      }
    } else if (c == ',' && !afterPoint && p.intPlaceholders > 0) {
      ++pendingCommas;
    } else if (c == '.' && !afterPoint) {
      settleCommas(false);
      afterPoint = true;
      p.tokens.push_back({PatternToken::Kind::Point, 0, {}});
    } else if (c == '%') {
      p.scaleShift += 2;
      literal("%");
    } else if (c == '\\' && i + 1 < section.size()) {
      literal(std::string(1, section[++i]));
    } else if (c == '\'' || c == '"') {
      const std::size_t end = section.find(c, i + 1);
      const std::size_t stop = end == std::string_view::npos ? section.size() : end;
      literal(std::string(section.substr(i + 1, stop - i - 1)));
      // The loop's own increment then steps past the closing quote. Without a closing quote, the
      // rest of the section is literal.
      i = stop;
    } else {
      literal(std::string(1, c));
    }
  }
  // Settles trailing commas in a section that has no point.
  settleCommas(false);
  if (firstZero >= 0) p.minIntDigits = p.intPlaceholders - firstZero;
  return p;
}

// Picks the section, scales and rounds the number, splits it into integer and fraction digits,
// then fills the tokens from left to right.
std::string ApplyNumberPattern(Decimal d, std::string_view format) {
  const std::vector<std::string_view> sections = SplitSections(format);
  std::size_t which = 0;
  bool showSign = d.negative;
  if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
    which = 1;
    // The negative section carries its own marking, so no minus is added: -5 with "0;(0)" prints
    // "(5)".
    showSign = false;
  }
  NumberPattern p = ParseNumberPattern(sections[which]);
  // Percent signs and scaling commas only move the point: 0.125 with "0.0%" goes from scale 0 to 2
  // and prints "12.5%". Zero keeps its fixed scale of 0.
  if (!d.digits.empty()) d.scale += p.scaleShift;
  RoundDecimal(d, p.fracMax);
  // Tested after rounding, so a value that only rounds to zero also takes the third section: 0.004
  // with "0.00;-0.00;zero" prints "zero".
  if (d.digits.empty() && sections.size() >= 3) {
    which = 2;
    showSign = false;
    p = ParseNumberPattern(sections[2]);
  }

  std::string intDigits;
  std::string fracDigits;
  if (d.scale > 0) {
    intDigits = d.digits.substr(0, std::min(d.digits.size(), static_cast<std::size_t>(d.scale)));
    // When the scale exceeds the stored digits, the dropped zeros come back: "12" with scale 4
    // becomes "1200".
    intDigits.resize(static_cast<std::size_t>(d.scale), '0');
    if (d.digits.size() > static_cast<std::size_t>(d.scale)) fracDigits = d.digits.substr(static_cast<std::size_t>(d.scale));
  } else if (!d.digits.empty()) {
    fracDigits = std::string(static_cast<std::size_t>(-d.scale), '0') + d.digits;
  }
  // Below one there are no integer digits yet, so 0.5 prints as "0.5" with "0.0" but as ".5" with
  // "#.#".
  if (static_cast<int>(intDigits.size()) < p.minIntDigits)
    intDigits.insert(0, static_cast<std::size_t>(p.minIntDigits) - intDigits.size(), '0');
  if (static_cast<int>(fracDigits.size()) < p.fracMin) fracDigits.resize(static_cast<std::size_t>(p.fracMin), '0');

  std::string out;
  // The minus goes ahead of any leading literal, and a value rounded to zero has none: -0.001 with
  // "0.0" prints "0.0".
  if (showSign && !d.digits.empty()) out.push_back('-');
  const int digitCount = static_cast<int>(intDigits.size());
  // Digits beyond the integer placeholders, or a negative number when placeholders are left over.
  const int offset = digitCount - p.intPlaceholders;
  auto emitDigit = [&](int k) {
    out.push_back(intDigits[static_cast<std::size_t>(k)]);
    const int left = digitCount - 1 - k;
    // Counts the digits to the right rather than the characters written, so literals inside the
    // pattern do not shift the groups.
    if (p.grouping && left > 0 && left % 3 == 0) out.push_back(',');
  };
  int intIndex = 0;
  int fracIndex = 0;
  for (const PatternToken& t : p.tokens) {
    switch (t.kind) {
      case PatternToken::Kind::Literal:
        out += t.text;
        break;
      case PatternToken::Kind::IntDigit: {
        const int j = intIndex + offset;
        // The first placeholder also prints the surplus digits, so nothing is cut off: 1234 with
        // "00" has offset 2, so it prints "123" here and "4" at the second. For 5 with "###" the
        // offset is -2, and only the last one prints.
        if (intIndex == 0) {
          for (int k = 0; k <= j; ++k) emitDigit(k);
        } else if (j >= 0) {
          emitDigit(j);
        }
        ++intIndex;
        break;
      }
      case PatternToken::Kind::Point:
        // The point vanishes when no fraction digits remain, so 3 with "0.##" prints "3".
        if (!fracDigits.empty()) out.push_back('.');
        break;
      case PatternToken::Kind::FracDigit:
        if (fracIndex < static_cast<int>(fracDigits.size())) out.push_back(fracDigits[static_cast<std::size_t>(fracIndex)]);
        ++fracIndex;
        break;
    }
  }
  // A pattern without integer placeholders still shows the integer digits before the point.
  if (p.intPlaceholders == 0 && !intDigits.empty()) {
    const auto point = std::find_if(p.tokens.begin(), p.tokens.end(),
                                    [](const PatternToken& t) { return t.kind != PatternToken::Kind::Literal; });
    if (point != p.tokens.end()) {
      // The insertion place lies behind the sign and the leading literals: 12.5 with ".00" has
      // ".50" so far and becomes "12.50". A pattern of literals alone shows no digits.
      std::size_t at = showSign && !d.digits.empty() ? 1 : 0;
      for (auto it = p.tokens.begin(); it != point; ++it) at += it->text.size();
      out.insert(at, p.grouping ? GroupThousands(intDigits) : intDigits);
    }
  }
  return out;
}

// ---- standard numeric formats ----

struct StandardFormat {
  char letter = 0;
  int precision = -1;  // -1: not given
};

// Accepts one letter and up to three digits; anything else returns nullopt and is read as a custom
// pattern by the caller. Any letter passes, so callers must handle unknown ones. The length limit
// also keeps the precision from overflowing.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
  if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return std::nullopt;
  StandardFormat s{format[0], -1};
  if (format.size() == 1) return s;
  if (format.size() > 4) return std::nullopt;
  int precision = 0;
  for (char c : format.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    precision = precision * 10 + (c - '0');
  }
  s.precision = precision;
  return s;
}

void ReportUnknownFormat(std::string_view format, std::string_view typeName) {
  Log::Error(fmt::format("Unknown format \"{0}\" for a value of type {1}.", format, typeName));
}

template <typename F>
std::string FormatFloating(F value, std::string_view format) {
  constexpr bool isFloat = std::is_same_v<F, float>;
  constexpr int roundTripDigits = isFloat ? 7 : 15;
  // NaN and the infinities have no digits to lay out, so they are answered before the format is
  // looked at.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (format.empty()) format = "R";
  if (const auto s = ParseStandard(format)) {
    const int p = s->precision;
    switch (s->letter) {
      case 'F':
      case 'f':
        return fmt::format("{:.{}f}", value, p < 0 ? 2 : p);
      case 'N':
      case 'n':
        return GroupFixedText(fmt::format("{:.{}f}", value, p < 0 ? 2 : p));
      case 'P':
      case 'p':
        // Widened to double before the multiplication, so a float is not rounded again to float
        // precision. 0.125 with "P1" gives "12.5 %".
        return GroupFixedText(fmt::format("{:.{}f}", static_cast<double>(value) * 100.0, p < 0 ? 2 : p)) + " %";
      case 'E':
      case 'e':
        return ExponentText(fmt::format("{:.{}e}", value, p < 0 ? 6 : p), s->letter == 'E');
      case 'G':
      case 'g':
      case 'R':
      case 'r': {
        if (p <= 0 || s->letter == 'R' || s->letter == 'r') {
          const Decimal d = ShortestDecimal(value);
          // The shortest text that reads back as the same value may need more digits than
          // roundTripDigits. The float 16777216 needs 8, and raising the limit to 8 keeps it in
          // fixed layout.
          return GeneralText(d, std::max<int>(roundTripDigits, static_cast<int>(d.digits.size())));
        }
        // The precision is both the digits kept and the limit for fixed layout: 1234.5 with "G3"
        // keeps "123" at scale 4 and prints "1.23E+03".
        return GeneralText(SignificantDecimal(value, p), p);
      }
      default:
        ReportUnknownFormat(format, isFloat ? "float" : "double");
        // "R" is handled above, so this recursion ends after one step.
        return FormatFloating(value, "R");
    }
  }
  // Limiting the digits first hides binary noise: the float 0.1 with "0.##########" prints "0.1".
  return ApplyNumberPattern(SignificantDecimal(value, roundTripDigits), format);
}

// Works from the magnitude and a separate sign, which keeps every digit of a 64-bit value. `bits`
// is the width of the source type and matters only for hexadecimal.
std::string FormatInteger(std::uint64_t magnitude, bool negative, int bits, std::string_view format) {
  const std::string plain = (negative ? "-" : "") + fmt::format("{}", magnitude);
  if (format.empty()) return plain;
  if (const auto s = ParseStandard(format)) {
    const int p = s->precision;
    switch (s->letter) {
      case 'D':
      case 'd': {
        std::string digits = fmt::format("{}", magnitude);
        // The precision counts digits without the sign, so -5 with "D3" gives "-005".
        if (p > 0 && static_cast<int>(digits.size()) < p) digits.insert(0, static_cast<std::size_t>(p) - digits.size(), '0');
        return (negative ? "-" : "") + digits;
      }
      case 'X':
      case 'x': {
        // Negative values print in two's complement of their own width, as stored.
        std::uint64_t raw = negative ? (~magnitude + 1) : magnitude;
        // Cuts the value to its own width, so a 16-bit -1 prints "FFFF". 64 bits are left out
        // because shifting a 64-bit value by 64 is undefined.
        if (bits < 64) raw &= (std::uint64_t{1} << bits) - 1;
        std::string digits = s->letter == 'X' ? fmt::format("{:X}", raw) : fmt::format("{:x}", raw);
        if (p > 0 && static_cast<int>(digits.size()) < p) digits.insert(0, static_cast<std::size_t>(p) - digits.size(), '0');
        return digits;
      }
      case 'F':
      case 'f':
      case 'N':
      case 'n': {
        const int decimals = p < 0 ? 2 : p;
        std::string digits = fmt::format("{}", magnitude);
        if (s->letter == 'N' || s->letter == 'n') digits = GroupThousands(digits);
        // An integer has no fraction, so the decimals are plain zeros and no conversion to
        // floating point is needed.
        if (decimals > 0) digits += "." + std::string(static_cast<std::size_t>(decimals), '0');
        return (negative ? "-" : "") + digits;
      }
      case 'G':
      case 'g':
        if (p > 0) return GeneralText(IntegerDecimal(magnitude, negative), p);
        return plain;
      case 'R':
      case 'r':
        return plain;
      case 'E':
      case 'e':
      case 'P':
      case 'p': {
        // Exponent and percent layouts are shared with the floating formatter. The conversion to
        // double is exact for magnitudes up to 2^53.
        const double v = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
        return FormatFloating(v, format);
      }
      default:
        ReportUnknownFormat(format, "integer");
        return plain;
    }
  }
  return ApplyNumberPattern(IntegerDecimal(magnitude, negative), format);
}

// ---- dates ----

constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// 0 = Sunday, proleptic Gregorian calendar.
int DayOfWeek(int year, int month, int day) {
  static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year. For 1 January 2000 the sum is 1999 + 499 - 19 + 4 + 0 + 1 = 2484, and 2484 % 7 =
  // 6, a Saturday.
  if (month < 3) year -= 1;
  // Keeps the table index in range even for a month outside 1 to 12.
  const int m = std::clamp(month, 1, 12) - 1;
  const int w = (year + year / 4 - year / 100 + year / 400 + offsets[m] + day) % 7;
  // The remainder is negative for a negative sum; this brings it back to 0..6.
  return (w + 7) % 7;
}

// Expands a one-letter format to a full pattern, then reads the pattern as runs of equal letters,
// where the length of a run selects the form of the field.
std::string FormatDate(const DateTime& t, std::string_view format) {
  if (format.empty()) format = "G";
  if (format.size() == 1) {
    switch (format[0]) {
      case 'd': format = "MM/dd/yyyy"; break;
      case 'D': format = "dddd, dd MMMM yyyy"; break;
      case 't': format = "HH:mm"; break;
      case 'T': format = "HH:mm:ss"; break;
      case 'g': format = "MM/dd/yyyy HH:mm"; break;
      case 'G': format = "MM/dd/yyyy HH:mm:ss"; break;
      case 's': format = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
      case 'M':
      case 'm': format = "MMMM dd"; break;
      case 'y':
      case 'Y': format = "yyyy MMMM"; break;
      default:
        ReportUnknownFormat(format, "DateTime");
        format = "MM/dd/yyyy HH:mm:ss";
        break;
    }
  }
  // Only the name lookup uses the clamped month; the numeric form prints the field as stored.
  const int month = std::clamp(t.month, 1, 12);
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    const int n = static_cast<int>(run);
    auto number = [&](int value, int minDigits) { out += fmt::format("{:0{}}", value, minDigits); };
    switch (c) {
      case 'd':
        if (n == 1) number(t.day, 1);
        else if (n == 2) number(t.day, 2);
        else if (n == 3) out += std::string(DayNames[DayOfWeek(t.year, t.month, t.day)]).substr(0, 3);
        else out += DayNames[DayOfWeek(t.year, t.month, t.day)];
        break;
      case 'M':
        if (n <= 2) number(t.month, n);
        else if (n == 3) out += std::string(MonthNames[month - 1]).substr(0, 3);
        else out += MonthNames[month - 1];
        break;
      case 'y':
        // One or two letters give the year within its century, three or more the whole year padded
        // to that length: 2024 is "24" for "yy" and "2024" for "yyyy".
        if (n == 1) number(t.year % 100, 1);
        else if (n == 2) number(t.year % 100, 2);
        else number(t.year, n);
        break;
      case 'H': number(t.hour, std::min(n, 2)); break;
      // On the 12-hour clock both 0 and 12 read as 12, and 13 reads as 1.
      case 'h': number(t.hour % 12 == 0 ? 12 : t.hour % 12, std::min(n, 2)); break;
      case 'm': number(t.minute, std::min(n, 2)); break;
      case 's': number(t.second, std::min(n, 2)); break;
      case 'f':
      case 'F': {
        // Fractions of a second from the milliseconds; "F" drops trailing zeros.
        std::string digits = fmt::format("{:03}", std::clamp(t.millisecond, 0, 999));
        // Cuts or pads without rounding: 45 ms is "045", so "ff" gives "04" and "ffff" gives
        // "0450".
        digits.resize(static_cast<std::size_t>(std::min(n, 7)), '0');
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
        }
        out += digits;
        break;
      }
      case 't':
        out += n == 1 ? (t.hour < 12 ? "A" : "P") : (t.hour < 12 ? "AM" : "PM");
        break;
      case '\'':
      case '"': {
        const std::size_t end = format.find(c, i + 1);
        const std::size_t stop = end == std::string_view::npos ? format.size() : end;
        out += format.substr(i + 1, stop - i - 1);
        i = stop + 1;
        // This branch has already moved `i` past the closing quote, so the shared step at the end
        // of the loop must be skipped.
        continue;
      }
      case '\\':
        if (i + 1 < format.size()) out += format[i + 1];
        i += 2;
        continue;
      case '%':
        // Printing nothing for '%' lets a single field be asked for: "d" alone means the short
        // date, while "%d" is two characters long and prints just the day.
        i += 1;
        continue;
      default:
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

// Formats each component alike, two decimals by default, as in "(1.00, 2.50)". The z and w parts
// are compiled in only for types that have those members.
template <typename V>
std::string FormatVector(const V& v, std::string_view format) {
  const std::string_view f = format.empty() ? std::string_view("F2") : format;
  std::string out = "(" + FormatFloating(v.x, f) + ", " + FormatFloating(v.y, f);
  if constexpr (requires { v.z; }) out += ", " + FormatFloating(v.z, f);
  if constexpr (requires { v.w; }) out += ", " + FormatFloating(v.w, f);
  return out + ")";
}

// Visitor over the value held by a FormatArg, with an overload for each kind. Booleans and strings
// ignore the format.
struct ValueFormatter {
  std::string_view format;
  std::string operator()(bool v) const { return v ? "True" : "False"; }
  std::string operator()(const FormatArg::Signed& v) const {
    const bool negative = v.value < 0;
    // Negated as unsigned, because negating the smallest int64 as a signed value would overflow.
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(v.value) + 1 : static_cast<std::uint64_t>(v.value);
    return FormatInteger(magnitude, negative, v.bits, format);
  }
  std::string operator()(const FormatArg::Unsigned& v) const { return FormatInteger(v.value, false, v.bits, format); }
  std::string operator()(float v) const { return FormatFloating(v, format); }
  std::string operator()(double v) const { return FormatFloating(v, format); }
  std::string operator()(std::string_view v) const { return std::string(v); }
  std::string operator()(const Vec2& v) const { return FormatVector(v, format); }
  std::string operator()(const Vec3& v) const { return FormatVector(v, format); }
  std::string operator()(const Vec4& v) const { return FormatVector(v, format); }
  std::string operator()(const DateTime& v) const { return FormatDate(v, format); }
};

void ReportPattern(std::string_view pattern, std::string_view problem) {
  Log::Error(fmt::format("Format pattern \"{0}\" {1}.", pattern, problem));
}

}  // namespace

std::string FormatArgValue(const FormatArg& arg, std::string_view format) {
  return std::visit(ValueFormatter{format}, arg.value);
}

// Copies plain text and replaces placeholders. A faulty item is logged and copied as written, and
// the rest of the pattern is still processed unless a '{' is never closed.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out.push_back('}');
        i += 2;
      } else {
        ReportPattern(pattern, "has an unmatched '}'");
        out.push_back('}');
        ++i;
      }
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // The first '}' ends the item, so a format inside a placeholder cannot contain one.
    const std::size_t close = pattern.find('}', i + 1);
    if (close == std::string_view::npos) {
      ReportPattern(pattern, "has an unclosed '{'");
      out.append(pattern.substr(i));
      break;
    }
    const std::string_view item = pattern.substr(i + 1, close - i - 1);
    const std::string_view whole = pattern.substr(i, close - i + 1);
    // Moved on before the checks, so that the early `continue`s below cannot read the same item
    // again.
    i = close + 1;

    // index[,alignment][:format]
    const std::size_t colon = item.find(':');
    // Only the first colon separates, so the format in "{0:HH:mm}" keeps its own colon.
    const std::string_view head = item.substr(0, colon);
    const std::string_view format = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    const std::size_t comma = head.find(',');
    std::string_view indexText = head.substr(0, comma);
    while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
    int index = -1;
    int alignment = 0;
    // from_chars stops quietly at the first character it cannot use and accepts a minus sign; the
    // digit test rejects items such as "1x" and "-1".
    bool ok = !indexText.empty() &&
              std::from_chars(indexText.data(), indexText.data() + indexText.size(), index).ec == std::errc() &&
              std::all_of(indexText.begin(), indexText.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (ok && comma != std::string_view::npos) {
      std::string_view alignText = head.substr(comma + 1);
      while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
      while (!alignText.empty() && alignText.back() == ' ') alignText.remove_suffix(1);
      const auto r = std::from_chars(alignText.data(), alignText.data() + alignText.size(), alignment);
      // The end pointer must reach the end of the text, or "5x" would pass as 5. A minus sign is
      // allowed here.
      ok = !alignText.empty() && r.ec == std::errc() && r.ptr == alignText.data() + alignText.size();
    }
    if (!ok) {
      ReportPattern(pattern, fmt::format("has a malformed placeholder {0}", whole));
      out.append(whole);
      continue;
    }
    if (index >= static_cast<int>(args.size())) {
      ReportPattern(pattern, fmt::format("names argument {0}, but {1} were given", index, args.size()));
      out.append(whole);
      continue;
    }
    std::string text = FormatArgValue(args[static_cast<std::size_t>(index)], format);
    // A minimum width in bytes; longer text is never cut. For 42, "{0,5}" puts three spaces in
    // front and "{0,-5}" puts them behind.
    const std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    if (text.size() < width) {
      if (alignment > 0) {
        text.insert(0, width - text.size(), ' ');
      } else {
        text.append(width - text.size(), ' ');
      }
    }
    out += text;
  }
  return out;
}

}  // namespace engine
