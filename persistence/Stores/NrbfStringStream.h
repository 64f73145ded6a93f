#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class NrbfError {
  None,
  NoHeader,           // empty, or the first record is not the stream header
  UnsupportedVersion, // a header version other than 1.0
  Truncated,          // the bytes end before the message-end record
  BadLength,          // a string length that is malformed or runs past the end
  DuplicateId,        // two objects with one id
  UnsupportedRecord,  // a record other than an object string before the message end
  RootNotString,      // no object string carries the header's root id
};

struct NrbfReadResult {
  std::optional<std::string> text;  // the root string on success
  NrbfError error = NrbfError::None;

  bool Ok() const { return text.has_value(); }
  explicit operator bool() const { return Ok(); }
};

// One text as the root object of a binary-serialised stream: the header record (root id 1,
// header id -1, version 1.0), an object-string record (id 1, the byte count as a 7-bit integer,
// the UTF-8 bytes) and the message-end record. Enciphered save slots and "shared.dat" are
// stored this way, so the bytes are a stored format.
class NrbfStringStream final {
 public:
  NrbfStringStream() = delete;

  static std::vector<uint8_t> Write(std::string_view text);

  // Reads a stream of object strings ended by the message-end record and answers the one
  // whose id is the header's root id. Bytes after the message end are not read, as a full
  // reader of the format does. Any other record type is refused: nothing here stores one.
  [[nodiscard]] static NrbfReadResult Read(std::span<const uint8_t> bytes);

  // A short English description for log lines.
  static std::string_view Describe(NrbfError error);
};
