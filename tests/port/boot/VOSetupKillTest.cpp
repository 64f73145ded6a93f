// The set-up's flows cut off dead: each case runs a flow in a child process of the test's own
// that kills itself with SIGKILL at one named step (no timing involved), as a kill or a power
// cut would stop it there. The test then plays the next start in its own process, over the files
// the child left: no save is lost, and the data file is whole and usable or gone with nothing
// left that stops the retry.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/ContentUri.h"
#include "engine/android/VOPicker.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorkSteps.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaArgs.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaPeer.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Process.h"

#include "port/boot/VOBoot.h"
#include "port/boot/VOManifest.h"
#include "port/boot/VOProvision.h"
#include "port/boot/VOSaves.h"
#include "port/boot/VOUpdate.h"
#include "tests/engine/android/AndroidTest.h"

namespace {

namespace fs = std::filesystem;
using engine::android::ContentUri;
using engine::android::PickAnswer;
using Stage = VOBoot::Stage;

// A data file just big enough to be usable; the build makes one of this size instead of the
// release's gigabyte.
constexpr int64_t DataBytes = 67108864 + 3;

// Where in a flow the child stops: a work step, the n-th time it is reached, or the rename of
// an atomic write of a file.
struct KillPoint {
  std::string step;
  int nth = 1;
  std::string renameOf;
};
KillPoint Step(std::string step, int nth = 1) { return KillPoint{std::move(step), nth, {}}; }
KillPoint RenameOf(std::string path) { return KillPoint{{}, 1, std::move(path)}; }

// The helper, its patch told to build `target` bytes rather than the release's.
class SmallTarget final : public engine::JavaPeer {
 public:
  SmallTarget(engine::JavaPeerPtr real, int64_t target)
      : JavaPeer(real->ClassName()), real_(std::move(real)), target_(target) {}
  engine::JavaValue Invoke(std::string_view method, const engine::JavaArgs& args) override {
    if (method != "applyPatch" || args.Size() == 0) return real_->Invoke(method, args);
    std::vector<engine::JavaValue> values;
    for (size_t i = 0; i < args.Size(); ++i) values.push_back(args[i]);
    values.back() = engine::JavaValue(std::in_place_type<int64_t>, target_);
    return real_->Invoke(method, engine::JavaArgs(ClassName(), method, values));
  }

 private:
  engine::JavaPeerPtr real_;
  int64_t target_;
};

class VOSetupKillTest : public androidtest::AndroidTest {
 protected:
  void SetUp() override {
    AndroidTest::SetUp();
    VOUpdate::ApiHost = "https://127.0.0.1:1";
    fs::create_directories(ObbDir());
    VOManifest::FilePath = Path("vo_manifest.txt");
    std::string manifest = "sha256\t\n";
    std::map<std::string, int64_t> rows;
    for (size_t i = 0; i < VOManifest::Paths.size(); ++i) rows[VOManifest::Paths[i]] = VOManifest::Sizes[i];
    for (const auto& [path, size] : rows) manifest += path + "\t" + std::to_string(size) + "\n";
    WriteText(VOManifest::FilePath, manifest);
  }
  void TearDown() override {
    EndSetUp();
    AndroidTest::TearDown();
  }

  std::string ObbDir() const { return PersistentFolder() + "/obb"; }
  std::string Obb() const { return ObbDir() + "/main.1." + engine::App::Identifier() + ".obb"; }

  static void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::optional<std::string> Text(const std::string& path) { return engine::Files::ReadAllText(path).value; }
  static void MakeFile(const std::string& path, int64_t size) {
    fs::create_directories(fs::path(path).parent_path());
    { std::ofstream(path, std::ios::binary); }
    fs::resize_file(path, uintmax_t(size));
  }
  void Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
      RunWork();
      Frames(1, 0.25);
    }
  }

  // The set-up object as the start-up hook makes it, started.
  VOBoot& StartUp() {
    // The volume's free space is not what these cases are about.
    VOProvision::FreeBytes = [](const std::string&) { return int64_t(0); };
    VOBoot::Boot();
    engine::SceneObject* object = engine::World::FindByName("VOBoot");
    EXPECT_NE(object, nullptr);
    boot = object->Get<VOBoot>();
    Frames(2);
    return *boot;
  }
  void EndSetUp() {
    if (engine::SceneObject* object = engine::World::FindByName("VOBoot")) engine::DestroyNow(*object);
    boot = nullptr;
    VOProvision::Reset();
    VOBoot::EXPECTED_OBB_SHA256.clear();
  }

  // Runs `flow` in a child process that stops dead at `at`; true when it got there.
  bool KilledAt(const KillPoint& at, const std::function<void()>& flow) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      if (at.renameOf.empty()) {
        auto seen = std::make_shared<int>(0);
        engine::WorkSteps::SetHookForTests([at, seen](std::string_view step) {
          if (step == at.step && ++*seen == at.nth) ::raise(SIGKILL);
        });
      } else {
        engine::Files::SetAtomicFaultHookForTests([at](engine::AtomicStep step, const std::string& path) {
          if (step == engine::AtomicStep::Rename && path == at.renameOf) ::raise(SIGKILL);
          return engine::AtomicFault::None;
        });
      }
      flow();
      // The step never came.
      ::_exit(3);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  // The data file after the next start: whole and usable (at once or once the set-up screen
  // has verified it again), or gone with no ".part" and no pending mark left.
  void ExpectWholeOrGone(bool whole) {
    EXPECT_EQ(engine::Files::FileExists(Obb()), whole);
    EXPECT_FALSE(engine::Files::FileExists(Obb() + ".part"));
    if (whole) {
      EXPECT_EQ(fs::file_size(Obb()), uintmax_t(DataBytes));
      for (int i = 0; i < 8 && boot->stage != Stage::Hub; ++i) Pump(1);
      ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
      EXPECT_TRUE(boot->HasGameData());
      EXPECT_EQ(Text(VOBoot::StampPath()), VOBoot::StampFor(DataBytes));
      EXPECT_FALSE(engine::Files::FileExists(VOBoot::PendingPath()));
    } else {
      EXPECT_FALSE(boot->HasGameData());
      EXPECT_FALSE(engine::Files::FileExists(VOBoot::PendingPath()));
    }
  }

  VOBoot* boot = nullptr;
};

// ---- the finished file's copy ---------------------------------------------------------------

TEST_F(VOSetupKillTest, ACopyCutOffAnywhereLeavesTheDataWholeOrGone) {
  const std::string source = Path("dl/main.obb");
  MakeFile(source, DataBytes);
  const std::string digest = engine::Crypto::Sha256FileHex(source).value_or("");
  struct Case {
    KillPoint at;
    bool whole;
    bool withDigest = false;
  };
  const std::vector<Case> cases = {
      {Step("provision: pending marked"), false, false},
      {Step("copy: part created"), false, false},
      {Step("copy: part written", 20), false, false},
      {Step("copy: part complete"), false, false},
      {Step("copy: in place"), true, false},
      {Step("digest: started"), true, true},
      {RenameOf(VOBoot::StampPath()), true, false},
      {Step("provision: stamped"), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.step.empty() ? "the stamp's rename" : c.at.step);
    VOBoot::EXPECTED_OBB_SHA256 = c.withDigest ? digest : "";
    StartUp();
    ASSERT_TRUE(KilledAt(c.at, [&] {
      engine::android::Picker().QueueAnswer(PickAnswer::File(source));
      VOProvision::PickExistingObb(*boot);
      Pump(40);
    }));
    EndSetUp();

    VOBoot::EXPECTED_OBB_SHA256 = c.withDigest ? digest : "";
    StartUp();
    ExpectWholeOrGone(c.whole);
    if (!c.whole) {
      // Nothing stands in the retry's way.
      engine::android::Picker().QueueAnswer(PickAnswer::File(source));
      VOProvision::PickExistingObb(*boot);
      Pump(20);
      ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
      EXPECT_EQ(Text(VOBoot::StampPath()), VOBoot::StampFor(DataBytes));
    }
    EndSetUp();
    (void)engine::Files::DeleteFile(Obb());
    (void)engine::Files::DeleteFile(VOBoot::StampPath());
  }
}

// ---- the build -------------------------------------------------------------------------------

TEST_F(VOSetupKillTest, ABuildCutOffAnywhereLeavesTheDataWholeOrGone) {
  // The release's seven sources (sparse, all zeros) and a patch that makes the small target of
  // zeros from them.
  const std::string game = Path("Games/VO/Vantry Ostrel_Data");
  int64_t total = 0;
  for (size_t i = 0; i < VOManifest::Paths.size(); ++i) {
    MakeFile(game + "/" + VOManifest::Paths[i], VOManifest::Sizes[i]);
    total += VOManifest::Sizes[i];
  }
  MakeFile(Path("work/source"), total);
  MakeFile(Path("work/target"), DataBytes);
  const std::string patch = Path("dl/vo-android-gog.xdelta");
  fs::create_directories(Path("dl"));
  const auto made =
      engine::Process::Run({"xdelta3", "-e", "-f", "-s", Path("work/source"), Path("work/target"), patch});
  ASSERT_TRUE(made && made->exitCode == 0) << "xdelta3 must be installed";
  fs::remove(Path("work/source"));
  fs::remove(Path("work/target"));
  engine::Prefs::SetString(VOBoot::PP_SRC_URI, ContentUri::ForTree(Path("Games/VO")));
  engine::Prefs::SetString(VOBoot::PP_PATCH_URI, ContentUri::ForDocument(patch));

  const auto useSmallTarget = [] {
    engine::JavaBridge::RegisterClass(
        std::make_shared<SmallTarget>(engine::JavaBridge::FindClass(engine::android::VOPicker::ClassName), DataBytes));
  };
  const std::vector<std::pair<KillPoint, bool>> cases = {
      {Step("provision: pending marked"), false},
      {Step("patch: part created"), false},
      {Step("patch: part written", 3), false},
      {Step("patch: part complete"), false},
      {Step("patch: in place"), true},
      {RenameOf(VOBoot::StampPath()), true},
  };
  for (const auto& [at, whole] : cases) {
    SCOPED_TRACE(at.step.empty() ? "the stamp's rename" : at.step);
    useSmallTarget();
    StartUp();
    ASSERT_TRUE(KilledAt(at, [&] {
      VOProvision::BuildData(*boot);
      Pump(40);
    }));
    EndSetUp();

    Reinstall();
    useSmallTarget();
    StartUp();
    ExpectWholeOrGone(whole);
    if (!whole) {
      VOProvision::BuildData(*boot);
      Pump(20);
      ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
      EXPECT_EQ(Text(VOBoot::StampPath()), VOBoot::StampFor(DataBytes));
    }
    EndSetUp();
    Reinstall();
    (void)engine::Files::DeleteFile(Obb());
    (void)engine::Files::DeleteFile(VOBoot::StampPath());
  }
}

// ---- a save slot's import and export ---------------------------------------------------------

TEST_F(VOSetupKillTest, ASaveImportCutOffAnywhereLosesNoSave) {
  const std::string picked = Path("Downloads/user1.dat");
  WriteText(picked, "new save");
  // In the order the import reaches them: the picked file is copied beside the slot, the slot
  // backed up, then replaced.
  const std::vector<KillPoint> cases = {
      Step("copy: part created"),
      Step("copy: part written"),
      Step("copy: part complete"),
      Step("copy: in place"),
      RenameOf(VOSaves::BackupPath(1)),
      Step("saves: backed up"),
      Step("saves: slot imported"),
      RenameOf(VOSaves::SlotVersioned(1)),
  };
  for (const KillPoint& at : cases) {
    SCOPED_TRACE(at.step.empty() ? "the rename of " + at.renameOf : at.step);
    WriteText(VOSaves::SlotPath(1), "old save");
    WriteText(VOSaves::SlotVersioned(1), "old save");
    (void)engine::Files::DeleteFile(VOSaves::BackupPath(1));
    StartUp();
    ASSERT_TRUE(KilledAt(at, [&] {
      engine::android::Picker().QueueAnswer(PickAnswer::File(picked));
      VOSaves::Import(*boot, 1);
      Pump(20);
    }));
    EndSetUp();

    // Each slot file is whole, and the old save is the slot or its backup.
    const auto slot = Text(VOSaves::SlotPath(1));
    ASSERT_TRUE(slot);
    EXPECT_TRUE(*slot == "old save" || *slot == "new save") << *slot;
    const auto versioned = Text(VOSaves::SlotVersioned(1));
    EXPECT_TRUE(versioned == "old save" || versioned == "new save") << versioned.value_or("<none>");
    EXPECT_TRUE(*slot == "old save" || Text(VOSaves::BackupPath(1)) == "old save") << "the old save is lost";

    // The retry goes through.
    StartUp();
    engine::android::Picker().QueueAnswer(PickAnswer::File(picked));
    VOSaves::Import(*boot, 1);
    Pump(20);
    ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
    EXPECT_EQ(Text(VOSaves::SlotPath(1)), "new save");
    EXPECT_EQ(Text(VOSaves::SlotVersioned(1)), "new save");
    EXPECT_FALSE(fs::exists(VOSaves::ImportPath(1)));
    EndSetUp();
  }
}

TEST_F(VOSetupKillTest, AnExportCutOffAnywhereChangesNoSlot) {
  WriteText(VOSaves::SlotPath(1), "a save");
  const std::string folder = Path("Exports_A");
  fs::create_directories(folder);
  for (const char* step : {"document: created", "document: written"}) {
    SCOPED_TRACE(step);
    StartUp();
    ASSERT_TRUE(KilledAt(Step(step), [&] {
      engine::android::Picker().QueueAnswer(PickAnswer::Folder(folder));
      VOSaves::Export(*boot, 1);
      Pump(10);
    }));
    EndSetUp();
    EXPECT_EQ(Text(VOSaves::SlotPath(1)), "a save");

    StartUp();
    engine::android::Picker().QueueAnswer(PickAnswer::Folder(folder));
    VOSaves::Export(*boot, 1);
    Pump(10);
    ASSERT_EQ(boot->stage, Stage::Hub) << boot->error;
    EndSetUp();
  }
}

}  // namespace
