/*
 * Runs a file-backed key store against real files in the fixture's folder. Opening reads
 * "shared.dat", turns to ".bak" when that is unusable, and starts empty when both are. Saving
 * writes ".tmp" and switches it in, keeping the former file as ".bak". Tests usually save with one
 * store and open another on the same path, so the values checked have come from disk. A static
 * switch and a fault hook in Files force the way without replace and stop a save at a chosen step;
 * both must be put back afterwards.
 */
#include "persistence/Stores/JsonSharedData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "foundation/CipherKey.h"
#include "persistence/Stores/NrbfStringStream.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Files;
using Bytes = std::vector<uint8_t>;

// Must match the store's output byte for byte, since the plain form of the restart test compares
// the file with it.
const std::string OneKeyJson = R"({"pairs":[{"Key":"RecPermadeathMode","Value":"1"}]})";

Bytes Ascii(std::string_view text) { return {text.begin(), text.end()}; }

// The enciphered file form built from the primitives and the build key.
Bytes EncipheredFile(std::string_view json) {
  // ECB takes no initialization vector, so the same JSON and key give the same bytes each time.
  // That is what lets a test compare a saved file with this result.
  auto cipher = engine::Crypto::EncryptAes256Ecb(engine::Crypto::Bytes(json), CipherKey::Bytes());
  return NrbfStringStream::Write(engine::Crypto::Base64Encode(*cipher));
}

Bytes ReadFile(const std::string& path) {
  // A file that cannot be read gives empty bytes, so a comparison with expected contents fails
  // normally instead of dereferencing an empty result.
  auto bytes = Files::ReadAllBytes(path);
  return bytes ? *bytes : Bytes{};
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
// calling test goes on with its next line.
void WriteFile(const std::string& path, const Bytes& bytes) { ASSERT_TRUE(Files::WriteAllBytes(path, bytes).Ok()); }

class JsonSharedDataTest : public testsupport::EngineTest {
 protected:
  std::string Dir() const { return PersistentFolder(); }
  std::string Path() const { return Files::Combine(Dir(), "shared.dat"); }
  std::unique_ptr<JsonSharedData> Open(bool enciphered = true) {
    return std::make_unique<JsonSharedData>(Dir(), "shared.dat", enciphered);
  }
  void TearDown() override {
    // The switch is static, so a test that turned replace off would otherwise pass that on to the
    // tests after it.
    Files::SetReplaceSupportedForTests(true);
    EngineTest::TearDown();
  }
};

TEST_F(JsonSharedDataTest, MissingFileStartsEmptyWithoutLogging) {
  auto store = Open();
  EXPECT_TRUE(store->SharedData().empty());
  EXPECT_EQ(store->DataPath(), Path());
  EXPECT_TRUE(log.Entries().empty());
}

class JsonSharedDataFormTest : public JsonSharedDataTest, public ::testing::WithParamInterface<bool> {};

TEST_P(JsonSharedDataFormTest, SurvivesARestart) {
  const bool enciphered = GetParam();
  {
    // The inner scope destroys this store before the file is read and reopened, so the later value
    // can come only from disk.
    auto store = Open(enciphered);
    store->SetInt("RecPermadeathMode", 1);
    store->Save();
  }
  EXPECT_EQ(ReadFile(Path()), enciphered ? EncipheredFile(OneKeyJson) : Ascii(OneKeyJson));
  EXPECT_FALSE(Files::Exists(Path() + ".tmp"));
  EXPECT_FALSE(Files::Exists(Path() + ".bak"));  // nothing to keep on the first write

  auto reopened = Open(enciphered);
  EXPECT_EQ(reopened->GetInt("RecPermadeathMode", 0), 1);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_P(JsonSharedDataFormTest, SecondSaveKeepsTheFirstAsBackup) {
  const bool enciphered = GetParam();
  auto store = Open(enciphered);
  store->SetInt("RecPermadeathMode", 1);
  store->Save();
  const Bytes first = ReadFile(Path());
  store->SetInt("RecPermadeathMode", 2);
  store->Save();
  // The backup is the former file byte for byte, not the old values written anew.
  EXPECT_EQ(ReadFile(Path() + ".bak"), first);
  EXPECT_EQ(Open(enciphered)->GetInt("RecPermadeathMode", 0), 2);
  EXPECT_FALSE(Files::Exists(Path() + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Forms, JsonSharedDataFormTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Enciphered" : "Plain");
                         });

TEST_F(JsonSharedDataTest, EncipheredStoreReadsAPlainFile) {
  WriteFile(Path(), Ascii(OneKeyJson));
  auto store = Open(true);
  EXPECT_EQ(store->GetInt("RecPermadeathMode", 0), 1);
  // Accepting the plain form counts as a normal load: no warning is logged and the backup is not
  // consulted.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(JsonSharedDataTest, PlainStoreRejectsAnEncipheredFile) {
  WriteFile(Path(), EncipheredFile(OneKeyJson));
  auto store = Open(false);
  // The acceptance does not work the other way round: a plain store takes the file's bytes as JSON
  // text, and they are none. With no backup present the error line follows the warning.
  EXPECT_TRUE(store->SharedData().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Primary save at '" + Path() + "' invalid or corrupted. Trying backup."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Backup save is also invalid/corrupted."));
}

TEST_F(JsonSharedDataTest, UnreadablePrimaryFallsBackToTheBackup) {
  WriteFile(Path(), Ascii("\x01\x02 garbage"));
  // The backup holds another key than the usual one-key text, so the check shows which file the
  // values came from.
  WriteFile(Path() + ".bak", EncipheredFile(R"({"pairs":[{"Key":"shadeMenu","Value":"1"}]})"));
  auto store = Open();
  EXPECT_EQ(store->SharedData(), (CustomSharedData::Dictionary{{"shadeMenu", "1"}}));
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Primary save at '" + Path() +
                                                   "' invalid or corrupted. Trying backup."}));
}

TEST_F(JsonSharedDataTest, MissingPrimaryWithABackupLoadsTheBackup) {
  WriteFile(Path() + ".bak", EncipheredFile(OneKeyJson));
  auto store = Open();
  EXPECT_EQ(store->GetInt("RecPermadeathMode", 0), 1);
  // A missing primary beside an existing backup is treated like a damaged one and warns once. With
  // both files missing the store starts silently, as the first test shows.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// Damaged primaries beside a damaged backup: the store starts empty with the two lines.
struct DamageCase {
  const char* name;
  Bytes primary;
};

class JsonSharedDataDamageTest : public JsonSharedDataTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(JsonSharedDataDamageTest, BothBadStartsEmpty) {
  WriteFile(Path(), GetParam().primary);
  WriteFile(Path() + ".bak", Bytes{0x00, 0x01});
  auto store = Open();
  EXPECT_TRUE(store->SharedData().empty());
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "Primary save at '" + Path() + "' invalid or corrupted. Trying backup.",
                             "Backup save is also invalid/corrupted."}));
}

// Drops the last n bytes. The vector is taken by value, so the caller's stays whole; n must not
// exceed its size, or the unsigned subtraction wraps.
Bytes Cut(Bytes b, std::size_t n) {
  b.resize(b.size() - n);
  return b;
}

// The cases fail at different layers: the file itself, the string wrapper, the Base64 text, the
// cipher and finally the JSON form. Each has to end in the same two log lines and an empty store.
INSTANTIATE_TEST_SUITE_P(
    Files, JsonSharedDataDamageTest,
    ::testing::Values(DamageCase{"Empty", {}}, DamageCase{"Truncated", Cut(EncipheredFile(OneKeyJson), 1)},
                      DamageCase{"BadBase64", NrbfStringStream::Write("@@@@")},
                      DamageCase{"EmptyRoot", NrbfStringStream::Write("")},
                      DamageCase{"NotTheJsonForm", EncipheredFile(R"({"playerData":{}})")},
                      DamageCase{"WrongKey",
                                 [] {
                                   // AES-256 takes a 32-byte key, so this one has a valid length
                                   // and differs from the build key only in content.
                                   const std::string key(32, 'k');
                                   auto c = engine::Crypto::EncryptAes256Ecb(engine::Crypto::Bytes(OneKeyJson),
                                                                             engine::Crypto::Bytes(key));
                                   return NrbfStringStream::Write(engine::Crypto::Base64Encode(*c));
                                 }()},
                      DamageCase{"NullRoot", {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x0B}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(JsonSharedDataTest, SaveAfterBothBadMovesTheBadFileToTheBackup) {
  const Bytes bad = Ascii("corrupt");
  WriteFile(Path(), bad);
  auto store = Open();
  store->SetInt("RecBossRushMode", 1);
  store->Save();
  // A store that started empty because of bad files can still be saved. The unreadable primary is
  // kept as the backup and not deleted.
  EXPECT_EQ(ReadFile(Path() + ".bak"), bad);
  EXPECT_EQ(Open()->GetInt("RecBossRushMode", 0), 1);
}

TEST_F(JsonSharedDataTest, SaveByMovesWhereReplaceIsNotSupported) {
  auto store = Open();
  store->SetInt("a", 1);
  store->Save();
  const Bytes first = ReadFile(Path());
  // An older backup is already in the way, so the save has to displace it: ".bak" must end up with
  // the first save's bytes.
  WriteFile(Path() + ".bak", Ascii("older backup"));
  Files::SetReplaceSupportedForTests(false);
  store->SetInt("a", 2);
  store->Save();
  EXPECT_EQ(ReadFile(Path() + ".bak"), first);
  EXPECT_EQ(Open()->GetInt("a", 0), 2);
  EXPECT_FALSE(Files::Exists(Path() + ".tmp"));
  EXPECT_TRUE(log.Entries().empty());
}

// Without links the switch is made of atomic writes: stopped dead at any of their steps, the
// store still has "shared.dat", holding the old values or the new ones.
TEST_F(JsonSharedDataTest, AKillDuringASaveWithoutLinksNeverLeavesThePrimaryMissing) {
  Files::SetReplaceSupportedForTests(false);
  int crashPoints = 0;
  // Each round stops the save one step later than the last. If a save had four steps, rounds 1 to
  // 4 would crash and round 5 would count four steps, fewer than 5, and end the loop.
  for (int crashAt = 1;; ++crashAt) {
    SCOPED_TRACE(crashAt);
    // Bounds the otherwise endless loop.
    ASSERT_LT(crashAt, 50) << "the save never completed";
    {
      // Saves 1 again with no hook installed, whatever value the crashed round before left on
      // disk.
      auto store = Open();
      store->SetInt("a", 1);
      store->Save();
    }
    auto store = Open();
    store->SetInt("a", 2);
    int step = 0;
    bool primaryMissing = false;
    // Looks for the primary at every step, before choosing whether to crash there, so a gap in the
    // middle of a save is noticed too. The hook refers to locals of this round and is therefore
    // removed right after Save.
    Files::SetAtomicFaultHookForTests([&](engine::AtomicStep, const std::string&) {
      if (!Files::FileExists(Path())) primaryMissing = true;
      return ++step == crashAt ? engine::AtomicFault::Crash : engine::AtomicFault::None;
    });
    store->Save();
    Files::SetAtomicFaultHookForTests({});
    EXPECT_FALSE(primaryMissing);
    ASSERT_TRUE(Files::FileExists(Path()));
    const int value = Open()->GetInt("a", 0);
    EXPECT_TRUE(value == 1 || value == 2) << value;
    // Fewer steps than crashAt means that no crash was injected: the save ran to its end, and the
    // old value is no longer acceptable.
    if (step < crashAt) {
      EXPECT_EQ(value, 2);
      break;
    }
    ++crashPoints;
  }
  // A save that bypassed the hook would finish in round 1 with no crash point and prove nothing,
  // so at least two are required.
  EXPECT_GE(crashPoints, 2) << "the switch without links is not made of atomic writes";
}

TEST_F(JsonSharedDataTest, CreatesAMissingFolder) {
  const std::string dir = Files::Combine(Dir(), "nested/deeper");
  {
    JsonSharedData store(dir, "shared.dat", true);
    store.SetString("menuStyle", "3");
    store.Save();
  }
  JsonSharedData reopened(dir, "shared.dat", true);
  EXPECT_EQ(reopened.GetInt("menuStyle", 0), 3);
}

TEST_F(JsonSharedDataTest, FailedSaveLeavesFileAndBackupAsTheyWere) {
  auto store = Open();
  store->SetInt("a", 1);
  store->Save();
  store->SetInt("a", 2);
  // The second save creates the backup: the file now holds 2 and the backup 1, and the failing
  // save must change neither.
  store->Save();
  const Bytes file = ReadFile(Path());
  const Bytes backup = ReadFile(Path() + ".bak");
  // A folder in the place of the temporary file: the write cannot start.
  ASSERT_TRUE(Files::CreateFolder(Path() + ".tmp").Ok());
  store->SetInt("a", 3);
  store->Save();
  EXPECT_EQ(ReadFile(Path()), file);
  EXPECT_EQ(ReadFile(Path() + ".bak"), backup);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  ASSERT_FALSE(log.Texts().empty());
  // rfind with position 0 tests for a prefix. The reason after it is left open, as it may differ
  // between systems.
  EXPECT_EQ(log.Texts().front().rfind("Failed to save shared data: ", 0), 0u) << log.Texts().front();
}

TEST_F(JsonSharedDataTest, FailedReplaceIsLoggedAndTheTemporaryFileRemoved) {
  // The file's name taken by a folder: the temporary file is written, the switch fails.
  ASSERT_TRUE(Files::CreateFolder(Path()).Ok());
  auto store = Open();
  store->SetInt("a", 1);
  store->Save();
  // The write succeeded and only the switch failed, so the finished temporary file has to be
  // cleaned up by the save itself.
  EXPECT_FALSE(Files::Exists(Path() + ".tmp"));
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).front().rfind("Failed to data to " + Path() + ": ", 0), 0u)
      << log.Texts(engine::LogLevel::Error).front();
}

}  // namespace
