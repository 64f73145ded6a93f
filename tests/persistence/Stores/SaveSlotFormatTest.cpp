/*
 * Checks how a save record becomes the bytes of a slot and back. Encoding writes the record as
 * JSON, and that text is either the slot itself (plain form) or is enciphered with AES-256, turned
 * into Base64 and wrapped as the root string of a NrbfStringStream (enciphered form). Decoding
 * takes the layers off in reverse order, and each layer has its own SaveSlotError, so a case
 * damages one layer to reach one error. The caller says which form to expect, as DecodeRecord
 * takes the same flag as EncodeRecord.
 */
#include "persistence/Stores/SaveSlotFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Crypto.h"
#include "foundation/CipherKey.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveGameData.h"
#include "persistence/SceneData.h"
#include "persistence/Stores/NrbfStringStream.h"
#include "tests/persistence/Stores/SlotTestRecord.h"
#include "tests/support/LogCapture.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes HeaderBytes = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                           0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
const Bytes StringRecordStart = {0x06, 0x01, 0x00, 0x00, 0x00};

Bytes Ascii(std::string_view text) { return {text.begin(), text.end()}; }

SlotTestSave PlayedSave() {
  SlotTestSave save;
  save.playerData.geo = 4210;
  save.playerData.charms = {1, 4, 11, 36};
  save.sceneData.items = {"Crossroads_01/Geo Rock 1", "Tutorial_01/Chest"};
  return save;
}

// Deciphers a stream root with the cipher primitives and the build key directly.
std::string DecipherRoot(const std::string& base64) {
  // The checks are EXPECT with an early return because ASSERT works only in functions returning
  // void. After a failure the empty result also makes the caller's comparison with its JSON fail.
  auto cipher = engine::Crypto::Base64Decode(base64);
  EXPECT_TRUE(cipher.Ok());
  if (!cipher) return {};
  auto plain = engine::Crypto::DecryptAes256Ecb(*cipher, CipherKey::Bytes());
  EXPECT_TRUE(plain.Ok());
  if (!plain) return {};
  return std::string(plain->begin(), plain->end());
}

// Of the four combinations only flag set and storage not protected gives the enciphered form;
// protected storage wins over the flag.
TEST(SaveSlotFormatTest, FormFollowsTheFlagUnlessStorageIsProtected) {
  EXPECT_TRUE(SaveSlotFormat::UsesEncipheredForm(true, false));
  EXPECT_FALSE(SaveSlotFormat::UsesEncipheredForm(true, true));
  EXPECT_FALSE(SaveSlotFormat::UsesEncipheredForm(false, false));
  EXPECT_FALSE(SaveSlotFormat::UsesEncipheredForm(false, true));
}

TEST(SaveSlotFormatTest, PlainSlotIsTheJsonTextAndBeginsWithABrace) {
  const Bytes bytes = SaveSlotFormat::EncodeRecord(PlayedSave(), false);
  const std::string expected =
      R"({"playerData":{"geo":4210,"version":"1.5.12620","charms":[1,4,11,36]},)"
      R"("sceneData":{"items":["Crossroads_01/Geo Rock 1","Tutorial_01/Chest"]}})";
  EXPECT_EQ(bytes, Ascii(expected));
  // Calling front() on an empty vector is undefined, so the test must stop here if nothing was
  // encoded.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.front(), '{');
}

// The cipher text of n JSON bytes is 16 * (n / 16) + 16 bytes; its Base64 text is
// 4 * ceil(bytes / 3) characters; the file is 23 + k + L bytes.
struct EncipheredCase {
  std::size_t jsonLength;
  std::size_t base64Length;
  Bytes lengthField;
};

class EncipheredLayoutTest : public ::testing::TestWithParam<EncipheredCase> {};

TEST_P(EncipheredLayoutTest, HeaderLengthTextAndEnd) {
  const EncipheredCase& c = GetParam();
  // The frame {"k":""} takes 8 characters, so a jsonLength of 79 gets 71 of x. A length below 8
  // would wrap round in the unsigned subtraction.
  const std::string json = "{\"k\":\"" + std::string(c.jsonLength - 8, 'x') + "\"}";
  ASSERT_EQ(json.size(), c.jsonLength);
  const Bytes bytes = SaveSlotFormat::Encode(json, true);

  const std::size_t k = c.lengthField.size();
  // For 80 JSON bytes the cipher text has 16 * 5 + 16 = 96 bytes and the Base64 text 4 * 32 = 128
  // characters, whose length takes k = 2 bytes, so the slot has 23 + 2 + 128 = 153 bytes.
  ASSERT_EQ(bytes.size(), 23 + k + c.base64Length);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 17), HeaderBytes);
  EXPECT_EQ(Bytes(bytes.begin() + 17, bytes.begin() + 22), StringRecordStart);
  EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.begin() + 22 + static_cast<std::ptrdiff_t>(k)), c.lengthField);
  EXPECT_EQ(bytes.back(), 0x0B);

  // The text runs from behind the length field up to the end byte. It is taken apart with the
  // primitives and not with DecodeRecord, so an error made alike in encoding and decoding cannot
  // hide.
  const std::string base64(bytes.begin() + 22 + static_cast<std::ptrdiff_t>(k), bytes.end() - 1);
  EXPECT_EQ(DecipherRoot(base64), json);
}

// Each pair differs by one JSON byte, which fills the last block and so adds a whole block of
// padding: 79 bytes need 80, but 80 need 96. That step moves the Base64 length from 108 to 128,
// past the 127 that one length byte can hold, and in the second pair past 16383, the limit of two
// bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, EncipheredLayoutTest,
                         ::testing::Values(EncipheredCase{79, 108, {0x6C}},             // 80 cipher bytes
                                           EncipheredCase{80, 128, {0x80, 0x01}},       // 96 cipher bytes
                                           EncipheredCase{12271, 16364, {0xEC, 0x7F}},  // 12272 cipher bytes
                                           EncipheredCase{12272, 16384, {0x80, 0x80, 0x01}}));

class SlotRoundTripTest : public ::testing::TestWithParam<bool> {};

TEST_P(SlotRoundTripTest, RecordComesBackEqual) {
  const bool enciphered = GetParam();
  const SlotTestSave save = PlayedSave();
  const Bytes bytes = SaveSlotFormat::EncodeRecord(save, enciphered);
  const auto read = SaveSlotFormat::DecodeRecord<SlotTestSave>(bytes, enciphered);
  ASSERT_TRUE(read.Ok()) << read.message;
  EXPECT_EQ(*read.record, save);
}

INSTANTIATE_TEST_SUITE_P(Forms, SlotRoundTripTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Enciphered" : "Plain");
                         });

// An enciphered slot read as plain begins with the byte 0x00, which cannot start JSON, so it fails
// with NotSaveRecord. A plain slot read as enciphered begins with a brace instead of a stream
// header and fails at the first layer with NotStream.
TEST(SaveSlotFormatTest, OtherFormFailsBothWaysAndLogsNothingItself) {
  testsupport::LogCapture log;
  const SlotTestSave save = PlayedSave();
  SlotTestSave live;
  live.playerData.geo = 77;
  const SlotTestSave before = live;

  for (const bool writtenEnciphered : {true, false}) {
    SCOPED_TRACE(writtenEnciphered ? "written enciphered, read plain" : "written plain, read enciphered");
    const Bytes bytes = SaveSlotFormat::EncodeRecord(save, writtenEnciphered);
    const auto read = SaveSlotFormat::DecodeRecord<SlotTestSave>(bytes, !writtenEnciphered);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.error, writtenEnciphered ? SaveSlotError::NotSaveRecord : SaveSlotError::NotStream);
    EXPECT_FALSE(read.message.empty());
    // The live record is replaced only after a successful read, so a failed load leaves it whole;
    // the comparison with before checks this.
    if (read) live = *read.record;
  }
  EXPECT_EQ(live, before);
  EXPECT_TRUE(log.Entries().empty());
}

TEST(SaveSlotFormatTest, StreamOfAnotherWriterReads) {
  // Root id 5, a second string before the root: still a stream whose root object is the text.
  const std::string json = R"({"playerData":{"geo":9},"sceneData":{}})";
  const std::string cipher = [&] {
    auto c = engine::Crypto::EncryptAes256Ecb(engine::Crypto::Bytes(json), CipherKey::Bytes());
    return engine::Crypto::Base64Encode(*c);
  }();
  Bytes stream = {0x00, 0x05, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  const Bytes other = {0x06, 0x02, 0x00, 0x00, 0x00, 0x01, 'z'};
  stream.insert(stream.end(), other.begin(), other.end());
  const Bytes rootStart = {0x06, 0x05, 0x00, 0x00, 0x00, static_cast<uint8_t>(cipher.size())};
  // One byte holds the length in rootStart only below 128, as its high bit would announce a
  // further length byte. The 39 JSON bytes give 48 cipher bytes and so 64 characters.
  ASSERT_LT(cipher.size(), 128u);
  stream.insert(stream.end(), rootStart.begin(), rootStart.end());
  stream.insert(stream.end(), cipher.begin(), cipher.end());
  stream.push_back(0x0B);

  const auto read = SaveSlotFormat::DecodeRecord<SlotTestSave>(stream, true);
  ASSERT_TRUE(read.Ok()) << read.message;
  EXPECT_EQ(read.record->playerData.geo, 9);
  EXPECT_EQ(read.record->playerData.version, "1.5.12620");  // silent in the text: constructor value
}

struct BadSlotCase {
  const char* name;
  Bytes bytes;
  // The flag handed to DecodeRecord, not a property of the bytes.
  bool enciphered;
  SaveSlotError error;
  const char* message;
};

// Wraps the root text as it is, with no enciphering and no Base64, so a case can put a fault in
// either of those layers inside a stream that is well formed.
Bytes Stream(std::string_view root) { return NrbfStringStream::Write(root); }
Bytes Enciphered(std::string_view json) { return SaveSlotFormat::Encode(json, true); }
// Goes through the same steps as an enciphered slot apart from the key, so the stream and Base64
// layers pass and the failure comes from the cipher layer or after it.
Bytes WrongKeySlot(std::string_view json) {
  const std::string key = "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz";
  auto c = engine::Crypto::EncryptAes256Ecb(engine::Crypto::Bytes(json), engine::Crypto::Bytes(key));
  return NrbfStringStream::Write(engine::Crypto::Base64Encode(*c));
}
// The drop must not exceed the size, as the unsigned difference would wrap round and ask resize
// for a huge length.
Bytes Cut(Bytes bytes, std::size_t drop) {
  bytes.resize(bytes.size() - drop);
  return bytes;
}

// Erases n bytes, at most the size. Dropping 17 takes off exactly the header and leaves the string
// record's 0x06 in front.
Bytes DropFront(Bytes bytes, std::size_t n) {
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
  return bytes;
}

Bytes WithNul(std::string text, std::size_t at) {
  text.insert(at, 1, '\0');
  return Ascii(text);
}

const std::string GoodJson = R"({"playerData":{"geo":1},"sceneData":{"items":[]}})";

class BadSlotTest : public ::testing::TestWithParam<BadSlotCase> {};

TEST_P(BadSlotTest, FailsWithTheReason) {
  const BadSlotCase& c = GetParam();
  const auto read = SaveSlotFormat::DecodeRecord<SlotTestSave>(c.bytes, c.enciphered);
  EXPECT_FALSE(read.Ok());
  EXPECT_EQ(read.error, c.error);
  // The message is compared as well because one error covers several faults: NotStream alone
  // stands for a cut stream, a missing header and a record of another type.
  EXPECT_EQ(read.message, c.message);
}

// CutInText drops the end byte and the last 19 of 88 Base64 characters, so the length field
// promises more text than follows. SharedDataJson passes the stream, Base64, cipher and JSON
// layers and fails only for want of playerData. In PlainWithNulByte, offset 16 is between the
// closing brace of playerData and the comma, in a text that would read without the NUL.
INSTANTIATE_TEST_SUITE_P(
    Slots, BadSlotTest,
    ::testing::Values(
        BadSlotCase{"EmptyEnciphered", {}, true, SaveSlotError::NoData, "the slot holds no data"},
        BadSlotCase{"EmptyPlain", {}, false, SaveSlotError::NoData, "the slot holds no data"},
        BadSlotCase{"CutBeforeEnd", Cut(Enciphered(GoodJson), 1), true, SaveSlotError::NotStream,
                    "the serialised stream is cut short before its end record"},
        BadSlotCase{"CutInText", Cut(Enciphered(GoodJson), 20), true, SaveSlotError::NotStream,
                    "the serialised stream is cut short before its end record"},
        BadSlotCase{"NoHeader", DropFront(Enciphered(GoodJson), 17), true,
                    SaveSlotError::NotStream, "the data does not begin with a serialised stream header"},
        BadSlotCase{"NullRoot", {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
                                 0x00, 0x00, 0x00, 0x0A, 0x0B},
                    true, SaveSlotError::NotStream, "the serialised stream holds a record other than a string"},
        BadSlotCase{"BadBase64Character", Stream("not*base64=="), true, SaveSlotError::NotBase64,
                    "the stored text is not valid Base64"},
        BadSlotCase{"BadBase64Padding", Stream("QUJD="), true, SaveSlotError::NotBase64,
                    "the stored text is not valid Base64"},
        // "QUJD" is the three bytes "ABC": not a whole cipher block.
        BadSlotCase{"NotWholeBlocks", Stream("QUJD"), true, SaveSlotError::NotCipherText,
                    "the stored data does not decipher under the key"},
        BadSlotCase{"EmptyRootText", Stream(""), true, SaveSlotError::NotCipherText,
                    "the stored data does not decipher under the key"},
        BadSlotCase{"SharedDataJson", Enciphered(R"({"pairs":[]})"), true, SaveSlotError::NotSaveRecord,
                    "the JSON text is not a save record: it has no member \"playerData\""},
        BadSlotCase{"ArrayJson", Enciphered("[1,2]"), true, SaveSlotError::NotSaveRecord,
                    "the JSON text is not an object"},
        BadSlotCase{"MalformedJson", Enciphered(R"({"playerData":)"), true, SaveSlotError::NotSaveRecord,
                    "the text is not valid JSON"},
        BadSlotCase{"PlayerDataNotAnObject", Ascii(R"({"playerData":5,"sceneData":{}})"), false,
                    SaveSlotError::NotSaveRecord,
                    "the JSON text is not a save record: member \"playerData\" is not an object"},
        BadSlotCase{"SceneDataMissing", Ascii(R"({"playerData":{}})"), false, SaveSlotError::NotSaveRecord,
                    "the JSON text is not a save record: it has no member \"sceneData\""},
        BadSlotCase{"TrailingText", Ascii(GoodJson + "x"), false, SaveSlotError::NotSaveRecord,
                    "the text is not valid JSON"},
        BadSlotCase{"PlainWithNulByte", WithNul(R"({"playerData":{},"sceneData":{}})", 16), false,
                    SaveSlotError::NotSaveRecord, "the text is not valid JSON"}),
    [](const ::testing::TestParamInfo<BadSlotCase>& info) { return std::string(info.param.name); });

TEST(SaveSlotFormatTest, WrongKeyFails) {
  const auto read = SaveSlotFormat::DecodeRecord<SlotTestSave>(WrongKeySlot(GoodJson), true);
  EXPECT_FALSE(read.Ok());
  // A wrong key almost always breaks the padding; if the padding happens to check out, the
  // deciphered bytes are no JSON.
  EXPECT_TRUE(read.error == SaveSlotError::NotCipherText || read.error == SaveSlotError::NotSaveRecord);
}

// Deterministic mutations of good slots: flips, overwrites, inserts, deletes and cuts. No
// mutation may crash or hang, each failure names its reason, and an enciphered slot that still
// decodes must decode to the original record (a changed cipher block deciphers to noise).
TEST(SaveSlotFormatTest, MutatedSlotsFailCleanly) {
  testsupport::LogCapture log;
  const SlotTestSave save = PlayedSave();
  // A fixed seed with mt19937 gives the same sequence everywhere, and the plain % keeps it so, as
  // the standard distributions may differ between libraries. A failing round can therefore be
  // repeated.
  std::mt19937 random(12620);
  int decoded = 0;
  for (const bool enciphered : {true, false}) {
    const Bytes good = SaveSlotFormat::EncodeRecord(save, enciphered);
    for (int round = 0; round < 2500; ++round) {
      Bytes bytes = good;
      const int edits = 1 + static_cast<int>(random() % 3);
      // An erase or a cut to length 0 can leave nothing, and random() % 0 is undefined, so the
      // edits stop there. The empty slot is still decoded.
      for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 5) {
          // A bit flip always changes the byte, but the overwrite in case 1 can draw the value
          // already there, so a slot may come through unchanged. The cut keeps the bytes before
          // the chosen position.
          case 0: bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8)); break;
          case 1: bytes[at] = static_cast<uint8_t>(random()); break;
          case 2: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(random())); break;
          case 3: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
          default: bytes.resize(at); break;
        }
      }
      const auto read = SaveSlotFormat::DecodeRecord<SlotTestSave>(bytes, enciphered);
      if (read) {
        ++decoded;
        // Only this form must give the original back. In a plain slot one changed bit can still
        // leave good JSON: flipping the lowest bit of the 4 in 4210 gives 5210, which reads as a
        // valid record.
        if (enciphered) {
          EXPECT_EQ(*read.record, save) << "round " << round;
        }
      } else {
        EXPECT_FALSE(read.message.empty()) << "round " << round;
      }
    }
  }
  // The engine's JSON reader warns about members of the wrong type in mutated plain texts;
  // the slot decoder itself writes nothing.
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.rfind("Json: field", 0), 0u) << entry.text;
  RecordProperty("decoded", decoded);
}

// Slot texts the game does not write (members in another order, duplicates, a byte order mark,
// values of the wrong type) read as the document reader reads them: the last duplicate wins
// whole, and each wrong value warns once.
struct UnwrittenTextCase {
  const char* name;
  std::string json;
  SlotTestSave expected;
  // The complete log expected from one read, in order; empty means that nothing may be logged.
  std::vector<std::string> warnings;
};

SlotTestSave SaveWith(int geo, std::vector<int> charms = {}, std::vector<std::string> items = {}) {
  SlotTestSave save;
  save.playerData.geo = geo;
  save.playerData.charms = std::move(charms);
  save.sceneData.items = std::move(items);
  return save;
}

class UnwrittenSlotTextTest : public ::testing::TestWithParam<UnwrittenTextCase> {};

TEST_P(UnwrittenSlotTextTest, ReadsAsTheDocumentReaderReadsIt) {
  const UnwrittenTextCase& c = GetParam();
  for (const bool enciphered : {false, true}) {
    SCOPED_TRACE(enciphered ? "enciphered" : "plain");
    // Made anew for each form, so a text that warns once is seen to warn once in both; a shared
    // capture would hold two entries after the second pass.
    testsupport::LogCapture log;
    const auto read = SaveSlotFormat::DecodeRecord<SlotTestSave>(SaveSlotFormat::Encode(c.json, enciphered), enciphered);
    ASSERT_TRUE(read.Ok()) << read.message;
    EXPECT_EQ(*read.record, c.expected);
    EXPECT_EQ(log.Texts(), c.warnings);
  }
}

// Duplicates are settled before types are looked at. With geo given as 5 and then as "x", only "x"
// counts, so geo stays at the new record's 0 and not at 5. A second playerData replaces the first
// as a whole, so the charms [1] of the first are gone and not merged in. A byte order mark in
// front of the text is skipped in both forms.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnwrittenSlotTextTest,
    ::testing::Values(
        UnwrittenTextCase{"MembersInAnotherOrder",
                          R"({"sceneData":{"items":["a"]},"playerData":{"charms":[2],"geo":7}})",
                          SaveWith(7, {2}, {"a"}),
                          {}},
        UnwrittenTextCase{"LastDuplicateWins", R"({"playerData":{"geo":5,"charms":[1],"geo":6},"sceneData":{}})",
                          SaveWith(6, {1}), {}},
        UnwrittenTextCase{"LastDuplicateRecordWinsWhole",
                          R"({"playerData":{"geo":5,"charms":[1]},"playerData":{"geo":6},"sceneData":{}})",
                          SaveWith(6), {}},
        UnwrittenTextCase{"LastDuplicateOfTheWrongType", R"({"playerData":{"geo":5,"geo":"x"},"sceneData":{}})",
                          SaveWith(0),
                          {"Json: field \"playerData.geo\" of SlotTestSave expects Int32; kept its value"}},
        UnwrittenTextCase{"ByteOrderMark", "\xEF\xBB\xBF" R"({"playerData":{"geo":3},"sceneData":{}})", SaveWith(3), {}},
        UnwrittenTextCase{"WrongTypeWarnsOnce",
                          R"({"playerData":{"geo":1,"version":2,"charms":[1]},"sceneData":{"items":[]}})",
                          SaveWith(1, {1}),
                          {"Json: field \"playerData.version\" of SlotTestSave expects String; kept its value"}}),
    [](const ::testing::TestParamInfo<UnwrittenTextCase>& info) { return std::string(info.param.name); });

// A late-game record (hundreds of visited scenes, thousands of world items) in both forms.
TEST(SaveGameDataSlotFormatTest, LateGameRecordRoundTrips) {
  SaveGameData written;
  written.playerData->geo = 4210;
  written.playerData->playTime = 136125.5f;
  for (int i = 0; i < 300; ++i) written.playerData->scenesVisited.push_back("Room_" + std::to_string(i));
  for (int i = 0; i < 600; ++i) {
    // A new object for each round; pushing one shared object would leave 600 pointers to the last
    // values.
    auto item = std::make_shared<PersistentBoolData>();
    item->id = "Wall " + std::to_string(i);
    item->sceneName = "Room_" + std::to_string(i % 40);
    item->activated = (i % 3) == 0;
    written.sceneData->persistentBoolItems.push_back(item);
  }
  const std::string text = engine::Json::Write(written);
  SaveGameData straight;
  EXPECT_TRUE(engine::Json::ReadDirect(text, engine::Instance::Of(straight), true))
      << "a written record reads straight into a new one, with no document between";
  for (const bool enciphered : {false, true}) {
    SCOPED_TRACE(enciphered ? "enciphered" : "plain");
    testsupport::LogCapture log;
    const auto read = SaveSlotFormat::DecodeRecord<SaveGameData>(SaveSlotFormat::Encode(text, enciphered), enciphered);
    ASSERT_TRUE(read.Ok()) << read.message;
    // Comparing the written texts compares the items by content; the vector holds shared_ptr,
    // whose == compares addresses.
    EXPECT_EQ(engine::Json::Write(*read.record), text);
    // Must stop on a wrong count, as index 599 is used next. Item 599 has scene 599 % 40 = 39, and
    // 597 is a multiple of 3 and so activated.
    ASSERT_EQ(read.record->sceneData->persistentBoolItems.size(), 600u);
    EXPECT_EQ(read.record->sceneData->persistentBoolItems[599]->id, "Wall 599");
    EXPECT_EQ(read.record->sceneData->persistentBoolItems[599]->sceneName, "Room_39");
    EXPECT_TRUE(read.record->sceneData->persistentBoolItems[597]->activated);
    EXPECT_EQ(read.record->playerData->scenesVisited.size(), 300u);
    EXPECT_TRUE(log.Entries().empty());
  }
}

// The game's own save record: both forms round trip, and a slot of the other form leaves the
// live records as they were.
class SaveGameDataSlotTest : public ::testing::TestWithParam<bool> {};

TEST_P(SaveGameDataSlotTest, RoundTripsIntoANewRecordOnly) {
  const bool enciphered = GetParam();
  SaveGameData written;
  written.playerData->geo = 321;
  written.playerData->scenesVisited = {"Tutorial_01", "Town"};
  auto item = std::make_shared<PersistentBoolData>();
  item->id = "Chest";
  item->sceneName = "Tutorial_01";
  item->activated = true;
  written.sceneData->persistentBoolItems.push_back(item);
  const Bytes bytes = SaveSlotFormat::EncodeRecord(written, enciphered);
  EXPECT_EQ(bytes.front(), enciphered ? 0x00 : '{');

  // This record is not handed to the decoder; its geo of 5 must outlast a read that finds 321.
  SaveGameData live;
  live.playerData->geo = 5;
  const auto read = SaveSlotFormat::DecodeRecord<SaveGameData>(bytes, enciphered);
  ASSERT_TRUE(read.Ok()) << read.message;
  EXPECT_EQ(read.record->playerData->geo, 321);
  EXPECT_EQ(read.record->playerData->scenesVisited, (std::vector<std::string>{"Tutorial_01", "Town"}));
  ASSERT_EQ(read.record->sceneData->persistentBoolItems.size(), 1u);
  EXPECT_EQ(read.record->sceneData->persistentBoolItems[0]->id, "Chest");
  EXPECT_TRUE(read.record->sceneData->persistentBoolItems[0]->activated);
  EXPECT_EQ(live.playerData->geo, 5);
  EXPECT_EQ(engine::Json::Write(*read.record), engine::Json::Write(written));
}

TEST_P(SaveGameDataSlotTest, OtherFormFailsAndLiveDataStays) {
  const bool writtenEnciphered = GetParam();
  SaveGameData written;
  written.playerData->geo = 321;
  const Bytes bytes = SaveSlotFormat::EncodeRecord(written, writtenEnciphered);

  SaveGameData live;
  live.playerData->geo = 5;
  const std::string before = engine::Json::Write(live);
  const auto read = SaveSlotFormat::DecodeRecord<SaveGameData>(bytes, !writtenEnciphered);
  EXPECT_FALSE(read.Ok());
  EXPECT_EQ(read.message, writtenEnciphered ? "the text is not valid JSON"
                                            : "the data does not begin with a serialised stream header");
  EXPECT_EQ(engine::Json::Write(live), before);
}

// The shared-data text is enciphered and wrapped just like a slot, so the layers below the JSON
// all pass and only the check for the record's members tells it from a save.
TEST(SaveGameDataSlotFormatTest, SharedDataTextIsNoSaveRecord) {
  const auto read = SaveSlotFormat::DecodeRecord<SaveGameData>(
      SaveSlotFormat::Encode(R"({"pairs":[{"Key":"RecPermadeathMode","Value":"1"}]})", true), true);
  EXPECT_FALSE(read.Ok());
  EXPECT_EQ(read.message, "the JSON text is not a save record: it has no member \"playerData\"");
}

// In OtherFormFailsAndLiveDataStays the suffix names the form written, not the one read.
INSTANTIATE_TEST_SUITE_P(Forms, SaveGameDataSlotTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Enciphered" : "Plain");
                         });

}  // namespace
