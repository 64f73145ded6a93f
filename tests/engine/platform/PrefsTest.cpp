/*
 * Exercises the preference store through its static functions, with the data in prefs.json inside
 * a temporary folder. The store is shared by the whole process, so the fixture opens it before
 * each test and closes it afterwards. A test that wants to see what reached the disk closes and
 * reopens the store on the same folder, which makes the later reads depend on the file.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Prefs;
using platformtest::TempFolder;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Open(dir_.Path()); }
  // Members are destroyed after TearDown, so dir_ still exists when Close writes pending changes.
  // App is reset as well because some tests request a quit or configure its folders.
  void TearDown() override {
    Prefs::Close();
    engine::App::ResetForTests();
  }
  void Restart() {
    Prefs::Close();
    Prefs::Open(dir_.Path());
  }
  TempFolder dir_;
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
  Prefs::SetInt("VidResX", 2560);
  Prefs::SetInt("negative", -12);
  // 0.1f has no exact binary form, so the exact comparison after the restart requires the file to
  // carry enough digits to give back the same float. 3.0f checks that a float without a fraction
  // still comes back as a float, not as an int.
  Prefs::SetFloat("MasterVolume", 0.1f);
  Prefs::SetFloat("whole", 3.0f);
  Prefs::SetString("D2I_lastLanguage", "DE");
  Prefs::SetString("unicode", "Grüße \"quoted\"\n");
  Restart();
  EXPECT_EQ(Prefs::FilePath(), dir_ / "prefs.json");
  EXPECT_EQ(Prefs::GetInt("VidResX", 0), 2560);
  EXPECT_EQ(Prefs::GetInt("negative", 0), -12);
  EXPECT_EQ(Prefs::GetFloat("MasterVolume", 0.0f), 0.1f);
  EXPECT_EQ(Prefs::GetFloat("whole", 0.0f), 3.0f);
  EXPECT_EQ(Prefs::GetString("D2I_lastLanguage", ""), "DE");
  EXPECT_EQ(Prefs::GetString("unicode", ""), "Grüße \"quoted\"\n");
}

TEST_F(PrefsTest, AKeyReadAsAnotherTypeGivesTheDefault) {
  Prefs::SetInt("i", 5);
  Prefs::SetFloat("f", 2.5f);
  Prefs::SetString("s", "7");
  Restart();
  // Nothing is converted between types, even where it looks harmless: the int 5 is not read as
  // 5.0, nor the string "7" as 7. These reads follow a restart, so the file has to preserve each
  // entry's type too.
  EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::GetString("i", "def"), "def");
  EXPECT_EQ(Prefs::GetInt("f", -1), -1);
  EXPECT_EQ(Prefs::GetString("f", "def"), "def");
  EXPECT_EQ(Prefs::GetInt("s", -1), -1);
  EXPECT_EQ(Prefs::GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::GetInt("missing", 42), 42);
  EXPECT_TRUE(Prefs::HasKey("i"));
  EXPECT_FALSE(Prefs::HasKey("missing"));
  // Setting another type replaces the entry's type.
  Prefs::SetString("i", "now text");
  EXPECT_EQ(Prefs::GetInt("i", -1), -1);
  EXPECT_EQ(Prefs::GetString("i", ""), "now text");
}

TEST_F(PrefsTest, DeletionsLastOnlyOnceSaved) {
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  ASSERT_TRUE(Prefs::Save());
  Prefs::DeleteKey("a");
  Restart();  // Close saves pending changes
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_TRUE(Prefs::HasKey("b"));
  // This deletion is not saved explicitly either, so it lasts only because the restart closes the
  // store.
  Prefs::DeleteAll();
  Restart();
  EXPECT_FALSE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, QuitSavesTheStore) {
  Prefs::SetInt("lastProfileIndex", 3);
  // Neither Save nor Close comes between SetInt and the read below, so the key can be in the file
  // only if Quit wrote it.
  engine::App::Quit();
  // Read the file without closing the store, as the next run would.
  auto text = engine::Files::ReadAllText(dir_ / "prefs.json");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("lastProfileIndex"), std::string::npos);
  EXPECT_TRUE(engine::App::QuitRequested());
}

TEST_F(PrefsTest, ABrokenFileIsLoggedAndReplacedOnSave) {
  // SetUp left the store open on this folder. Closing it before writing the broken text lets the
  // Open below read that text, and the log capture must exist by then to count the error.
  Prefs::Close();
  ASSERT_TRUE(engine::Files::WriteAllText(dir_ / "prefs.json", "{ not json"));
  testsupport::LogCapture log;
  Prefs::Open(dir_.Path());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_FALSE(Prefs::HasKey("anything"));
  Prefs::SetInt("k", 9);
  Restart();
  EXPECT_EQ(Prefs::GetInt("k", 0), 9);
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefused) {
  testsupport::LogCapture log;
  Prefs::SetFloat("f", 1.5f);
  // A refused value leaves the entry as it was: f keeps 1.5, and g, which had no earlier value, is
  // not created. Each refusal logs one warning, hence two.
  Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetFloat("g", std::numeric_limits<float>::infinity());
  EXPECT_EQ(Prefs::GetFloat("f", 0.0f), 1.5f);
  EXPECT_FALSE(Prefs::HasKey("g"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(PrefsTest, DefaultFolderIsThePersistentFolder) {
  // SetUp opened the store on dir_, and the configured folder is used only when a closed store
  // opens itself. TearDown closes once more after persistent is gone, so closing a store that is
  // not open has to do nothing.
  Prefs::Close();
  TempFolder persistent;
  engine::AppConfig config;
  config.persistentFolder = persistent.Path();
  engine::App::Configure(config);
  Prefs::SetInt("x", 1);  // opens on first use
  Prefs::Close();
  EXPECT_TRUE(engine::Files::FileExists(persistent / "prefs.json"));
}

}  // namespace
