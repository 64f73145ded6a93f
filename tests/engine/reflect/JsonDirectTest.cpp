/*
 * Holds the one-pass direct JSON reader to the behaviour of the document reader. The contract is
 * one-sided: the direct reader may decline a text, but whatever it takes must give the same record
 * as Json::Read, with no warning there. ReadBoth sends one text through both into two fresh Every
 * records, and ExpectSameRecord compares them by their written text plus two members that the text
 * leaves out. Fixed tables list texts that must be taken and texts that must be declined, and a
 * seeded mutation loop searches for disagreement beyond those.
 */
#include "engine/reflect/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/Vec4.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/reflect/TestTypes.h"
#include "tests/support/LogCapture.h"

namespace directtest {

// Nested record used alone, in a fixed array and in a list. Its nonzero defaults make a member
// that was absent from the text visible in the result.
struct Part {
  int hp = 3;
  std::string tag = "t";
  std::vector<int> marks;
};

struct Root {
  int first = 1;
};

// Every kind a record field can be, over a registered base, with a saved property whose
// setter counts its calls.
struct Every : Root {
  bool flag = false;
  int count = 0;
  uint32_t bits = 0;
  int64_t big = 0;
  float ratio = 0.5f;
  double precise = 0.25;
  std::string text = "x";
  engine::Vec2 p2;
  engine::Vec3 p3;
  engine::Vec4 p4;
  engine::Quat rot;
  engine::Color tint;
  engine::Rect area;
  engine::Curve curve;
  reflecttest::Mood mood = reflecttest::Mood::Calm;
  // Starts with an element, so a reader that appended to the list instead of replacing it would
  // show.
  std::vector<float> samples{9.0f};
  std::array<Part, 2> pair{};
  Part part;
  std::vector<Part> parts;
  engine::Ref<engine::SceneObject> target;
  // Registered as not saved; a reader that took it from the text would change the 5.
  int transientValue = 5;
  int Level() const { return level_; }
  void SetLevel(int level) {
    // Counts every call, so a reader that ran the setter twice would be noticed even though the
    // level came out the same.
    ++sets;
    level_ = level;
  }
  // Not registered, so a member called "sets" in a text counts as unknown and the counter moves
  // through SetLevel alone.
  int sets = 0;
  int level_ = 2;
};

// A field that hides its base's field of the same name.
struct Hidden {
  int same = 1;
};
struct Hiding : Hidden {
  int same = 2;
  int other = 3;
};

}  // namespace directtest

REFLECT_RECORD_NAMED(directtest::Part, "DirectPart") {
  REFLECT_FIELD(hp);
  REFLECT_FIELD(tag);
  REFLECT_FIELD(marks);
}

REFLECT_RECORD_NAMED(directtest::Root, "DirectRoot") { REFLECT_FIELD(first); }

// Registration order is the order in which Write emits the members and in which the direct reader
// expects them, with the fields of DirectRoot first. Moving a line here changes which texts count
// as out of order in the tables below.
REFLECT_TYPE_NAMED(directtest::Every, directtest::Root, "DirectEvery") {
  REFLECT_FIELD(flag);
  REFLECT_FIELD(count);
  REFLECT_FIELD(bits);
  REFLECT_FIELD(big);
  REFLECT_FIELD(ratio);
  REFLECT_FIELD(precise);
  REFLECT_FIELD(text);
  REFLECT_FIELD(p2);
  REFLECT_FIELD(p3);
  REFLECT_FIELD(p4);
  REFLECT_FIELD(rot);
  REFLECT_FIELD(tint);
  REFLECT_FIELD(area);
  REFLECT_FIELD(curve);
  REFLECT_FIELD(mood);
  REFLECT_FIELD(samples);
  REFLECT_FIELD(pair);
  REFLECT_FIELD(part);
  REFLECT_FIELD(parts);
  REFLECT_FIELD(target);
  REFLECT_FIELD_NOSAVE(transientValue);
  // Saved under the name level, but read and written through the two accessors rather than through
  // level_.
  REFLECT_PROPERTY_SAVED(level, Level, SetLevel);
}

REFLECT_RECORD_NAMED(directtest::Hidden, "DirectHidden") { REFLECT_FIELD(same); }
// The type ends up with two fields named same, one from the base and one of its own, so a member
// name no longer identifies a single field.
REFLECT_TYPE_NAMED(directtest::Hiding, directtest::Hidden, "DirectHiding") {
  REFLECT_FIELD(same);
  REFLECT_FIELD(other);
}

namespace {

using directtest::Every;
using directtest::Part;

// Builds a record with awkward values: the limits of the integer types, a tiny double, text that
// needs escaping, an empty text, and list elements left at their defaults.
Every Filled() {
  Every e;
  e.first = -7;
  e.flag = true;
  // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would apply
  // to a wider type. The 64-bit minimum below is formed the same way.
  e.count = -2147483647 - 1;
  e.bits = 4294967295u;
  e.big = -9223372036854775807 - 1;
  e.ratio = 0.1f;
  e.precise = 1e-300;
  // Mixes a tab, quotes, a backslash, a control character and UTF-8 sequences of two, three and
  // four bytes. The space after \x01 is needed: c, a and f are hex digits and would otherwise
  // become part of the escape.
  e.text = "tab\there \"quoted\" back\\slash \x01 caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82";
  e.p2 = {1.5f, -2.0f};
  e.p3 = {3.0f, 4.0f, 5.0f};
  e.p4 = {1.0f, 2.0f, 3.0f, 4.0f};
  e.rot = {0.0f, 0.0f, 0.70710677f, 0.70710677f};
  e.tint = {0.25f, 0.5f, 0.75f, 1.0f};
  e.area = {1.0f, 2.0f, 30.0f, 40.0f};
  e.curve = engine::Curve::Linear(0.0f, 1.0f, 2.0f, 3.0f);
  e.mood = reflecttest::Mood::Negative;
  e.samples = {0.5f, 1e30f, -3.25f};
  e.pair[0].hp = 10;
  e.pair[1].marks = {1, 2};
  e.part.tag = "";
  e.part.marks = {7};
  e.parts.resize(3);
  e.parts[1].hp = 0;
  e.parts[2].tag = "last";
  // Differs from the default 5, so the round trip can tell whether the unsaved field leaked into
  // the text.
  e.transientValue = 99;
  // Raises sets to 1 on this record. A record read from its text starts again at 0 and must arrive
  // at 1 by its own setter call.
  e.SetLevel(8);
  return e;
}

// One text through both readers, each into a fresh record.
struct BothReads {
  bool direct = false;
  bool document = false;
  std::vector<std::string> warnings;  // of the document read
  std::string directWritten, documentWritten;
  Every directRecord, documentRecord;
};

// everyField goes to the direct reader alone; the document read has no such switch. When the
// direct reader declines, the document half still runs, so callers look at direct first.
BothReads ReadBoth(std::string_view text, bool everyField = false) {
  BothReads r;
  r.direct = engine::Json::ReadDirect(text, engine::Instance::Of(r.directRecord), everyField);
  r.directWritten = engine::Json::Write(r.directRecord);
  // Capture starts after the direct read, so the warnings collected belong to the document read.
  testsupport::LogCapture log;
  r.document = static_cast<bool>(engine::Json::Read(text, r.documentRecord));
  r.warnings = log.Texts();
  r.documentWritten = engine::Json::Write(r.documentRecord);
  return r;
}

// Whatever the direct reader takes, the document reader takes with nothing to say, and both
// leave the same record.
void ExpectSameRecord(const BothReads& r) {
  // A fatal check leaves this helper but not the test that called it. It comes first because
  // comparing the records means nothing if the direct reader declined.
  ASSERT_TRUE(r.direct);
  EXPECT_TRUE(r.document);
  // The message is evaluated only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
  EXPECT_EQ(r.directWritten, r.documentWritten);
  // Neither sets nor transientValue appears in the written text, so equal texts would not reveal a
  // difference in them.
  EXPECT_EQ(r.directRecord.sets, r.documentRecord.sets);
  EXPECT_EQ(r.directRecord.transientValue, r.documentRecord.transientValue);
}

TEST(JsonDirectTest, WrittenRecordReadsBackAsTheDocumentReaderReadsIt) {
  const Every filled = Filled();
  for (const bool pretty : {false, true}) {
    SCOPED_TRACE(pretty ? "pretty" : "compact");
    const std::string text = engine::Json::Write(filled, pretty);
    // The text comes from a full write, so the strict mode that asks for every stored field must
    // accept it too.
    const BothReads r = ReadBoth(text, true);
    ExpectSameRecord(r);
    // Compared with the compact form in both rounds: indentation in the input must not influence
    // the record.
    EXPECT_EQ(r.directWritten, engine::Json::Write(filled));
    EXPECT_EQ(r.directRecord.text, filled.text);
    EXPECT_EQ(r.directRecord.Level(), 8);
    EXPECT_EQ(r.directRecord.sets, 1) << "the property's setter runs once";
    EXPECT_EQ(r.directRecord.transientValue, 5) << "an unsaved field is not read";
    EXPECT_EQ(r.directRecord.curve.Keys(), filled.curve.Keys());
  }
}

// The name becomes part of the test's name, so it must be unique in its table and use letters,
// digits or underscores.
struct TakenCase {
  const char* name;
  std::string text;
};

class JsonDirectTakenTest : public ::testing::TestWithParam<TakenCase> {};

TEST_P(JsonDirectTakenTest, TakesItAsTheDocumentReaderDoes) { ExpectSameRecord(ReadBoth(GetParam().text)); }

// Members appear in declaration order in these texts, though any of them may be missing. 16777217
// is one more than 2^24 and 9007199254740993 one more than 2^53, so neither fits its float or
// double exactly and both readers must round alike. NestedNesting has 500 arrays inside one
// object, 501 levels, which is still within the depth limit.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonDirectTakenTest,
    ::testing::Values(
        TakenCase{"Empty", "{}"},
        TakenCase{"SpaceAround", " \t\r\n{ \"count\" : 3 , \"text\" : \"a\" }\n "},
        TakenCase{"FieldsSkipped", R"({"first":4,"precise":2,"parts":[{}]})"},
        TakenCase{"UnknownAndUnsavedIgnored", R"({"zz":[1,{"a":[true,null]}],"transientValue":1,"count":2,"sets":9})"},
        TakenCase{"SignedZeroIsAWholeNumber", R"({"count":-0,"bits":-0,"ratio":-0,"precise":-0})"},
        TakenCase{"SignedZeroFloat", R"({"ratio":-0.0,"precise":-0e5})"},
        TakenCase{"WholeNumbersIntoFloats", R"({"ratio":16777217,"precise":9007199254740993})"},
        TakenCase{"LimitsOfWholeNumbers",
                  R"({"count":2147483647,"bits":4294967295,"big":9223372036854775807,"mood":-2147483648})"},
        TakenCase{"Exponents", R"({"ratio":1E3,"precise":-2.5e-3,"p2":[1e0,2E+1]})"},
        TakenCase{"EscapesAndUnicode",
                  R"({"text":"\"\\\/\b\f\n\r\t\u0041\u00e9\u20AC\ud83d\ude42\u0000end","part":{"tag":"\u007f"}})"},
        TakenCase{"EscapedMemberName", R"({"c\u006Funt":12,"\u0074ext":"y"})"},
        TakenCase{"VectorsAsArraysAndObjects",
                  R"({"p2":{"y":2},"p3":[1,2],"p4":{"w":1,"x":2},"rot":[0,0,0,1],"tint":[1,0,0],"area":{}})"},
        TakenCase{"CurveForms", R"({"curve":{"keys":[{"value":2},{}]}})"},
        TakenCase{"CurveWithoutKeysStays", R"({"curve":{}})"},
        TakenCase{"ListsBecomeTheText", R"({"samples":[],"parts":[{"marks":[1,2,3]},{"tag":"b"}]})"},
        TakenCase{"ArrayOfItsLength", R"({"pair":[{"hp":1},{"tag":"q","marks":[]}]})"},
        TakenCase{"ReferenceIgnoredWhateverItHolds", R"({"count":1,"target":{"id":[1,2]}})"},
        TakenCase{"PropertyThroughItsSetter", R"({"level":-4})"},
        TakenCase{"NestedNesting", R"({"zz":)" + std::string(500, '[') + std::string(500, ']') + "}"}),
    [](const ::testing::TestParamInfo<TakenCase>& info) { return std::string(info.param.name); });

// The table above shows that both readers agree on signed zero; this shows what they agree on. A
// -0 without fraction or exponent is a whole number and loses its sign, while -0.0 keeps it.
// signbit is needed because the two zeros compare equal.
TEST(JsonDirectTest, SignedZeroWholeNumberIsPositiveZero) {
  const BothReads r = ReadBoth(R"({"ratio":-0,"precise":-0})");
  ASSERT_TRUE(r.direct);
  EXPECT_FALSE(std::signbit(r.directRecord.ratio));
  EXPECT_FALSE(std::signbit(r.directRecord.precise));
  const BothReads f = ReadBoth(R"({"ratio":-0.0})");
  ASSERT_TRUE(f.direct);
  EXPECT_TRUE(std::signbit(f.directRecord.ratio));
}

// Texts the direct reader leaves to the document reader: some are not JSON, some are JSON the
// document reader would warn about, and some it takes but under rules (member order, the last
// duplicate) that one pass in text order cannot follow.
struct DeclinedCase {
  const char* name;
  std::string text;
};

class JsonDirectDeclinedTest : public ::testing::TestWithParam<DeclinedCase> {};

// Checks the refusal alone and makes no claim about what the record holds afterwards.
TEST_P(JsonDirectDeclinedTest, LeavesItToTheDocumentReader) {
  Every record;
  EXPECT_FALSE(engine::Json::ReadDirect(GetParam().text, engine::Instance::Of(record)));
}

// Number rows sit just past a limit: 2147483648 is one more than an int holds, 1e39 exceeds the
// largest float (about 3.4e38), and 1e400 exceeds a double even in a member that is otherwise
// ignored. TooDeep puts 512 arrays inside an object, 513 levels. OutOfOrder and BaseFieldAfterOwn
// are valid JSON whose members do not follow declaration order, with the base's fields first.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonDirectDeclinedTest,
    ::testing::Values(
        DeclinedCase{"NoText", ""},
        DeclinedCase{"NotAnObject", "[1]"},
        DeclinedCase{"ByteOrderMark", "\xEF\xBB\xBF{}"},
        DeclinedCase{"TrailingText", "{} x"},
        DeclinedCase{"TwoObjects", "{}{}"},
        DeclinedCase{"CutShort", R"({"count":1)"},
        DeclinedCase{"TrailingComma", R"({"count":1,})"},
        DeclinedCase{"TrailingCommaInList", R"({"samples":[1,]})"},
        DeclinedCase{"MissingColon", R"({"count" 1})"},
        DeclinedCase{"SingleQuotes", R"({'count':1})"},
        DeclinedCase{"LeadingZero", R"({"count":01})"},
        DeclinedCase{"LeadingPlus", R"({"count":+1})"},
        DeclinedCase{"BareDecimalPoint", R"({"ratio":1.})"},
        DeclinedCase{"BareExponent", R"({"ratio":1e})"},
        DeclinedCase{"NumberBeyondDouble", R"({"precise":1e400})"},
        DeclinedCase{"NumberBeyondDoubleIgnored", R"({"zz":-1e400})"},
        DeclinedCase{"WholeNumberBeyond64Bits", R"({"precise":184467440737095516160})"},
        DeclinedCase{"NotANumber", R"({"ratio":NaN})"},
        DeclinedCase{"ControlCharacterInText", "{\"text\":\"a\tb\"}"},
        DeclinedCase{"BadEscape", R"({"text":"\x41"})"},
        DeclinedCase{"ShortUnicodeEscape", R"({"text":"\u41"})"},
        DeclinedCase{"LoneLowSurrogate", R"({"text":"\udc00"})"},
        DeclinedCase{"HighSurrogateAlone", R"({"text":"\ud800x"})"},
        DeclinedCase{"HighSurrogateThenOther", R"({"text":"\ud800\u0041"})"},
        DeclinedCase{"OverlongUtf8", "{\"text\":\"\xC0\xAF\"}"},
        DeclinedCase{"EncodedSurrogate", "{\"text\":\"\xED\xA0\x80\"}"},
        DeclinedCase{"BeyondUnicode", "{\"text\":\"\xF4\x90\x80\x80\"}"},
        DeclinedCase{"CutUtf8", "{\"text\":\"\xE2\x82\"}"},
        DeclinedCase{"BadUtf8InIgnoredMember", "{\"zz\":\"\xFF\"}"},
        DeclinedCase{"TooDeep", R"({"zz":)" + std::string(512, '[') + std::string(512, ']') + "}"},
        DeclinedCase{"OutOfOrder", R"({"count":1,"flag":true})"},
        DeclinedCase{"BaseFieldAfterOwn", R"({"flag":true,"first":2})"},
        DeclinedCase{"Duplicate", R"({"count":1,"count":2})"},
        DeclinedCase{"DuplicateInNestedRecord", R"({"part":{"hp":1,"hp":2}})"},
        DeclinedCase{"DuplicateVectorMember", R"({"p2":{"x":1,"x":2}})"},
        DeclinedCase{"TextForAWholeNumber", R"({"count":"1"})"},
        DeclinedCase{"FractionForAWholeNumber", R"({"count":1.0})"},
        DeclinedCase{"WholeNumberOutOfRange", R"({"count":2147483648})"},
        DeclinedCase{"NegativeForUnsigned", R"({"bits":-1})"},
        DeclinedCase{"NullForAFloat", R"({"ratio":null})"},
        DeclinedCase{"FloatBeyondFloat", R"({"ratio":1e39})"},
        DeclinedCase{"NumberForABool", R"({"flag":1})"},
        DeclinedCase{"NumberForAText", R"({"text":1})"},
        DeclinedCase{"VectorOfOneNumber", R"({"p2":[1]})"},
        DeclinedCase{"VectorOfTooMany", R"({"p3":[1,2,3,4]})"},
        DeclinedCase{"VectorUnknownMember", R"({"p2":{"q":1}})"},
        DeclinedCase{"CurveOtherMember", R"({"curve":{"keys":[],"loop":1}})"},
        DeclinedCase{"CurveKeyAsArray", R"({"curve":{"keys":[[0,1]]}})"},
        DeclinedCase{"ListWithOneBadElement", R"({"samples":[1,"x",3]})"},
        DeclinedCase{"ArrayOfOtherLength", R"({"pair":[{}]})"},
        DeclinedCase{"RecordNotAnObject", R"({"part":[]})"},
        DeclinedCase{"ElementNotAnObject", R"({"parts":[1]})"}),
    [](const ::testing::TestParamInfo<DeclinedCase>& info) { return std::string(info.param.name); });

TEST(JsonDirectTest, EveryFieldAsksForEveryStoredField) {
  Every filled = Filled();
  const std::string text = engine::Json::Write(filled);
  Every whole;
  EXPECT_TRUE(engine::Json::ReadDirect(text, engine::Instance::Of(whole), true));
  Every missing;
  // The text stops after flag, so the fields from count onwards are absent. Strict mode refuses
  // that, and the next line takes the same text without it.
  EXPECT_FALSE(engine::Json::ReadDirect(R"({"first":1,"flag":true})", engine::Instance::Of(missing), true));
  EXPECT_TRUE(engine::Json::ReadDirect(R"({"first":1,"flag":true})", engine::Instance::Of(missing), false));
}

// Even the type's own written text is declined when a field hides one of its base, while the
// document reader still accepts it.
TEST(JsonDirectTest, HiddenBaseFieldIsLeftToTheDocumentReader) {
  directtest::Hiding written;
  const std::string text = engine::Json::Write(written);
  directtest::Hiding direct;
  EXPECT_FALSE(engine::Json::ReadDirect(text, engine::Instance::Of(direct)));
  directtest::Hiding read;
  EXPECT_TRUE(engine::Json::Read(text, read));
}

// Deterministic mutations of a written record (flips, overwrites, inserts of JSON's own bytes,
// deletes, cuts, swapped spans): whenever the direct reader takes one, the document reader takes
// it too, with nothing to warn about, and both leave the same record.
TEST(JsonDirectTest, MutatedTextsReadTheSameOrAreLeftToTheDocumentReader) {
  const std::string good = engine::Json::Write(Filled());
  // JSON punctuation, digits, number signs, the letters that start literals or escapes, and the
  // two bytes of one UTF-8 character. Edits drawn from these are likelier to give a text that is
  // still nearly valid.
  const std::string alphabet = "{}[]:,\"\\ -+.eE0123456789tfnu\xC3\xA9";
  // The seed is fixed and the generator's sequence is set by the standard, so a failing round can
  // be repeated. Adding or reordering calls to random() changes every text after that point.
  std::mt19937 random(12620);
  int taken = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(random() % 3);
    // An edit can cut the text to nothing, and the next modulo by its size would then divide by
    // zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 6) {
        case 0: text[at] = static_cast<char>(text[at] ^ (1 << (random() % 8))); break;
        case 1: text[at] = alphabet[random() % alphabet.size()]; break;
        case 2: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        // May ask for more characters than are left; erase stops at the end of the text.
        case 3: text.erase(at, 1 + random() % 4); break;
        case 4: text.resize(at); break;
        default: {
          const std::size_t other = random() % text.size();
          const std::size_t length = 1 + random() % 8;
          if (at + length <= text.size() && other + length <= text.size()) {
            std::swap_ranges(text.begin() + static_cast<std::ptrdiff_t>(at),
                             text.begin() + static_cast<std::ptrdiff_t>(at + length),
                             text.begin() + static_cast<std::ptrdiff_t>(other));
          }
        }
      }
    }
    Every direct;
    // Declining is allowed for any mutated text, so such rounds check nothing more.
    if (!engine::Json::ReadDirect(text, engine::Instance::Of(direct))) continue;
    ++taken;
    SCOPED_TRACE("round " + std::to_string(round) + ": " + text);
    // Reads the text again into fresh records, so the probe record above plays no part in the
    // comparison.
    ExpectSameRecord(ReadBoth(text));
    // Stops at the first disagreement, so the log shows one text instead of thousands.
    if (HasFailure()) break;
  }
  // Without this the test would also pass if the direct reader declined every round.
  EXPECT_GT(taken, 0) << "some mutations keep the text readable";
  RecordProperty("taken", taken);
}

}  // namespace
