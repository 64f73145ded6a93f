/*
 * Checks path joining, deleting, copying and moving in Helper, the last three against real files.
 * The path tests need no disk and run without a fixture; the others build small trees under the
 * test's persistent folder with Write, call Helper, and look at the result through Read or an
 * existence check. Failures are compared by error code, and after a refused copy or move of a
 * single file the old contents are read back.
 */
#include "foundation/BuildBot/Helper.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/TestWorld.h"

namespace {

using Tolvane::BuildBot::Helper;
using engine::Files;

class BuildBotHelperTest : public testsupport::EngineTest {
 protected:
  std::string At(std::string_view relative) const { return Files::Combine(PersistentFolder(), relative); }
  // Creates the parent folders first, so a tree can be written file by file. A failed assertion
  // here ends this helper but not the calling test.
  void Write(std::string_view relative, std::string_view text) {
    ASSERT_TRUE(Files::CreateFolder(Files::DirectoryName(At(relative))).Ok());
    ASSERT_TRUE(Files::WriteAllText(At(relative), text).Ok());
  }
  // A failed read comes back as a marker text, so a comparison shows it as an ordinary mismatch
  // instead of stopping the test.
  std::string Read(std::string_view relative) const {
    auto text = Files::ReadAllText(At(relative));
    return text ? *text : "<missing>";
  }
};

TEST(BuildBotHelperPathsTest, CombinePathsJoinsInTurn) {
  struct Case {
    std::string first;
    std::vector<std::string> rest;
    std::string expected;
  };
  // An absolute part starts the path again: a, then /abs, gives /abs, and x makes /abs/x. A
  // trailing slash is not doubled, so a/ and b give a/b, and with no further parts the first comes
  // back unchanged.
  const std::vector<Case> cases{{"a", {"b", "c.txt"}, "a/b/c.txt"},
                                {"/data", {}, "/data"},
                                {"a", {"/abs", "x"}, "/abs/x"},
                                {"a/", {"b"}, "a/b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " + " + std::to_string(c.rest.size()) + " parts");
    auto path = Helper::CombinePaths(c.first, std::span<const std::string>(c.rest));
    ASSERT_TRUE(path.Ok());
    EXPECT_EQ(*path, c.expected);
  }
}

// std::nullopt plays the part of a null argument, and the message carries the name of the
// parameter that was missing.
TEST(BuildBotHelperPathsTest, CombinePathsNamesTheMissingArgument) {
  const std::vector<std::string> rest{"b"};
  auto noFirst = Helper::CombinePaths(std::nullopt, std::span<const std::string>(rest));
  EXPECT_FALSE(noFirst.Ok());
  EXPECT_EQ(noFirst.status.error, engine::FileError::InvalidPath);
  EXPECT_EQ(noFirst.status.message, "path1");
  auto noRest = Helper::CombinePaths("a", std::nullopt);
  EXPECT_FALSE(noRest.Ok());
  EXPECT_EQ(noRest.status.message, "paths");
}

TEST_F(BuildBotHelperTest, DeleteRemovesFilesAndWholeFolders) {
  Write("tree/a.txt", "a");
  Write("tree/sub/b.txt", "b");
  Write("single.txt", "s");
  EXPECT_TRUE(Helper::FileOrFolderExists(At("tree")));
  EXPECT_TRUE(Helper::DeleteFileOrFolder(At("single.txt")).Ok());
  EXPECT_FALSE(Helper::FileOrFolderExists(At("single.txt")));
  EXPECT_TRUE(Helper::DeleteFileOrFolder(At("tree")).Ok());
  EXPECT_FALSE(Helper::FileOrFolderExists(At("tree")));
  EXPECT_EQ(Helper::DeleteFileOrFolder(At("tree")).error, engine::FileError::NotFound);
}

TEST_F(BuildBotHelperTest, DeleteOfALinkKeepsWhatItPointsTo) {
  Write("kept/inside.txt", "keep me");
  // Following the link would delete the files in kept, so the target's contents are read back
  // after the link is gone.
  std::filesystem::create_directory_symlink(At("kept"), At("link"));
  EXPECT_TRUE(Helper::DeleteFileOrFolder(At("link")).Ok());
  EXPECT_FALSE(Helper::FileOrFolderExists(At("link")));
  EXPECT_EQ(Read("kept/inside.txt"), "keep me");
}

TEST_F(BuildBotHelperTest, CopyFileRefusesAnExistingDestination) {
  Write("from.txt", "new");
  Write("to.txt", "old");
  EXPECT_EQ(Helper::CopyFileOrFolder(At("from.txt"), At("to.txt")).error, engine::FileError::AlreadyExists);
  EXPECT_EQ(Read("to.txt"), "old");
  EXPECT_TRUE(Helper::CopyFileOrFolder(At("from.txt"), At("copy.txt")).Ok());
  EXPECT_EQ(Read("copy.txt"), "new");
  EXPECT_EQ(Read("from.txt"), "new");
}

TEST_F(BuildBotHelperTest, CopyFolderCopiesTheWholeTree) {
  Write("src/top.txt", "1");
  Write("src/deep/er/leaf.txt", "2");
  // Write makes a folder only as the parent of a file, so the nearly empty folder gets a file
  // without text.
  Write("src/empty/.keep", "");
  EXPECT_TRUE(Helper::CopyFileOrFolder(At("src"), At("dest")).Ok());
  EXPECT_EQ(Read("dest/top.txt"), "1");
  EXPECT_EQ(Read("dest/deep/er/leaf.txt"), "2");
  EXPECT_TRUE(Files::FolderExists(At("dest/empty")));
  EXPECT_EQ(Read("src/deep/er/leaf.txt"), "2");
  // Into an existing folder: fine until a file is already there.
  Write("dest2/other.txt", "x");
  EXPECT_TRUE(Helper::CopyFileOrFolder(At("src"), At("dest2")).Ok());
  EXPECT_EQ(Read("dest2/other.txt"), "x");
  EXPECT_EQ(Read("dest2/top.txt"), "1");
  // The second copy into dest2 meets top.txt from the first, so it is refused.
  EXPECT_EQ(Helper::CopyFileOrFolder(At("src"), At("dest2")).error, engine::FileError::AlreadyExists);
}

TEST_F(BuildBotHelperTest, CopyFolderCopiesALinkedFileAsAFileWithItsBytes) {
  Write("src/own.txt", "own");
  Write("elsewhere/linked.txt", "outside the folder");
  ASSERT_EQ(::symlink(At("elsewhere/linked.txt").c_str(), At("src/link.txt").c_str()), 0);
  EXPECT_TRUE(Helper::CopyFileOrFolder(At("src"), At("dest")).Ok());
  EXPECT_EQ(Read("dest/own.txt"), "own");
  EXPECT_EQ(Read("dest/link.txt"), "outside the folder");
  // Read follows links and would give the same text for a copied link; is_symlink looks at the
  // entry itself and tells the two apart.
  EXPECT_FALSE(std::filesystem::is_symlink(At("dest/link.txt"))) << "a file of its own, not a second link";
  EXPECT_EQ(Read("elsewhere/linked.txt"), "outside the folder");
}

TEST_F(BuildBotHelperTest, MoveFileLeavesNoSource) {
  Write("from.txt", "moved");
  EXPECT_TRUE(Helper::MoveFileOrFolder(At("from.txt"), At("to.txt")).Ok());
  EXPECT_EQ(Read("to.txt"), "moved");
  EXPECT_FALSE(Files::Exists(At("from.txt")));
  Write("again.txt", "second");
  EXPECT_EQ(Helper::MoveFileOrFolder(At("again.txt"), At("to.txt")).error, engine::FileError::AlreadyExists);
  EXPECT_EQ(Read("to.txt"), "moved");
  EXPECT_EQ(Read("again.txt"), "second");
}

TEST_F(BuildBotHelperTest, MoveFolderMovesTheTree) {
  Write("old/sub/f.txt", "f");
  EXPECT_TRUE(Helper::MoveFileOrFolder(At("old"), At("new")).Ok());
  EXPECT_EQ(Read("new/sub/f.txt"), "f");
  EXPECT_FALSE(Files::Exists(At("old")));
  // The first move took old away, so a second one has no source and reports NotFound.
  EXPECT_EQ(Helper::MoveFileOrFolder(At("old"), At("newer")).error, engine::FileError::NotFound);
}

}  // namespace
