/*
 * Checks the in-memory half of a key store whose values are kept as text, through a subclass that
 * saves nowhere. Setters turn bools, ints and floats into strings, and getters parse them back or
 * answer the caller's default. A responder counts the change notices, which tells real
 * modifications from equal writes, loads and imports. The rest covers the "pairs" JSON form, its
 * handling of bad input, and the conversion between that JSON and plain or enciphered bytes.
 */
#include "persistence/Stores/CustomSharedData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "persistence/Stores/PlayerPrefsSharedData.h"
#include "tests/support/TestWorld.h"

namespace {

// The least concrete store: the in-memory behaviour is all under test.
class MemoryStore final : public CustomSharedData {
 public:
  void Save() override {}
};

class CountingResponder final : public CustomSharedData::IResponder {
 public:
  void OnModified(CustomSharedData&) override { ++calls; }
  int calls = 0;
};

class CustomSharedDataTest : public testsupport::EngineTest {
 protected:
  MemoryStore store;
  CountingResponder responder;
  void SetUp() override {
    EngineTest::SetUp();
    // The store gets a raw pointer to the responder, so the responder has to outlive any change
    // made to the store.
    store.SetResponder(&responder);
  }
};

TEST_F(CustomSharedDataTest, EqualValueIsNoModification) {
  store.SetInt("k", 5);
  store.SetInt("k", 5);
  // The second SetInt leaves the stored text "5" as it was, so it sends no notice.
  EXPECT_EQ(responder.calls, 1);
  EXPECT_TRUE(store.GetBool("k", false));
  store.SetInt("k", -1);
  EXPECT_EQ(responder.calls, 2);
  // The key exists, so the default of true is not used: -1 is not positive and reads as false.
  EXPECT_FALSE(store.GetBool("k", true));
  EXPECT_EQ(store.SharedData().at("k"), "-1");
}

TEST_F(CustomSharedDataTest, DeletesNotifyOnlyWhenSomethingGoes) {
  store.DeleteKey("missing");
  store.DeleteAll();
  EXPECT_EQ(responder.calls, 0);
  store.SetString("a", "x");
  store.SetString("b", "y");
  store.DeleteKey("a");
  // Two notices for the two new keys and one for the delete. DeleteAll then adds a single notice.
  EXPECT_EQ(responder.calls, 3);
  EXPECT_FALSE(store.HasKey("a"));
  store.DeleteAll();
  EXPECT_EQ(responder.calls, 4);
  EXPECT_FALSE(store.HasKey("b"));
}

TEST_F(CustomSharedDataTest, BoolIsStoredAsOneOrZero) {
  store.SetBool("on", true);
  store.SetBool("off", false);
  EXPECT_EQ(store.SharedData().at("on"), "1");
  EXPECT_EQ(store.SharedData().at("off"), "0");
  EXPECT_EQ(store.GetInt("on", 0), 1);
  // A missing key answers its default; any stored positive number reads true.
  EXPECT_TRUE(store.GetBool("missing", true));
  store.SetInt("many", 37);
  EXPECT_TRUE(store.GetBool("many", false));
}

struct TextCase {
  const char* stored;
  int32_t asInt;      // with default -7
  float asFloat;      // with default -7.5
};

TEST_F(CustomSharedDataTest, StoredTextsReadAsNumbersOrDefaults) {
  // Whole numbers may have spaces around them, but "0.5" and "1e3" are no ints. 2147483648 is one
  // above the int32 maximum, so GetInt answers its default while GetFloat reads it. The defaults
  // -7 and -7.5 match no stored number, so a fallback cannot pass for a parsed value.
  const std::vector<TextCase> cases = {
      {"12", 12, 12.0f},        {"-12", -12, -12.0f},   {" 42 ", 42, 42.0f},   {"1e3", -7, 1000.0f},
      {"0.5", -7, 0.5f},        {"  -2.5E-1 ", -7, -0.25f}, {"abc", -7, -7.5f}, {"", -7, -7.5f},
      {"2147483648", -7, 2147483648.0f}, {"1,5", -7, -7.5f}, {"NaN", -7, -7.5f},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.stored);
    store.SetString("k", c.stored);
    EXPECT_EQ(store.GetInt("k", -7), c.asInt);
    EXPECT_EQ(store.GetFloat("k", -7.5f), c.asFloat);
  }
}

TEST_F(CustomSharedDataTest, FloatTextUsesAPeriodWhateverTheLocale) {
  // A decimal comma locale, when the system has one.
  const char* had = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  const std::string previous = had != nullptr ? had : "C";
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  store.SetFloat("f", 0.5f);
  store.SetFloat("g", 0.1f);
  // The locale belongs to the whole process, so it is put back before the checks; the texts were
  // already made under the other locale.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(store.SharedData().at("f"), "0.5");
  EXPECT_EQ(store.SharedData().at("g"), "0.1");
  EXPECT_EQ(store.GetFloat("g", 0.0f), 0.1f);
  if (!german) GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked in the C locale";
}

TEST_F(CustomSharedDataTest, FloatTextReadsBackTheSameFloat) {
  // The comparison is exact, with no tolerance, so the text has to carry enough digits: a float
  // such as 1/3 can need nine. The default 99 is not among the values, so an unreadable text would
  // show.
  for (const float value : {1e7f, 1.5e-5f, -3.4e38f, 123456.79f, 0.0f, -0.0f, 1.0f / 3.0f}) {
    SCOPED_TRACE(value);
    store.SetFloat("f", value);
    EXPECT_EQ(store.GetFloat("f", 99.0f), value);
    EXPECT_EQ(store.SharedData().at("f").find(','), std::string::npos);
  }
}

TEST_F(CustomSharedDataTest, JsonFormIsExact) {
  store.SetInt("RecPermadeathMode", 1);
  EXPECT_EQ(store.SaveToJSON(), R"({"pairs":[{"Key":"RecPermadeathMode","Value":"1"}]})");
  MemoryStore empty;
  // An empty store still writes its "pairs" array, which the loader needs: "{}" is refused in a
  // later test.
  EXPECT_EQ(empty.SaveToJSON(), R"({"pairs":[]})");
}

TEST_F(CustomSharedDataTest, JsonFormRoundTripsEscapesAndUnicode) {
  // Quote, newline and backslash need JSON escapes, and the last two bytes are one UTF-8
  // character. The key holds a quote so that keys are covered as well as values.
  store.SetString("quote\"key", "line\nbreak \\ and \xC3\xA9");
  store.SetFloat("f", -0.25f);
  MemoryStore copy;
  ASSERT_TRUE(copy.LoadFromJSON(store.SaveToJSON()));
  EXPECT_EQ(copy.SharedData(), store.SharedData());
}

TEST_F(CustomSharedDataTest, LoadSkipsBadPairsWithOneLineEach) {
  store.SetString("old", "gone");
  const std::string text =
      R"({"pairs":[{"Key":"a","Value":"1"},{"Value":"2"},{"Key":"b"},{"Key":"a","Value":"3"},)"
      R"({"Key":null,"Value":"4"},{"Key":"c","Value":null},{"Key":"d","Value":"4"}]})";
  ASSERT_TRUE(store.LoadFromJSON(text));
  // The load succeeds despite the bad pairs and replaces the old contents, so "old" is gone. Of
  // the two pairs for "a" the first wins: "1" stays and "3" is reported as a duplicate.
  EXPECT_EQ(store.SharedData(), (CustomSharedData::Dictionary{{"a", "1"}, {"d", "4"}}));
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Null key found in shared data", "Null value for key 'b' found in shared data",
                                      "Duplicate key 'a' found in shared data", "Null key found in shared data",
                                      "Null value for key 'c' found in shared data"}));
  EXPECT_EQ(responder.calls, 1);  // the SetString before: loading is no modification
}

TEST_F(CustomSharedDataTest, TextThatIsNotTheJsonFormChangesNothing) {
  store.SetString("keep", "me");
  for (const char* text : {"", "not json", "[]", "{}", R"({"pairs":{}})", R"({"pairs":[)", "\"pairs\""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(store.LoadFromJSON(text));
    // A refused text must leave the former values in place, so nothing may be cleared until the
    // text has proved to be the right form.
    EXPECT_EQ(store.SharedData(), (CustomSharedData::Dictionary{{"keep", "me"}}));
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CustomSharedDataTest, ImportAddsOnlyMissingKeysWithoutNotice) {
  store.SetString("both", "mine");
  // The SetString above has already sent one notice, so the import is measured against this count
  // and not against zero.
  const int before = responder.calls;
  MemoryStore other;
  other.SetString("both", "theirs");
  other.SetString("only", "theirs");
  store.ImportData(&other);
  EXPECT_EQ(store.SharedData(), (CustomSharedData::Dictionary{{"both", "mine"}, {"only", "theirs"}}));
  EXPECT_EQ(responder.calls, before);
}

TEST_F(CustomSharedDataTest, ImportFromPreferencesViewDoesNothingSilently) {
  // A preference really exists, so the unchanged store below is not just the result of an empty
  // source.
  engine::Prefs::SetInt("pref", 3);
  PlayerPrefsSharedData prefs(false);
  store.SetString("a", "1");
  store.ImportData(&prefs);
  store.ImportData(nullptr);
  EXPECT_EQ(store.SharedData(), (CustomSharedData::Dictionary{{"a", "1"}}));
  EXPECT_TRUE(log.Entries().empty());
}

class SharedDataBytesTest : public testsupport::EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SharedDataBytesTest, JsonToBytesRoundTripsWithoutFallback) {
  const bool enciphered = GetParam();
  const std::string json = R"({"pairs":[{"Key":"k","Value":"v"}]})";
  const std::vector<uint8_t> bytes = CustomSharedData::JsonToBytes(json, enciphered);
  if (!enciphered) {
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), json);
  }
  const auto back = CustomSharedData::BytesToJson(bytes, enciphered);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, json);
  if (enciphered) {
    // Plain JSON read as enciphered gives no value at all. Accepting a plain file is left to
    // JsonSharedData, whose tests cover it.
    EXPECT_FALSE(CustomSharedData::BytesToJson(CustomSharedData::JsonToBytes(json, false), true).has_value());
  } else {
    // Plain reading never fails; the bytes of the other form are just no JSON.
    const auto other = CustomSharedData::BytesToJson(CustomSharedData::JsonToBytes(json, true), false);
    ASSERT_TRUE(other.has_value());
    EXPECT_NE(*other, json);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, SharedDataBytesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Googletest puts this text into the test name, where only letters,
                           // digits and underscores may be used.
                           return std::string(info.param ? "Enciphered" : "Plain");
                         });

}  // namespace
