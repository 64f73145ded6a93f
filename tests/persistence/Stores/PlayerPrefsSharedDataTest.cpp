/*
 * Checks that a preferences store works as a view on the global Prefs, in a plain or an enciphered
 * mode chosen by the constructor's bool. Tests write through the view and look at Prefs directly,
 * or put raw entries into Prefs and read them through the view. In enciphered mode key and value
 * alike are stored as Base64 cipher text, whatever the value's type. The console store and a store
 * that keeps nothing are tested against the same Prefs.
 */
#include "persistence/Stores/PlayerPrefsSharedData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "foundation/CipherKey.h"
#include "persistence/Stores/DummyPlayerPrefsSharedData.h"
#include "persistence/Stores/PS5PlayerPrefsSharedData.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Prefs;

// The cipher text of a key or value, from the primitives and the build key.
std::string Cipher(std::string_view text) {
  // ECB takes no initialisation vector, so the same text under the same key gives the same cipher
  // text. Finding an enciphered key by enciphering its name again depends on that.
  auto c = engine::Crypto::EncryptAes256Ecb(engine::Crypto::Bytes(text), CipherKey::Bytes());
  return engine::Crypto::Base64Encode(*c);
}

class PlayerPrefsSharedDataTest : public testsupport::EngineTest {
 protected:
  void Restart() {
    Prefs::Close();
    Prefs::Open(PersistentFolder());
  }
};

// SetBool leaves an int entry, so the flag is looked up with GetInt.
TEST_F(PlayerPrefsSharedDataTest, PlainViewUsesTypedEntries) {
  PlayerPrefsSharedData store(false);
  store.SetInt("GameLangSet", 1);
  store.SetFloat("volume", 0.75f);
  store.SetString("lang", "DE");
  store.SetBool("flag", true);
  EXPECT_EQ(Prefs::GetInt("GameLangSet", 0), 1);
  EXPECT_EQ(Prefs::GetFloat("volume", 0.0f), 0.75f);
  EXPECT_EQ(Prefs::GetString("lang"), "DE");
  EXPECT_EQ(Prefs::GetInt("flag", 0), 1);
  EXPECT_TRUE(store.HasKey("lang"));
  // A typed entry read as another type answers the default.
  EXPECT_EQ(store.GetInt("lang", -3), -3);
  store.DeleteKey("lang");
  EXPECT_FALSE(Prefs::HasKey("lang"));
}

// Numbers are turned into text before enciphering, 1 into "1" and 0.5f into "0.5", so each entry
// is a Prefs string and a value set as an int can also be read as a bool.
TEST_F(PlayerPrefsSharedDataTest, EncipheredViewStoresCipherTextUnderCipherKeys) {
  PlayerPrefsSharedData store(true);
  store.SetInt("RecPermadeathMode", 1);
  store.SetString("name", "Tolvane");
  store.SetFloat("f", 0.5f);
  EXPECT_FALSE(Prefs::HasKey("RecPermadeathMode"));
  EXPECT_EQ(Prefs::GetString(Cipher("RecPermadeathMode")), Cipher("1"));
  EXPECT_EQ(Prefs::GetString(Cipher("name")), Cipher("Tolvane"));
  EXPECT_EQ(Prefs::GetString(Cipher("f")), Cipher("0.5"));
  EXPECT_TRUE(store.HasKey("RecPermadeathMode"));
  EXPECT_EQ(store.GetInt("RecPermadeathMode", 0), 1);
  EXPECT_TRUE(store.GetBool("RecPermadeathMode", false));
  EXPECT_EQ(store.GetFloat("f", 0.0f), 0.5f);
  store.DeleteKey("name");
  EXPECT_FALSE(Prefs::HasKey(Cipher("name")));
  EXPECT_EQ(store.GetString("name", "def"), "def");
}

// An entry that is empty, missing or deciphers to "abc" when an int is asked for gives the default
// silently; text that does not decipher is logged, once for each of the two reads. "1e3" is the
// entry that does read: exponent form is accepted and gives 1000.
TEST_F(PlayerPrefsSharedDataTest, EncipheredEntriesThatDoNotReadGiveTheDefault) {
  PlayerPrefsSharedData store(true);
  Prefs::SetString(Cipher("empty"), "");
  Prefs::SetString(Cipher("word"), Cipher("abc"));
  Prefs::SetString(Cipher("float"), Cipher("1e3"));
  EXPECT_EQ(store.GetString("empty", "def"), "def");
  EXPECT_EQ(store.GetInt("empty", 9), 9);
  EXPECT_EQ(store.GetInt("word", 9), 9);
  EXPECT_EQ(store.GetFloat("float", 0.0f), 1000.0f);
  EXPECT_EQ(store.GetInt("missing", 9), 9);
  EXPECT_TRUE(log.Entries().empty());

  Prefs::SetString(Cipher("broken"), "not cipher text");
  EXPECT_EQ(store.GetInt("broken", 4), 4);
  EXPECT_EQ(store.GetString("broken", "def"), "def");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(PlayerPrefsSharedDataTest, EncipheredEmptyTextReadsBackAsStored) {
  // An entry deciphering to the empty text is not an empty entry.
  PlayerPrefsSharedData store(true);
  store.SetString("blank", "");
  EXPECT_EQ(Prefs::GetString(Cipher("blank")), Cipher(""));
  EXPECT_EQ(store.GetString("blank", "def"), "");
}

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the fixture's own.
class PlayerPrefsModeTest : public PlayerPrefsSharedDataTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerPrefsModeTest, SurvivesARestart) {
  {
    PlayerPrefsSharedData store(GetParam());
    store.SetInt("i", -12);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    store.SetBool("b", true);
    store.Save();
  }
  // Read before Restart, so the file shows what was on disk once Save had run.
  auto file = engine::Files::ReadAllText(Prefs::FilePath());
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(file->find("\"i\"") == std::string::npos, GetParam());  // plain keys only in plain mode
  Restart();
  PlayerPrefsSharedData store(GetParam());
  EXPECT_EQ(store.GetInt("i", 0), -12);
  EXPECT_EQ(store.GetFloat("f", 0.0f), 2.5f);
  EXPECT_EQ(store.GetString("s", ""), "text");
  EXPECT_TRUE(store.GetBool("b", false));
}

TEST_P(PlayerPrefsModeTest, ImportDataIsRefusedWithAnError) {
  PlayerPrefsSharedData store(GetParam());
  PlayerPrefsSharedData other(!GetParam());
  store.ImportData(&other);
  // The whole log is compared, so ImportData must log this text once and nothing else may be
  // logged.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"PlayerPrefsSharedData does not support ImportData"}));
}

TEST_P(PlayerPrefsModeTest, DeleteAllEmptiesTheWholePreferencesStore) {
  // Kept as the stores always did: nothing calls it on these views.
  Prefs::SetInt("unrelated", 1);
  PlayerPrefsSharedData store(GetParam());
  store.SetInt("mine", 2);
  store.DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("unrelated"));
  EXPECT_FALSE(store.HasKey("mine"));
}

TEST_P(PlayerPrefsModeTest, TheConsoleViewIsTheViewOfItsMode) {
  PS5PlayerPrefsSharedData console(GetParam());
  EXPECT_EQ(console.IsEncrypted(), GetParam());
  console.SetString("lang", "DE");
  // The value is read through a new store object, which works only because both objects go to the
  // same Prefs.
  EXPECT_EQ(PlayerPrefsSharedData(GetParam()).GetString("lang", ""), "DE");
  EXPECT_EQ(Prefs::HasKey("lang"), !GetParam()) << "a plain key only in plain mode";
}

INSTANTIATE_TEST_SUITE_P(Modes, PlayerPrefsModeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Enciphered" : "Plain");
                         });

// The getters ignore the default they are given: GetInt with default 3 answers 0 and GetBool with
// default true answers false. The Prefs entry stays 5 through the dummy's SetInt and DeleteAll.
TEST_F(PlayerPrefsSharedDataTest, DummyHoldsNothing) {
  Prefs::SetInt("k", 5);
  DummyPlayerPrefsSharedData dummy(true);
  dummy.SetInt("k", 7);
  dummy.SetString("s", "x");
  EXPECT_FALSE(dummy.HasKey("k"));
  EXPECT_EQ(dummy.GetInt("k", 3), 0);
  EXPECT_FALSE(dummy.GetBool("k", true));
  EXPECT_EQ(dummy.GetFloat("k", 3.0f), 0.0f);
  EXPECT_EQ(dummy.GetString("s", "def"), "");
  dummy.DeleteAll();
  EXPECT_EQ(Prefs::GetInt("k", 0), 5);
}

}  // namespace
