/*
 * Answers the Java document calls with files on the local disk. A Uri object carries text alone;
 * each call that needs a file parses that text and resolves it to a path. createDocument makes an
 * empty file and returns its Uri, openOutputStream opens the file a Uri names, and the returned
 * stream owns the descriptor until it is closed. Failures are reported either as a JavaError whose
 * text begins with the Java exception's class name, or as an empty value.
 */
#include "engine/android/Documents.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <utility>

#include "engine/android/ContentUri.h"
#include "engine/core/WorkSteps.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaTablePeer.h"

namespace engine::android {

namespace {

constexpr std::string_view UriClass = "android.net.Uri";
constexpr std::string_view ContractClass = "android.provider.DocumentsContract";
constexpr std::string_view ResolverClass = "android.content.ContentResolver";
constexpr std::string_view StreamClass = "java.io.OutputStream";

// Names tried for a new document before giving up: "name", "name (1).ext", ...
constexpr int MaxClashes = 1000;

// The in-place type names the alternative outright, so no implicit conversion picks it.
JavaValue Peer(JavaPeerPtr peer) { return JavaValue(std::in_place_type<JavaPeerPtr>, std::move(peer)); }
JavaValue Text(std::string text) { return JavaValue(std::in_place_type<std::string>, std::move(text)); }

// A Uri object: its text, parsed only where a call needs what it names.
class UriPeer final : public JavaPeer {
 public:
  explicit UriPeer(std::string text) : JavaPeer(std::string(UriClass)), text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  JavaValue Invoke(std::string_view method, const JavaArgs& args) override {
    if (method == "toString") {
      args.As<>();
      // Qualified because the member Text hides the free function that makes a JavaValue.
      return engine::android::Text(text_);
    }
    args.NoSuchMethod();
  }

 private:
  std::string text_;
};

JavaValue NewUri(std::string text) { return Peer(std::make_shared<UriPeer>(std::move(text))); }

// A null argument becomes a Java exception, while an object of another class counts as a call with
// no matching method. The result refers into the peer, so the caller must keep that alive while
// using it.
const UriPeer& AsUri(const JavaPeerPtr& peer, const JavaArgs& args) {
  if (!peer) throw JavaError("java.lang.NullPointerException: uri is null");
  auto* uri = dynamic_cast<const UriPeer*>(peer.get());
  if (uri == nullptr) args.NoSuchMethod();
  return *uri;
}

// Accepts a document inside a tree as well as the tree itself; both carry the root.
ContentUri ParseTree(const UriPeer& uri) {
  auto parsed = ContentUri::Parse(uri.Text());
  if (!parsed || !parsed->IsTree()) throw JavaError("java.lang.IllegalArgumentException: Invalid URI: " + uri.Text());
  return *parsed;
}

std::string Errno() { return std::strerror(errno); }

// An open file written through write, flush and close.
class StreamPeer final : public JavaPeer {
 public:
  // Takes over the descriptor; -1 marks a closed stream.
  StreamPeer(int fd, std::string path) : JavaPeer(std::string(StreamClass)), fd_(fd), path_(std::move(path)) {}
  // A stream dropped without close still gives its descriptor back, but with no fsync and no error
  // reported.
  ~StreamPeer() override {
    if (fd_ >= 0) ::close(fd_);
  }
  JavaValue Invoke(std::string_view method, const JavaArgs& args) override {
    if (method == "write") {
      auto [bytes] = args.As<JavaBytes>();
      RequireOpen();
      size_t done = 0;
      // One write may take fewer bytes than asked: if 6 of 10 go out, the next round offers the
      // other 4. An interrupted call wrote nothing and is repeated.
      while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw JavaError("java.io.IOException: " + path_ + ": " + Errno());
        done += size_t(n);
      }
      WorkSteps::Reach("document: written");
      return JavaValue();
    }
    if (method == "flush") {
      args.As<>();
      // Each write has already gone to the system, so there is no buffer to empty here.
      RequireOpen();
      return JavaValue();
    }
    if (method == "close") {
      args.As<>();
      // Closing again does nothing, as Java streams expect.
      if (fd_ < 0) return JavaValue();
      // The bytes are on the disk before the document counts as written.
      const bool synced = ::fsync(fd_) == 0;
      // Keeps the fsync error as text before the close below can overwrite errno.
      const std::string error = synced ? std::string() : Errno();
      const bool closed = ::close(fd_) == 0;
      // Cleared before the throw, so neither the destructor nor another close can close a number
      // the system may have given to another file.
      fd_ = -1;
      if (!synced || !closed) throw JavaError("java.io.IOException: " + path_ + ": " + (synced ? Errno() : error));
      return JavaValue();
    }
    args.NoSuchMethod();
  }

 private:
  void RequireOpen() const {
    if (fd_ < 0) throw JavaError("java.io.IOException: Stream Closed");
  }
  int fd_;
  std::string path_;
};

}  // namespace

void Documents::Register() {
  auto uri = std::make_shared<JavaTablePeer>(std::string(UriClass));
  uri->AddMethod("parse", [](const JavaArgs& args) {
    auto [text] = args.As<std::string>();
    return NewUri(text);
  });
  JavaBridge::RegisterClass(uri);

  auto contract = std::make_shared<JavaTablePeer>(std::string(ContractClass));
  contract->AddMethod("getTreeDocumentId", [](const JavaArgs& args) {
    auto [peer] = args.As<JavaPeerPtr>();
    return Text(ParseTree(AsUri(peer, args)).root);
  });
  contract->AddMethod("buildDocumentUriUsingTree", [](const JavaArgs& args) {
    auto [peer, id] = args.As<JavaPeerPtr, std::string>();
    return NewUri(ContentUri::ForTreeDocument(ParseTree(AsUri(peer, args)).root, id));
  });
  // A null resolver or an invalid folder Uri throws; a refused name, an absent folder or a failed
  // open returns an empty value.
  contract->AddMethod("createDocument", [](const JavaArgs& args) {
    auto [resolver, folderPeer, mime, name] = args.As<JavaPeerPtr, JavaPeerPtr, std::string, std::string>();
    (void)mime;
    if (!resolver) throw JavaError("java.lang.NullPointerException: resolver is null");
    const ContentUri folder = ParseTree(AsUri(folderPeer, args));
    // A name that would leave the folder or name it is refused, as a provider refuses it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
      return JavaValue();
    }
    // Gives the root for a plain tree Uri and the subfolder for a document inside the tree.
    const auto folderPath = folder.Resolve();
    if (!folderPath || !Files::FolderExists(*folderPath)) return JavaValue();
    const std::string base = Files::FileNameWithoutExtension(name);
    const std::string extension = Files::Extension(name);
    // Clash 0 is the name as given, then "map.bin" becomes "map (1).bin" and so on, up to 1001
    // names in total.
    for (int clash = 0; clash <= MaxClashes; ++clash) {
      const std::string candidate =
          clash == 0 ? name : base + " (" + std::to_string(clash) + ")" + extension;
      const auto path = Files::SafeJoin(*folderPath, candidate);
      if (!path) return JavaValue();
      // O_EXCL makes the existence test and the creation one step: an existing file is left alone,
      // and two callers cannot both get the same name. A link already there counts as existing
      // too.
      const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) return JavaValue();
      ::close(fd);
      WorkSteps::Reach("document: created");
      // The new id must be relative to the tree's root, not to the folder: in subfolder "a/b" it
      // is "a/b/map.bin", directly under the root just "map.bin".
      std::string id;
      if (folder.kind == ContentUri::Kind::TreeDocument && folder.documentId != folder.root) {
        id = folder.documentId + "/";
      }
      return NewUri(ContentUri::ForTreeDocument(folder.root, id + candidate));
    }
    return JavaValue();
  });
  contract->AddMethod("deleteDocument", [](const JavaArgs& args) {
    auto [resolver, peer] = args.As<JavaPeerPtr, JavaPeerPtr>();
    if (!resolver) throw JavaError("java.lang.NullPointerException: resolver is null");
    const UriPeer& uri = AsUri(peer, args);
    const auto parsed = ContentUri::Parse(uri.Text());
    // Only a document inside a tree can be deleted; a bare tree or a singly picked file is
    // reported as not found.
    const auto path = parsed && parsed->kind == ContentUri::Kind::TreeDocument ? parsed->Resolve() : std::nullopt;
    if (!path || !Files::FileExists(*path)) throw JavaError("java.io.FileNotFoundException: " + uri.Text());
    if (::unlink(path->c_str()) != 0) throw JavaError("java.io.IOException: " + uri.Text() + ": " + Errno());
    return JavaValue(std::in_place_type<bool>, true);
  });
  JavaBridge::RegisterClass(contract);
}

// The resolver and stream classes are absent because Register does not enter them; their objects
// are handed out by calls instead.
std::vector<std::string> Documents::ClassNames() { return {std::string(UriClass), std::string(ContractClass)}; }

JavaPeerPtr Documents::MakeResolver() {
  auto resolver = std::make_shared<JavaTablePeer>(std::string(ResolverClass));
  resolver->AddMethod("openOutputStream", [](const JavaArgs& args) {
    auto [peer] = args.As<JavaPeerPtr>();
    const UriPeer& uri = AsUri(peer, args);
    const auto parsed = ContentUri::Parse(uri.Text());
    const auto path = parsed ? parsed->Resolve() : std::nullopt;
    if (!path) throw JavaError("java.io.FileNotFoundException: " + uri.Text());
    // Without O_CREAT the file must already exist, and O_TRUNC drops its old contents at once,
    // before the first write. O_NOFOLLOW makes the open fail when the last part of the path is a
    // link.
    const int fd = ::open(path->c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) throw JavaError("java.io.FileNotFoundException: " + uri.Text() + ": " + Errno());
    return Peer(std::make_shared<StreamPeer>(fd, *path));
  });
  return resolver;
}

}  // namespace engine::android
