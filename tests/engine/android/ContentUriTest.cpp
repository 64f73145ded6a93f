/*
 * Checks the text form of content URIs, the rule that a document id may not lead out of its tree,
 * and the document calls that build on both. The first tests work on ContentUri directly, with a
 * real folder and real links on disk for the resolving. The last goes through the bridge in the
 * order an export needs: parse the tree, take its id, build the folder's URI, create a document,
 * then open, write and close its stream.
 */
#include "engine/android/ContentUri.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "tests/engine/android/AndroidTest.h"

namespace {

using engine::JavaClass;
using engine::JavaError;
using engine::JavaObject;
using engine::android::ContentUri;
namespace fs = std::filesystem;

TEST(ContentUriTest, TextsRoundTripAndEncodeEverySeparator) {
  struct Case {
    ContentUri uri;
    std::string text;
  };
  // A slash inside a root or id is written %2F, so the plain slashes left in the text just
  // separate its parts. The percent sign becomes %25; left bare in "100%.xdelta" it would read
  // back as the start of a broken escape.
  const std::vector<Case> cases = {
      {{ContentUri::Kind::Tree, "/home/u/Game Copy", "", ""}, "content://vo.local/tree/%2Fhome%2Fu%2FGame%20Copy"},
      {{ContentUri::Kind::TreeDocument, "/g", "data/a b.txt", ""},
       "content://vo.local/tree/%2Fg/document/data%2Fa%20b.txt"},
      // A folder named "document" stays inside the tree part.
      {{ContentUri::Kind::TreeDocument, "/x/document", "document/y", ""},
       "content://vo.local/tree/%2Fx%2Fdocument/document/document%2Fy"},
      {{ContentUri::Kind::Document, "", "", "/d/patch 100%.xdelta"},
       "content://vo.local/document/%2Fd%2Fpatch%20100%25.xdelta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.uri.ToString(), c.text);
    const auto parsed = ContentUri::Parse(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->kind, c.uri.kind);
    EXPECT_EQ(parsed->root, c.uri.root);
    EXPECT_EQ(parsed->documentId, c.uri.documentId);
    EXPECT_EQ(parsed->path, c.uri.path);
  }
}

TEST(ContentUriTest, ForeignOrBrokenTextsDoNotParse) {
  // Covers a wrong scheme, another authority, a root that is absent or relative, and escapes that
  // are cut short or not hexadecimal. %00 is refused too: a zero byte would end the path early
  // once it is used as a C string.
  for (const char* text : {
           "", "file:///home/u", "content://other.app/tree/%2Fg", "content://vo.local/", "content://vo.local/tree/",
           "content://vo.local/tree/relative", "content://vo.local/tree/%2Fg%2", "content://vo.local/tree/%2Fg%zz",
           "content://vo.local/tree/%2Fg%00x", "content://vo.local/document/g.txt", "content://vo.local/media/%2Fg",
           "content://vo.local/tree/%2Fg/document/a%"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ContentUri::Parse(text));
  }
}

TEST(ContentUriTest, DocumentIdsResolveOnlyInsideTheTree) {
  // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/emberwake-uri-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string base = pattern;
  const std::string root = base + "/root";
  fs::create_directories(root + "/sub");
  fs::create_directories(base + "/outside");
  // Two links with opposite fates: this one leads out of the tree, while the one named "near" has
  // a relative target and stays inside.
  fs::create_directory_symlink(base + "/outside", root + "/away");
  fs::create_directory_symlink("sub", root + "/near");

  struct Case {
    std::string id;
    // Empty where the id must be refused.
    std::optional<std::string> expected;
  };
  // The files need not exist: a.txt is never made and still resolves. An accepted id keeps its own
  // spelling, so near/b.txt is not rewritten to sub/b.txt. In "sub/../../outside/x" the first ".."
  // cancels sub and the second leaves the root.
  const std::vector<Case> cases = {
      {"a.txt", root + "/a.txt"},
      {"sub/b.txt", root + "/sub/b.txt"},
      {"near/b.txt", root + "/near/b.txt"},  // a link that stays inside is fine
      {root, root},                          // the tree's own id names the folder
      {"", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {base + "/outside/x", std::nullopt},
      {"..", std::nullopt},
      {"../outside/x", std::nullopt},
      {"sub/../../outside/x", std::nullopt},
      {"away/x", std::nullopt},
      {"away", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const ContentUri uri{ContentUri::Kind::TreeDocument, root, c.id, ""};
    EXPECT_EQ(uri.Resolve(), c.expected);
    // The same through the URI text, as a picked or stored id arrives.
    const auto parsed = ContentUri::Parse(uri.ToString());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Resolve(), c.expected);
  }
  // This folder exists on disk, so the refusal comes from the path and not from a missing target.
  // The other two kinds are thus held to the same rule as tree documents.
  EXPECT_FALSE((ContentUri{ContentUri::Kind::Tree, root + "/../outside", "", ""}.Resolve()));
  EXPECT_FALSE((ContentUri{ContentUri::Kind::Document, "", "", root + "/../outside/x"}.Resolve()));
  fs::remove_all(base);
}

// The document calls of a slot export, through the bridge.
class DocumentsTest : public androidtest::AndroidTest {
 protected:
  // The folder has to exist before a test starts, because it serves as the tree in which documents
  // are created.
  void SetUp() override {
    AndroidTest::SetUp();
    folder_ = Path("exports");
    fs::create_directories(folder_);
  }
  std::string folder_;
};

TEST_F(DocumentsTest, NewDocumentsAreCreatedWrittenAndNamedAroundClashes) {
  JavaClass player(engine::JavaBridge::PlayerClassName);
  JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
  JavaObject resolver = activity.Call<JavaObject>("getContentResolver");
  JavaClass uriClass("android.net.Uri");
  JavaClass contract("android.provider.DocumentsContract");
  JavaObject tree = uriClass.CallStatic<JavaObject>("parse", ContentUri::ForTree(folder_));
  const std::string id = contract.CallStatic<std::string>("getTreeDocumentId", tree);
  EXPECT_EQ(id, folder_);
  // The tree's own id names the folder itself, which makes this the parent for the new documents.
  JavaObject folderUri = contract.CallStatic<JavaObject>("buildDocumentUriUsingTree", tree, id);

  // What three requests for the same name must yield. The number goes before the extension and
  // counts from 1.
  const std::vector<std::string> names = {"user1.dat", "user1 (1).dat", "user1 (2).dat"};
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    JavaObject doc = contract.CallStatic<JavaObject>("createDocument", resolver, folderUri,
                                                     "application/octet-stream", "user1.dat");
    ASSERT_FALSE(doc.IsNull());
    EXPECT_EQ(doc.Call<std::string>("toString"), ContentUri::ForTreeDocument(folder_, names[i]));
    JavaObject out = resolver.Call<JavaObject>("openOutputStream", doc);
    // The last byte differs per round, so reading back "slot2" for i = 2 shows that the third
    // document was written and neither earlier one was reused.
    const std::vector<uint8_t> bytes = {'s', 'l', 'o', 't', uint8_t('0' + i)};
    out.Call("write", std::span<const uint8_t>(bytes));
    out.Call("flush");
    out.Call("close");
    EXPECT_EQ(engine::Files::ReadAllText(folder_ + "/" + names[i]).value, "slot" + std::to_string(i));
    EXPECT_THROW(out.Call("write", std::span<const uint8_t>(bytes)), JavaError) << "closed";
  }
  // Names that are empty, hold a separator or mean a folder. They are answered with a null object,
  // not with an exception.
  for (const char* bad : {"/", ".", "..", "", "sub/user.dat"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(
        contract.CallStatic<JavaObject>("createDocument", resolver, folderUri, "application/octet-stream", bad)
            .IsNull());
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3)
      << "refused names create nothing";

  // A document URI is not a tree.
  JavaObject file = uriClass.CallStatic<JavaObject>("parse", ContentUri::ForDocument(folder_ + "/user1.dat"));
  EXPECT_THROW((void)contract.CallStatic<std::string>("getTreeDocumentId", file), JavaError);
  // Parsing this text succeeds; the refusal comes when the stream is opened, where the id is
  // resolved against the tree.
  JavaObject escape = uriClass.CallStatic<JavaObject>("parse", ContentUri::ForTreeDocument(folder_, "../x.dat"));
  EXPECT_THROW((void)resolver.Call<JavaObject>("openOutputStream", escape), JavaError);
}

}  // namespace
