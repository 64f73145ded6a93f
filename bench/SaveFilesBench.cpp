// One enciphered save slot of a full save record (about 200 kB of JSON): the bytes a save
// hands to the platform, and a load back to a new record, and the load's JSON step alone. Each
// is paired with its floor, the same work done by the bare libraries (the JSON library's dump
// or parse of a document, the cipher library's AES and Base64), and prints ours over the floor
// as "ratio".

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchPair.h"
#include "engine/reflect/Json.h"
#include "foundation/CipherKey.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveGameData.h"
#include "persistence/SceneData.h"
#include "persistence/Stores/SaveSlotFormat.h"

namespace {

// A late-game record: many visited scenes and many persistent world items.
SaveGameData LateGameSave() {
  // The defaults of SaveGameData supply the playerData and sceneData objects that are dereferenced
  // here, so the function only fills them. The items spread over 40 scene names, 1800 / 40 = 45 to
  // a scene, and one in three is activated, 600 in total.
  SaveGameData save;
  PlayerData& pd = *save.playerData;
  pd.geo = 4210;
  pd.playTime = 136125.5f;
  pd.equippedCharms = {1, 4, 11, 36};
  for (int i = 0; i < 900; ++i) pd.scenesVisited.push_back("Crossroads_" + std::to_string(i));
  for (int i = 0; i < 1800; ++i) {
    auto item = std::make_shared<PersistentBoolData>();
    item->id = "Breakable Wall " + std::to_string(i);
    item->sceneName = "Fungus2_" + std::to_string(i % 40);
    item->activated = (i % 3) == 0;
    save.sceneData->persistentBoolItems.push_back(item);
  }
  return save;
}

// The argument is an earlier reading of the thread clock, not a duration; the result is the time
// this thread has spent since then.
double Seconds(double since) { return bench::ThreadSeconds() - since; }

// AES-256 in electronic-codebook mode with padding, as the slot cipher runs it.
std::vector<unsigned char> BareAes(const unsigned char* in, std::size_t size, bool encrypt) {
  // The context belongs to this function and is freed before the return; the caller gets only the
  // bytes.
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // Codebook mode uses no initialisation vector, hence the second null. The last argument picks
  // the direction, so one function serves both the write floor and the read floor.
  EVP_CipherInit_ex(ctx, EVP_aes_256_ecb(), nullptr, CipherKey::Bytes().data(), nullptr, encrypt ? 1 : 0);
  // Padding adds between 1 and 16 bytes when enciphering, so 32 bytes in give 48 out, and the
  // buffer needs a spare block beyond the input size. When deciphering the result is shorter than
  // the input.
  std::vector<unsigned char> out(size + 16);
  int written = 0, last = 0;
  EVP_CipherUpdate(ctx, out.data(), &written, in, int(size));
  // The final call writes the last padded block, or when deciphering checks and drops the padding.
  // It must write after the bytes already produced, so both counts are added for the true size.
  EVP_CipherFinal_ex(ctx, out.data() + written, &last);
  out.resize(std::size_t(written + last));
  EVP_CIPHER_CTX_free(ctx);
  return out;
}

// Floor for the "write" pair. It is registered ahead of BM_WriteEncipheredSlot, and Google
// Benchmark runs in registration order by default, so the floor has been noted when the partner
// asks for its ratio.
void BM_WriteEncipheredSlotBare(benchmark::State& state) {
  // The record is turned into a document once, before the clock is read, so the loop pays only for
  // the dump. The ordered document keeps the members in the order in which the record was written.
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(engine::Json::Write(LateGameSave()));
  const double start = bench::ThreadSeconds();
  for (auto _ : state) {
    const std::string json = document.dump();
    const std::vector<unsigned char> cipher = BareAes(reinterpret_cast<const unsigned char*>(json.data()), json.size(), true);
    // Base64 gives four characters for each three bytes, rounded up, and EVP_EncodeBlock also
    // writes a closing zero byte. For 16 bytes of cipher that is 4 * (18 / 3) + 1 = 25.
    std::string base64(4 * ((cipher.size() + 2) / 3) + 1, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), cipher.data(), int(cipher.size()));
    benchmark::DoNotOptimize(base64);
  }
  // The mean seconds of one iteration. The iteration count is read after the loop, when it stands
  // at its final value.
  const double floor = Seconds(start) / double(state.iterations());
  // Google Benchmark may call the function several times with different iteration counts, so the
  // count goes in along with the mean. The key must match the one given to SetRatio by the
  // partner.
  bench::PairFloors::Get().Note("write", floor, state.iterations());
  state.counters["floor_ms"] = floor * 1e3;
}
BENCHMARK(BM_WriteEncipheredSlotBare)->Unit(benchmark::kMillisecond);

void BM_WriteEncipheredSlot(benchmark::State& state) {
  const SaveGameData save = LateGameSave();
  // The sizes are declared outside the loop so that the last iteration's values are still there
  // for the counters.
  std::size_t jsonBytes = 0;
  std::size_t slotBytes = 0;
  const double start = bench::ThreadSeconds();
  for (auto _ : state) {
    // Turning the record into text is inside the loop because it is part of the cost of a save;
    // the floor starts from a ready document instead.
    const std::string json = engine::Json::Write(save);
    std::vector<uint8_t> bytes = SaveSlotFormat::Encode(json, true);
    jsonBytes = json.size();
    slotBytes = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  const double ours = Seconds(start) / double(state.iterations());
  state.counters["ours_ms"] = ours * 1e3;
  bench::PairFloors::Get().SetRatio(state, "write", ours);
  state.counters["json_bytes"] = double(jsonBytes);
  state.counters["slot_bytes"] = double(slotBytes);
}
BENCHMARK(BM_WriteEncipheredSlot)->Unit(benchmark::kMillisecond);

void BM_ReadEncipheredSlotBare(benchmark::State& state) {
  // The Base64 text is prepared once, outside the timing, by the same steps that the write floor
  // measures.
  const std::string json = engine::Json::Write(LateGameSave());
  const std::vector<unsigned char> cipher = BareAes(reinterpret_cast<const unsigned char*>(json.data()), json.size(), true);
  std::string base64(4 * ((cipher.size() + 2) / 3) + 1, '\0');
  // The returned length leaves out the closing zero byte, so it is a multiple of four, as
  // EVP_DecodeBlock requires.
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), cipher.data(), int(cipher.size()));
  const double start = bench::ThreadSeconds();
  for (auto _ : state) {
    std::vector<unsigned char> raw(std::size_t(length) / 4 * 3);
    const int decoded = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(base64.data()), length);
    // EVP_DecodeBlock counts the bytes that stand for "=" padding, so its result can exceed the
    // cipher's size by one or two. Rounding down to whole 16-byte blocks removes them: 16 bytes
    // become 24 characters, decode to 18, and 18 / 16 * 16 gives 16 again.
    const std::vector<unsigned char> plain = BareAes(raw.data(), std::size_t(decoded) / 16 * 16, false);
    const nlohmann::json document = nlohmann::json::parse(plain.begin(), plain.end());
    benchmark::DoNotOptimize(document);
  }
  const double floor = Seconds(start) / double(state.iterations());
  bench::PairFloors::Get().Note("read", floor, state.iterations());
  state.counters["floor_ms"] = floor * 1e3;
}
BENCHMARK(BM_ReadEncipheredSlotBare)->Unit(benchmark::kMillisecond);

void BM_ReadEncipheredSlot(benchmark::State& state) {
  // The slot's bytes are made once and read again in each iteration, so encoding is not part of
  // the figure.
  const std::vector<uint8_t> bytes = SaveSlotFormat::EncodeRecord(LateGameSave(), true);
  const double start = bench::ThreadSeconds();
  for (auto _ : state) {
    auto read = SaveSlotFormat::DecodeRecord<SaveGameData>(bytes, true);
    // A failed read marks the run as an error carrying the reader's message, so a broken load
    // can't pass for a fast one.
    if (!read) state.SkipWithError(read.message.c_str());
    benchmark::DoNotOptimize(read);
  }
  const double ours = Seconds(start) / double(state.iterations());
  state.counters["ours_ms"] = ours * 1e3;
  bench::PairFloors::Get().SetRatio(state, "read", ours);
  state.counters["slot_bytes"] = double(bytes.size());
}
BENCHMARK(BM_ReadEncipheredSlot)->Unit(benchmark::kMillisecond);

// The JSON step alone: the slot's text into a new record, against a plain parse of the same
// text into a document.
void BM_ReadRecordTextBare(benchmark::State& state) {
  const std::string json = engine::Json::Write(LateGameSave());
  const double start = bench::ThreadSeconds();
  for (auto _ : state) {
    // The same call as in the read floor but on plain text, so the gap between the two floors is
    // the cost of Base64 and AES.
    const nlohmann::json document = nlohmann::json::parse(json.begin(), json.end());
    benchmark::DoNotOptimize(document);
  }
  const double floor = Seconds(start) / double(state.iterations());
  bench::PairFloors::Get().Note("text", floor, state.iterations());
  state.counters["floor_ms"] = floor * 1e3;
}
BENCHMARK(BM_ReadRecordTextBare)->Unit(benchmark::kMillisecond);

void BM_ReadRecordText(benchmark::State& state) {
  const std::string json = engine::Json::Write(LateGameSave());
  const double start = bench::ThreadSeconds();
  for (auto _ : state) {
    // The reader is handed plain JSON text, so this ratio shows the record work without the byte
    // steps that the "read" ratio includes.
    auto read = SaveSlotFormat::ReadNewRecord<SaveGameData>(json);
    if (!read) state.SkipWithError(read.message.c_str());
    benchmark::DoNotOptimize(read);
  }
  const double ours = Seconds(start) / double(state.iterations());
  state.counters["ours_ms"] = ours * 1e3;
  bench::PairFloors::Get().SetRatio(state, "text", ours);
  state.counters["json_bytes"] = double(json.size());
}
BENCHMARK(BM_ReadRecordText)->Unit(benchmark::kMillisecond);

// The byte steps alone (cipher, Base64, stream), without the JSON record work.
void BM_EncodeDecodeTextOnly(benchmark::State& state) {
  // This one has no floor and sets no ratio; it reports throughput instead.
  const std::string json = engine::Json::Write(LateGameSave());
  for (auto _ : state) {
    std::vector<uint8_t> bytes = SaveSlotFormat::Encode(json, true);
    auto text = SaveSlotFormat::DecodeText(bytes, true);
    benchmark::DoNotOptimize(text);
  }
  // The JSON size is counted once per iteration although the text goes both ways, so the rate is
  // for the round trip: 200 kB in 2 ms reads as 100 MB/s.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(json.size()));
}
BENCHMARK(BM_EncodeDecodeTextOnly)->Unit(benchmark::kMillisecond);

}  // namespace
