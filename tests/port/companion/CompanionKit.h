#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actions/presentation/AnimationActions.h"
#include "engine/android/Android.h"
#include "engine/android/AndroidConfig.h"
#include "engine/core/Color32.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualExecutor.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/MachineData.h"
#include "engine/fsm/State.h"
#include "engine/fsm/VarType.h"
#include "engine/fsm/VariableTable.h"
#include "engine/input/InputScript.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/App.h"
#include "engine/platform/Displays.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/sprites/PixelCamera.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/SpriteDefinition.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "flow/SceneManager.h"
#include "foundation/CoreLoop.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"
#include "port/mods/VOTweaks.h"
#include "presentation/GameCameras.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/hud/AreaTitle.h"
#include "ui/hud/DialogueBox.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/screens/BuildEquippedCharms.h"
#include "ui/screens/CharmDisplay.h"
#include "ui/screens/CharmIconList.h"
#include "ui/screens/DisplayItemAmount.h"
#include "ui/screens/GameMap.h"
#include "ui/screens/InvCharmBackboard.h"
#include "ui/screens/InvItemDisplay.h"
#include "ui/screens/InvNailSprite.h"
#include "ui/screens/InvRelicBackboard.h"
#include "ui/screens/InvVesselFragments.h"

namespace companiontest {

// The game's camera hub as the companion meets it: "_GameCameras" with the gameplay camera
// under "CameraParent" (screen flashes, the dream-dialogue text and the camera fade below it),
// the darkness camera, and the HUD camera with the HUD root, whose grandchild is the HUD canvas.
struct CameraKit {
  engine::SceneObject* root = nullptr;
  GameCameras* hub = nullptr;
  engine::Camera* main = nullptr;
  engine::Camera* hud = nullptr;
  engine::Camera* darkness = nullptr;
  engine::SceneObject* hudRoot = nullptr;
  engine::SceneObject* hudCanvas = nullptr;
  engine::SceneObject* screenFlash = nullptr;
  engine::SceneObject* dreamDialogue = nullptr;
  engine::Machine* fade = nullptr;
};

// ---- The game's dialogue box, name card and heal effect ----

// The dialogue manager under the HUD camera, whose "Box Open" machine ("Box Down" at start, "OPEN"
// and "CLOSE" between it and "Box Up") sits on the box object with the game's dialogue box and
// its text; beside the manager, the area title with its "Area Title Control" machine ("NPC
// Title") and the name card "Title Small" with its three texts (Main, Sub, Super).
struct DialogueKit {
  engine::SceneObject* manager = nullptr;
  engine::SceneObject* box = nullptr;
  engine::Machine* boxFsm = nullptr;
  DialogueBox* dialogue = nullptr;
  engine::SceneObject* areaTitle = nullptr;
  engine::Machine* titleFsm = nullptr;
  engine::SceneObject* card = nullptr;
  std::array<engine::TextLabel*, 3> parts{};  // Main, Sub, Super
};

// A fresh engine for the companion: desktop by default (UseAndroid installs the Java helper
// and the GPU plug-in stand-ins), the companion's layout file in the test's folder, and
// builders for the game's objects it reads: the camera hub, the game manager with its
// inventory machine, and the glow and light objects of a room.
class CompanionTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The display list outlives an engine run.
    engine::Displays::ResetForTests();
    CoreLoop::Init();
    Platform::Init();
    engine::InputScript::ReleaseAll();
    PlayerData::instance(std::make_shared<PlayerData>());
    handlesAtStart_ = engine::JavaBridge::LiveHandles();
  }
  void TearDown() override {
    engine::InputScript::ReleaseAll();
    VODualScreen::stepHook = nullptr;
    // The companion holds its handle on the Java helper for the run; it goes with it.
    if (VODualScreen* ds = Companion()) engine::DestroyNow(ds->Object());
    EXPECT_EQ(engine::JavaBridge::LiveHandles(), handlesAtStart_)
        << "handles left: " << testing::PrintToString(engine::JavaBridge::LiveHandleClasses());
    PlayerData::instance(nullptr);
    engine::Displays::ResetForTests();
    EngineTest::TearDown();
  }

  // Simulated Android with the helper stand-ins on a device with a second display,
  // configured by `change` first.
  void UseAndroid(const std::function<void(engine::android::AndroidConfig&)>& change = {}) {
    engine::App::SetPlatform(engine::PlatformId::Android);
    androidConfig.executor = &executor;
    androidConfig.hasSecondary = true;
    if (change) change(androidConfig);
    engine::android::Install(androidConfig);
  }

  // A desktop with a second display, so that the game options leave the dual screen on.
  static void TwoDisplays() { engine::Displays::SetDisplaysForTests({engine::DisplayInfo{}, engine::DisplayInfo{}}); }

  // A file of the game's resources in the test's data folder.
  void WriteResource(const std::string& relative, std::string_view text) const {
    const std::string path = PersistentFolder() + "/data/resources/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // English sheets, titled and filled in this order, with the settings naming them.
  using SheetEntries = std::vector<std::pair<std::string, std::string>>;
  void WriteSheets(const std::vector<std::pair<std::string, SheetEntries>>& sheets) const {
    WriteResource("LocalizationProjectSettings.json", R"({"type": "LocalizationProjectSettings"})");
    std::string titles;
    for (const auto& [title, entries] : sheets) {
      titles += (titles.empty() ? "\"" : ", \"") + title + "\"";
      WriteResource("Languages/EN_" + title + ".txt", localisationtest::Encipher(localisationtest::Document(entries)));
    }
    WriteResource("Languages/LocalizationSettings.json",
                  "{\"sheetTitles\": [" + titles + "], \"useSystemLanguagePerDefault\": true, \"defaultLangCode\": \"EN\"}");
  }
  // The same, switched to at once.
  void UseSheets(const std::vector<std::pair<std::string, SheetEntries>>& sheets) const {
    WriteSheets(sheets);
    ASSERT_TRUE(Tolvane::Localization::Language::SwitchLanguage(Tolvane::Localization::LanguageCode::EN));
  }

  // An app restart: a fresh engine over the same persistent folder.
  void Restart() {
    if (VODualScreen* ds = Companion()) engine::DestroyNow(ds->Object());
    engine::Engine::Shutdown();
    engine::Engine::Init(Config());
    CoreLoop::Init();
    Platform::Init();
    PlayerData::instance(std::make_shared<PlayerData>());
    cams = {};
    dlg = {};
    manager = nullptr;
    inventoryFsm = nullptr;
  }

  // The companion as the start-up hook starts it, after its first frame (the start routine and
  // the frame's ticks have run).
  VODualScreen& Start() {
    VODualScreen::EnsureStarted();
    Frames(1);
    VODualScreen* ds = Companion();
    EXPECT_NE(ds, nullptr);
    return *ds;
  }
  static VODualScreen* Companion() {
    const auto all = engine::World::FindAll<VODualScreen>(true);
    return all.empty() ? nullptr : all.front();
  }

  std::string LayoutPath() const { return engine::Files::Combine(PersistentFolder(), "vods_layout.json"); }
  void WriteLayout(const std::string& json) const {
    ASSERT_TRUE(engine::Files::WriteAllText(LayoutPath(), json));
  }

  // An object of the active scene, under `parent` when one is given.
  static engine::SceneObject& Make(const std::string& name, engine::SceneObject* parent = nullptr, int layer = 0) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    if (parent != nullptr) object.Transform().SetParent(&parent->Transform(), false);
    object.SetLayer(layer);
    return object;
  }

  // The camera hub; its HUD canvas active unless said otherwise.
  CameraKit& MakeCameras(bool hudUp = true) {
    CameraKit& k = cams;
    k.root = &Make("_GameCameras");
    engine::SceneObject& parent = Make("CameraParent", k.root);
    engine::SceneObject& mainObject = Make("Camera_Main", &parent);
    mainObject.tag = "MainCamera";
    mainObject.Transform().SetPosition({20.0f, 10.0f, -38.0f});
    k.main = &mainObject.AddComponent<engine::Camera>();
    k.main->ortho = true;
    k.main->layerMask = -1;
    mainObject.AddComponent<engine::PixelCamera>();
    k.screenFlash = &Make("Screen Flash Blue", &mainObject);
    k.screenFlash->AddComponent<engine::SpriteDraw>();
    engine::SceneObject& audio = Make("Audio", &mainObject);
    k.dreamDialogue = &Make("Dream Dialogue", &audio);
    engine::SceneObject& fadeObject = Make("CameraFade", &mainObject);
    Make("Start Blanker", &fadeObject).AddComponent<engine::SpriteDraw>().color = engine::Color::Black();
    Make("Masker Blackout", &fadeObject).AddComponent<engine::SpriteDraw>().color = engine::Color::Black();
    k.fade = &fadeObject.AddComponent<engine::Machine>();
    k.fade->SetName("Camera Fade");
    k.fade->AddState("Done");
    k.fade->SetStartState("Done");
    engine::SceneObject& darkness = Make("Darkness Camera", &parent);
    k.darkness = &darkness.AddComponent<engine::Camera>();
    k.darkness->depth = 5.0f;
    engine::SceneObject& hudObject = Make("HudCamera", k.root, VODualScreen::UI_LAYER);
    k.hud = &hudObject.AddComponent<engine::Camera>();
    k.hud->ortho = true;
    k.hud->orthoHalfHeight = 8.0f;
    k.hud->depth = 10.0f;
    k.hud->layerMask = VODualScreen::LayerBit(VODualScreen::UI_LAYER);
    k.hudRoot = &Make("Hud", &hudObject, VODualScreen::UI_LAYER);
    engine::SceneObject& canvasParent = Make("Hud Canvas Parent", k.hudRoot, VODualScreen::UI_LAYER);
    k.hudCanvas = &Make("Hud Canvas", &canvasParent, VODualScreen::UI_LAYER);
    k.hudCanvas->SetActive(hudUp);
    k.hub = &k.root->AddComponent<GameCameras>();
    k.hub->mainCamera = engine::Ref<engine::Camera>(k.main);
    k.hub->hudCamera = engine::Ref<engine::Camera>(k.hud);
    k.hub->hudCanvas = engine::Ref<engine::SceneObject>(k.hudCanvas);
    k.hub->cameraParent = engine::Ref<engine::Transform>(&parent.Transform());
    k.hub->cameraFadeFSM = engine::Ref<engine::Machine>(k.fade);
    return k;
  }

  // The game manager in `state`, with the inventory's machine ("Closed" and "Opened") under
  // the inventory's object "Inventory" (panes "Inv" and "Charms").
  GameManager& MakeManager(GlobalEnums::GameState state = GlobalEnums::GameState::PLAYING) {
    engine::SceneObject& object = Make("_GameManager");
    manager = &object.AddComponent<GameManager>();
    manager->playerData = PlayerData::sharedInstance();
    manager->gameState = state;
    engine::SceneObject& inventory = Make("Inventory");
    Make("Inv", &inventory);
    Make("Charms", &inventory);
    inventoryFsm = &inventory.AddComponent<engine::Machine>();
    inventoryFsm->SetName("Inventory Control");
    inventoryFsm->AddState("Closed").AddTransition("BUTTON PRESSED", "Opened");
    inventoryFsm->AddState("Opened").AddTransition("CLOSE", "Closed");
    inventoryFsm->SetStartState("Closed");
    manager->inventoryFSM = engine::Ref<engine::Machine>(inventoryFsm);
    return *manager;
  }

  // The room's glow and light objects.
  void MakeRoomLights() {
    Make("Idle Glow").AddComponent<engine::SpriteDraw>();
    Make("white_light_donut").AddComponent<engine::SpriteDraw>();
    Make("white_light_donut2").AddComponent<engine::SpriteDraw>();
  }

  // ---- Dialogue, name card, heal effect ----

  // Needs the camera hub (MakeCameras) first. The card's texts are visible and hold `names`.
  DialogueKit& MakeDialogue(const std::array<std::string, 3>& names = {"Main", "Sub", "Super"}) {
    DialogueKit& k = dlg;
    engine::SceneObject* hudCamera = &cams.hud->Object();
    k.manager = &Make("DialogueManager", hudCamera, VODualScreen::UI_LAYER);
    k.box = &Make("Text Box", k.manager, VODualScreen::UI_LAYER);
    k.boxFsm = &k.box->AddComponent<engine::Machine>();
    k.boxFsm->SetName("Box Open");
    k.boxFsm->AddState("Box Down").AddTransition("OPEN", "Box Up");
    k.boxFsm->AddState("Box Up").AddTransition("CLOSE", "Box Down");
    k.boxFsm->SetStartState("Box Down");
    engine::SceneObject& text = Make("Text", k.box, VODualScreen::UI_LAYER);
    text.AddComponent<engine::TextLabel>();
    engine::Machine& page = text.AddComponent<engine::Machine>();
    page.SetName("Dialogue Page Control");
    page.AddState("Idle");
    page.SetStartState("Idle");
    k.dialogue = &text.AddComponent<DialogueBox>();
    Make("backboard", k.box, VODualScreen::UI_LAYER).AddComponent<engine::SpriteDraw>();
    k.areaTitle = &Make("Area Title", hudCamera, VODualScreen::UI_LAYER);
    k.areaTitle->AddComponent<AreaTitle>();
    k.areaTitle->SetActive(true);  // the game shows it for a speaker's name as for an area's
    k.titleFsm = &k.areaTitle->AddComponent<engine::Machine>();
    k.titleFsm->SetName("Area Title Control");
    k.titleFsm->Variables().Add("NPC Title", engine::VarType::Bool);
    k.titleFsm->Variables().SetBool("NPC Title", true);
    k.titleFsm->AddState("Idle");
    k.titleFsm->SetStartState("Idle");
    k.card = &Make("Title Small", k.areaTitle, VODualScreen::UI_LAYER);
    k.card->Transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    const std::array<const char*, 3> partNames{"Title Small Main", "Title Small Sub", "Title Small Super"};
    for (size_t i = 0; i < partNames.size(); ++i) {
      auto& label = Make(partNames[i], k.card, VODualScreen::UI_LAYER).AddComponent<engine::TextLabel>();
      label.text = names[i];
      k.parts[i] = &label;
    }
    return k;
  }

  // The game's heal effect as the hero spawns it, with a world-space particle system below it.
  static engine::SceneObject& MakeHealFx(engine::Vec3 at) {
    engine::SceneObject& fx = Make("HP Up Particles(Clone)", nullptr, 0);
    fx.Transform().SetPosition(at);
    auto& ps = Make("Burst", &fx, 0).AddComponent<engine::ParticleEmitter>();
    ps.main.simulationSpace = engine::ParticleSpace::World;
    return fx;
  }

  DialogueKit dlg;

  engine::android::AndroidConfig androidConfig;
  engine::ManualExecutor executor;
  CameraKit cams;
  GameManager* manager = nullptr;
  engine::Machine* inventoryFsm = nullptr;

 private:
  int handlesAtStart_ = 0;
};

// ---- Pane clones: tabs, the clone lifecycle, the camera fit and the tab slide ----

// The inventory's two panes filled with what their clones are made from (the state machines
// each clone keeps or switches off, some on inactive or disabled parts, and a sprite), on a
// device with a second display where the companion is on and shown.
class PaneTest : public CompanionTest {
 protected:
  // A machine named `name` with one state, on `object`, made from data as the game's are (so
  // that copies carry it).
  static engine::Machine& AddMachine(engine::SceneObject& object, const std::string& name, bool enabled = true) {
    auto data = std::make_shared<engine::MachineData>();
    data->name = name;
    data->enabled = enabled;
    data->startState = "Idle";
    data->states.push_back(engine::MachineData::StateData{"Idle", {}, {}});
    auto& machine = object.AddComponent<engine::Machine>();
    EXPECT_TRUE(machine.SetData(std::move(data), {}));
    return machine;
  }
  // A machine in a tree, inactive objects included, by the name in its data (a copy on an
  // inactive object is not built yet).
  static engine::Machine* MachineIn(engine::SceneObject& root, const std::string& name) {
    for (engine::Machine* m : root.GetAllInChildren<engine::Machine>(true)) {
      if (m->Data() != nullptr && m->Data()->name == name) return m;
    }
    return nullptr;
  }

  void FillPanes() {
    invPane = &VODualScreen::FindDeep(inventoryFsm->Transform(), "Inv")->Object();
    charmsPane = &VODualScreen::FindDeep(inventoryFsm->Transform(), "Charms")->Object();
    paneArt = engine::Texture::Create(4, 4);
    paneSprite = engine::Sprite::Create(paneArt, engine::Rect(0.0f, 0.0f, 4.0f, 4.0f));
    invPane->AddComponent<engine::SpriteDraw>().sprite = paneSprite;
    AddMachine(*invPane, "UI Inventory");
    AddMachine(*invPane, "Update Text");
    AddMachine(*invPane, "Set Pieces");
    engine::SceneObject& equipment = Make("Equipment", invPane);
    AddMachine(equipment, "Build Equipment List", false);
    engine::SceneObject& items = Make("Inv_Items", invPane);
    engine::SceneObject& spell = Make("Spell Fireball", &items);
    AddMachine(spell, "Check Active");
    spell.SetActive(false);
    charmsPane->AddComponent<engine::SpriteDraw>().sprite = paneSprite;
    AddMachine(*charmsPane, "UI Charms");
    AddMachine(*charmsPane, "Charm Extra");
    engine::SceneObject& board = Make("Backboard 1", charmsPane);
    AddMachine(board, "charm_show_if_collected");
    AddMachine(board, "Update Text");
  }

  // A level in `state` with the game's cameras, the game manager and filled panes, the layout
  // `json`, and the companion after its first frame.
  VODualScreen& StartInLevel(const std::string& json = "{}",
                             GlobalEnums::GameState state = GlobalEnums::GameState::PLAYING) {
    TwoDisplays();
    WriteLayout(json);
    MakeCameras();
    MakeManager(state);
    FillPanes();
    return Start();
  }

  engine::SceneObject* invPane = nullptr;
  engine::SceneObject* charmsPane = nullptr;
  std::shared_ptr<engine::Texture> paneArt;
  std::shared_ptr<engine::Sprite> paneSprite;
};

}  // namespace companiontest

// ---- The inventory's frame art and the game's menu atlas ----

namespace companiontest {

// What the frame copies from the inventory screen.
struct InventoryArt {
  engine::SceneObject* group = nullptr;  // "Borders", inactive as in a closed inventory
  engine::SceneObject* border = nullptr;  // "Inv_Border_Top"
  engine::ToolkitSprite* borderSprite = nullptr;
  engine::SpriteCollectionData* collection = nullptr;
  engine::SceneObject* title = nullptr;  // "Pane Name"
  engine::TextLabel* titleText = nullptr;
  engine::Machine* titleScript = nullptr;  // a script on the title, which copies must not run
};

// Size in units of the border collection's sprite 41 (the fleur); its other sprites are 1 x 1.
inline constexpr float BorderFleurW = 4.0f;
inline constexpr float BorderFleurH = 0.5f;

inline engine::SpriteDefinition QuadSprite(const std::string& name, float w, float h) {
  engine::SpriteDefinition d;
  d.name = name;
  d.positions = {{-w / 2, -h / 2, 0.0f}, {w / 2, -h / 2, 0.0f}, {-w / 2, h / 2, 0.0f}, {w / 2, h / 2, 0.0f}};
  d.uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
  d.localBounds = engine::Bounds(engine::Vec3(), engine::Vec3(w, h, 0.0f));
  return d;
}

// Under `inventory`, the inventory screen's topmost object, an inactive "Borders" group holding
// "Inv_Border_Top" (a toolkit sprite tinted half-transparent red, drawing sprite 0 of a
// 42-sprite collection) and the pane title "Pane Name" (a text of font size 1 reading "Map":
// 0.5 wide a character, 1.2 high) with a script beside it.
inline InventoryArt MakeInventoryArt(engine::SceneObject& inventory) {
  InventoryArt art;
  engine::SceneObject& sheet = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Menu_Sheet", true);
  art.collection = &sheet.AddComponent<engine::SpriteCollectionData>();
  art.collection->collectionName = "Menu_Sheet";
  for (int i = 0; i < 42; ++i) {
    const bool fleur = i == 41;
    art.collection->AddDefinition(
        QuadSprite("s" + std::to_string(i), fleur ? BorderFleurW : 1.0f, fleur ? BorderFleurH : 1.0f));
  }
  art.group = &engine::SceneObject::Create("Borders");
  art.group->Transform().SetParent(&inventory.Transform(), false);
  art.group->SetActive(false);
  art.border = &engine::SceneObject::Create("Inv_Border_Top");
  art.border->Transform().SetParent(&art.group->Transform(), false);
  art.borderSprite = &art.border->AddComponent<engine::ToolkitSprite>();
  art.borderSprite->collection = art.collection;
  art.borderSprite->SetColor(engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
  art.title = &engine::SceneObject::Create("Pane Name");
  art.title->Transform().SetParent(&art.group->Transform(), false);
  art.titleText = &art.title->AddComponent<engine::TextLabel>();
  art.titleText->text = "Map";
  art.titleText->fontSize = 1.0f;
  art.titleText->sortOrder = 7;
  art.titleScript = &art.title->AddComponent<engine::Machine>();
  art.titleScript->SetName("Title Changer");
  return art;
}

// The menu atlas's fleur regions, in pixels from its lower left: x, y, width, height.
inline constexpr int AtlasFleurTop[4] = {0, 69, 409, 64};
inline constexpr int AtlasFleurBot[4] = {349, 408, 345, 47};

// A loaded 1024 x 512 texture named `name`: transparent, but for the upper fleur's region in
// `top` and the lower fleur's in `bottom`.
inline std::shared_ptr<engine::Texture> MakeMenuAtlas(const std::string& name,
                                                      engine::Color32 top = engine::Color32(255, 0, 0, 255),
                                                      engine::Color32 bottom = engine::Color32(0, 255, 0, 255)) {
  constexpr int w = 1024;
  constexpr int h = 512;
  std::vector<engine::Color32> px(size_t(w) * size_t(h), engine::Color32(0, 0, 0, 0));
  const auto paint = [&](const int (&r)[4], engine::Color32 c) {
    for (int y = r[1]; y < r[1] + r[3]; ++y) {
      for (int x = r[0]; x < r[0] + r[2]; ++x) px[size_t(y) * size_t(w) + size_t(x)] = c;
    }
  };
  paint(AtlasFleurTop, top);
  paint(AtlasFleurBot, bottom);
  auto atlas = engine::Texture::Create(w, h);
  atlas->name = name;
  EXPECT_TRUE(atlas->WriteBlock(0, 0, w, h, px));
  atlas->Upload();
  return atlas;
}

}  // namespace companiontest

// ---- The charm pane, built from the game's own charm-screen classes ----

namespace companiontest {

// Where the boards of the charm pane lie as the game lays them out (local to the pane), and
// their charm numbers; number 0 stands for a board whose number cannot be read.
struct CharmBoardSpec {
  int n;
  float x;
  float y;
};
inline const std::vector<CharmBoardSpec> CharmGrid = {{1, -3.0f, 1.0f}, {2, -1.0f, 1.0f}, {3, 1.0f, 1.0f},
                                                      {4, 3.0f, 1.0f},  {0, -3.0f, -1.0f}};

// What the charm pane holds: the boards with their icons, the detail texts in an inactive
// group, the big icon of the selection with its machine, the pane's notch display, its row of
// equipped charms and the notch-cost sprites.
struct CharmPane {
  engine::SceneObject* pane = nullptr;
  std::vector<InvCharmBackboard*> boards;  // in CharmGrid's order
  std::vector<engine::SceneObject*> icons;
  engine::SceneObject* details = nullptr;
  engine::TextLabel* name = nullptr;
  engine::TextLabel* desc = nullptr;
  engine::SpriteDraw* detailSprite = nullptr;
  engine::Machine* detailMachine = nullptr;
  std::vector<engine::SpriteDraw*> paneNotches;
  engine::SceneObject* equipped = nullptr;
  BuildEquippedCharms* builder = nullptr;
  engine::SceneObject* cost = nullptr;  // "Charm Cost 1"
};

// A square sprite `px` pixels wide at 100 pixels a unit, on a texture of its own.
inline std::shared_ptr<engine::Sprite> SquareSprite(int px, const std::string& name) {
  auto texture = engine::Texture::Create(px, px);
  auto sprite = engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, float(px), float(px)));
  sprite->name = name;
  return sprite;
}

// The charm pane on the charm tab, with the game's charm icon list (a 1 x 1 unit icon per
// charm 0..40) and localised charm names for charms 1 to 4; a companion that shows the charm
// tab by default.
class CharmPaneTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    SheetEntries entries;
    for (const auto& [n, word] : std::vector<std::pair<int, std::string>>{{1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Four"}}) {
      entries.emplace_back("CHARM_NAME_" + std::to_string(n), "Charm " + word);
      entries.emplace_back("CHARM_DESC_" + std::to_string(n), "About charm " + word);
    }
    WriteSheets({{"UI", entries}});
  }

  void MakeIconList() {
    engine::SceneObject& object = Make("Charm Icons");
    icons = &object.AddComponent<CharmIconList>();
    for (int n = 0; n <= 40; ++n) icons->spriteList.emplace_back(SquareSprite(100, "charm_" + std::to_string(n)));
  }

  // Fills `pane` with the charm screen; boards `boardPx` pixels wide.
  CharmPane FillCharmPane(engine::SceneObject& pane, int boardPx = 150) {
    CharmPane k;
    k.pane = &pane;
    boardSprite = SquareSprite(boardPx, "board");
    for (const CharmBoardSpec& spec : CharmGrid) {
      const std::string number = std::to_string(spec.n);
      engine::SceneObject& icon = Make("Charm Icon " + number, &pane);
      auto& display = icon.AddComponent<CharmDisplay>();
      display.id = spec.n;
      icon.AddComponent<engine::SpriteDraw>().sprite = icons != nullptr ? icons->spriteList[size_t(spec.n)] : nullptr;
      icon.Transform().SetLocalScale(engine::Vec3(1.5f, 1.5f, 1.0f));
      engine::SceneObject& board = Make("Board " + number, &pane);
      board.Transform().SetLocalPosition(engine::Vec3(spec.x, spec.y, 0.0f));
      board.AddComponent<engine::SpriteDraw>().sprite = boardSprite;
      auto& backboard = board.AddComponent<InvCharmBackboard>();
      backboard.charmNum = spec.n;
      backboard.charmObject = engine::Ref<engine::SceneObject>(&icon);
      backboard.gotCharmString = "gotCharm_" + number;
      backboard.newCharmString = "newCharm_" + number;
      backboard.blankSprite = boardSprite;
      backboard.activeSprite = boardSprite;
      k.boards.push_back(&backboard);
      k.icons.push_back(&icon);
    }
    k.details = &Make("Details", &pane);
    engine::SceneObject& name = Make("Text Name", k.details);
    k.name = &name.AddComponent<engine::TextLabel>();
    k.name->fontSize = 1.0f;
    engine::SceneObject& desc = Make("Text Desc", k.details);
    k.desc = &desc.AddComponent<engine::TextLabel>();
    k.desc->fontSize = 1.0f;
    desc.AddComponent<engine::TextBox>();
    k.details->SetActive(false);
    engine::SceneObject& detail = Make("Detail Sprite", &pane);
    k.detailSprite = &detail.AddComponent<engine::SpriteDraw>();
    k.detailMachine = &AddMachine(detail, "Detail Sprite Control");

    engine::SceneObject& notches = Make("Notches", &pane);
    for (const char* part : {"Notch A", "Notch B"}) {
      auto& sr = Make(part, &notches).AddComponent<engine::SpriteDraw>();
      sr.sprite = SquareSprite(30, part);
      k.paneNotches.push_back(&sr);
    }
    k.equipped = &Make("Equipped Charms", &pane);
    k.builder = &k.equipped->AddComponent<BuildEquippedCharms>();
    k.builder->charmsFolder = engine::Ref<engine::SceneObject>(k.equipped);
    for (int n = 1; n <= 40; ++n) {
      engine::SceneObject& tpl =
          engine::SceneObject::CreateIn(engine::World::AssetScene(), "Equipped Tpl " + std::to_string(n), true);
      tpl.AddComponent<engine::SpriteDraw>().sprite = SquareSprite(100, "equipped");
      k.builder->objectList.emplace_back(&tpl);
    }

    k.cost = &Make("Charm Cost 1", &pane);
    costFull = SquareSprite(40, "notch_full");
    costEmpty = SquareSprite(40, "notch_empty");
    Make("Sprite Full", k.cost).AddComponent<engine::SpriteDraw>().sprite = costFull;
    Make("Sprite Empty", k.cost).AddComponent<engine::SpriteDraw>().sprite = costEmpty;
    return k;
  }

  // A level with the filled panes and the charm pane, the icon list, the inventory's frame art,
  // the layout `json` (the charm tab unless it says otherwise), and the companion after its
  // first frame.
  VODualScreen& StartCharms(const std::string& json = R"({"compTab": 2})", int boardPx = 150) {
    TwoDisplays();
    WriteLayout(json);
    MakeCameras();
    MakeManager();
    FillPanes();
    MakeIconList();
    source = FillCharmPane(*charmsPane, boardPx);
    art = MakeInventoryArt(inventoryFsm->Object());
    EXPECT_TRUE(Tolvane::Localization::Language::SwitchLanguage(Tolvane::Localization::LanguageCode::EN));
    return Start();
  }

  // The clone of the charm pane's board for charm `n` (or of the unnumbered board for 0).
  static engine::Transform* CloneBoard(const VODualScreen& ds, int n) {
    engine::SceneObject* clone = ds.charmCloneCache.Get();
    return clone != nullptr ? VODualScreen::FindDeep(clone->Transform(), "Board " + std::to_string(n)) : nullptr;
  }
  static engine::SceneObject* CloneIcon(const VODualScreen& ds, int n) {
    engine::SceneObject* clone = ds.charmCloneCache.Get();
    engine::Transform* t =
        clone != nullptr ? VODualScreen::FindDeep(clone->Transform(), "Charm Icon " + std::to_string(n)) : nullptr;
    return t != nullptr ? &t->Object() : nullptr;
  }

  CharmIconList* icons = nullptr;
  CharmPane source;
  InventoryArt art;
  std::shared_ptr<engine::Sprite> boardSprite;
  std::shared_ptr<engine::Sprite> costFull;
  std::shared_ptr<engine::Sprite> costEmpty;
};

}  // namespace companiontest

// ---- A synthetic inventory pane and the language sheets ----

namespace companiontest {

// The inventory pane's objects by name (every object below "Inv", which is there too) and its
// machines.
struct InvPane {
  engine::SceneObject* inv = nullptr;
  std::map<std::string, engine::SceneObject*> parts;
  engine::Machine* bel = nullptr;          // "Build Equipment List", waiting in "Init"
  engine::Machine* uiInventory = nullptr;  // "UI Inventory", which the kicks leave alone
  engine::SceneObject& operator[](const std::string& name) const { return *parts.at(name); }
  engine::TextLabel& Text(const std::string& name) const { return *parts.at(name)->Get<engine::TextLabel>(); }
};

// A machine from data, idle in "Idle" until "INVENTORY OPENED" takes it to "Opened".
inline engine::Machine& AddOpeningMachine(engine::SceneObject& object, const std::string& name) {
  auto& m = object.AddComponent<engine::Machine>();
  EXPECT_TRUE(m.LoadFromJson(R"({"name": ")" + name + R"(", "startState": "Idle", "states": [
      {"name": "Idle", "actions": [{"type": "Wait", "fields": {"time": 100000.0}}],
       "transitions": [{"event": "INVENTORY OPENED", "to": "Opened"}]},
      {"name": "Opened", "actions": [{"type": "Wait", "fields": {"time": 100000.0}}]}]})"));
  return m;
}

// Fills `inv` ("Inv", at the origin of its parent) with the game's inventory pane, every item a
// 1 x 1 sprite. Equipment items pile on one spot, as before the game's list builder runs; the
// trinkets sit 2.5 apart on the row y = -9 of "Equipment" (at (-8, 4)). "Inv_Items" (at (4, 2))
// holds the four spells in a 2 x 2 block, the nail, the dream nail (an item display of
// "hasDreamNail"), the vessel fragments "Soul Orb" (with its four part sprites switched off) and
// the relic backboard "Relic Board". Beside them "Heart Pieces", "Geo" and "Simple Key" with
// amount labels "Amount", "Ravazirov", the detail texts, the dividers and "Item Control".
inline InvPane MakeInvPane(engine::SceneObject& inv) {
  InvPane p;
  p.inv = &inv;
  p.parts["Inv"] = &inv;
  auto texture = engine::Texture::Create(100, 100);
  const auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 100));
  const auto add = [&](const std::string& name, engine::SceneObject& parent, engine::Vec3 at,
                       bool drawn = true) -> engine::SceneObject& {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.Transform().SetParent(&parent.Transform(), false);
    o.Transform().SetLocalPosition(at);
    if (drawn) o.AddComponent<engine::SpriteDraw>().sprite = sprite;
    p.parts[name] = &o;
    return o;
  };
  // Set up while inactive: the display reads its count when it is first enabled.
  const auto amount = [&](engine::SceneObject& item, const std::string& key) {
    item.SetActive(false);
    auto& display = item.AddComponent<DisplayItemAmount>();
    display.playerDataInt = key;
    engine::SceneObject& label = engine::SceneObject::Create("Amount");
    label.Transform().SetParent(&item.Transform(), false);
    auto& text = label.AddComponent<engine::TextLabel>();
    text.fontSize = 1.0f;
    display.textObject = engine::Ref<engine::TextLabel>(&text);
    item.SetActive(true);
  };
  p.uiInventory = &AddOpeningMachine(inv, "UI Inventory");

  engine::SceneObject& eq = add("Equipment", inv, {-8.0f, 4.0f, 0.0f}, false);
  p.bel = &eq.AddComponent<engine::Machine>();
  EXPECT_TRUE(p.bel->LoadFromJson(R"({"name": "Build Equipment List", "startState": "Init", "states": [
      {"name": "Init", "actions": [{"type": "Wait", "fields": {"time": 100000.0}}],
       "transitions": [{"event": "FINISHED", "to": "Built"}]},
      {"name": "Built", "actions": [{"type": "Wait", "fields": {"time": 100000.0}}]}]})"));
  for (const std::string_view name : VODualScreen::EQUIP_ORDER) add(std::string(name), eq, {0.0f, 0.0f, 0.25f});
  amount(*p.parts["Simple Key"], "simpleKeys");
  add("Trinket1", eq, {0.5f, -9.0f, 0.0f});
  add("Trinket2", eq, {3.0f, -9.0f, 0.0f});
  add("Trinket4", eq, {5.5f, -9.0f, 0.0f});

  engine::SceneObject& items = add("Inv_Items", inv, {4.0f, 2.0f, 0.0f}, false);
  const std::array<engine::Vec3, 4> spellAt{engine::Vec3(0, 0, 0), engine::Vec3(2, 0, 0), engine::Vec3(0, -2, 0),
                                            engine::Vec3(2, -2, 0)};
  for (size_t i = 0; i < VODualScreen::FOCUS_SPELL_GOS.size(); ++i) {
    AddOpeningMachine(add(std::string(VODualScreen::FOCUS_SPELL_GOS[i]), items, spellAt[i]), "Check Active");
  }
  add("Nail", items, {-2.0f, 2.0f, 0.0f}).AddComponent<InvNailSprite>();
  add("Dream Nail", items, {0.0f, 2.0f, 0.0f}).AddComponent<InvItemDisplay>().playerDataBool = "hasDreamNail";
  engine::SceneObject& vessel = add("Soul Orb", items, {2.0f, 2.0f, 0.0f}, false);
  auto& fragments = vessel.AddComponent<InvVesselFragments>();
  for (auto [name, slot] : {std::pair{"Self", &fragments.self}, std::pair{"Piece1", &fragments.piece1},
                            std::pair{"Piece2", &fragments.piece2}, std::pair{"Full", &fragments.full}}) {
    auto* draw = add(name, vessel, {}).Get<engine::SpriteDraw>();
    draw->SetEnabled(false);
    *slot = engine::Ref<engine::SpriteDraw>(draw);
  }
  add("Relic Board", items, {4.0f, 2.0f, 0.0f}).AddComponent<InvRelicBackboard>();

  add("Heart Pieces", inv, {6.0f, -4.0f, 0.0f});
  amount(add("Geo", inv, {6.0f, -6.0f, 0.0f}), "geo");
  add("Ravazirov", inv, {6.0f, -8.0f, 0.0f});
  for (const char* name : {"Text Name", "Text Desc", "Text Desc Low", "Text Completion", "Percentage"}) {
    auto& text = add(name, inv, {0.0f, -12.0f, 0.0f}, false).AddComponent<engine::TextLabel>();
    text.fontSize = 1.0f;
  }
  add("Divider L", inv, {-10.0f, 0.0f, 0.0f});
  add("Divider R", inv, {10.0f, 0.0f, 0.0f});
  add("IconSlash", add("Item Control", inv, {0.0f, -14.0f, 0.0f}), {});
  return p;
}

// The companion with the game's language project settings in its data folder.
class CompanionSheetsTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    WriteResource("LocalizationProjectSettings.json", R"({"type": "LocalizationProjectSettings"})");
  }
};

}  // namespace companiontest

// ---- Dialogue, tutorial and credit fitting; fade mirroring; main-screen fixes ----

namespace companiontest {

// A piece drawing a w x h box around `localCenter` of `parent` (a 1 x 1 sprite scaled), with
// the colour's alpha `alpha`.
inline engine::SpriteDraw& MakePiece(const std::string& name, engine::SceneObject* parent, engine::Vec3 localCenter,
                                     engine::Vec2 size, float alpha = 1.0f, int layer = 5) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  if (parent != nullptr) object.Transform().SetParent(&parent->Transform(), false);
  object.SetLayer(layer);
  object.Transform().SetLocalPosition(localCenter);
  object.Transform().SetLocalScale({size.x, size.y, 1.0f});
  auto& draw = object.AddComponent<engine::SpriteDraw>();
  draw.sprite = engine::Sprite::Create(engine::Texture::Create(4, 4), engine::Rect(0.0f, 0.0f, 4.0f, 4.0f),
                                       engine::Vec2(0.5f, 0.5f), 4.0f);
  draw.color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
  return draw;
}

// What the dialogue fitting reads of the game's box.
struct DialogueArt {
  engine::TextBox* area = nullptr;   // on the box's text object
  engine::SceneObject* text = nullptr;
  engine::SceneObject* top = nullptr;  // "Top Art"
  std::array<engine::SceneObject*, 3> bits{};  // "Fleur Bot", "Arrow", "Stop"
  engine::SceneObject* backboard = nullptr;
};

// Dresses the kit's dialogue box (MakeDialogue first), placed at `at`: an 8 x 2 text area on
// its text object, "Top Art" 8 x 0.4 along the area's top edge, "Fleur Bot" 2 x 0.4 along its
// bottom edge with "Arrow" and "Stop" (0.3 x 0.3) a little lower, and the backboard 9 x 2.4
// behind it. The card's texts are 1 unit high so that a name is smaller than the box.
inline DialogueArt DressDialogue(DialogueKit& k, engine::Vec3 at) {
  DialogueArt art;
  k.box->Transform().SetPosition(at);
  art.text = &k.dialogue->Object();
  art.area = &art.text->AddComponent<engine::TextBox>();
  art.area->size = engine::Vec2(8.0f, 2.0f);
  art.top = &MakePiece("Top Art", k.box, {0.0f, 1.2f, 0.0f}, {8.0f, 0.4f}).Object();
  art.bits[0] = &MakePiece("Fleur Bot", k.box, {0.0f, -1.2f, 0.0f}, {2.0f, 0.4f}).Object();
  art.bits[1] = &MakePiece("Arrow", k.box, {3.5f, -1.5f, 0.0f}, {0.3f, 0.3f}).Object();
  art.bits[2] = &MakePiece("Stop", k.box, {-3.5f, -1.5f, 0.0f}, {0.3f, 0.3f}).Object();
  art.backboard = &VODualScreen::FindDeep(k.box->Transform(), "backboard")->Object();
  art.backboard->Transform().SetLocalScale({9.0f, 2.4f, 1.0f});
  art.backboard->Get<engine::SpriteDraw>()->sprite = engine::Sprite::Create(
      engine::Texture::Create(4, 4), engine::Rect(0.0f, 0.0f, 4.0f, 4.0f), engine::Vec2(0.5f, 0.5f), 4.0f);
  for (engine::TextLabel* part : k.parts) part->fontSize = 1.0f;
  return art;
}

// A camera fade for the fade mirroring, on the kit's fade object in place of the kit's machine:
// states "Other" (the start, no fade), "Done", "Set Black", "FadingOut" and "FadeIn" (a fade-in
// action whose "time" is `fadeInTime`, without a delay), each entered by the event of its name.
// The two black sprites are made transparent, as when the game shows no fade.
inline engine::Machine& MakeFadeMachine(CameraKit& k, float fadeInTime = 1.0f) {
  engine::SceneObject& object = k.fade->Object();
  auto& fade = object.AddComponent<engine::Machine>();
  fade.SetName("Camera Fade");
  for (const char* name : {"Other", "Done", "Set Black", "FadingOut", "FadeIn"}) {
    fade.AddState(name);
    fade.AddGlobalTransition(name, name);
  }
  fade.FindState("FadeIn")->Add<CameraFadeInWithDelay>().time = engine::FloatParam(fadeInTime);
  fade.SetStartState("Other");
  k.fade->SetEnabled(false);
  k.fade = &fade;
  k.hub->cameraFadeFSM = engine::Ref<engine::Machine>(&fade);
  for (const char* name : {"Start Blanker", "Masker Blackout"}) {
    engine::World::FindByName(name)->Get<engine::SpriteDraw>()->color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
  }
  return fade;
}

}  // namespace companiontest

// ---- The game's world map, as the map pane clones it ----

namespace companiontest {

// "Game_Map" with the game's map component and its parts: one area object per area field (named
// after the field, each with a room drawn 1 x 1), the compass icon, the shade marker with a
// piece and an inactive fading piece, the dream-gate marker, four dreamer pins, the flame pins,
// two bench pins ("Bench Pin" under the scene objects "Bench_Room_A" at x 2 and "Bench_Room_B"
// at x 6 in the crossroads), a pin group gated by "hasPinStag", "hasDreamGate" and
// "lurienDefeated", and the grub marker group "Grub Pins" with the scene-named children
// "Grub_Room_A" and "Grub_Room_B".
struct WorldMapKit {
  engine::SceneObject* root = nullptr;
  GameMap* map = nullptr;
  SceneManager* settings = nullptr;
  std::vector<engine::SceneObject*> dreamers;  // Pin_Lurien, Pin_Monomon, Pin_Herrah, Pin_Other
};

class MapPaneTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    pd = PlayerData::sharedInstance();
    MakeManager();
    manager->sceneName = "Room_A";
    MakeWorldMap();
    manager->gameMap = engine::Ref<engine::SceneObject>(world.root);
    SetZone(GlobalEnums::MapZone::CITY);
    // Driven by hand: the companion never starts its own routine.
    ds = &Make("Companion").AddComponent<VODualScreen>();
    ds->SetEnabled(false);
    ds->EnsureCompRoot();
    ds->tab.cur = VODualScreen::COMP_MAP;
  }
  void TearDown() override {
    VOTweaks::S().benches.clear();
    CompanionTest::TearDown();
  }

  void SetZone(GlobalEnums::MapZone zone) { world.settings->mapZone = zone; }

  // A machine made from data, as the game's are, with text variables and bools.
  static engine::Machine& AddVarMachine(engine::SceneObject& object, const std::string& name,
                                        const std::vector<std::pair<std::string, std::string>>& texts,
                                        const std::vector<std::pair<std::string, bool>>& bools = {}) {
    std::string vars;
    for (const auto& [k, v] : texts) {
      vars += std::string(vars.empty() ? "" : ",") + R"({"type":"string","name":")" + k + R"(","value":")" + v + R"("})";
    }
    for (const auto& [k, v] : bools) {
      vars += std::string(vars.empty() ? "" : ",") + R"({"type":"bool","name":")" + k + R"(","value":)" +
              (v ? "true" : "false") + "}";
    }
    auto& machine = object.AddComponent<engine::Machine>();
    EXPECT_TRUE(machine.LoadFromJson(R"({"name":")" + name + R"(","startState":"Idle","variables":[)" + vars +
                                     R"(],"states":[{"name":"Idle"}]})"));
    return machine;
  }

  engine::SpriteDraw& Drawn(engine::SceneObject& object) {
    auto& sr = object.AddComponent<engine::SpriteDraw>();
    sr.sprite = unitSprite;
    return sr;
  }

  void MakeWorldMap() {
    unitArt = engine::Texture::Create(100, 100);
    unitSprite = engine::Sprite::Create(unitArt, engine::Rect(0.0f, 0.0f, 100.0f, 100.0f));  // 1 x 1 units
    engine::SceneObject& settingsObject = Make("_SceneManager");
    settingsObject.SetActive(false);  // only its zone is read
    world.settings = &settingsObject.AddComponent<SceneManager>();
    manager->sm = engine::Ref<SceneManager>(world.settings);

    world.root = &Make("Game_Map");
    world.map = &world.root->AddComponent<GameMap>();
    GameMap& m = *world.map;
    const std::pair<engine::Ref<engine::SceneObject> GameMap::*, const char*> areas[] = {
        {&GameMap::areaAncientBasin, "areaAncientBasin"}, {&GameMap::areaCity, "areaCity"},
        {&GameMap::areaCliffs, "areaCliffs"},             {&GameMap::areaCrossroads, "areaCrossroads"},
        {&GameMap::areaCrystalPeak, "areaCrystalPeak"},   {&GameMap::areaZodivove, "areaZodivove"},
        {&GameMap::areaFogCanyon, "areaFogCanyon"},       {&GameMap::areaFungalWastes, "areaFungalWastes"},
        {&GameMap::areaDuzizuvar, "areaDuzizuvar"},       {&GameMap::areaKingdomsEdge, "areaKingdomsEdge"},
        {&GameMap::areaQueensGardens, "areaQueensGardens"}, {&GameMap::areaRestingGrounds, "areaRestingGrounds"},
        {&GameMap::areaRidozevir, "areaRidozevir"},       {&GameMap::areaWaterways, "areaWaterways"},
    };
    for (const auto& [field, name] : areas) {
      engine::SceneObject& area = Make(name, world.root);
      Drawn(Make(std::string("Room_") + name, &area));
      m.*field = engine::Ref<engine::SceneObject>(&area);
    }
    engine::SceneObject& compass = Make("Compass Icon", world.root);
    Drawn(compass);
    compass.SetActive(false);
    m.compassIcon = engine::Ref<engine::SceneObject>(&compass);

    engine::SceneObject& shade = Make("Shade Marker", world.root);
    Drawn(Make("Shade Body", &shade)).color.a = 0.5f;
    engine::SceneObject& fader = Make("Shade Fader", &shade);
    Drawn(fader).color.a = 0.3f;
    fader.SetActive(false);
    m.shadeMarker = engine::Ref<engine::SceneObject>(&shade);
    m.dreamGateMarker = engine::Ref<engine::SceneObject>(&Make("Dream Gate Marker", world.root));
    engine::SceneObject& dreamers = Make("Dreamer Pins", world.root);
    for (const char* name : {"Pin_Lurien", "Pin_Monomon", "Pin_Herrah", "Pin_Other"}) {
      world.dreamers.push_back(&Make(name, &dreamers));
    }
    m.dreamerPins = engine::Ref<engine::SceneObject>(&dreamers);
    m.flamePins = engine::Ref<engine::SceneObject>(&Make("Flame Pins", world.root));

    engine::SceneObject& crossroads = *m.areaCrossroads.Get();
    for (const auto& [scene, x] : {std::pair<const char*, float>{"Bench_Room_A", 2.0f}, {"Bench_Room_B", 6.0f}}) {
      engine::SceneObject& sceneObject = Make(scene, &crossroads);
      engine::SceneObject& pin = Make("Bench Pin", &sceneObject);
      pin.Transform().SetLocalPosition({x, 0.0f, 0.0f});
      Drawn(pin);
      AddVarMachine(pin, "Pin Group", {{"Pin Type Bool", "hasPinBench"}});
    }
    engine::SceneObject& stags = Make("Stag Pins", &crossroads);
    Drawn(Make("Stag Pin", &stags));
    AddVarMachine(stags, "Pin Group",
                  {{"Pin Type Bool", "hasPinStag"}, {"Specific Bool", "hasDreamGate"}, {"Completed Bool", "lurienDefeated"}});
    engine::SceneObject& grubs = Make("Grub Pins", &crossroads);
    for (const char* scene : {"Grub_Room_A", "Grub_Room_B"}) Drawn(Make(scene, &grubs)).SetEnabled(false);
    AddVarMachine(grubs, "Marker Group", {{"PD Bool Name", "hasPinGrub"}}, {{"Active If Bool True", true}});
  }

  // The clone's object at `path` below its root.
  engine::SceneObject* InClone(const std::string& path) const {
    engine::SceneObject* clone = ds->mapClone.Get();
    engine::Transform* found = clone != nullptr ? clone->Transform().FindChild(path) : nullptr;
    return found != nullptr ? &found->Object() : nullptr;
  }

  // Builds the clone and runs map ticks until its content is set up.
  void BuildAndSetUp() {
    ds->BuildMapClone(*world.root);
    ds->MapTick();
  }

  std::shared_ptr<PlayerData> pd;
  WorldMapKit world;
  VODualScreen* ds = nullptr;
  std::shared_ptr<engine::Texture> unitArt;
  std::shared_ptr<engine::Sprite> unitSprite;
};

}  // namespace companiontest
