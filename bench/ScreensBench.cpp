// One frame of an open journal of 200 entries and a shop of 50 items while both lists scroll:
// every entry and item checks its band each frame, and the few inside lay out their rows. The
// figure is the frame time per entry or item; the goal is under 200 ns.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Crypto.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextLabel.h"
#include "foundation/CipherKey.h"
#include "persistence/PlayerData.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/screens/JournalEntryStats.h"
#include "ui/screens/JournalList.h"
#include "ui/screens/ShopItemStats.h"
#include "ui/screens/ShopMenuStock.h"

namespace {

using engine::SceneObject;

constexpr int JournalEntries = 200;
constexpr int ShopItems = 50;
constexpr int Entries = JournalEntries + ShopItems;

// Enciphers with the shared key and then encodes as Base64, the form in which the price sheet is
// written to disk. A failed encryption gives an empty string.
std::string Encipher(const std::string& plain) {
  auto cipher = engine::Crypto::EncryptAes256Ecb(engine::Crypto::Bytes(plain), CipherKey::Bytes());
  return cipher ? engine::Crypto::Base64Encode(*cipher.value) : std::string();
}

// A data folder holding one "Prices" sheet, removed afterwards; the engine runs on it while the
// fixture lives.
class ShopWorld {
 public:
  // The order matters: the files are written first, then the engine starts on that folder, then
  // the language and player record are set, and only then are the two lists built. The last frame
  // runs before the benchmark's timer starts.
  ShopWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hf-screensbench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    const std::string languages = path_ + "/resources/Languages";
    std::filesystem::create_directories(languages);
    std::ofstream(languages + "/LocalizationSettings.json") << R"({"sheetTitles": ["Prices"]})";
    std::ofstream(path_ + "/resources/LocalizationProjectSettings.json") << R"({"type": "LocalizationProjectSettings"})";
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entries>\n";
    for (int i = 0; i < ShopItems; ++i) {
      // Prices run from 50 to 1275 in steps of 25. The names PRICE_0 to PRICE_49 must match the
      // priceConvo values set in BuildShop.
      xml += "<entry name=\"PRICE_" + std::to_string(i) + "\">" + std::to_string(50 + 25 * i) + "</entry>\n";
    }
    std::ofstream(languages + "/EN_Prices.txt") << Encipher(xml + "</entries>\n");

    engine::EngineConfig config;
    config.dataFolder = path_;
    config.persistentFolder = path_ + "/persistent";
    // With a manual clock each frame advances game time by 1/60 s however long it really takes.
    config.manualClock = true;
    config.frameDelta = 1.0 / 60.0;
    config.logToStderr = false;
    engine::Engine::Init(config);
    (void)Tolvane::Localization::Language::SwitchLanguage(Tolvane::Localization::LanguageCode::EN);
    PlayerData::instance(std::make_shared<PlayerData>());
    PlayerData::instance().fillJournal = true;
    // Against the sheet's prices, 600 covers items 0 to 22 (50 + 25 * 22 = 600) and falls short
    // for the rest, so the shop holds both kinds before any discount.
    PlayerData::instance().geo = 600;
    BuildJournal();
    BuildShop();
    engine::Engine::RunFrames(1);
  }
  // The engine is shut down before its data folder is removed.
  ~ShopWorld() {
    PlayerData::instance(nullptr);
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // The destructor stops the engine and deletes the folder, so a copy would do both twice.
  ShopWorld(const ShopWorld&) = delete;
  ShopWorld& operator=(const ShopWorld&) = delete;

  // Scrolls both lists a step, wrapping, so entries keep crossing the bands.
  void Scroll(int frame) {
    // The journal moves one unit a frame from -6 to 293 and then jumps back; the shop goes from -5
    // to 69. As 300 is four times 75, the pair of positions repeats every 300 frames.
    journal_->Transform().SetPosition({0.0f, float(frame % 300) * 1.0f - 6.0f, 0.0f});
    shop_->Transform().SetPosition({0.0f, float(frame % 75) * 1.0f - 5.0f, 0.0f});
  }
  // GetItemCount is one less than the number of entries, as the check in the benchmark relies on:
  // 199 stands for 200.
  int ShownJournal() const { return journal_->GetItemCount() + 1; }
  int ShownShop() const { return shop_->GetItemCount() + 1; }

 private:
  static SceneObject& Template(const std::string& name) { return SceneObject::CreateIn(engine::World::AssetScene(), name, true); }
  static SceneObject& Part(SceneObject& parent, const char* name) {
    SceneObject& part = Template(name);
    part.Transform().SetParent(&parent.Transform(), false);
    return part;
  }

  void BuildJournal() {
    // One frame and one dot object serve all 200 entries, which hold plain pointers to them.
    SceneObject& frame = Template("Frame");
    frame.AddComponent<engine::SpriteDraw>().SetEnabled(false);
    SceneObject& dot = Template("New Dot");
    dot.AddComponent<engine::SpriteDraw>().SetEnabled(false);
    journal_ = &SceneObject::Create("Journal List").AddComponent<JournalList>();
    // The five names are used in turn, so entry 7 gets the third, "Bouncer", and each name serves
    // 40 entries.
    const char* stems[] = {"Crawler", "Buzzer", "Bouncer", "Climber", "Hopper"};
    for (int i = 0; i < JournalEntries; ++i) {
      SceneObject& entry = Template("Entry " + std::to_string(i));
      Part(entry, "Portrait").AddComponent<engine::SpriteDraw>();
      Part(entry, "Name").AddComponent<engine::TextLabel>();
      auto& stats = entry.AddComponent<JournalEntryStats>();
      stats.playerDataName = stems[i % 5];
      stats.convoName = stats.playerDataName;
      stats.frameObject = &frame;
      stats.newDotObject = &dot;
      journal_->list.push_back(&entry);
    }
    // Both calls come after the loop because they work from the finished list of entries.
    journal_->BuildEnemyList();
    journal_->UpdateEnemyList();
  }

  void BuildShop() {
    shop_ = &SceneObject::Create("Shop List").AddComponent<ShopMenuStock>();
    for (int i = 0; i < ShopItems; ++i) {
      SceneObject& item = Template("Item " + std::to_string(i));
      Part(item, "Geo Sprite").AddComponent<engine::SpriteDraw>();
      Part(item, "Item Sprite").AddComponent<engine::SpriteDraw>();
      Part(item, "Item cost").AddComponent<engine::TextLabel>();
      auto& stats = item.AddComponent<ShopItemStats>();
      stats.priceConvo = "PRICE_" + std::to_string(i);
      // Items 0, 3, 6 and so on up to 48 get the discount flag, 17 of the 50.
      stats.dungDiscount = i % 3 == 0;
      shop_->stock.push_back(&item);
    }
    // The stock must be complete before it is spawned, and the item list is built after that.
    shop_->SpawnStock();
    shop_->BuildItemList();
  }

  std::string path_;
  JournalList* journal_ = nullptr;
  ShopMenuStock* shop_ = nullptr;
};

void BM_JournalAndShopScrollingFrame(benchmark::State& state) {
  ShopWorld world;
  // A list that is short would make the figure per entry too low, so the run stops here. The
  // return is needed because SkipWithError doesn't leave the function.
  if (world.ShownJournal() != JournalEntries || world.ShownShop() != ShopItems) {
    state.SkipWithError("the lists did not show every entry");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    // The lists move before each frame, so no two frames in a row see the same positions.
    world.Scroll(frame++);
    engine::Engine::RunFrames(1);
  }
  // The rate flag multiplies 250 by the iterations and divides by the elapsed time, and the invert
  // flag turns that into time per entry. A frame of 50 microseconds comes out as 200 ns.
  state.counters["per_entry"] =
      benchmark::Counter(double(Entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_JournalAndShopScrollingFrame);

}  // namespace
