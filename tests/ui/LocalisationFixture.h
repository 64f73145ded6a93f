#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/App.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "foundation/CipherKey.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "tests/support/TestWorld.h"

namespace localisationtest {

// Sheets are stored as the content stores them: Base64 of the data cipher's output.
inline std::string Encipher(std::string_view plain) {
  // Also used to build parameter tables before any test runs, so no assertion here: a failure
  // gives an empty text, which the tests then read as a sheet without entries.
  auto cipher = engine::Crypto::EncryptAes256Ecb(engine::Crypto::Bytes(plain), CipherKey::Bytes());
  return cipher ? engine::Crypto::Base64Encode(*cipher.value) : std::string();
}

inline std::string Entry(std::string_view key, std::string_view text) {
  return "<entry name=\"" + std::string(key) + "\">" + std::string(text) + "</entry>";
}

inline std::string Document(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entries>\n";
  for (const auto& [key, text] : entries) xml += "  " + Entry(key, text) + "\n";
  return xml + "</entries>\n";
}

// A fresh engine whose data folder is the test's own, so each test writes the resources it
// needs: settings, sheets and the project settings.
class LocalisationTest : public testsupport::EngineTest {
 protected:
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    dataFolder_ = PersistentFolder() + "/data";
    std::filesystem::create_directories(dataFolder_ + "/resources/Languages");
    config.dataFolder = dataFolder_;
    return config;
  }

  // The game's project settings are there as the content ships them; without a platform they
  // store nothing.
  void SetUp() override {
    EngineTest::SetUp();
    WriteResource("LocalizationProjectSettings.json", R"({"type": "LocalizationProjectSettings"})");
  }

  void TearDown() override {
    engine::App::SetSystemLanguage(engine::SystemLanguageId::Unknown);
    EngineTest::TearDown();
  }

  void WriteResource(const std::string& relative, std::string_view text) {
    const std::string path = dataFolder_ + "/resources/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  void RemoveResource(const std::string& relative) { std::filesystem::remove(dataFolder_ + "/resources/" + relative); }

  void WriteSettings(const std::vector<std::string>& titles, bool useSystemLanguage = true,
                     std::string_view defaultCode = "EN") {
    std::string json = "{\"sheetTitles\": [";
    for (size_t i = 0; i < titles.size(); ++i) json += (i > 0 ? ", \"" : "\"") + titles[i] + "\"";
    json += "], \"useSystemLanguagePerDefault\": " + std::string(useSystemLanguage ? "true" : "false");
    json += ", \"defaultLangCode\": \"" + std::string(defaultCode) + "\"}";
    WriteResource("Languages/LocalizationSettings.json", json);
  }

  void WriteSheet(std::string_view code, std::string_view title, const std::vector<std::pair<std::string, std::string>>& entries) {
    WriteRawSheet(code, title, Encipher(Document(entries)));
  }
  void WriteRawSheet(std::string_view code, std::string_view title, std::string_view stored) {
    WriteResource("Languages/" + std::string(code) + "_" + std::string(title) + ".txt", stored);
  }

  // The game's project settings over the desktop platform's local store.
  void UseGameProjectSettings() {
    engine::App::SetDataFolder(engine::Files::Combine(PersistentFolder(), "app-data"));
    CoreLoop::Init();
    Platform::Init();
    ASSERT_NE(Platform::Current(), nullptr);
  }

  // An active root object in the active scene.
  static engine::SceneObject& Make(const std::string& name) {
    return engine::SceneObject::CreateIn(engine::World::ActiveScene(), name, true);
  }

 private:
  std::string dataFolder_;
};

}  // namespace localisationtest
