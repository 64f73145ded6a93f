/*
 * Checks the path helpers in two ways. Joining and splitting are tested on text alone, from tables
 * whose paths need not exist, while the join that keeps a part inside a base folder is tested
 * against real folders and links, because its answer depends on where links on disk lead. Table
 * rows run under SCOPED_TRACE, so a failure names the row that caused it.
 */
#include "engine/platform/Files.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"

namespace {

using engine::Files;
using platformtest::TempFolder;

TEST(PathsTest, CombineLetsARootedPartReplaceTheBase) {
  struct Case {
    const char* a;
    const char* b;
    const char* joined;
  };
  // An absolute second part wins outright, an empty side adds no separator, and a slash already
  // ending the base is not doubled: "/data/" and "Plugins" still give "/data/Plugins".
  const Case cases[] = {{"/data", "Plugins", "/data/Plugins"}, {"/data/", "Plugins", "/data/Plugins"},
                        {"/data", "/etc/passwd", "/etc/passwd"}, {"", "x", "x"},
                        {"/data", "", "/data"},                 {"a", "b/c", "a/b/c"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " + " + c.b);
    EXPECT_EQ(Files::Combine(c.a, c.b), c.joined);
  }
  EXPECT_EQ(Files::Combine({"/data", "Plugins", "x86_64", "marker"}), "/data/Plugins/x86_64/marker");
}

TEST(PathsTest, NameParts) {
  struct Case {
    const char* path;
    const char* name;
    const char* stem;
    const char* extension;
    const char* folder;
  };
  // The extension starts at the last dot and includes it, so "user1.dat.bak3" splits into
  // "user1.dat" and ".bak3". A name whose only dot comes first is all extension, and a lone final
  // dot belongs to neither half. A path ending in a slash has an empty name.
  const Case cases[] = {
      {"/p/user1.dat", "user1.dat", "user1", ".dat", "/p"},
      {"/p/user1.dat.bak3", "user1.dat.bak3", "user1.dat", ".bak3", "/p"},
      {"main.3.com.x.obb", "main.3.com.x.obb", "main.3.com.x", ".obb", ""},
      {"/a/b/", "", "", "", "/a/b"},
      {"/file", "file", "file", "", "/"},
      {"/x.d/noext", "noext", "noext", "", "/x.d"},
      {"/p/.hidden", ".hidden", "", ".hidden", "/p"},
      {"/p/trailing.", "trailing.", "trailing", "", "/p"},
      {"/", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Files::FileName(c.path), c.name);
    EXPECT_EQ(Files::FileNameWithoutExtension(c.path), c.stem);
    EXPECT_EQ(Files::Extension(c.path), c.extension);
    EXPECT_EQ(Files::DirectoryName(c.path), c.folder);
  }
  EXPECT_TRUE(Files::IsRooted("/x"));
  EXPECT_FALSE(Files::IsRooted("x/y"));
  // The explicit length is needed because the first character is a NUL: a view made from the plain
  // literal would end there and be empty.
  EXPECT_EQ(Files::InvalidFileNameChars(), std::string_view("\0/", 2));
}

TEST(PathsTest, SafeJoinStaysInsideTheBase) {
  TempFolder root;
  TempFolder outside;
  const std::string base = root / "mods";
  ASSERT_TRUE(Files::CreateFolder(base + "/inner/deep"));
  ASSERT_EQ(::symlink(outside.Path().c_str(), (base + "/escape").c_str()), 0);
  ASSERT_EQ(::symlink((base + "/inner").c_str(), (base + "/alias").c_str()), 0);
  ASSERT_EQ(::symlink("/nonexistent/target", (base + "/dangling").c_str()), 0);
  // A relative link resolves from the folder that holds it, so "../.." in base/inner leads to
  // root, one level above the base.
  ASSERT_EQ(::symlink("../..", (base + "/inner/up").c_str()), 0);

  struct Case {
    std::string part;
    std::optional<std::string> joined;
  };
  // Parts need not exist to be joined, and an accepted link keeps its own name in the result. A
  // ".." component is refused even in "a/..", which would only lead back to the base, but
  // "..hidden" passes because only a whole ".." component counts.
  const Case cases[] = {
      {"skin", base + "/skin"},
      {"skin/Ostrel.png", base + "/skin/Ostrel.png"},
      {"inner/deep/file.png", base + "/inner/deep/file.png"},
      {"./inner//deep/", base + "/inner/deep"},
      {"alias/deep/x", base + "/alias/deep/x"},  // a link that stays inside is fine
      {"", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"..", std::nullopt},
      {"../mods/skin", std::nullopt},
      {"a/../../b", std::nullopt},
      {"a/..", std::nullopt},
      {"escape", std::nullopt},
      {"escape/file", std::nullopt},
      {"dangling", std::nullopt},
      {"inner/up/x", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
      {".", std::nullopt},
      {"..hidden", base + "/..hidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("part '" + c.part + "'");
    EXPECT_EQ(Files::SafeJoin(base, c.part), c.joined);
  }
}

}  // namespace
