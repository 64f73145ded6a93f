/*
 * Writes and reads a string in the .NET binary serialisation format: a 17-byte header, string
 * records and an end byte. Write puts out a single record, while Read takes any number of them and
 * answers the one whose id the header names as the root. Read stops at the first problem and
 * reports it as an NrbfError, which Describe puts into words.
 */
#include "persistence/Stores/NrbfStringStream.h"

#include <unordered_map>

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"

namespace {

constexpr uint8_t SerializedStreamHeader = 0x00;
constexpr uint8_t BinaryObjectString = 0x06;
constexpr uint8_t MessageEnd = 0x0B;

constexpr int32_t RootId = 1;
constexpr int32_t HeaderId = -1;
constexpr int32_t MajorVersion = 1;
constexpr int32_t MinorVersion = 0;

}  // namespace

std::vector<uint8_t> NrbfStringStream::Write(std::string_view text) {
  engine::BinaryWriter writer;
  writer.WriteUInt8(SerializedStreamHeader);
  // The header names this id as the root and the string record below carries it again; Read finds
  // the text by that match, so the two must stay equal.
  writer.WriteInt32(RootId);
  writer.WriteInt32(HeaderId);
  writer.WriteInt32(MajorVersion);
  writer.WriteInt32(MinorVersion);
  writer.WriteUInt8(BinaryObjectString);
  writer.WriteInt32(RootId);
  writer.WriteString(text);
  writer.WriteUInt8(MessageEnd);
  return writer.Take();
}

NrbfReadResult NrbfStringStream::Read(std::span<const uint8_t> bytes) {
  engine::BinaryReader reader(bytes);
  const auto fail = [](NrbfError error) { return NrbfReadResult{std::nullopt, error}; };

  const auto first = reader.ReadUInt8();
  if (!first || *first != SerializedStreamHeader) return fail(NrbfError::NoHeader);
  const auto rootId = reader.ReadInt32();
  const auto headerId = reader.ReadInt32();
  const auto major = reader.ReadInt32();
  const auto minor = reader.ReadInt32();
  // Ten bytes of input, for example, hold the first byte and two ints but not the major version,
  // and end here. The header id only has to be present; its value is not compared.
  if (!rootId || !headerId || !major || !minor) return fail(NrbfError::Truncated);
  if (*major != MajorVersion || *minor != MinorVersion) return fail(NrbfError::UnsupportedVersion);

  // Kept by id because the root may be any of the strings, and it is looked up only after the end
  // record.
  std::unordered_map<int32_t, std::string> strings;
  for (;;) {
    const auto type = reader.ReadUInt8();
    if (!type) return fail(NrbfError::Truncated);
    // Bytes after the end record are not looked at.
    if (*type == MessageEnd) break;
    if (*type != BinaryObjectString) return fail(NrbfError::UnsupportedRecord);
    const auto objectId = reader.ReadInt32();
    if (!objectId) return fail(NrbfError::Truncated);
    // Remembered because a failed length read does not say why it failed; the scan below starts
    // again from here.
    const std::size_t lengthAt = reader.Position();
    const auto length = reader.Read7BitEncodedInt();
    if (!length) {
      // Ran off the end inside the length, or a length of more than five bytes.
      bool ranOff = true;
      // A set high bit means that another length byte follows. Input ending in 0x80 0x80 is two
      // unfinished bytes, so Truncated; five bytes of 0xFF are already too many, so BadLength.
      for (std::size_t i = lengthAt; i < bytes.size() && ranOff; ++i) ranOff = (bytes[i] & 0x80) != 0;
      return fail(ranOff && bytes.size() - lengthAt < 5 ? NrbfError::Truncated : NrbfError::BadLength);
    }
    // Tested before the cast below, which would turn -1 into a huge size and report Truncated
    // instead.
    if (*length < 0) return fail(NrbfError::BadLength);
    if (static_cast<std::size_t>(*length) > reader.Remaining()) return fail(NrbfError::Truncated);
    const auto value = reader.ReadBytes(static_cast<std::size_t>(*length));
    if (!value) return fail(NrbfError::Truncated);
    std::string text(value->begin(), value->end());
    if (!strings.emplace(*objectId, std::move(text)).second) return fail(NrbfError::DuplicateId);
  }

  auto root = strings.find(*rootId);
  // JsonSharedData gives up on a file with this error, while after any other it tries the bytes as
  // plain text, so the distinction matters.
  if (root == strings.end()) return fail(NrbfError::RootNotString);
  return {std::move(root->second), NrbfError::None};
}

// The views point at string literals, so they stay valid for good.
std::string_view NrbfStringStream::Describe(NrbfError error) {
  switch (error) {
    case NrbfError::None: return "no error";
    case NrbfError::NoHeader: return "the data does not begin with a serialised stream header";
    case NrbfError::UnsupportedVersion: return "the serialised stream has an unsupported version";
    case NrbfError::Truncated: return "the serialised stream is cut short before its end record";
    case NrbfError::BadLength: return "a string length in the serialised stream is malformed";
    case NrbfError::DuplicateId: return "the serialised stream holds two objects with one id";
    case NrbfError::UnsupportedRecord: return "the serialised stream holds a record other than a string";
    case NrbfError::RootNotString: return "the root object of the serialised stream is not a string";
  }
  return "unknown error";
}
