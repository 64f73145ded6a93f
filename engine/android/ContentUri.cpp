/*
 * Converts between content URI text, its decoded parts and file paths. The For functions
 * percent-encode each part, Parse undoes that and decides the kind, and Resolve turns the parts
 * into a path. Parse checks the form alone and lets ".." through; Resolve is where such paths are
 * refused, so code that opens files has to go through it.
 */
#include "engine/android/ContentUri.h"

#include "engine/core/Text.h"
#include "engine/platform/Files.h"

namespace engine::android {

namespace {

constexpr std::string_view Scheme = "content://";
constexpr std::string_view TreePart = "/tree/";
constexpr std::string_view DocumentPart = "/document/";

// The unreserved characters of RFC 3986. Everything else is escaped, including "/", "%" and each
// byte of a non-ASCII character.
bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Compares whole parts, so "/a/../b" is caught while "/a..b" passes.
bool HasDotDot(std::string_view path) {
  size_t start = 0;
  // The start may equal the size after a trailing "/"; substr allows that and yields an empty last
  // part.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return true;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return false;
}

// A decoded absolute path: rooted and free of NULs.
std::optional<std::string> DecodeAbsolute(std::string_view encoded) {
  auto decoded = PercentDecode(encoded);
  if (!decoded || decoded->empty() || decoded->front() != '/') return std::nullopt;
  return decoded;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, because a byte above 127 could be negative as a char and index outside Digits. "/"
    // is 0x2F and becomes "%2F".
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += Digits[c >> 4];
      out += Digits[c & 15];
    }
  }
  return out;
}

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must be present: "%4" fails here, while "%41" gives 4 * 16 + 1 = 65, "A".
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexDigitValue(text[i + 1]);
      const int low = HexDigitValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    // Covers a raw NUL as well as "%00"; C file calls would cut the path short there.
    if (c == '\0') return std::nullopt;
    out += c;
  }
  return out;
}

std::string ContentUri::ForTree(std::string_view folder) {
  return std::string(Scheme) + std::string(Authority) + std::string(TreePart) + PercentEncode(folder);
}

std::string ContentUri::ForTreeDocument(std::string_view root, std::string_view documentId) {
  return ForTree(root) + std::string(DocumentPart) + PercentEncode(documentId);
}

std::string ContentUri::ForDocument(std::string_view path) {
  return std::string(Scheme) + std::string(Authority) + std::string(DocumentPart) + PercentEncode(path);
}

std::optional<ContentUri> ContentUri::Parse(std::string_view text) {
  if (!text.starts_with(Scheme)) return std::nullopt;
  text.remove_prefix(Scheme.size());
  // Both parts accepted next begin with "/", so a longer host name that merely starts with the
  // authority matches neither.
  if (!text.starts_with(Authority)) return std::nullopt;
  text.remove_prefix(Authority.size());
  ContentUri uri;
  if (text.starts_with(TreePart)) {
    text.remove_prefix(TreePart.size());
    // Encoded parts hold no "/", so the first "/document/" is the separator.
    const size_t split = text.find(DocumentPart);
    // Without a separator, split is npos and substr takes the whole rest, so this serves both tree
    // kinds.
    auto root = DecodeAbsolute(text.substr(0, split));
    if (!root) return std::nullopt;
    uri.root = std::move(*root);
    if (split == std::string_view::npos) {
      uri.kind = Kind::Tree;
      return uri;
    }
    // No leading "/" is required, since ids are normally relative to the root. An empty id passes
    // here and is refused by Resolve.
    auto id = PercentDecode(text.substr(split + DocumentPart.size()));
    if (!id) return std::nullopt;
    uri.kind = Kind::TreeDocument;
    uri.documentId = std::move(*id);
    return uri;
  }
  if (text.starts_with(DocumentPart)) {
    auto path = DecodeAbsolute(text.substr(DocumentPart.size()));
    if (!path) return std::nullopt;
    uri.kind = Kind::Document;
    uri.path = std::move(*path);
    return uri;
  }
  return std::nullopt;
}

std::string ContentUri::ToString() const {
  switch (kind) {
    case Kind::Tree: return ForTree(root);
    case Kind::TreeDocument: return ForTreeDocument(root, documentId);
    case Kind::Document: return ForDocument(path);
  }
  return {};
}

std::optional<std::string> ContentUri::Resolve() const {
  switch (kind) {
    case Kind::Tree:
      if (HasDotDot(root)) return std::nullopt;
      return root;
    case Kind::TreeDocument:
      if (HasDotDot(root)) return std::nullopt;
      // The tree's own id is an absolute path, which the join below would refuse, so it is matched
      // first.
      if (documentId == root) return root;
      return Files::SafeJoin(root, documentId);
    case Kind::Document:
      if (HasDotDot(path)) return std::nullopt;
      return path;
  }
  return std::nullopt;
}

}  // namespace engine::android
