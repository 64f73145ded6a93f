/*
 * Turns text into numbers, returning nullopt unless the whole trimmed text is one valid number.
 * Integers and floats share Trim and StripPlus before from_chars, which ignores the locale and
 * does not throw. Floats are also screened by IsPlainDecimal, and IsUnderflow separates values too
 * small, read as zero, from values too large, which are rejected.
 */
#include "engine/core/Parse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars refuses '+'; strip one so "+5" reads, but "+-5" and "++5" do not.
bool StripPlus(std::string_view& text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // A lone "+" fails here as well.
    return !text.empty() && text.front() != '-' && text.front() != '+';
  }
  return true;
}

template <typename I>
std::optional<I> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!StripPlus(text) || text.empty()) return std::nullopt;
  I value{};
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // Overflow sets ec, while leftover characters leave ptr short of the end, so "12a" and "1e3" are
  // both refused.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Only digits, one point, and an exponent: keeps "nan", "inf" and hex out before from_chars.
bool IsPlainDecimal(std::string_view text) {
  // Digits on one side of the point are enough: "5." and ".5" pass, "." and "1e" do not.
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, digits = true;
  }
  if (!digits) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool expDigits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, expDigits = true;
    if (!expDigits) return false;
  }
  return i == text.size();
}

// For an out-of-range result: true when the magnitude is below 1 (an underflow), judged from
// where the first significant digit sits plus the exponent.
bool IsUnderflow(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  // "123.4" gives 3 and "0.05" gives -1. Adding the written exponent places the value: "1e-50"
  // gives 1 - 50 = -49, an underflow, and "1e50" gives 51.
  long long position = 0;  // decimal exponent of the first significant digit, plus one
  bool found = false;
  std::size_t i = 0;
  long long integerDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (text[i] != '0') found = true;
    if (found) ++integerDigits;
  }
  if (found) {
    position = integerDigits;
  } else if (i < text.size() && text[i] == '.') {
    ++i;
    long long zeros = 0;
    for (; i < text.size() && text[i] == '0'; ++i) ++zeros;
    position = -zeros;
  }
  const std::size_t e = text.find_first_of("eE");
  long long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view exp = text.substr(e + 1);
    const bool negative = !exp.empty() && exp.front() == '-';
    if (!exp.empty() && (exp.front() == '-' || exp.front() == '+')) exp.remove_prefix(1);
    for (char c : exp) {
      // IsPlainDecimal has already ensured that only digits remain here. The cap below keeps a
      // very long exponent from overflowing the sum.
      exponent = exponent * 10 + (c - '0');
      if (exponent > 100000) break;  // far beyond any float range
    }
    if (negative) exponent = -exponent;
  }
  return position + exponent <= 0;
}

template <typename F>
std::optional<F> ParseFloating(std::string_view text) {
  text = Trim(text);
  if (!StripPlus(text) || !IsPlainDecimal(text)) return std::nullopt;
  F value{};
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars sets ptr past the matched text even when the value is out of range, so this check
  // can come first.
  if (r.ptr != text.data() + text.size()) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    if (!IsUnderflow(text)) return std::nullopt;
    // from_chars leaves value unmodified when out of range, so the zero is built here, keeping the
    // sign: "-1e-50" as a float reads as -0.
    return text.front() == '-' ? -F(0) : F(0);
  }
  if (r.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

}  // namespace engine
