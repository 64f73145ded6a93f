#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::android {

// The content URIs of the desktop stand-ins:
//   content://vo.local/tree/<folder>                      a picked folder (a document tree)
//   content://vo.local/tree/<folder>/document/<id>        a document inside that tree
//   content://vo.local/document/<path>                    a picked file
// with every part percent-encoded, "/" included, so the text splits without doubt. A document
// id is the path relative to the tree root; the tree's own id is the folder's path.
struct ContentUri {
  enum class Kind { Tree, TreeDocument, Document };

  Kind kind = Kind::Document;
  std::string root;        // Tree and TreeDocument: the tree's folder, absolute
  std::string documentId;  // TreeDocument
  std::string path;        // Document: the file, absolute

  static constexpr std::string_view Authority = "vo.local";

  static std::string ForTree(std::string_view folder);
  static std::string ForTreeDocument(std::string_view root, std::string_view documentId);
  static std::string ForDocument(std::string_view path);

  // None for another scheme or authority, a bad escape, a NUL, or a root or path that is not
  // absolute.
  [[nodiscard]] static std::optional<ContentUri> Parse(std::string_view text);
  std::string ToString() const;
  bool IsTree() const { return kind != Kind::Document; }

  // The file or folder the URI names, or none when it cannot be named safely: a document id
  // that is absolute (other than the tree's own), empty, holds a ".." part, or leads out of the
  // tree through a link; a path with a ".." part.
  [[nodiscard]] std::optional<std::string> Resolve() const;
};

std::string PercentEncode(std::string_view text);
[[nodiscard]] std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace engine::android
