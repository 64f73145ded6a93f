// A language switch that reads five enciphered sheets of 5,000 entries each, and a lookup in a
// loaded sheet.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/platform/Crypto.h"
#include "foundation/CipherKey.h"
#include "ui/localisation/Localization/Language.h"

namespace {

using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

constexpr int SheetCount = 5;
constexpr int EntriesPerSheet = 5000;

std::string SheetTitle(int index) { return "Sheet" + std::to_string(index); }
std::string Key(int index) { return "KEY_" + std::to_string(index); }

// Entries of a typical length, some with the escapes and line-break tags the content uses.
std::string SheetXml(const std::string& code, int sheet) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entries>\n";
  for (int i = 0; i < EntriesPerSheet; ++i) {
    xml += "  <entry name=\"" + Key(i) + "\">" + code + " text " + std::to_string(sheet) + "." + std::to_string(i) +
           (i % 7 == 0 ? " &amp;quot;quoted&amp;quot;&lt;br&gt;second line" : " of an ordinary length") +
           "</entry>\n";
  }
  return xml + "</entries>\n";
}

std::string Encipher(const std::string& plain) {
  auto cipher = engine::Crypto::EncryptAes256Ecb(engine::Crypto::Bytes(plain), CipherKey::Bytes());
  return cipher ? engine::Crypto::Base64Encode(*cipher.value) : std::string();
}

// A data folder with the settings and the sheets of two languages, removed afterwards; the
// engine runs on it while the fixture lives.
class LanguageFolder {
 public:
  LanguageFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hf-languagebench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    const std::string languages = path_ + "/resources/Languages";
    std::filesystem::create_directories(languages);
    std::string titles;
    for (int s = 0; s < SheetCount; ++s) titles += (s > 0 ? ", \"" : "\"") + SheetTitle(s) + "\"";
    std::ofstream(languages + "/LocalizationSettings.json") << "{\"sheetTitles\": [" << titles << "]}";
    // The game's project settings, as the content ships them; with no platform they store nothing.
    std::ofstream(path_ + "/resources/LocalizationProjectSettings.json") << "{\"type\": \"LocalizationProjectSettings\"}";
    for (const std::string code : {"EN", "FR"}) {
      for (int s = 0; s < SheetCount; ++s) {
        std::ofstream(languages + "/" + code + "_" + SheetTitle(s) + ".txt") << Encipher(SheetXml(code, s));
      }
    }
    engine::EngineConfig config;
    config.dataFolder = path_;
    config.persistentFolder = path_ + "/persistent";
    config.logToStderr = false;
    engine::Engine::Init(config);
  }
  ~LanguageFolder() {
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_;
};

void BM_SwitchLanguageFiveSheets(benchmark::State& state) {
  LanguageFolder folder;
  bool english = true;
  for (auto _ : state) {
    const bool switched = Language::SwitchLanguage(english ? LanguageCode::EN : LanguageCode::FR);
    benchmark::DoNotOptimize(switched);
    english = !english;
  }
  state.counters["entries"] = double(SheetCount * EntriesPerSheet);
}
BENCHMARK(BM_SwitchLanguageFiveSheets)->Unit(benchmark::kMillisecond);

void BM_LanguageGet(benchmark::State& state) {
  LanguageFolder folder;
  (void)Language::SwitchLanguage(LanguageCode::EN);
  std::vector<std::string> keys;
  for (int i = 0; i < 1024; ++i) keys.push_back(Key((i * 4999) % EntriesPerSheet));
  const std::string sheet = SheetTitle(2);
  size_t at = 0;
  for (auto _ : state) {
    std::string text = Language::Get(keys[at], sheet);
    benchmark::DoNotOptimize(text);
    at = (at + 1) & 1023;
  }
}
BENCHMARK(BM_LanguageGet);

}  // namespace
