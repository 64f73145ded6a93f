/*
 * Runs the start-up check of the installed game data on a simulated Android and compares its
 * verdict, its log lines and what it leaves on disk. The tests plant sparse data files, stamps,
 * identity sidecars and pending marks, then call either the whole hook or one of its static steps.
 * Results come back through VOBoot's static fields, so a step called alone needs its inputs, above
 * all bootObbPath, set first. Several tests are tables whose rows share one persistent folder,
 * which is why each row clears what the row before it left.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"

#include "port/boot/VOBoot.h"
#include "port/boot/VOUpdate.h"
#include "tests/engine/android/AndroidTest.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;

// The smallest size that counts as game data: 67108863 bytes is reported as truncated and is not
// adopted as a stray, 67108864 passes both checks.
constexpr int64_t MiB64 = 67108864;

// The hook on simulated Android, with the helper's stand-ins; data files are sparse, so a
// 64 MiB file costs nothing.
class VOBootTest : public androidtest::AndroidTest {
 protected:
  std::string ObbDir() const { return PersistentFolder() + "/obb"; }
  // The version code is part of the file name, so after an app update the old data sits under a
  // name the new version does not look for.
  std::string ObbName(int code) const { return "main." + std::to_string(code) + "." + engine::App::Identifier() + ".obb"; }
  std::string Obb(int code) const { return ObbDir() + "/" + ObbName(code); }
  // The inner block closes the stream before the resize. An existing file is emptied first, so the
  // result holds only zero bytes whatever was there. The size must not be negative, because it is
  // cast to an unsigned type.
  static void MakeFile(const std::string& path, int64_t size) {
    fs::create_directories(fs::path(path).parent_path());
    { std::ofstream(path, std::ios::binary); }
    fs::resize_file(path, uintmax_t(size));
  }
  // A failed ASSERT_TRUE only leaves this helper; the calling test goes on and shows the failure
  // in its later expectations as well.
  static void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(Files::WriteAllText(path, text));
  }
  // Info lines of the hook, in order.
  std::vector<std::string> BootLines() const { return log.TextsStartingWith(engine::LogLevel::Info, "VOBoot: "); }
  // Runs the whole hook and then checks for Java handles still held, so a leak on a failed lookup
  // shows even when the boot result is right.
  void Boot() {
    VOBoot::Boot();
    EXPECT_EQ(engine::JavaBridge::LiveHandles(), 0) << "every handle released by the hook";
  }
};

// Each row sets up one state of file, stamp and identities and checks the verdict, the reason, the
// log lines and which files survive. A missing or wrong stamp costs the data file; a short file or
// one of another build is refused but kept.
TEST_F(VOBootTest, TheInstalledDataIsCheckedInOrder) {
  struct Case {
    const char* what;
    std::optional<int64_t> size;  // none: no data file
    std::optional<std::string> stamp;
    std::string appIdentity, fileIdentity;  // "" unknown
    // Makes the helper's obbGuid call throw. The identity check is then skipped with a log line
    // and the data still passes, although the two identities in that row differ.
    bool helperFails;
    bool ok;
    // The reason for a refusal, empty when the data passes.
    std::string why;
    // Whether the check removes the data file itself; the ".part" beside it is judged separately
    // below.
    bool deleted;
    std::vector<std::string> lines;
  };
  const std::string cleared = "app storage was cleared — the game data will be set up again";
  // A stamp is "nohash:" and the size in bytes, compared after trimming blanks and line ends.
  // Identities refuse the data only when both are known and differ. The two oversized rows would
  // match after trimming, so they show the cap at work: an oversized stamp counts as missing and
  // costs the file, while an oversized sidecar counts as unknown and lets the data pass.
  const std::vector<Case> cases = {
      {"no file", std::nullopt, std::nullopt, "", "", false, false, "no game data installed yet", false, {}},
      {"one byte short",
       MiB64 - 1,
       "nohash:67108863",
       "",
       "",
       false,
       false,
       "game data looks truncated (63 MB)",
       false,
       {}},
      {"64 MiB with its stamp", MiB64, "nohash:67108864\n", "", "", false, true, "", false, {}},
      {"stamp with blanks", MiB64, "  nohash:67108864 \r\n", "", "", false, true, "", false, {}},
      {"no stamp", MiB64, std::nullopt, "", "", false, false, cleared, true, {}},
      {"another size's stamp", MiB64, "nohash:1095338033", "", "", false, false, cleared, true, {}},
      {"identities differ",
       MiB64,
       "nohash:67108864",
       "build_A",
       "build_B",
       false,
       false,
       "the installed game data belongs to a different version of this app",
       false,
       {"VOBoot: OBB belongs to another build (apk build_A vs obb build_B)"}},
      {"same identities", MiB64, "nohash:67108864", "build_A", "build_A", false, true, "", false, {}},
      {"the app cannot tell", MiB64, "nohash:67108864", "", "build_B", false, true, "", false, {}},
      {"the file cannot tell", MiB64, "nohash:67108864", "build_A", "", false, true, "", false, {}},
      {"the helper throws",
       MiB64,
       "nohash:67108864",
       "build_A",
       "build_B",
       true,
       true,
       "",
       false,
       {"VOBoot: guid check unavailable (helper gone)"}},
      // Files of the persistent folder are read only up to a size no real one reaches.
      {"a stamp past its size cap",
       MiB64,
       "nohash:67108864" + std::string(5000, ' '),
       "",
       "",
       false,
       false,
       cleared,
       true,
       {}},
      {"an identity sidecar past its size cap",
       MiB64,
       "nohash:67108864",
       "build_A",
       "build_B" + std::string(5000, ' '),
       false,
       true,
       "",
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes the data file, its ".part" and its ".guid" away together. The stamp lies outside this
    // folder and is deleted on its own.
    fs::remove_all(ObbDir());
    (void)Files::DeleteFile(VOBoot::StampPath());
    config.apkObbGuid = c.appIdentity;
    Reinstall();
    // A failure scripted by an earlier row would otherwise still apply to this one.
    engine::JavaBridge::ClearScriptedFailures();
    if (c.helperFails) engine::JavaBridge::ScriptFailure("com.zorvet.voaux.VOPicker", "obbGuid", "helper gone");
    // The check is called without the path lookup that normally comes first, so its static input
    // is set by hand.
    VOBoot::bootObbPath = Obb(1);
    if (c.size) {
      MakeFile(Obb(1), *c.size);
      MakeFile(Obb(1) + ".part", 10);
      if (!c.fileIdentity.empty()) WriteText(Obb(1) + ".guid", c.fileIdentity);
    }
    if (c.stamp) WriteText(VOBoot::StampPath(), *c.stamp);
    // From here on the log holds only what the check itself writes for this row.
    log.Clear();

    // Starts with text in it, so a row that passes also proves that the check empties the reason.
    std::string why = "left over";
    EXPECT_EQ(VOBoot::ObbLooksValidStatic(why), c.ok);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(BootLines(), c.lines);
    if (c.size) {
      EXPECT_EQ(Files::FileExists(Obb(1)), !c.deleted);
      // An unfinished build or copy is of no use once the data is not usable.
      EXPECT_EQ(Files::FileExists(Obb(1) + ".part"), c.ok);
    }
    EXPECT_EQ(Files::FileExists(VOBoot::StampPath()), c.stamp.has_value()) << "the stamp is never deleted";
  }
}

// A stamp that exists but cannot be read is handled like one that is absent: the 64 MiB file is
// deleted, not kept on the strength of its size.
TEST_F(VOBootTest, AnUnreadableStampCountsAsMissing) {
  MakeFile(Obb(1), MiB64);
  fs::create_directories(VOBoot::StampPath());  // a folder where the stamp should be
  VOBoot::bootObbPath = Obb(1);
  std::string why;
  EXPECT_FALSE(VOBoot::ObbLooksValidStatic(why));
  EXPECT_EQ(why, "app storage was cleared — the game data will be set up again");
  EXPECT_FALSE(Files::FileExists(Obb(1)));
}

TEST_F(VOBootTest, TheHookFindsAdoptsChecksAndCreatesTheSetUpObject) {
  // An app update from version code 7 to 8: the old file is taken over and its size stamp
  // still holds.
  config.versionCode = 8;
  Reinstall();
  // The size is 67108864 + 5 = 67108869, the number in the stamp. The stamp names no file, so it
  // stays valid when main.7 is renamed to main.8.
  MakeFile(Obb(7), MiB64 + 5);
  WriteText(VOBoot::StampPath(), "nohash:67108869\n");
  Boot();
  EXPECT_EQ(VOBoot::bootObbDir, ObbDir());
  EXPECT_EQ(VOBoot::bootObbPath, Obb(8));
  EXPECT_TRUE(Files::FileExists(Obb(8)));
  EXPECT_FALSE(Files::FileExists(Obb(7)));
  EXPECT_TRUE(VOBoot::bootDataOk);
  EXPECT_EQ(VOBoot::bootWhy, "");
  // The set-up screen is active even though the data passed; bootDataOk alone tells the two
  // outcomes apart.
  EXPECT_TRUE(VOBoot::SetupActive);
  EXPECT_EQ(BootLines(), (std::vector<std::string>{"VOBoot: adopted '" + ObbName(7) + "' as '" + ObbName(8) + "'",
                                                   "VOBoot: game data OK"}));
  engine::SceneObject* object = engine::World::FindByName("VOBoot");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->Get<VOBoot>(), nullptr);
}

TEST_F(VOBootTest, StraysAreAdoptedOnlyWhenNothingIsThere) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int64_t>> files;  // version code, size
    std::optional<int> adopted;
    // Version codes whose files must still be there afterwards.
    std::vector<int> left;
  };
  // In the second row the expected file has only 100 bytes and still blocks adoption: its presence
  // counts, not its size. In the third, 5 is one byte too small and 6 is taken although 7 is
  // larger.
  const std::vector<Case> cases = {
      {"a small stray stays", {{7, MiB64 - 1}}, std::nullopt, {7}},
      {"the expected file is there", {{9, 100}, {7, MiB64 * 2}}, std::nullopt, {7, 9}},
      {"the first large one in listing order", {{5, MiB64 - 1}, {6, MiB64}, {7, MiB64 * 2}}, 6, {5, 7}},
  };
  config.versionCode = 9;
  Reinstall();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ObbDir());
    for (const auto& [code, size] : c.files) MakeFile(Obb(code), size);
    // Sets the target name from version code 9. Adoption renames a stray to that path, so the
    // lookup has to come first.
    VOBoot::ResolveObbPathStatic();
    ASSERT_EQ(VOBoot::bootObbPath, Obb(9));
    log.Clear();
    VOBoot::AdoptStrayObb();
    if (c.adopted) {
      EXPECT_EQ(BootLines(), (std::vector<std::string>{"VOBoot: adopted '" + ObbName(*c.adopted) + "' as '" +
                                                       ObbName(9) + "'"}));
      // Files 6 and 7 differ in size, so the size shows which of them was renamed.
      EXPECT_EQ(fs::file_size(Obb(9)), uintmax_t(MiB64));
    } else {
      EXPECT_TRUE(BootLines().empty());
    }
    for (int code : c.left) EXPECT_TRUE(Files::FileExists(Obb(code))) << code;
  }
}

// Two lookups fail one after the other. Without a package manager only the version code falls
// back, to 1, and the obb folder is still used. Without an activity the folder falls back too, to
// the persistent folder itself.
TEST_F(VOBootTest, FailedLookupsFallBackToThePersistentFolder) {
  const std::string package = engine::App::Identifier();
  engine::JavaBridge::ScriptFailure("android.app.Activity", "getPackageManager", "no manager");
  VOBoot::ResolveObbPathStatic();
  EXPECT_EQ(VOBoot::bootObbPath, Obb(1)) << "version code 1, without a log line";
  EXPECT_TRUE(BootLines().empty());

  engine::JavaBridge::ScriptFailure(std::string(engine::JavaBridge::PlayerClassName), "currentActivity",
                                    "no activity");
  Boot();
  EXPECT_EQ(VOBoot::bootObbDir, PersistentFolder());
  EXPECT_EQ(VOBoot::bootObbPath, PersistentFolder() + "/main.1." + package + ".obb");
  EXPECT_EQ(BootLines(),
            (std::vector<std::string>{"VOBoot: obb dir lookup failed (no activity), assuming " + VOBoot::bootObbPath,
                                      "VOBoot: game data not usable (no game data installed yet)"}));
  EXPECT_TRUE(VOBoot::SetupActive) << "the set-up screen comes first whatever happened";
  EXPECT_FALSE(VOBoot::bootDataOk);
}

// A digest goes into the stamp only when it has exactly 64 characters; with 63 or 65 the stamp
// falls back to "nohash". The size follows the colon in both forms.
TEST_F(VOBootTest, StampsAndTheInstalledDataLine) {
  EXPECT_EQ(VOBoot::StampFor(1095338033), "nohash:1095338033");
  const std::string digest(64, 'a');
  VOBoot::EXPECTED_OBB_SHA256 = digest;
  EXPECT_EQ(VOBoot::StampFor(42), digest + ":42");
  VOBoot::EXPECTED_OBB_SHA256 = std::string(63, 'a');
  EXPECT_EQ(VOBoot::StampFor(42), "nohash:42");
  VOBoot::EXPECTED_OBB_SHA256 = std::string(65, 'a');
  EXPECT_EQ(VOBoot::StampFor(42), "nohash:42");
  EXPECT_EQ(VOBoot::StampPath(), PersistentFolder() + "/vo_data_stamp.txt");

  VOBoot& boot = engine::SceneObject::Create("VOBoot").AddComponent<VOBoot>();
  boot.obbPath = Obb(1);
  EXPECT_EQ(boot.DescribeInstalledData(), "installed");
  // 3145727 bytes is one short of 3 MB and shows as 2, since sizes are rounded down. With no file
  // the line carries no size at all.
  MakeFile(Obb(1), 3 * 1048576 - 1);
  EXPECT_EQ(boot.DescribeInstalledData(), "installed, 2 MB");
}

// On another platform the hook returns before it resolves a path, creates an object or logs, even
// with a data file in place.
TEST_F(VOBootTest, OffAndroidTheHookDoesNothing) {
  engine::App::SetPlatform(engine::PlatformId::LinuxPlayer);
  MakeFile(Obb(1), MiB64);
  VOBoot::Boot();
  EXPECT_FALSE(VOBoot::SetupActive);
  EXPECT_EQ(VOBoot::bootObbPath, "");
  EXPECT_EQ(engine::World::FindByName("VOBoot"), nullptr);
  EXPECT_TRUE(Files::FileExists(Obb(1))) << "nothing is deleted";
  EXPECT_TRUE(log.Texts().empty());
}

// A pending mark changes the verdict on a file without a valid stamp: it is refused for now but
// kept for checking, where the same file without the mark would be deleted.
TEST_F(VOBootTest, AnInstallCutOffBeforeItsStampIsVerifiedAgainNotDeleted) {
  struct Case {
    const char* what;
    bool file;
    std::optional<std::string> stamp;
    bool ok;
    std::string why;
    // Expected both of the bootVerifyPending flag and of the mark on disk: the mark stays only
    // while there is a file to check.
    bool verifyAgain;
  };
  const std::string again = "the last install was interrupted — the game data will be checked again";
  const std::vector<Case> cases = {
      {"whole file, no stamp yet", true, std::nullopt, false, again, true},
      // The stamp may be an earlier file's of the same size: it vouches for nothing now.
      {"whole file, an old stamp", true, "nohash:67108864", false, again, true},
      {"no file: the copy never got into place", false, std::nullopt, false, "no game data installed yet", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(ObbDir());
    (void)Files::DeleteFile(VOBoot::StampPath());
    VOBoot::bootObbPath = Obb(1);
    if (c.file) MakeFile(Obb(1), MiB64);
    MakeFile(Obb(1) + ".part", 10);
    if (c.stamp) WriteText(VOBoot::StampPath(), *c.stamp);
    // The mark holds the path of the data file and a line end.
    WriteText(VOBoot::PendingPath(), Obb(1) + "\n");

    std::string why;
    EXPECT_EQ(VOBoot::ObbLooksValidStatic(why), c.ok);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(VOBoot::bootVerifyPending, c.verifyAgain);
    EXPECT_EQ(Files::FileExists(Obb(1)), c.file) << "an interrupted install's file is never deleted";
    EXPECT_FALSE(Files::FileExists(Obb(1) + ".part"));
    EXPECT_EQ(Files::FileExists(VOBoot::PendingPath()), c.verifyAgain);
  }
}

TEST_F(VOBootTest, TheSetUpScreenVerifiesAnInterruptedInstallAndStampsIt) {
  // A loopback host keeps requests to ApiHost on the machine that runs the test.
  VOUpdate::ApiHost = "https://127.0.0.1:1";
  MakeFile(Obb(1), MiB64 + 3);
  WriteText(VOBoot::PendingPath(), Obb(1) + "\n");
  Boot();
  EXPECT_FALSE(VOBoot::bootDataOk);
  engine::SceneObject* object = engine::World::FindByName("VOBoot");
  ASSERT_NE(object, nullptr);
  VOBoot* boot = object->Get<VOBoot>();
  ASSERT_NE(boot, nullptr);
  // The hook has only noted that a check is due; the set-up object does it in these frames, writes
  // the stamp for 67108864 + 3 bytes and removes the mark.
  Frames(3);
  EXPECT_TRUE(boot->HasGameData());
  EXPECT_EQ(boot->dataStatus, "installed, 64 MB");
  EXPECT_EQ(Files::ReadAllText(VOBoot::StampPath()).value.value_or(""), "nohash:67108867");
  EXPECT_FALSE(Files::FileExists(VOBoot::PendingPath()));
  // The file was not mounted at this start: START GAME relaunches.
  EXPECT_FALSE(VOBoot::bootDataOk);
}

}  // namespace
