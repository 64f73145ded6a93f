/*
 * Drives the Java helper named by VOPicker through JavaBridge calls and checks its picks, tree
 * listings, sizes, digests, copies and patches against real files. A call that starts work returns
 * first; the test then calls RunWork to run what was queued, and reads the outcome from a result
 * file or from polled getters. PickerTest holds the class handle and the activity, which belong to
 * one installation, so a test that changes config calls Rebind before it asks again. PatchTest
 * adds seven source files and a patch that xdelta3 makes during set-up, so that program must be
 * installed.
 */
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/ContentUri.h"
#include "engine/android/VOPicker.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Process.h"

#include "tests/engine/android/AndroidTest.h"

namespace {

using engine::Files;
using engine::JavaBridge;
using engine::JavaClass;
using engine::JavaError;
using engine::JavaObject;
using engine::android::ContentUri;
using engine::android::PickAnswer;
using engine::android::VOPicker;
namespace fs = std::filesystem;

// The helper class and the activity, as the port binds them.
class PickerTest : public androidtest::AndroidTest {
 protected:
  void SetUp() override {
    AndroidTest::SetUp();
    Bind();
  }
  void TearDown() override {
    picker_.reset();
    activity_.Dispose();
    AndroidTest::TearDown();
  }
  void Bind() {
    picker_.emplace(VOPicker::ClassName);
    JavaClass player(JavaBridge::PlayerClassName);
    activity_ = player.GetStatic<JavaObject>("currentActivity");
  }
  // After Reinstall: the old handles reach a helper that is gone.
  void Rebind() {
    // The order matters: the old handles go first, then the installation is replaced, then new
    // handles are taken from it.
    picker_.reset();
    activity_.Dispose();
    Reinstall();
    Bind();
  }

  // Creates missing parent folders, so tests can name deep paths directly. The assertion ends only
  // this function: after a failed write the test is marked as failed, but the caller carries on
  // with its next line.
  static void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(Files::WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
  }
  static std::optional<std::string> Read(const std::string& path) { return Files::ReadAllText(path).value; }

  // Returns the text of the JavaError that the call throws, or a fixed marker when nothing is
  // thrown. Exceptions of other types pass through.
  template <class F>
  static std::string ErrorOf(F&& call) {
    try {
      call();
    } catch (const JavaError& e) {
      return e.what();
    }
    return "<none>";
  }

  std::optional<JavaClass> picker_;
  JavaObject activity_;
};

// A chosen folder comes back as a tree URI and a chosen file as a document URI, with a line end
// after it. Cancelling writes a bare line end, an answer without lines writes an empty file, and
// no answer writes no file, so a reader can tell these apart.
TEST_F(PickerTest, PicksAnswerThroughWholeResultFilesLater) {
  struct Case {
    const char* what;
    bool folder;
    PickAnswer answer;
    std::optional<std::string> file;  // none: no result file at all
  };
  const std::string game = Path("Game Copy");
  const std::vector<Case> cases = {
      {"a folder", true, PickAnswer::Folder(game), ContentUri::ForTree(game) + "\n"},
      {"a file", false, PickAnswer::File(game + "/p.xdelta"), ContentUri::ForDocument(game + "/p.xdelta") + "\n"},
      {"cancelled", true, PickAnswer::Cancel(), "\n"},
      {"no lines", false, PickAnswer::Empty(), ""},
      {"never answered", true, PickAnswer::Never(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string result = Path(std::string(c.folder ? VOPicker::FolderResult : VOPicker::FileResult));
    engine::android::Picker().QueueAnswer(c.answer);
    picker_->CallStatic(c.folder ? "pick" : "pickFile", activity_, PersistentFolder());
    EXPECT_FALSE(Files::FileExists(result)) << "the call returns before the user answers";
    RunWork();
    EXPECT_EQ(Read(result), c.file);
    (void)Files::DeleteFile(result);
  }
  // Each turn of the loop deletes its result file, so the folder must be empty by now; a temporary
  // file left by the helper would raise the count above 0.
  EXPECT_EQ(engine::android::Picker().PickCount(), 5);
  EXPECT_EQ(std::distance(fs::directory_iterator(PersistentFolder()), fs::directory_iterator()), 0)
      << "nothing but the result files is written";
}

// The result file has the same name from pick to pick, so an old answer could be taken for a new
// one. A new pick therefore removes the file that is there, and the answer to a pick that a newer
// one has replaced is dropped.
TEST_F(PickerTest, AStaleResultNeverAnswersANewPick) {
  const std::string result = Path(std::string(VOPicker::FolderResult));
  Write(result, ContentUri::ForTree("/old/pick") + "\n");
  picker_->CallStatic("pick", activity_, PersistentFolder());
  EXPECT_FALSE(Files::FileExists(result)) << "the left-over answer is gone before the picker opens";

  // The user answers the first picker only after a second one was opened: the late answer is
  // dropped, the second one's lands.
  engine::android::Picker().QueueAnswer(PickAnswer::Folder("/first"));
  engine::android::Picker().QueueAnswer(PickAnswer::Folder("/second"));
  picker_->CallStatic("pick", activity_, PersistentFolder());
  picker_->CallStatic("pick", activity_, PersistentFolder());
  RunWork();
  EXPECT_EQ(Read(result), ContentUri::ForTree("/second") + "\n");
}

// Helper failures arrive as JavaError with the Java exception's class and message as text. A
// method is found by its argument types as well as its name, so leaving out the activity gives
// NoSuchMethodError, while passing a null one reaches the method and is refused there.
TEST_F(PickerTest, CallsTakeTheActivityAndCanBeScriptedToFail) {
  EXPECT_EQ(ErrorOf([&] { picker_->CallStatic("pick", JavaObject(), PersistentFolder()); }),
            "java.lang.NullPointerException: activity is null");
  EXPECT_EQ(ErrorOf([&] { picker_->CallStatic("pick", PersistentFolder()); }),
            "java.lang.NoSuchMethodError: no method pick(String) in com.zorvet.voaux.VOPicker");
  // The last argument is how many calls fail: with 1 the next pick throws the scripted text as it
  // stands, and the one after it works again.
  JavaBridge::ScriptFailure(std::string(VOPicker::ClassName), "pick", "no picker app", 1);
  EXPECT_EQ(ErrorOf([&] { picker_->CallStatic("pick", activity_, PersistentFolder()); }), "no picker app");
  EXPECT_EQ(ErrorOf([&] { picker_->CallStatic("pick", activity_, PersistentFolder()); }), "<none>");

  // A handle kept past a new installation finds its helper gone.
  JavaClass stale = *picker_;
  Rebind();
  EXPECT_EQ(ErrorOf([&] { (void)stale.CallStatic<bool>("hasApplier"); }),
            "java.lang.IllegalStateException: the helper is gone");
}

// Rows are joined by line ends, with none after the last, and have three tab-separated columns
// with the size in the middle. Names that contain a tab or a line end would break that format and
// are left out, as are links, whether they lead out of the tree or stay inside. Order goes by byte
// value, so B.dat comes before a/ and b.dat comes last.
TEST_F(PickerTest, IndexTreeListsRegularFilesInPreOrderWithoutFollowingLinks) {
  const std::string root = Path("game");
  Write(root + "/b.dat", "bb");
  Write(root + "/a/z.txt", "zzz");
  Write(root + "/a/c/deep.bin", "");
  Write(root + "/B.dat", "B");
  Write(root + "/tab\tname", "x");
  Write(root + "/line\nname", "x");
  Write(Path("outside/secret"), "s");
  fs::create_directory_symlink(Path("outside"), root + "/linked");
  fs::create_symlink(root + "/b.dat", root + "/b.link");
  const std::string tree = ContentUri::ForTree(root);

  EXPECT_EQ(picker_->CallStatic<std::string>("indexTree", activity_, tree),
            "B.dat\t1\tB.dat\n"
            "a/c/deep.bin\t0\ta/c/deep.bin\n"
            "a/z.txt\t3\ta/z.txt\n"
            "b.dat\t2\tb.dat");
  // Each id names its file in the tree.
  for (const char* id : {"B.dat", "a/z.txt"}) {
    EXPECT_EQ(picker_->CallStatic<int64_t>("uriSize", activity_, ContentUri::ForTreeDocument(root, id)),
              int64_t(fs::file_size(root + "/" + id)));
  }
  EXPECT_THROW((void)picker_->CallStatic<std::string>("indexTree", activity_, ContentUri::ForTree(Path("none"))),
               JavaError);
  EXPECT_THROW((void)picker_->CallStatic<std::string>("indexTree", activity_, ContentUri::ForDocument(root + "/b.dat")),
               JavaError);
  // Write creates the parents, so writing a file and removing it leaves an empty folder.
  Write(Path("empty/.keep"), "");
  fs::remove(Path("empty/.keep"));
  EXPECT_EQ(picker_->CallStatic<std::string>("indexTree", activity_, ContentUri::ForTree(Path("empty"))), "");
}

TEST_F(PickerTest, SizesDigestsAndIdentities) {
  const std::string root = Path("game");
  Write(root + "/a.bin", "abc");
  Write(Path("outside.bin"), "12345");
  fs::create_symlink(Path("outside.bin"), root + "/out.link");
  struct Case {
    std::string uri;
    int64_t size;
  };
  // outside.bin exists and has 5 bytes, so -1 for the three ways of reaching it (.., a link, an
  // absolute path) shows a refusal and not a missing file. A folder has no size to report either.
  const std::vector<Case> sizes = {
      {ContentUri::ForTreeDocument(root, "a.bin"), 3},
      {ContentUri::ForDocument(root + "/a.bin"), 3},
      {ContentUri::ForTreeDocument(root, "missing.bin"), -1},
      {ContentUri::ForTree(root), -1},
      {ContentUri::ForTreeDocument(root, "../outside.bin"), -1},
      {ContentUri::ForTreeDocument(root, "out.link"), -1},
      {ContentUri::ForTreeDocument(root, Path("outside.bin")), -1},
      {"content://elsewhere/document/x", -1},
  };
  for (const Case& c : sizes) {
    SCOPED_TRACE(c.uri);
    EXPECT_EQ(picker_->CallStatic<int64_t>("uriSize", activity_, c.uri), c.size);
  }

  // The digest of "abc" is the standard's own example.
  EXPECT_EQ(picker_->CallStatic<std::string>("sha256", root + "/a.bin"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_THROW((void)picker_->CallStatic<std::string>("sha256", root + "/missing.bin"), JavaError);

  const std::string obb = Path("obb/main.1.app.obb");
  Write(obb, "data");
  EXPECT_EQ(picker_->CallStatic<std::string>("obbGuid", obb), "") << "unknown without a sidecar";
  // The value is read from a second file, named like the first plus .guid, and the white space
  // around it is trimmed.
  Write(obb + ".guid", " 1234-abcd \n");
  EXPECT_EQ(picker_->CallStatic<std::string>("obbGuid", obb), "1234-abcd");
  EXPECT_EQ(picker_->CallStatic<std::string>("apkObbGuid", activity_), "");
  config.apkObbGuid = "1234-abcd";
  Rebind();
  EXPECT_EQ(picker_->CallStatic<std::string>("apkObbGuid", activity_), "1234-abcd");

  picker_->CallStatic("restartApp", activity_);
  EXPECT_EQ(engine::android::Picker().RestartCount(), 1) << "tests record the relaunch";
}

// Both the config flag and a program that can be found are needed. The second case has the program
// without the flag; the last two have the flag without a program, once by bare name and once by
// full path.
TEST_F(PickerTest, TheApplierIsPresentOnlyWhenItsProgramIs) {
  struct Case {
    std::string program;
    bool present;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"xdelta3", true, true},
      {"xdelta3", false, false},
      {"emberwake-no-such-decoder", true, false},
      {"/nonexistent/xdelta3", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    config.applierProgram = c.program;
    config.applierPresent = c.present;
    Rebind();
    EXPECT_EQ(picker_->CallStatic<bool>("hasApplier"), c.expected);
  }
}

// Follows one copy through its polled state, then shows that a failed copy also ends as finished.
// Finished alone does not mean success: getCopyError must be empty too.
TEST_F(PickerTest, InstallFileCopiesIntoPlaceAndReportsThroughItsGetters) {
  const std::string source = Path("picked/game.obb");
  // The 17 bytes beyond 3 MiB give a copy in whole KiB blocks a short last one. The i / 4096 term
  // shifts the pattern from one 4 KiB block to the next (byte 0 is 0, byte 4096 is 1), so blocks
  // swapped within a MiB would show.
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 4096);
  Write(source, bytes);
  const std::string dest = Path("obb/main.obb");
  fs::create_directories(Path("obb"));

  picker_->CallStatic("installFile", activity_, ContentUri::ForDocument(source), dest);
  // The total is known once the call returns, but nothing is copied before RunWork. The waiting
  // copy already counts as running, so a second one is refused.
  EXPECT_FALSE(picker_->CallStatic<bool>("isCopyFinished"));
  EXPECT_EQ(picker_->CallStatic<int64_t>("getCopyTotal"), int64_t(bytes.size()));
  EXPECT_EQ(picker_->CallStatic<int64_t>("getCopyDone"), 0);
  EXPECT_EQ(ErrorOf([&] { picker_->CallStatic("installFile", activity_, ContentUri::ForDocument(source), dest); }),
            "java.lang.IllegalStateException: a copy is already running");
  EXPECT_FALSE(Files::FileExists(dest));
  RunWork();
  EXPECT_TRUE(picker_->CallStatic<bool>("isCopyFinished"));
  EXPECT_EQ(picker_->CallStatic<int64_t>("getCopyDone"), int64_t(bytes.size()));
  EXPECT_EQ(picker_->CallStatic<std::string>("getCopyError"), "");
  EXPECT_EQ(Read(dest), bytes);
  EXPECT_FALSE(Files::FileExists(dest + ".part"));

  struct Case {
    const char* what;
    std::string uri;
    std::string dest;
  };
  // The second source names the file that does exist, by climbing out of the tree and back in, and
  // still fails. The destinations differ from the one filled above, so a file found there could
  // only come from the failing copy.
  const std::vector<Case> failures = {
      {"missing source", ContentUri::ForDocument(Path("picked/none.obb")), Path("obb/other.obb")},
      {"source out of its tree", ContentUri::ForTreeDocument(Path("picked"), "../picked/game.obb"), Path("obb/o.obb")},
      {"no destination folder", ContentUri::ForDocument(source), Path("nowhere/main.obb")},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.what);
    picker_->CallStatic("installFile", activity_, c.uri, c.dest);
    RunWork();
    EXPECT_TRUE(picker_->CallStatic<bool>("isCopyFinished"));
    EXPECT_NE(picker_->CallStatic<std::string>("getCopyError"), "");
    EXPECT_FALSE(Files::FileExists(c.dest));
    EXPECT_FALSE(Files::FileExists(c.dest + ".part"));
  }
}

// Seven sources in a picked folder and a patch made with the real decoder's encoder.
class PatchTest : public PickerTest {
 protected:
  // Source i has 1000 + 517 * i bytes, from 1000 to 4102 and 17857 in all. The ids alternate
  // between the Data folder and the root, so their order is not the sorted one, and a patch comes
  // out right only if the caller's order is kept.
  void SetUp() override {
    PickerTest::SetUp();
    root_ = Path("game");
    std::string all;
    for (int i = 0; i < 7; ++i) {
      std::string bytes(size_t(1000 + 517 * i), '\0');
      for (size_t j = 0; j < bytes.size(); ++j) bytes[j] = char((j * (i + 3)) ^ (j >> 3));
      const std::string id = i % 2 == 0 ? "Data/part" + std::to_string(i) : "part" + std::to_string(i) + ".bin";
      Write(root_ + "/" + id, bytes);
      ids_.push_back(id);
      sizes_.push_back(int64_t(bytes.size()));
      all += bytes;
    }
    // The target: the sources' bytes reordered, edited and extended.
    target_ = all.substr(4000) + "new bytes in the middle" + all.substr(0, 4000);
    // The target has 17857 + 23 = 17880 bytes. The cut at 4000 falls inside the third source,
    // which covers 2517 to 4550 of the joined bytes, so the moved parts do not line up with whole
    // files.
    target_[17] = 'X';
    Write(Path("work/source"), all);
    Write(Path("work/target"), target_);
    const auto made = engine::Process::Run(
        {"xdelta3", "-e", "-f", "-s", Path("work/source"), Path("work/target"), Path("patch.xdelta")});
    // A fatal failure in SetUp keeps the test body from running, so without xdelta3 this message
    // is what shows.
    ASSERT_TRUE(made && made->exitCode == 0) << "xdelta3 must be installed";
    out_ = Path("obb/main.obb");
    fs::create_directories(Path("obb"));
  }

  // ids and sizes run in parallel: sizes[i] is the length expected of ids[i]. target is the length
  // expected of the output, and an empty patch path stands for the good patch from SetUp.
  void Apply(const std::vector<std::string>& ids, const std::vector<int64_t>& sizes, int64_t target,
             const std::string& patch = {}) {
    picker_->CallStatic("applyPatch", activity_, ContentUri::ForTree(root_), std::span<const std::string>(ids),
                       std::span<const int64_t>(sizes), ContentUri::ForDocument(patch.empty() ? Path("patch.xdelta") : patch),
                       out_, target);
  }

  std::string root_, out_, target_;
  std::vector<std::string> ids_;
  std::vector<int64_t> sizes_;
};

// The job counts as running from the call on, which is why the second call fails. RunWork
// returning 1 shows that the refused call queued nothing, and the progress ends at the target's
// size in bytes.
TEST_F(PatchTest, ThePatchBuildsTheTargetFromTheSevenSourcesInOrder) {
  Apply(ids_, sizes_, int64_t(target_.size()));
  EXPECT_TRUE(picker_->CallStatic<bool>("isApplyRunning")) << "running before the call returns";
  EXPECT_EQ(ErrorOf([&] { Apply(ids_, sizes_, int64_t(target_.size())); }),
            "java.lang.IllegalStateException: a patch is already running");
  EXPECT_EQ(RunWork(), 1);
  EXPECT_FALSE(picker_->CallStatic<bool>("isApplyRunning"));
  EXPECT_EQ(picker_->CallStatic<std::string>("getApplyError"), "");
  EXPECT_EQ(picker_->CallStatic<int64_t>("getApplyProgress"), int64_t(target_.size()));
  EXPECT_TRUE(Read(out_) == target_) << "the output is the target";
  EXPECT_FALSE(Files::FileExists(out_ + ".part"));
}

TEST_F(PatchTest, BadInputLeavesNoOutputAndStoresTheError) {
  // The outside file gets the length expected of source 1, 1517 bytes, so in the two cases at
  // index 1 a wrong size cannot be the reason for the refusal.
  Write(Path("outside/part1.bin"), std::string(size_t(sizes_[1]), 'o'));
  fs::create_symlink(Path("outside/part1.bin"), root_ + "/link.bin");
  Write(Path("broken.xdelta"), "this is no VCDIFF patch");

  struct Case {
    const char* what;
    int index;  // source to change; -1 none
    std::string id;
    int64_t sizeDelta;
    int64_t targetDelta;
    std::string patch;
    std::string error;  // the start of the stored error
    bool started;       // the background work ran
  };
  // Bad sources are found before work is queued, so RunWork has 0 jobs; a wrong output length or a
  // failing program shows only in the job itself. With targetDelta -1 the 17880 bytes made exceed
  // the expected 17879, and with 5 they fall short of 17885.
  const std::vector<Case> cases = {
      {"absolute id", 2, Path("outside/part1.bin"), 0, 0, "", "source '" + Path("outside/part1.bin"), false},
      {"id with ..", 1, "../outside/part1.bin", 0, 0, "", "source '../outside/part1.bin' does not lie inside", false},
      {"id through a link out", 1, "link.bin", 0, 0, "", "source 'link.bin' does not lie inside", false},
      {"missing source", 3, "Data/none", 0, 0, "", "source 'Data/none' is missing", false},
      {"source size differs", 4, "", 1, 0, "", "source 'Data/part4' is ", false},
      {"output larger than expected", -1, "", 0, -1, "", "the patch makes more than the expected", true},
      {"output smaller than expected", -1, "", 0, 5, "", "the patch made ", true},
      {"the program fails", -1, "", 0, 0, Path("broken.xdelta"), "xdelta3 failed (exit ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> ids = ids_;
    std::vector<int64_t> sizes = sizes_;
    // An empty id keeps the source and lets sizeDelta alone spoil it: source 4 is then announced
    // with 3069 bytes where the file has 3068.
    if (c.index >= 0 && !c.id.empty()) ids[size_t(c.index)] = c.id;
    if (c.index >= 0) sizes[size_t(c.index)] += c.sizeDelta;
    Apply(ids, sizes, int64_t(target_.size()) + c.targetDelta, c.patch);
    EXPECT_EQ(RunWork(), c.started ? 1 : 0);
    EXPECT_FALSE(picker_->CallStatic<bool>("isApplyRunning"));
    // These failures are stored and not thrown, even when no job was started, so a caller has to
    // ask for the error.
    const std::string error = picker_->CallStatic<std::string>("getApplyError");
    EXPECT_TRUE(error.starts_with(c.error)) << error;
    EXPECT_FALSE(Files::FileExists(out_));
    EXPECT_FALSE(Files::FileExists(out_ + ".part"));
  }

  // A good patch afterwards clears the error of the last one.
  Apply(ids_, sizes_, int64_t(target_.size()));
  RunWork();
  EXPECT_EQ(picker_->CallStatic<std::string>("getApplyError"), "");
  EXPECT_TRUE(Read(out_) == target_) << "the output is the target";
}

TEST_F(PickerTest, ACopyThatReadsOtherThanItAnnouncedIsAnError) {
  const std::string source = Path("picked/game.obb");
  const std::string dest = Path("obb/main.obb");
  fs::create_directories(Path("obb"));
  struct Case {
    const char* what;
    uintmax_t after;  // the source's size once the copy has announced 3 MiB
  };
  for (const Case c : {Case{"the source ends early", 1048576 + 5}, Case{"the source grew", 4 * 1048576}}) {
    SCOPED_TRACE(c.what);
    Write(source, std::string(3 * 1048576, 'a'));
    picker_->CallStatic("installFile", activity_, ContentUri::ForDocument(source), dest);
    ASSERT_EQ(picker_->CallStatic<int64_t>("getCopyTotal"), 3 * 1048576);
    // The size changes between the announcement of 3145728 bytes and the work: down to 1048581 in
    // the first case, up to 4194304 in the second. Either way the copy must fail and not leave a
    // file of another length in place.
    fs::resize_file(source, c.after);
    RunWork();
    EXPECT_TRUE(picker_->CallStatic<bool>("isCopyFinished"));
    const std::string error = picker_->CallStatic<std::string>("getCopyError");
    EXPECT_TRUE(error.starts_with("read ")) << error;
    EXPECT_TRUE(error.ends_with(", expected 3145728")) << error;
    EXPECT_FALSE(Files::FileExists(dest));
    EXPECT_FALSE(Files::FileExists(dest + ".part"));
  }
}

// Writing through the link would overwrite user1.dat, and renaming the link into place would make
// dest a link to it. The copy has to end with a plain file at dest and the linked file unchanged.
TEST_F(PickerTest, ALinkPlantedAtThePartNameIsNeverWrittenThrough) {
  const std::string source = Path("picked/game.obb");
  Write(source, "new data");
  const std::string victim = Path("user1.dat");
  Write(victim, "a save");
  const std::string dest = Path("obb/main.obb");
  fs::create_directories(Path("obb"));
  fs::create_symlink(victim, dest + ".part");
  picker_->CallStatic("installFile", activity_, ContentUri::ForDocument(source), dest);
  RunWork();
  EXPECT_EQ(picker_->CallStatic<std::string>("getCopyError"), "");
  EXPECT_EQ(Read(victim), "a save");
  EXPECT_FALSE(fs::is_symlink(dest));
  EXPECT_EQ(Read(dest), "new data");
}

// The polled form of sha256: the result is empty until the job has run, and a failure goes to
// getSha256Error where sha256 itself throws. Progress counts bytes, so it ends at 3 for "abc".
TEST_F(PickerTest, TheDigestRunsInTheBackgroundAndIsPolled) {
  Write(Path("game/a.bin"), "abc");
  picker_->CallStatic("startSha256", Path("game/a.bin"));
  EXPECT_TRUE(picker_->CallStatic<bool>("isSha256Running")) << "running before the call returns";
  EXPECT_EQ(picker_->CallStatic<std::string>("getSha256Result"), "");
  EXPECT_EQ(RunWork(), 1);
  EXPECT_FALSE(picker_->CallStatic<bool>("isSha256Running"));
  EXPECT_EQ(picker_->CallStatic<int64_t>("getSha256Progress"), 3);
  EXPECT_EQ(picker_->CallStatic<std::string>("getSha256Error"), "");
  // The standard's own example.
  EXPECT_EQ(picker_->CallStatic<std::string>("getSha256Result"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  // A new start discards the last digest, so a failed run does not leave the earlier result to be
  // read.
  picker_->CallStatic("startSha256", Path("game/missing.bin"));
  RunWork();
  EXPECT_EQ(picker_->CallStatic<std::string>("getSha256Result"), "");
  EXPECT_EQ(picker_->CallStatic<std::string>("getSha256Error"),
            "java.io.FileNotFoundException: " + Path("game/missing.bin"));
}

TEST_F(PatchTest, ALinkPlantedAtThePartNameIsNeverWrittenThrough) {
  const std::string victim = Path("user1.dat");
  Write(victim, "a save");
  fs::create_symlink(victim, out_ + ".part");
  Apply(ids_, sizes_, int64_t(target_.size()));
  RunWork();
  EXPECT_EQ(picker_->CallStatic<std::string>("getApplyError"), "");
  EXPECT_EQ(Read(victim), "a save");
  EXPECT_FALSE(fs::is_symlink(out_));
  EXPECT_TRUE(Read(out_) == target_) << "the output is the target";
}

// The three kinds of job share one slot. The refusal names the job that holds it, not the one
// being asked for, so within a case the same text is expected from all three calls.
TEST_F(PatchTest, OneCopyPatchOrDigestRunsAtATime) {
  const std::string source = Path("picked/game.obb");
  Write(source, "data");
  const auto copy = [&] { picker_->CallStatic("installFile", activity_, ContentUri::ForDocument(source), out_); };
  const auto patch = [&] { Apply(ids_, sizes_, int64_t(target_.size())); };
  const auto digest = [&] { picker_->CallStatic("startSha256", source); };
  struct Case {
    const char* running;
    std::function<void()> first;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"a patch", patch, "java.lang.IllegalStateException: a patch is already running"},
      {"a copy", copy, "java.lang.IllegalStateException: a copy is already running"},
      {"a digest", digest, "java.lang.IllegalStateException: a digest is already running"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.running);
    c.first();
    EXPECT_EQ(ErrorOf(copy), c.refusal);
    EXPECT_EQ(ErrorOf(patch), c.refusal);
    EXPECT_EQ(ErrorOf(digest), c.refusal);
    EXPECT_EQ(RunWork(), 1) << "only the first job was started";
    // Once it has ended the next may start.
    EXPECT_EQ(ErrorOf(digest), "<none>");
    RunWork();
    (void)Files::DeleteFile(out_);
  }
}

// A script's answer reaches the pick that is already waiting for one, else the next pick.
TEST_F(PickerTest, AnAnswerGoesToTheWaitingPickOrElseToTheNext) {
  const std::string folder = Path(std::string(VOPicker::FolderResult)), file = Path(std::string(VOPicker::FileResult));
  picker_->CallStatic("pick", activity_, PersistentFolder());
  // The pick finds no answer here and stays open after RunWork; Answer then serves it, and a
  // further RunWork writes the file.
  RunWork();
  EXPECT_FALSE(Files::FileExists(folder)) << "no answer yet";
  engine::android::Picker().Answer(PickAnswer::Folder("/games/late"));
  RunWork();
  EXPECT_EQ(Read(folder), ContentUri::ForTree("/games/late") + "\n");

  engine::android::Picker().Answer(PickAnswer::Cancel());
  EXPECT_EQ(engine::android::Picker().PendingAnswers(), 1) << "nothing waits: kept for the next pick";
  picker_->CallStatic("pickFile", activity_, PersistentFolder());
  RunWork();
  EXPECT_EQ(Read(file), "\n");
}

// A desktop dialog left open holds none of the workers that copy and patch; a newer pick, Back
// (cancelPick) and the stand-in's end each close the dialog that is open, whose answer is then
// dropped. The dialog here is a program that waits until it is ended.
TEST_F(PickerTest, ADesktopDialogHasAThreadOfItsOwnAndANewerPickOrBackEndsIt) {
  const std::string dialog = Path("dialog.sh");
  // exec replaces the shell with sleep, so ending the dialog's process ends the sleep too and
  // leaves no child behind. A dialog that is not closed would go on for 1000 seconds.
  Write(dialog, "#!/bin/sh\nexec sleep 1000\n");
  ASSERT_EQ(::chmod(dialog.c_str(), 0755), 0);
  config.desktopPicker = true;
  config.pickerProgram = dialog;
  Rebind();
  // pickFile replaces the open folder dialog, cancelPick closes the file dialog, and the last pick
  // leaves one open for Uninstall to end.
  picker_->CallStatic("pick", activity_, PersistentFolder());
  picker_->CallStatic("pickFile", activity_, PersistentFolder());
  EXPECT_EQ(executor.PendingCount(), 0) << "the dialogs are not the workers' jobs";
  picker_->CallStatic("cancelPick");
  picker_->CallStatic("pick", activity_, PersistentFolder());
  // Ending the stand-in waits for every dialog's thread: it returns only once all are closed.
  picker_.reset();
  activity_.Dispose();
  // Called here, ahead of TearDown, so the result files are checked when no dialog thread is left
  // that could still write one.
  engine::android::Uninstall();
  EXPECT_FALSE(Files::FileExists(Path(std::string(VOPicker::FolderResult))));
  EXPECT_FALSE(Files::FileExists(Path(std::string(VOPicker::FileResult))));
}

}  // namespace
