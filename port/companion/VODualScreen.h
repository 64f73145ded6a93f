#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/platform/JavaClass.h"
#include "engine/reflect/BoundField.h"
#include "engine/text/TextLayout.h"
#include "port/companion/VOLayout.h"
#include "port/mods/VOTweaks.h"

namespace engine {
enum class ClearMode;
class Camera;
class Field;
class LineDraw;
struct Mat4;
class Machine;
class Material;
class MeshDraw;
class Object;
class Renderer;
class RenderTarget;
class SceneObject;
class Sprite;
class SpriteDraw;
class Texture;
class TextLabel;
class ToolkitSprite;
class Transform;
}  // namespace engine
class DisplayItemAmount;
class GameCameras;
class GameMap;
class PlayerData;

// The second-display companion: the one persistent component that drives the second display
// and the port's per-frame services. Started once per run; it lives until the app ends. Its
// members are grouped by the source file that implements them; each later group adds its own
// section below, in the order of those files.
class VODualScreen final : public engine::Component {
 public:
  // ==== Lifecycle and per-frame driver (VODualScreen.cpp) ====

  // Logical size of the second display, in pixels; every companion camera uses its aspect.
  static constexpr int BOTTOM_W = 1240;
  static constexpr int BOTTOM_H = 1080;
  static constexpr float BottomAspect = 1240.0f / 1080.0f;
  // The game's own UI (the main screen), and the companion's private layers: the HUD on the
  // second display, its tutorials, prompts, dialogue and fade quad, and the panes and frame.
  static constexpr int UI_LAYER = 5;
  static constexpr int HUD_LAYER = 6;
  static constexpr int TUT_LAYER = 7;
  static constexpr int ATTR_LAYER = 3;
  static constexpr int COMP_MAP = 0;
  static constexpr int COMP_INV = 1;
  static constexpr int COMP_CHARM = 2;
  static constexpr float BOT_FLEUR_W0 = 0.55f;
  // The title art the logo is baked from.
  static constexpr std::string_view LogoSourceTexture = "orvel_title";

  // Tab index to column of the tab row (map in the middle); the table is its own inverse.
  static constexpr std::array<int, 3> TAB_TO_COL{1, 0, 2};
  // Where ready clones wait off-screen, and where the tweaks pane lives.
  static inline const engine::Vec3 PARK{0.0f, -100000.0f, 0.0f};
  static inline const engine::Vec3 TWEAKS_ANCHOR{0.0f, -200000.0f, 0.0f};
  static constexpr std::array<std::string_view, 3> DLG_BOTTOM_BITS{"Fleur Bot", "Arrow", "Stop"};
  static constexpr std::array<std::string_view, 3> NAME_PARTS{"Title Small Main", "Title Small Sub",
                                                              "Title Small Super"};
  // Inventory item objects in the order the equipment grid lists them.
  static constexpr std::array<std::string_view, 17> EQUIP_ORDER{
      "Dash Cloak", "Mantis Claw", "Super Dash", "Double Jump", "Acid Armour", "Lantern",
      "Map and Quill", "Kings Brand", "Tram Pass", "City Key", "Store Key", "White Key",
      "Love Key", "Xun Flower", "Simple Key", "Ore", "Rancid Egg"};
  // Player-data fields the inventory pane's stamp covers.
  static constexpr std::array<std::string_view, 9> INV_STAMP_INTS{
      "nailDamage", "maxHealth", "MPReserveMax", "fireballLevel", "quakeLevel",
      "screamLevel", "vesselFragments", "heartPieces", "nailSmithUpgrades"};
  static constexpr std::array<std::string_view, 24> INV_STAMP_BOOLS{
      "hasDash", "hasWalljump", "hasSuperDash", "hasAcidArmour", "hasDoubleJump", "hasLantern",
      "hasDreamNail", "dreamNailUpgraded", "hasCyclone", "hasDashSlash", "hasUpwardSlash",
      "hasKingsBrand", "hasWhiteKey", "hasCityKey", "hasSlykey", "hasLoveKey", "hasTramPass",
      "hasQuill", "usedWhiteKey", "hasShadowDash", "hasMap", "hasXunFlower", "xunFlowerBroken",
      "hasDreamGate"};
  // Player-data fields of the map pins.
  static constexpr std::array<std::string_view, 11> PIN_BOOLS{
      "hasPinBench", "hasPinStag", "hasPinTram", "hasPinBlackEgg", "hasPinGrub", "hasPinDreamPlant",
      "hasPinSpa", "hasPinCocoon", "hasPinShop", "hasPinGhost", "hasPinGuardian"};
  static constexpr std::array<std::string_view, 3> _compassColorProps{"_Color", "_FaceColor", "_TintColor"};
  static constexpr std::array<std::string_view, 4> FOCUS_SPELL_GOS{"Spell Fireball", "Spell Focus",
                                                                   "Spell Quake", "Spell Scream"};
  // Four reusable corner points of the map view fit.
  static inline std::array<engine::Vec3, 4> _cornerBuf{};

  // Set once by EnsureStarted; back to false when the engine shuts down.
  static inline bool started = false;

  // True while the game's own inventory is anywhere but closed; written by the companion's
  // tick from its inventory poll, read by the tweaks.
  static inline bool GameInventoryOpen = false;

  // The start-up hook after the first scene: starts the companion on every platform but
  // Android, where the set-up screen's start button does.
  static void Boot();
  // Once per run: creates the persistent object "VODualScreen" with this component.
  static void EnsureStarted();

  // Reports a failed tick: a new kind of error at once, a repeated one at most every 5 s of
  // unscaled time.
  void TickError(const std::exception& error);
  void TickError(std::string_view typeName, std::string_view message);
  static constexpr double TickErrRepeatSeconds = 5.0;

  // The per-frame driver; only the start routine calls it (not re-entrant).
  void Tick();
  // Copies the layout's input settings to the input bridge and the controller service.
  void PushInputSettings();
  // The inventory button; whether the game's inventory is open.
  bool PollInventoryToggle(GameCameras* gameCameras, bool paused);
  // Both stick buttons held toggle the companion once per press.
  void PollCompanionCombo();
  static bool CompanionVisible(bool companionOn, bool overlay, bool hudFaded, bool popupAny) {
    return companionOn && !overlay && !hudFaded && !popupAny;
  }
  void SetupLogo();
  void LogoTick();

  // Test hook: called with the number of each top-level step of a tick (1 to 22) as it
  // begins; a throw from it fails the tick at that step. Cleared when the engine shuts down.
  static inline std::function<void(int)> stepHook;

  void OnStart() override;
  void OnAppPause(bool paused) override;
  void OnDestroy() override;
  // The start routine: set-up, then one guarded tick at the end of every frame for the run.
  engine::Routine RunCompanion();
  static constexpr int32_t LayerBit(int layer) {
    return layer >= 0 && layer <= 31 ? static_cast<int32_t>(1u << layer) : 0;
  }

  // Companion switch of this run: -1 follows the layout's `companion`, 0 off, 1 on.
  int32_t compOn = -1;
  bool compComboWas = false;
  bool wasAtMenu = false;
  bool wired = false;
  int32_t lastSkinStamp = 0;
  // This tick shows the captured game background behind the second display's HUD.
  bool bgShow = false;
  // This tick blacks the second display out behind a dialogue or tutorial.
  bool popupBlack = false;
  // A credit text is being drawn this tick.
  bool creditNow = false;
  engine::Ref<engine::SceneObject> logoGo;
  bool logoNeedsBake = false;
  engine::WaitEndOfFrame _eof{};
  std::string _lastTickErr;
  double _nextTickErrLog = 0.0;
  int32_t _tickErrN = 0;

  // The companion's tab: the one shown, the one last built (-1 forces a build), the one
  // tapped (-1: the layout's compTab decides) and the compTab value last seen.
  struct TabState {
    int32_t cur = 0;
    int32_t built = -1;
    int32_t tap = -1;
    int32_t lastCfg = std::numeric_limits<int32_t>::min();
  };
  TabState tab;

  // ==== Render path and GPU hand-off (VODualScreen.cpp) ====

  using RenderEventFunc = void (*)(int eventId);
  static constexpr std::string_view GpuPluginName = "vogpu";
  static constexpr std::string_view AuxClassName = "com.zorvet.voaux.VOAux";
  static constexpr int GpuEventId = 1;
  // Twice the logical size each way.
  static constexpr int RtWidth = 2 * BOTTOM_W;
  static constexpr int RtHeight = 2 * BOTTOM_H;
  // The background capture's built-in mask, and the layers it never films (HUD and tutorials).
  static constexpr int32_t BgCullMaskDefault = static_cast<int32_t>(0xFFAC453Fu);
  static constexpr int32_t BgPrivateBits = 0xC0;
  static constexpr int BgBaseW = 1280;
  static constexpr int BgBaseH = 720;
  static constexpr int BgMinW = 24;
  static constexpr int BgMinH = 14;
  // Renderer lists of the overlay tests are refreshed after this many frames.
  static constexpr int RootRsFrames = 30;

  std::shared_ptr<engine::RenderTarget> rt;
  engine::Ref<engine::Camera> clearCam;
  engine::Ref<engine::Camera> attrCam;
  engine::Ref<engine::Camera> hudCam2;
  engine::Ref<engine::Camera> promptCam;
  // The layers in use.
  int hudLayer = HUD_LAYER;
  int tutLayer = TUT_LAYER;
  std::vector<engine::Camera*> _allCams;
  // The dual-screen state last told to the Java helper.
  bool dsWas = true;
  engine::Ref<engine::Camera> bgCaptureCam;
  std::shared_ptr<engine::RenderTarget> bgRT;
  bool bgSetup = false;
  int32_t bgCullMask = 0;
  // Native handles as handed to the plug-in; 0 = none.
  int32_t rtTexId = 0;
  int32_t bgTexId = 0;
  RenderEventFunc renderEvent = nullptr;
  std::optional<engine::JavaClass> aux;
  bool auxStarted = false;
  std::unordered_map<engine::Ref<engine::Transform>, std::vector<engine::Ref<engine::Renderer>>> _rootRs;
  int32_t _rootRsFrame = -999;
  // The fade mirroring's post-render notice, removed when the companion goes; 0 = none.
  int32_t _postRenderToken = 0;

  void SetupBottomCameras();
  engine::Camera* MakeBottomCam(std::string_view name, int layer, float depth, engine::ClearMode clear);
  void StartAux();
  void StripPrivateLayers();
  bool ApplyDualScreenToggle();
  bool AnyRendererDrawing(engine::Transform* root);
  bool CreditShowing();
  bool BottomOverlayActive();
  void SetupBgCapture(GameCameras* gameCameras);
  void SyncBgCapture(GameCameras* gameCameras);
  void PushToBottom();
  // What the tick hands the second display: the companion's render target and, while the
  // background shows and no popup blacks it out, the background capture, as the plug-in's
  // texture handles (0: none), with the layout's flip bits, the background's dim (0 under the
  // tweaks' black background) and the size of the picture.
  struct BottomFrame {
    int32_t texture = 0;
    int32_t bgTexture = 0;
    int32_t flip = 0;
    int32_t bgFlip = 0;
    float dim = 0.0f;
    int width = BOTTOM_W;
    int height = BOTTOM_H;
  };
  // Nothing while the render target is not created.
  std::optional<BottomFrame> BottomHandOff();
  // The background texture's size for a blur divisor (values below 2 count as 1).
  static std::pair<int, int> BgSize(int32_t blur);

  // ==== Fields of the companion's other files, with their starting values ====
  // Each group belongs to the file that uses it and moves there with that file's code.

  // -- Fade mirroring --
  float fadeQuadOrtho = -1.0f;
  float fadeStDur = 0.5f;
  float diagLastA = -1.0f;
  float diagLastGui = -1.0f;

  // -- Frame, tabs and art --
  float frameRefOrtho = 8.0f;
  int32_t tabColorCol = -1;
  float botFleurAspWH = 6.9f;
  float botFleur2AspWH = 7.3f;
  float sepTopAspWH = 31.0f;
  float sepBotAspWH = 31.0f;
  float frameInnerBotFrac = std::numeric_limits<float>::quiet_NaN();
  float frameInnerTopFrac = std::numeric_limits<float>::quiet_NaN();
  bool fleurBaked = false;

  // -- Panes, tabs and clones --
  engine::Ref<engine::SceneObject> mapClone;
  engine::Ref<engine::SceneObject> invCloneCache;
  engine::Ref<engine::SceneObject> charmCloneCache;
  int32_t invStamp = std::numeric_limits<int32_t>::min();
  int32_t charmStamp = std::numeric_limits<int32_t>::min();
  float slideT = 1.0f;
  int32_t mapStowStamp = -1;

  // -- Strip --
  int32_t battShown = -1;
  int32_t fpsShown = 60;
  std::string lastStats = "x";
  std::string lastBattLevel = "z";
  // A code point no zone name produces, so the first pass always applies a name.
  static inline const std::string AreaSentinel = std::string(1, '\x01');
  std::string lastAreaName = AreaSentinel;
  std::string lastAreaZoneRaw = AreaSentinel;
  int32_t lastNotchTotal = -1;
  int32_t lastNotchUsed = -1;
  int32_t battIconLvl = -2;
  int32_t fpsStrFor = std::numeric_limits<int32_t>::min();
  int32_t battStrFor = std::numeric_limits<int32_t>::min();
  std::string fpsStr;
  std::string battStr;
  int32_t lastEquipStamp = std::numeric_limits<int32_t>::min();
  int32_t lastCharmEquipHash = std::numeric_limits<int32_t>::min();

  // -- Routing of the game's HUD and texts, dialogue and tutorial fitting --
  int32_t hudLayerApplied = -1;
  float dlgBoxDownT = -1.0f;
  bool loreDialogueOpen = false;
  engine::Ref<engine::Transform> creditT;
  engine::Ref<engine::Transform> dreamLoreT;
  std::vector<engine::Ref<engine::Transform>> tutRoots;
  int32_t tutRsFrame = -999;
  int32_t dlgRsFrame = -999;

  // -- Speaker name card --
  std::array<std::string, NAME_PARTS.size()> dlgNameParts{};
  std::string dlgNameStr;
  std::string dlgNameSeen;
  float dlgNameFit = 1.0f;
  engine::Vec3 dlgNameSrcLossy{1.0f, 1.0f, 1.0f};
  int32_t dlgNameOrigLayer = -1;
  float dlgNameHoldT = -1.0f;

  // -- Main-screen fixes --
  engine::Vec3 haloBaseScale{1.0f, 1.0f, 1.0f};

  // -- Map pane, view fit and pinch --
  std::string lastMapZone;
  std::string lastMapScene;
  float compassFade = 1.0f;
  int32_t lastScenesMapped = -1;
  int32_t lastPinStamp = -1;
  int32_t lastSgStamp = std::numeric_limits<int32_t>::min();
  float _compassAlphaApplied = -1.0f;
  float mapUserZoom = 1.0f;
  float pinchLastDist = -1.0f;
  float resetAnimT = 1.0f;

  // -- Touch and selection --
  // The selected item of the inventory or charm pane; Clear gives the empty selection.
  struct Selection {
    engine::Ref<engine::Transform> item;
    int32_t kind = -1;  // -1 none, 0 item, 1 charm, 2 spell, 4 equipment, 5 geo, 6 the god tuner
    int32_t charmN = 0;
    std::optional<std::string> invKey;
    void Clear() {
      item.Reset();
      invKey.reset();
      kind = -1;
      charmN = 0;
    }
  };
  Selection sel;

  // -- Inventory pane --
  std::vector<engine::Ref<engine::Transform>> _eqOrder = [] {
    std::vector<engine::Ref<engine::Transform>> list;
    list.reserve(24);
    return list;
  }();

  // ==== Layout settings and their live reload (VODualScreen.cpp) ====

  // The file the user edits while the game runs, in the persistent data folder.
  static constexpr std::string_view LayoutFileName = "vods_layout.json";
  // The file is looked at on every 20th poll.
  static constexpr int CfgPollTicks = 20;

  // The current settings; replaced whole by each successful reload.
  VOLayout cfg;
  // Poll counter of the reload.
  int32_t cfgTick = 0;
  // Last-write time (UTC, 100 ns units) of the file that gave `cfg`; 0 until one was loaded.
  int64_t cfgMtime = 0;
  // Last-write time of the last file that did not parse; each bad version is logged once.
  int64_t cfgBadMtime = 0;
  // The record's field names, built on first use.
  static inline std::unordered_set<std::string> _cfgFieldNames;

  // Polls and reloads the layout file; `force` looks at once and reloads even an unchanged file.
  void LoadConfig(bool force);
  // Logs the keys of a layout text that name no field of the record.
  static void LogUnknownConfigKeys(std::string_view text);

  // ==== Panes, tabs and clones; camera fit and tab slide (VODualScreen.cpp) ====
  // The pane caches, their stamps and `slideT` stand with the starting values above, `tab`
  // with the driver.

  // Settling of one pane clone: steps that also send the opening event, steps left before the
  // clone is frozen, and whether it is.
  struct PaneRun {
    int32_t kicks = 0;
    int32_t settle = 0;
    bool finalized = false;
  };
  // Where the camera should centre and the half-height that fits the pane.
  struct FitResult {
    engine::Vec3 center{};
    float ortho = 0.0f;
    bool valid = false;
  };

  static constexpr std::string_view CompRootName = "VOCompanionRoot";
  static inline const engine::Vec3 CompRootPos{20000.0f, 20000.0f, 0.0f};
  static constexpr std::string_view InvCloneName = "VOInvClone";
  static constexpr std::string_view CharmCloneName = "VOCharmClone";
  // The state machines a pane clone keeps running; every other machine in it is switched off.
  static constexpr std::array<std::string_view, 3> InvCloneMachines{"Check Active", "Build Equipment List",
                                                                    "Set Pieces"};
  static constexpr std::array<std::string_view, 2> CharmCloneMachines{"UI Charms", "charm_show_if_collected"};
  // A new inventory clone settles for 45 steps, kicking its machines in the first 8; a charm
  // clone settles for 20.
  static constexpr int32_t InvKicks = 8;
  static constexpr int32_t InvSettle = 45;
  static constexpr int32_t CharmKicks = 0;
  static constexpr int32_t CharmSettle = 20;
  static constexpr int32_t StampSeed = 17;
  // Half-height of a pane without a fit, before its zoom.
  static constexpr float NoFitOrtho = 8.71f;

  engine::Ref<engine::Transform> compRoot;
  // The clone shown on the inventory or charm tab; none on the map tab.
  engine::Ref<engine::SceneObject> paneClone;
  // The game's inventory machine the two caches were cloned from.
  engine::Ref<engine::Machine> paneSrcRef;
  bool paneNeedsFit = false;
  int32_t compFrameTick = 0;
  // Both pane caches exist: nothing left to pre-build.
  bool prewarmDone = false;
  PaneRun invRun;
  PaneRun charmRun;
  FitResult fit;
  // The clone sliding out after a tab change.
  engine::Ref<engine::SceneObject> slideOutClone;
  // +1 when the new tab lies right of the old one in the tab row, else -1.
  int32_t slideDir = 0;

  // The companion update while it is on and visible, after PrewarmTick; `src` is not read.
  void UpdateCompanion(engine::Camera* src);
  // Every frame while the companion is on, visible or not: settles waiting clones and builds
  // the missing pane caches, one per frame.
  void PrewarmTick();
  // A skin change: the map clone goes at once, the pane clones at their next build.
  void InvalidateCompanionClones();
  void TeardownCompanion();
  void BuildCompanionTab(int32_t tab);
  engine::SceneObject& BuildPaneClone(int32_t tab, engine::SceneObject& src);
  // The stamp of what the pane shows from player data; `fallback` on any failure, so a missing
  // record never forces a rebuild.
  int32_t PaneStamp(bool charms, int32_t fallback);
  void EnsureCompRoot();
  // The fit of a pane clone from its content bounds.
  bool TryPaneBounds(engine::SceneObject* go, engine::Vec3& center, float& fitOrtho, bool charmsGrid);
  // Grows pane content bounds by its margins and gives the half-height that shows them at `aspect`.
  static FitResult FitOfBounds(const engine::Bounds& bounds, float aspect);
  void ApplyCompanionCamera(engine::Vec3 frameCenter);
  void TabSlideTick();
  void StowSlideClone();
  // The clone kept for a tab: the map clone, or the inventory or charm cache; none otherwise.
  engine::SceneObject* TabClone(int32_t tab) const;
  // The tab's column in the tab row; tabs outside 0..2 count as the nearest one.
  static int TabColumn(int32_t tab);

  // ==== Utilities (VODualScreen.Util.cpp) ====

  // The equipped charms of one frame.
  struct CharmState {
    uint64_t equipped = 0;  // bit n: charm n is equipped (1..63)
    int32_t hash = 17;      // 31-multiplier hash over the equipped charms 1..40, ascending
    int32_t count = 0;      // charms counted into the hash
    bool Has(int n) const { return n >= 1 && n <= 63 && (equipped >> n & 1u) != 0; }
  };

  static constexpr int CharmCount = 40;
  static constexpr int MaxBakeSide = 4096;
  static constexpr int MaxFsmPops = 1024;

  // Error sites already reported by WarnOnce; never cleared during a run.
  static inline std::unordered_set<std::string> _warned;
  // Player-data field names of the charms, index = charm number (index 0 stays empty).
  static inline std::array<std::string, CharmCount + 1> K_GOT;
  static inline std::array<std::string, CharmCount + 1> K_BROKEN;
  static inline std::array<std::string, CharmCount + 1> K_EQ;
  static inline bool _charmKeysBuilt = false;
  // Property lookups by (component type, name); a missing property is cached as null.
  static inline std::unordered_map<std::type_index, std::unordered_map<std::string, const engine::Field*>> _tmpProps;

  // The textures, sprites, meshes and materials the companion made and owns.
  std::vector<engine::Asset<engine::Object>> frameAssets;
  CharmState _charms;
  int32_t _charmsFrame = -1;
  // Every tree moved to a private layer, with the layer its root had before the first move.
  std::unordered_map<engine::Ref<engine::Transform>, int> routedLayers;
  // The layer of every object of those trees before it was first moved; the restore puts each
  // object back on its own layer.
  std::unordered_map<engine::Ref<engine::Transform>, int> routedObjectLayers;

  // -- Trees, names and layers --
  // Depth first, pre-order, root first, inactive objects included; exact name.
  static engine::Transform* FindDeep(engine::Transform& root, std::string_view name);
  static bool IsUnderNamed(const engine::Transform* t, std::string_view name);
  static bool NameHas(const std::string* text, std::string_view part);
  static bool NameHas(const std::string& text, std::string_view part) { return NameHas(&text, part); }
  static void SetLayerRecursive(engine::Transform& t, int layer);
  void RouteToLayer(engine::Transform* t, int layer);
  // An error inside reaches the caller; the record is then kept.
  void RestoreRoutedLayers();

  // -- Text-mesh texts --
  // The first text component among the object's own components, or null.
  static engine::TextLabel* OwnText(const engine::Transform* t);
  // The first text component of the object or a descendant (inactive ones included), or null.
  static engine::TextLabel* TextUnder(const engine::Transform* t);
  void SetTmpTextByName(engine::Transform& root, std::string_view objectName, const std::string* text);
  void SetTmpFont(engine::Transform* t, float size);
  void WrapTmp(engine::Transform* t, float worldWidth);
  void SetTmpLineSpacing(engine::Transform* t, float spacing);
  static void SetTmpColor(engine::Component* text, engine::Color color);
  static const engine::Field* TmpProp(const engine::Component& component, const std::string& name);
  // That property bound to the component (inherited ones too); unbound when it has none.
  static engine::BoundField BindTmpProp(engine::Component& component, const std::string& name);
  // Switches off the scripts of a copied game object, inactive parts included, so no game logic
  // rewrites or moves the copy: all but what draws, places or holds its text, and what `spare`
  // keeps.
  static void MuteCopiedScripts(engine::SceneObject& root, bool (*spare)(const engine::Component&) = nullptr);
  static float EffectiveAlpha(const engine::Renderer& renderer);
  static engine::Bounds ItemBounds(const engine::Transform& t);

  // -- Localisation and charms --
  std::string CharmString(std::string_view key);
  std::string LocalizedLabel(const std::string& english, const std::vector<std::string>& keys);
  static void BuildCharmKeys();
  bool CharmGot(PlayerData* pd, int n);
  bool CharmBroken(PlayerData* pd, int n);
  CharmState Charms();

  // -- Art, assets and textures --
  // Art-cache names.
  static constexpr std::string_view ArtFleur = "vods_fleur";
  static constexpr std::string_view ArtFleurBot = "vods_fleur_bot";
  static constexpr std::string_view ArtSepTop = "vods_sep_top";
  static constexpr std::string_view ArtSepBot = "vods_sep_bot";
  static constexpr std::string_view ArtLogo = "vologo";

  // Region as fractions of the source, origin at its lower left.
  static std::shared_ptr<engine::Texture> BakeRegion(const engine::Texture* source, float x, float y, float w, float h);
  void CacheCompanionTex(std::string_view name, const engine::Texture* texture);
  std::shared_ptr<engine::Texture> LoadCompanionTex(std::string_view name);
  static engine::Texture* FindLoadedTexture(std::string_view exactName, std::string_view namePart);
  template <class T>
  std::shared_ptr<T> Own(std::shared_ptr<T> asset) {
    if (asset) frameAssets.emplace_back(asset);
    return asset;
  }
  template <class T>
  engine::Asset<T> Own(engine::Asset<T> asset) {
    if (asset) frameAssets.emplace_back(asset);
    return asset;
  }
  void DestroyOwnedAssets();

  // -- Logging and state machines --
  void Dbg(std::string_view text) const;
  static void WarnOnce(std::string_view site, const std::exception& error);
  static void DrainFsmStack();

  // ==== Routing of the game's HUD and texts, the speaker's name card, diagnostics ====
  // ==== (VODualScreen.Bottom.Layering.cpp) ====

  // -- Routing to the private layers --
  // The HUD root last layered, with `hudLayerApplied`.
  engine::Ref<engine::Transform> hudRootApplied;
  // Calls of MainGameHooks; the scene scan runs on the first and then on every 30th.
  int32_t scanTick = 0;
  static constexpr int ScanEveryHooks = 30;
  // Each captured heal effect with its world position when captured.
  std::unordered_map<engine::Ref<engine::Transform>, engine::Vec3> healBase;
  std::vector<engine::Ref<engine::Transform>> healDead;
  int32_t healFind = 0;
  // The game's gameplay camera object, the dialogue box's machine and its object.
  engine::Ref<engine::Transform> gameCamT;
  engine::Ref<engine::Machine> dlgBoxFsm;
  engine::Ref<engine::Transform> dlgBoxT;

  static constexpr std::string_view HealFxName = "HP Up Particles(Clone)";
  static constexpr std::string_view HealFxRoutedName = "HP Up Particles(VODS)";
  static constexpr std::string_view CameraParentPath = "_GameCameras/CameraParent";
  static constexpr std::string_view DreamLorePath = "Audio/Dream Dialogue";
  static constexpr std::string_view DialogueManagerPath = "_GameCameras/HudCamera/DialogueManager";

  // toMain puts the HUD back on the main screen's UI layer.
  void RelayerHud(GameCameras* gameCameras, bool toMain);
  void MainGameHooks(GameCameras* gameCameras);
  void ScanTutorials(int layer);
  void ScanNode(engine::Transform& t, int layer);
  void RouteHealParticles();
  void RouteDreamLore();
  void RouteLoreDialogue();
  void FrameHudCams(engine::Camera* src, bool popupBlackNow, bool creditShowing);

  // -- Speaker name card --
  engine::Ref<engine::Transform> dlgNameT;
  engine::Vec3 dlgNameOrigLocal{};
  bool dlgNameRouted = false;
  // The card's text components by NAME_PARTS index; none = not bound.
  std::optional<std::array<engine::Ref<engine::Component>, NAME_PARTS.size()>> dlgNameSrcTmps;
  engine::Ref<engine::Machine> dlgTitleFsm;
  bool dlgTitleFsmSearched = false;
  // The copy "F_DlgName" under the dialogue box, its texts and their renderers.
  engine::Ref<engine::Transform> dlgNameClone;
  std::optional<std::array<engine::Ref<engine::Component>, NAME_PARTS.size()>> dlgNameCloneTmps;
  std::array<engine::Ref<engine::Renderer>, NAME_PARTS.size()> dlgNameCloneRs{};
  float dlgRouteT = 0.0f;

  static constexpr std::string_view NameCardName = "Title Small";
  static constexpr std::string_view NameCloneName = "F_DlgName";

  void BindNameSources();
  std::string NameCardText();
  bool NpcTitleActive();
  void EnsureNameClone();
  void ApplyNameCloneScale();
  void SetNameClone(bool show);
  void ZeroNameCard();
  float NameCardAlpha();
  void RestoreNameCard();
  // The first text component among the object's own components, or null.
  static engine::Component* TmpOn(const engine::Transform* t);
  // Its "text" property; empty when it has none or reading fails.
  static std::string TmpText(engine::Component* text);

  // -- Diagnostics (debug only) --
  engine::Ref<engine::Machine> invDiagRoot;
  std::optional<std::vector<engine::Ref<engine::Machine>>> invDiagFsms;
  std::optional<std::string> lastInvDiag;
  int32_t lastDbgMsgN = 0;

  void InvStateDiag();
  void DebugPopupTick();
  void DumpPopupDiag(engine::SceneObject& root);

  // ==== Dialogue, tutorial and credit fitting (VODualScreen.Bottom.Layering.cpp) ====
  // `dlgRsFrame` and `tutRsFrame` stand with the starting values above; DLG_BOTTOM_BITS with
  // the tables of the driver.

  // -- Dialogue box --
  // The box's renderers (inactive ones included), the box they were taken from.
  std::optional<std::vector<engine::Ref<engine::Renderer>>> dlgRs;
  engine::Ref<engine::Transform> dlgRsFor;
  // The box's text, the text box beside it (its "size" is the text area) and the text object.
  engine::Ref<engine::TextLabel> dlgTmp;
  engine::Ref<engine::Component> dlgTc;
  engine::Ref<engine::Transform> dlgRt;
  // The text area's size and the text object's local position when first bound.
  engine::Vec2 dlgSizeOrig{};
  engine::Vec3 dlgRtPosOrig{};
  // A shape was applied, with these clamped width and height factors.
  bool dlgShaped = false;
  float dlgShapedW = 0.0f;
  float dlgShapedH = 0.0f;
  // The ornaments along the bottom edge by DLG_BOTTOM_BITS index (none where missing), and
  // their local positions when bound.
  std::optional<std::array<engine::Ref<engine::Transform>, DLG_BOTTOM_BITS.size()>> dlgBotBits;
  std::array<engine::Vec3, DLG_BOTTOM_BITS.size()> dlgBotBitsOrig{};
  // How far down, in world units, the shape moved the box's bottom edge (0 or more).
  float dlgGrewWorld = 0.0f;
  engine::Ref<engine::Transform> dlgBackboard;
  engine::Vec3 dlgBackboardOrigScale{1.0f, 1.0f, 1.0f};
  engine::Vec3 dlgBackboardOrigPos{};

  // -- Tutorial --
  // The renderers (active ones only) of the tutorial root last fitted.
  std::optional<std::vector<engine::Ref<engine::Renderer>>> tutRs;
  engine::Ref<engine::Transform> tutRsFor;

  static constexpr std::string_view DialogueBoxType = "DialogueBox";
  static constexpr std::string_view BackboardName = "backboard";

  // The fitting of one tick, from FrameHudCams: the prompt camera zooms onto the open box and
  // the speaker's name is placed above it.
  void CenterDialogue();
  // Narrower, taller text area growing downwards; only restores while centring is off.
  void ShapeDialogue();
  void RestoreDialogueShape();
  // The bottom ornaments follow the shaped box's bottom edge.
  void ApplyBottomBits();
  // The fitting of one tick, from FrameHudCams, while no box, routed name card or credit shows.
  void CenterTutorial();
  // Moves the credit onto the prompt camera's axis.
  void CenterAttribution();
  // The component's "size" property when it is a 2-D vector, else (0, 0).
  static engine::Vec2 TcSize(engine::Component* component);
  // Writes the "size" property when the component has one.
  static void TcSetSize(engine::Component* component, engine::Vec2 size);

  // ==== Fade mirroring (VODualScreen.Bottom.Layering.cpp) ====
  // `fadeQuadOrtho`, `fadeStDur`, `diagLastA` and `diagLastGui` stand with the starting values
  // above; the post-render token with the render path.

  // The black quad "VODS FadeSync" under the prompt camera.
  engine::Ref<engine::MeshDraw> fadeQuadMR;
  engine::Ref<engine::Transform> fadeQuadT;
  // The camera fade the sources were found for, its black sprites and their materials.
  engine::Ref<engine::Machine> fadeSrcFor;
  engine::Ref<engine::SpriteDraw> fadeSrc1;
  engine::Ref<engine::SpriteDraw> fadeSrc2;
  engine::Asset<engine::Material> fadeSrc1Mat;
  engine::Asset<engine::Material> fadeSrc2Mat;
  // The smoothed black level shown (0 to 1), and until when (unscaled) a dark fade is held.
  float fadeEnv = 0.0f;
  float fadeGrace = 0.0f;
  // The machine entered a fading-in state since its last fading-out or black state.
  bool fadePostIn = false;
  // The machine's state as last seen, when it was entered, its fade's delay and its kind.
  std::string fadeStLast;
  float fadeStEnter = 0.0f;
  float fadeStDelay = 0.0f;
  int32_t fadeStKind = 0;  // 0 none, 1 fading out, 2 black, 3 fading in
  std::string diagLastSt;
  bool diagLastHold = false;
  // The render-texture dump.
  bool dumpHooked = false;
  int32_t dumpTick = 0;
  std::shared_ptr<engine::Texture> dumpTex;

  static constexpr std::string_view FadeQuadName = "VODS FadeSync";
  static constexpr std::string_view FadeQuadMeshName = "VODS FadeQuad";
  static constexpr std::string_view DumpFileName = "vods_rt.png";
  static constexpr int FadeQuadOrder = 32000;
  static constexpr int DumpEveryRenders = 30;

  // Step 17: the game's HUD is faded out (the panes hide with it).
  bool HudFadedInGameplay(GameCameras* gameCameras);
  // Step 19.12: the black quad follows the game's fades.
  void SyncBottomFade();
  // 0 for a missing, switched-off or inactive renderer; else its alpha times the material's.
  static float FadeSrcAlpha(engine::SpriteDraw* renderer, engine::Material* material);
  // The black level the machine's active state stands for.
  float FsmStateFadeAlpha(engine::Machine* machine);
  // A float field of the active state's first camera-fade action that holds more than 0.001.
  static float ActionFloat(engine::Machine* machine, std::string_view fieldName, float fallback);
  void FadeSyncDiag(float alpha);
  // Step 6: the post-render notice is held while compDumpRT is 1.
  void SyncDumpHook();
  void OnBottomPostRender(engine::Camera* camera);

  // ==== Main-screen fixes and visual options (VODualScreen.Bottom.Layering.cpp) ====
  // `haloBaseScale` stands with the starting values above, FOCUS_SPELL_GOS with the tables of
  // the driver and `gameCamT` with the routing.

  // A tile-map check is armed, and the playing ticks still to wait before it.
  bool tilemapCheckPending = false;
  int32_t tilemapFixDelay = 0;
  // The inventory machine whose spells were lifted, their "Up Y" and "Down Y" as first found
  // (pairs in FOCUS_SPELL_GOS order) and the lift last applied.
  engine::Ref<engine::Machine> mainFocusSrc;
  std::optional<std::array<float, 2 * FOCUS_SPELL_GOS.size()>> mainFocusBase;
  float mainFocusApplied = 0.0f;
  // The inventory machine for which "UI Inventory" and "Update Text" were found.
  engine::Ref<engine::Machine> uiInvMainSrc;
  engine::Ref<engine::Machine> uiInvMain;
  engine::Ref<engine::Machine> updTextMain;
  int32_t idleScan = 0;
  // The game's darkness camera, the failed searches, and whether the search was given up.
  engine::Ref<engine::Camera> darknessCam;
  int32_t darkTries = 0;
  bool darkSearched = false;
  engine::Ref<engine::Transform> heroLight;
  bool haloCaptured = false;
  std::shared_ptr<engine::Sprite> haloGlowSprite;

  static constexpr int TilemapFixTicks = 20;
  static constexpr int GlowScanTicks = 20;
  static constexpr int DarkSearchTries = 30;
  static constexpr int GlowSpriteSize = 256;

  void SoftenLifebloodFlash();
  // Rebuilds the room's tile map once per playing period when its chunk meshes were emptied.
  void FixWipedTilemap();
  void ApplyMainFocusLift();
  // While the game's inventory is open: the "_NONE" texts of empty counters become "_0".
  void FixEmptyCounterDetail();
  void ApplyHalo();
  bool SwapNoneConvo(std::string_view variable, std::string_view noneKey, std::string_view zeroKey);
  // A white disc, transparent outside its inscribed circle, at 100 pixels a unit.
  static std::shared_ptr<engine::Sprite> MakeGlowSprite(int size);
  // The game's main camera object: the child of the camera parent with the toolkit's camera.
  engine::Transform* GameCamT();

  // ==== Frame and its art (VODualScreen.Bottom.Frame.cpp) ====
  // Its starting values (frameRefOrtho, tabColorCol, the fleur and divider ratios, the inner
  // band and fleurBaked) are with the other starting values above.

  // A label of the tab row: its text (or none), its object and its column (0 inventory on the
  // left, 1 map, 2 charms).
  struct FrameTab {
    engine::Ref<engine::TextLabel> tmp;
    engine::Ref<engine::Transform> t;
    int32_t col = 0;
  };

  // The inventory screen's sorting layer, which every frame part draws in.
  static constexpr std::string_view FrameSortingLayer = "Inventory";
  // Added to the sorting order of every part but the masks and the reset button.
  static constexpr int FrameOrderLift = 20000;
  static constexpr int FrameQuadOrder = 40;
  static constexpr int MapMaskOrder = 10000;
  static constexpr int MapResetOrder = 30050;
  static constexpr int MapResetPillOrder = 30045;
  // The inventory's border ornament and its sprite that stands in for the upper fleur, and the
  // pane title whose font the labels reuse.
  static constexpr std::string_view BorderTopName = "Inv_Border_Top";
  static constexpr int BorderFleurSpriteId = 41;
  static constexpr std::string_view PaneTitleName = "Pane Name";
  // Shaders of the textured quads, the first one defined wins.
  static constexpr std::array<std::string_view, 3> FrameQuadShaders{"Sprites/Default-ColorFlash", "Sprites/Default",
                                                                    "UI/Default"};
  // The fleur regions of the menu atlas, in pixels from its lower left: x, y, width, height.
  static constexpr std::array<int, 4> FleurTopRegion{0, 69, 409, 64};
  static constexpr std::array<int, 4> FleurBotRegion{349, 408, 345, 47};

  // The frame root "VOCompFrame" under the companion camera; none while no frame is built.
  engine::Ref<engine::SceneObject> frameRoot;
  // Per part: its anchor (x in units of A·H, y in units of H, z a local depth) and its local
  // scale at build.
  std::unordered_map<engine::Ref<engine::Transform>, engine::Vec3> frameEdge;
  std::unordered_map<engine::Ref<engine::Transform>, engine::Vec3> frameBase;
  // The tab labels in column order.
  std::vector<FrameTab> frameTabs;
  engine::Ref<engine::Transform> botFleurT;
  engine::Ref<engine::Transform> botFleur2T;
  engine::Ref<engine::Transform> sepTopT;
  engine::Ref<engine::Transform> sepBotT;
  engine::Ref<engine::Transform> mapMaskTopT;
  engine::Ref<engine::Transform> mapMaskBotT;
  engine::Ref<engine::Renderer> mapMaskTopR;
  engine::Ref<engine::Renderer> mapMaskBotR;
  engine::Ref<engine::Transform> mapResetT;
  engine::Ref<engine::TextLabel> mapResetTmp;
  engine::Ref<engine::Renderer> mapResetR;
  engine::Ref<engine::SpriteDraw> mapResetPillSR;
  // Hash of the layout switches the frame was built with; 0 = not yet recorded.
  int32_t frameBuildHash = 0;

  // Builds the frame once the game's inventory art is loaded; nothing while it exists or while
  // compFrame is not 1.
  void BuildFrame();
  // Places every part relative to the companion camera; nothing without frame or camera.
  void PositionFrame();
  // Destroys the frame and its owned assets and forgets every reference into it.
  void TeardownFrame();
  // After each successful layout reload: a changed build-time switch rebuilds the frame.
  void OnConfigReloaded();
  // The 31-multiplier hash of the switches that decide which parts are built.
  static int32_t FrameBuildHashOf(const VOLayout& layout);
  // `edge` is the anchor's x and y. None when the image is not cached or on an error.
  engine::Transform* BuildFleurFromFile(std::string_view cacheName, bool isTop, engine::Vec2 edge, float targetFrac);
  engine::Transform* BuildSeparator(std::string_view cacheName, bool isTop);
  // A copy of the game object `name` under `root`, sized to targetFrac of the view's width
  // (useWidth) or height; spriteId below 0 keeps its sprites.
  engine::Transform* CloneOrnament(engine::Transform& root, std::string_view name, engine::Vec2 edge, float targetFrac,
                                   bool useWidth, float zRot, int spriteId);
  void BuildTabRow(engine::Transform& root);
  engine::Transform* BuildMapMask(std::string_view name);
  // The world corners of the glyph box of the first text on `t`, min with the smaller x and y;
  // false with zero corners when there is no text, it is empty, or on an error.
  static bool TryTmpGlyphBoundsWorld(const engine::Transform* t, engine::Vec3& min, engine::Vec3& max);
  // Cuts the two tab fleurs out of the game's menu atlas into the art cache, each while its
  // file is missing; sets fleurBaked once both files exist.
  void TryBakeTabFleurs();
  // A white 64 x 32 stadium at 100 pixels a unit, pivot in the middle; sprite and texture owned.
  std::shared_ptr<engine::Sprite> MakePillSprite();

  // ==== HUD strip (VODualScreen.Bottom.Hud.cpp) ====
  // Its starting values (battShown, fpsShown, lastStats, lastBattLevel, the area sentinels,
  // battIconLvl and the cached readout texts) are with the other starting values above.

  static constexpr int BattTexW = 30;
  static constexpr int BattTexH = 15;
  // The readouts are text order 52 and the icon 50, before the frame's lift; the toast label
  // and its pill draw over the lifted parts.
  static constexpr int StatsTextOrder = 52;
  static constexpr int BattIconOrder = 50;
  static constexpr int ToastTextOrder = 30052;
  static constexpr int ToastPillOrder = 30046;
  static constexpr int FpsSampleFrames = 15;
  static constexpr float BattPollSeconds = 5.0f;
  static constexpr std::string_view NoMapText = "Map not acquired yet";

  engine::Ref<engine::TextLabel> areaNameTmp;
  engine::Ref<engine::Transform> areaNameT;
  engine::Ref<engine::TextLabel> noMapTmp;
  engine::Ref<engine::Transform> noMapT;
  // The no-map message has been applied since the label last showed a toast.
  bool noMapTextSet = false;
  // The toast text the label shows; none while it shows none.
  std::optional<std::string> noMapShownText;
  engine::Ref<engine::SpriteDraw> benchPillSR;
  engine::Ref<engine::Transform> benchPillT;
  engine::Ref<engine::TextLabel> statsTmp;
  engine::Ref<engine::Transform> statsT;
  // Vertical corrections of the readouts in units of H, and whether each was measured on a
  // pass in which the texts stayed the same.
  float fpsYNudge = 0.0f;
  float lvlYNudge = 0.0f;
  bool fpsYNudgeOk = false;
  bool lvlYNudgeOk = false;
  float fpsAccum = 0.0f;
  int32_t fpsFrames = 0;
  float battPollT = 0.0f;
  engine::Ref<engine::Transform> battIconT;
  engine::Ref<engine::SpriteDraw> battIconSR;
  std::shared_ptr<engine::Texture> battIconTex;
  engine::Ref<engine::TextLabel> battLevelTmp;
  engine::Ref<engine::Transform> battLevelT;
  engine::Ref<engine::Renderer> areaNameR;
  engine::Ref<engine::Renderer> statsR;
  engine::Ref<engine::Renderer> battLevelR;
  engine::Ref<engine::Renderer> noMapR;
  engine::Ref<engine::Renderer> tabMidR;
  // The widest half the frame-rate label has had since the frame was built.
  float hudFpsHalfMax = 0.0f;
  // Published for the tweaks gear: the point on the strip line it sits over, the label's
  // height and world box, and whether the strip has placed the label yet.
  engine::Vec3 hudGearAnchor{};
  float hudGearH = 0.0f;
  bool hudGearOk = false;
  engine::Bounds hudFpsB{};

  // Copies of the inventory's pane title as strip labels; `root` is the inventory's topmost
  // object. Nothing without the title.
  void BuildAreaName(engine::Transform& root);
  void BuildStats(engine::Transform& root);
  void BuildNoMapLabel(engine::Transform& root);
  // Lays the strip out on every frame pass: H and A of the companion camera, the frame scale
  // Z and the shown tab T.
  void PositionHudStrip(float H, float A, float Z, int32_t T);
  // Redraws the battery icon for a level in percent (-1 unknown).
  void DrawBatteryTex(int32_t level);

  // ==== Tweaks gear and pane toggle (VODualScreen.Bottom.Tweaks.cpp) ====

  static constexpr int GearTexSize = 48;
  static constexpr int GearOrder = 30060;

  engine::Ref<engine::Transform> gearT;
  engine::Ref<engine::SpriteDraw> gearSR;
  std::shared_ptr<engine::Texture> gearTex;
  // Tap rectangles of the gear and of the frame-rate label under it, in normalised panel
  // coordinates with y from the top; computed at least once when gearNROk.
  engine::Rect gearNR{};
  engine::Rect fpsNR{};
  bool gearNROk = false;
  // The tweaks pane is open.
  bool tweaksOpen = false;

  // Places the gear over the frame-rate label, or in the strip's left end until the strip has
  // placed that label; s and asp of the companion camera, yRow the tab row's height.
  void PositionGear(float s, float asp, float yRow);
  void EnsureGear();
  // An n x n white gear: a ring with eight teeth.
  std::shared_ptr<engine::Texture> MakeGearTex(int n);
  void CacheGearRects();
  // A world point's normalised panel position through the companion camera, y from the top.
  engine::Vec2 WorldToPanelN(engine::Vec3 world) const;
  bool GearTapN(float nx, float ny) const;
  void ToggleTweaksPane();
  void CloseTweaksPane();

  // ==== Tweaks pane (VODualScreen.Bottom.TweaksPane.cpp) ====
  // TWEAKS_ANCHOR stands with PARK above; `tweaksOpen` and the toggle are the gear's.

  // Row ids of the pane; the save-state rows stand for slots 1 to 4.
  static constexpr int32_t TW_MASTER = 0;
  static constexpr int32_t TW_SKINS = 2;
  static constexpr int32_t TW_CHARMCOST = 3;
  static constexpr int32_t TW_UNLCHARMS = 4;
  static constexpr int32_t TW_NAIL = 5;
  static constexpr int32_t TW_RUN = 6;
  static constexpr int32_t TW_AUTOMAP = 7;
  static constexpr int32_t TW_COMPASS = 8;
  static constexpr int32_t TW_MAGNET = 9;
  static constexpr int32_t TW_JOURNAL = 10;
  static constexpr int32_t TW_KEEPGEO = 11;
  static constexpr int32_t TW_ONEHIT = 12;
  static constexpr int32_t TW_DMGCAP = 13;
  static constexpr int32_t TW_GEOMUL = 14;
  static constexpr int32_t TW_CHARMSANY = 15;
  static constexpr int32_t TW_SLOT1 = 19;
  static constexpr int32_t TW_SLOT2 = 20;
  static constexpr int32_t TW_SLOT3 = 21;
  static constexpr int32_t TW_SLOT4 = 22;
  static constexpr int32_t TW_DMGRECV = 25;
  static constexpr int32_t TW_BENCHTP = 26;
  static constexpr int32_t TW_SOUL = 27;
  static constexpr int32_t TW_RESET = 28;
  static constexpr int32_t TW_HPBARS = 29;
  static constexpr int32_t TW_DMGNUM = 30;
  static constexpr int32_t TW_BOSSRETRY = 31;
  static constexpr int32_t TW_RADAR = 32;
  static constexpr int32_t TW_FASTTRANS = 33;
  static constexpr int32_t TW_BLACKBG = 34;
  // Rows in display order; the negative ids are the group headers -101 to -106.
  static constexpr std::array<int32_t, 35> TW_ENTRIES{-101, 0,  2,  34, 28, -102, 6,  33, 7,  8,  26, 32,
                                                      -103, 5,  25, 27, 12, 13,   29, 30, 31, -104, 15, 3,
                                                      4,    -105, 9, 11, 10, 14,  -106, 19, 20, 21, 22};
  // Ids of the detail column's texts.
  static constexpr int32_t TwDetTitleId = -99;
  static constexpr int32_t TwDetBodyId = -98;
  static constexpr int32_t TwSaveId = -97;
  static constexpr int32_t TwLoadId = -96;
  static constexpr int32_t TwDelId = -95;
  // In world units of the pane's local space: the first entry's y, the lowest y the last entry
  // must reach, the entry pitch, the labels' x, where values end and the detail column's x.
  static constexpr float TW_TOP = 3.0f;
  static constexpr float TW_BOT = -4.4f;
  static constexpr float TW_STEP = 1.12f;
  static constexpr float TW_LX = -7.8f;
  static constexpr float TW_VAL_RIGHT = 2.1f;
  static constexpr float TW_DETX = 2.85f;
  // Rows are drawn, and hit, only while their y lies in this band.
  static constexpr float TwVisBottom = -4.9f;
  static constexpr float TwVisTop = 3.5f;
  // The list side of the display, as a share of its width from the left.
  static constexpr float TwListSide = 0.64f;
  static constexpr float TwArmSeconds = 3.0f;
  static constexpr float TwRefreshSeconds = 0.5f;
  static constexpr float TwOrtho = 7.2f;

  // One text of the pane: its text, the renderer drawing it, its id, and the copy it lies in
  // (what the scroll moves).
  struct TweakRow {
    engine::Ref<engine::TextLabel> tmp;
    engine::Ref<engine::Renderer> r;
    int32_t id = 0;
    engine::Ref<engine::Transform> t;
  };

  // The pane's root "VOTweaksPane", made on the first open and kept for the run.
  engine::Ref<engine::SceneObject> tweaksRoot;
  std::vector<TweakRow> tweakRows;
  std::vector<TweakRow> twValRows;
  std::vector<TweakRow> twHdrRows;
  // Local x of each value after its right alignment, by row id.
  std::unordered_map<int32_t, float> twValX;
  engine::Ref<engine::TextLabel> twDetTitle;
  engine::Ref<engine::TextLabel> twDetBody;
  engine::Ref<engine::TextLabel> twActSaveT;
  engine::Ref<engine::TextLabel> twActLoadT;
  engine::Ref<engine::TextLabel> twActDelT;
  engine::Ref<engine::Renderer> twActSaveR;
  engine::Ref<engine::Renderer> twActLoadR;
  engine::Ref<engine::Renderer> twActDelR;
  // The armed save-state button (0 none, 1 save, 2 load, 3 delete) until the unscaled time
  // `twArmUntil`.
  int32_t twArm = 0;
  float twArmUntil = 0.0f;
  // The slot whose last save failed (0: none), until it is saved or deleted.
  int32_t twSaveFailed = 0;
  float tweaksRefreshAt = 0.0f;
  // The selected row; kept while the pane is closed.
  int32_t twSel = TW_MASTER;
  // How far the list is scrolled up, in world units (0 = the top).
  float twScroll = 0.0f;
  float twDragLastY = 0.0f;
  bool twDragValid = false;
  // The clean-tap count last seen, and whether it was taken since the pane opened.
  int32_t twLastClean = 0;
  bool twCleanInit = false;
  // Row id to its index in TW_ENTRIES, built on first use.
  static inline std::unordered_map<int32_t, int32_t> twIdx;

  // The pane's update while it is open, in place of the tab panes'.
  void TweaksPaneTick();
  // Builds the pane once, from a copy of the inventory's pane title; without it the next
  // update tries again.
  void BuildTweaksPane();
  // A copy of `src` under the pane root named "TW_" + id, showing `text` at the local point.
  engine::TextLabel* AddTweakLabel(engine::SceneObject& src, const std::string& text, int32_t id, float x, float y,
                                   float z, float font, bool center);
  // The same for a row's value, named "TWV_" + id and empty.
  engine::TextLabel* AddTweakValue(engine::SceneObject& src, int32_t id, float x, float y, float z, float font);
  // What both share: a muted, shown copy of `src` under `root` with its text set.
  engine::SceneObject& AddTweakText(engine::SceneObject& src, engine::SceneObject& root, std::string name,
                                    const std::string& text, engine::TextAlignment alignment, engine::Vec3 localPos,
                                    float font);
  // Texts, colours and value alignment from the settings; at most every 0.5 s unless `force`.
  void RefreshTweaksPane(bool force);
  // Clamps the scroll, places every entry and draws only those inside the visible band.
  void PositionTweakRows();
  // -1 for an id not in TW_ENTRIES.
  static int32_t RowIndex(int32_t id);
  void SetRowVis(engine::Renderer* r, int32_t index) const;
  void TweaksTouchTick();
  // A clean tap at world point `wp` on a save-state button; true when it took the tap.
  bool ActionButtonTap(engine::Vec3 wp);
  // What a tap on the selected row changes.
  void TweakRowAction(int32_t id);
  std::string TweakRowText(int32_t id) const;
  static std::string TweakRowValue(int32_t id);
  // Title and body of the detail column.
  static std::pair<std::string, std::string> TweakDetail(int32_t id);
  engine::Color RowColor(int32_t id, const VOTweaks::State& settings) const;
  static std::string HeaderText(int32_t id);
  static constexpr int32_t SlotOf(int32_t id) { return id - 18; }
  static constexpr bool IsSlot(int32_t id) { return id >= TW_SLOT1 && id <= TW_SLOT4; }

  // ==== Charms pane, equipped-charm and notch rows (VODualScreen.Bottom.Charms.cpp) ====
  // lastCharmEquipHash, lastNotchTotal, lastNotchUsed and lastEquipStamp stand with the other
  // starting values above; the glyph box (TryTmpGlyphBoundsWorld) is with the frame.

  // One charm board of a charm pane clone.
  struct CharmBoard {
    engine::Ref<engine::Transform> t;
    int32_t n = 0;  // 0 when the number cannot be read
    engine::Ref<engine::SceneObject> icon;
    engine::Ref<engine::Renderer> br;
    engine::Vec3 natPos{};  // world position as the game laid the clone out
    engine::Vec3 s0{};
    engine::Vec3 iconS0{};
  };

  // The game's board component, found by its type name, and the members read from it.
  static constexpr std::string_view CharmBoardType = "InvCharmBackboard";
  static constexpr std::string_view CostPipsName = "VODS CostPips";
  static constexpr int CostPipCount = 6;
  static constexpr int CostPipOrder = 60;
  // Board unit when no board is large enough to measure.
  static constexpr float DefaultBoardUnit = 0.885f;
  static constexpr int EquipSlotCount = 11;
  static constexpr int EquipSlotOrder = 55;
  static constexpr int MaxNotches = 11;
  static constexpr int NotchOrder = 30055;
  static constexpr int NotchTexSize = 28;
  // The search for the game's notch sprites walks every loaded sprite renderer: once per this
  // many calls while they are missing.
  static constexpr int32_t NotchScanEvery = 120;

  // -- Charms pane --
  std::vector<CharmBoard> charmBoards;
  engine::Ref<engine::SceneObject> charmBoardsFor;
  engine::Ref<engine::Transform> charmNameT;
  engine::Ref<engine::Transform> charmDescT;
  engine::Ref<engine::Renderer> charmNameR;
  engine::Ref<engine::Renderer> charmDescR;
  std::vector<engine::Ref<engine::Renderer>> voNotchRs;
  engine::Ref<engine::Transform> costPipRoot;
  // The game's full-notch sprite, kept for the run once found.
  engine::Asset<engine::Sprite> notchSprite;
  int32_t lastDetailCharmN = 0;

  // -- Equipped-charm and notch rows --
  std::vector<engine::Ref<engine::SpriteDraw>> notchSRs;
  // The fallback art is owned through frameAssets (gone with each frame teardown); these only
  // point to it.
  engine::Ref<engine::Texture> notchTexLit;
  engine::Ref<engine::Texture> notchTexEmpty;
  engine::Ref<engine::Sprite> notchSprLitFb;
  engine::Ref<engine::Sprite> notchSprEmptyFb;
  engine::Ref<engine::Transform> equipRowRoot;
  std::vector<engine::Ref<engine::SpriteDraw>> equipCharmSRs;
  int32_t equipRowN = 0;
  // The game's lit and empty notch sprites, kept for the run once found.
  engine::Asset<engine::Sprite> notchSprFull;
  engine::Asset<engine::Sprite> notchSprEmpty;
  int32_t notchScanT = 0;

  // First set-up of a fresh charm pane clone: the pane's own equipped list, then the detail.
  void CharmsPaneInit(engine::SceneObject& pane);
  // Fills the detail band for the selected (or forced) charm and re-lays the pane.
  void PopulateCharmDetail(engine::SceneObject& pane);
  // Lays the pane out for the second display; invalid (all zero) without pane, companion root,
  // redesign or boards, and on an error.
  FitResult LayoutCharmsRedesign(engine::SceneObject* pane);
  // A change of the equipped charms while the charm tab shows re-lays the shown clone.
  void CharmsTick();
  void ApplyFit(const FitResult& result);
  // Over the collected and broken charm flags, 31-multiplier from `h`, wrapping.
  int32_t CharmsStampHash(PlayerData* pd, int32_t h);
  // Grows `bounds` by the pane's boards, the detail texts' width and the equipped row; `have`
  // stays false without a board.
  void CharmsPaneBounds(engine::SceneObject& pane, engine::Bounds& bounds, bool& have, int& kept);
  void EnsureCharmRefs(engine::SceneObject& pane);
  // The number of the charm on a board; 0 when there is none or it cannot be read.
  static int32_t CharmNumOf(const engine::Transform* board);

  // The eleven icon slots under the frame root; nothing while they exist or without a frame.
  void BuildEquipCharmRow();
  // The notch row on the charm tab (`shownTab` 2), hidden on the others. H is the companion
  // camera's half-height, A its aspect.
  void UpdateNotchRow(float H, float A, int32_t shownTab);
  // The equipped charms' icons, right-aligned at the strip's anchor.
  void UpdateEquipCharmRow(float H, float A);
  // An n x n disc (filled) or ring, white on transparent.
  static std::shared_ptr<engine::Texture> MakeNotchTex(int n, bool filled);
  void FindNotchSprites();
  // ==== Inventory pane and its item detail (VODualScreen.Bottom.Inventory.cpp) ====
  // EQUIP_ORDER, the stamp tables and `_eqOrder` stand with the starting values above.

  // What the per-frame steps of a pane clone read, gathered once per clone: its machines,
  // renderers, toolkit sprites, equipment items and amount counters (inactive objects included).
  struct PaneRefs {
    engine::Ref<engine::SceneObject> pane;
    std::vector<engine::Ref<engine::Machine>> fsms;
    engine::Ref<engine::Machine> bel;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::vector<engine::Ref<engine::ToolkitSprite>> toolkitSprites;
    // The toolkit sprite's "color" property; null without toolkit sprites.
    const engine::Field* toolkitSpriteColor = nullptr;
    engine::Ref<engine::Transform> eq;
    std::array<engine::Ref<engine::Transform>, EQUIP_ORDER.size()> eqItems{};
    engine::Ref<engine::Transform> t1;
    engine::Ref<engine::Transform> t2;
    engine::Ref<engine::Transform> t4;
    std::vector<engine::Ref<DisplayItemAmount>> amountMbs;
    std::vector<std::vector<engine::Ref<engine::TextLabel>>> amountTmps;
    std::vector<std::vector<engine::Ref<engine::Renderer>>> amountRs;
    std::vector<std::optional<std::string>> amountKeys;
  };

  // The equipment grid: four columns; the fall-back pitch and trinket row when the trinkets
  // are missing; the first row's y, the items' x offset and the gap above the trinket row.
  static constexpr int EquipColumns = 4;
  static constexpr float EquipPitchX = 2.08f;
  static constexpr float EquipTrinketRowY = -10.74f;
  static constexpr float EquipTopY = -3.8f;
  static constexpr float EquipLeftX = 1.1f;
  static constexpr float EquipRowGap = 1.3f;
  // Objects of the detail area and of the pane's bottom row, which the camera fit leaves out.
  static constexpr std::array<std::string_view, 3> DetailTexts{"Text Name", "Text Desc", "Text Desc Low"};
  static constexpr std::array<std::string_view, 5> FitSkipNames{"Text Name", "Text Desc", "Text Desc Low",
                                                                "Text Completion", "Percentage"};

  // The record of the inventory cache and the one of any other pane.
  std::optional<PaneRefs> refsInv;
  std::optional<PaneRefs> refsCharm;
  // Forces the next equipment re-lay (a layout reload sets it).
  bool equipGridDirty = false;
  // The spell-cluster offset already applied, and to which clone.
  engine::Ref<engine::SceneObject> nudgedFocusFor;
  float nudgedFocusAmt = 0.0f;

  // -- The pane --
  // 31-multiplier stamp over the inventory's counts and flags, seeded with `h`.
  static int32_t InvStampHash(PlayerData& pd, int32_t h);
  // The cached record of `pane`; a new one when asked, when none is cached for its slot, or
  // when the cached one is another object's.
  const PaneRefs& Refs(engine::SceneObject& pane, bool rebuild);
  PaneRun& RunFor(bool charms) { return charms ? charmRun : invRun; }
  // A fresh inventory clone: its vessel-fragment sprites are switched on.
  void InvPaneInit(engine::SceneObject* pane);
  // One settle step of a pane clone: kicks its machines, lays it out while hidden, and on the
  // last step freezes and finalises it.
  void PaneSettleTick(engine::SceneObject* pane, PaneRun* run, bool inv, bool isCurrent);
  // Shows owned equipment, hides the rest and re-lays the grid when needed.
  void ReassertEquipment(engine::SceneObject* pane);
  static bool EquipShown(PlayerData* pd, std::string_view name);
  void ForcePaneOpaque(engine::SceneObject* pane);
  // The frozen clone's counters: switched to the companion, which writes them itself.
  void ForceAmountCounters(engine::SceneObject* pane);
  void RefreshInvCounters(engine::SceneObject* pane);
  void FinalizeInvPane(engine::SceneObject* pane, bool isCurrent);
  // Moves the clone's spells by the configured lift, less what was applied before.
  void NudgeFocusCluster(engine::SceneObject* pane);
  // Content bounds for the camera fit; `kept` is added to. False without any candidate.
  bool InvPaneBounds(engine::SceneObject* go, engine::Bounds& bounds, bool& have, int& kept, int& total);
  // The lift of the spell cluster: the god tuner's value once the player holds it.
  float EffectiveFocusDY() const;

  // -- The item detail --
  // Key suffix of an ordinary item; empty when no candidate is in a sheet.
  std::string InvItemKey(const engine::Transform* item);
  // The first non-empty candidate whose "INV_NAME_" key some sheet holds; empty when none.
  static std::string ValidSuffix(const std::vector<std::string>& cands);
  // Suffix of an item shown by the game's InvItemDisplay, from its bool's name.
  static std::string ResolveInvSuffix(const std::optional<std::string>& pdb, std::string_view goName, PlayerData* pd);
  // Upper case, without blanks and underscores.
  static std::string NameToSuffix(const std::string* n);
  static std::string NameToSuffix(const std::string& n) { return NameToSuffix(&n); }
  void PopulateInvDetail(engine::SceneObject* pane);
  void PopulateSpellDetail(engine::SceneObject* pane, const std::string& goName);
  void PopulateEquipDetail(engine::SceneObject* pane, const std::string& goName);
  void PopulateGeoDetail(engine::SceneObject* pane);
  void PopulateRavazirovDetail(engine::SceneObject* pane);
  // Empties the detail texts (and hides the control prompt); the selection stays.
  void ClearInvDetailLocal(engine::SceneObject* pane);
  // The selection emptied, then the texts.
  void ClearInvDetail(engine::SceneObject* pane);

  // ==== Control prompt (VODualScreen.Bottom.Prompt.cpp) ====

  // One row of the icon table: the selection's kind and object name (a spell without its
  // "Spell " prefix) and the game's icon object under "Item Control".
  struct CtrlIconRow {
    int32_t kind;
    std::string_view object;
    std::string_view icon;
  };
  static constexpr std::array<CtrlIconRow, 13> CTRL_ICONS{{
      {0, "Nail", "IconSlash"},
      {0, "Dream Nail", "IconDreamnail"},
      {0, "Art Dash", "IconDashSlash"},
      {0, "Art Uppercut", "IconGreatSlash"},
      {0, "Art Cyclone", "IconCycloneSlash"},
      {4, "Map and Quill", "IconQuickmap"},
      {4, "Dash Cloak", "IconDash"},
      {4, "Super Dash", "IconSuperdash"},
      {4, "Double Jump", "IconJump"},
      {2, "Fireball", "IconFireball"},
      {2, "Focus", "IconFocus"},
      {2, "Quake", "IconQuake"},
      {2, "Scream", "IconScream"},
  }};
  static constexpr std::string_view ItemControlName = "Item Control";
  static constexpr std::string_view ActionButtonIconType = "ActionButtonIcon";
  static constexpr std::string_view CtrlGlyphName = "VOCtrlGlyph";
  static constexpr std::string_view CtrlVerbName = "VOCtrlVerb";
  static constexpr int CtrlOrder = 60;
  // Upkeeps a due layout waits for a late glyph before it goes ahead with the verb alone.
  static constexpr int32_t CtrlGlyphWaitMax = 60;

  // The companion's glyph "VOCtrlGlyph" and verb text "VOCtrlVerb", under the companion root.
  engine::Ref<engine::SpriteDraw> ctrlMyGlyph;
  engine::Ref<engine::Transform> ctrlMyVerbT;
  // The game's icon object chosen for the current selection.
  engine::Ref<engine::Transform> ctrlSrcIconT;
  engine::Ref<engine::TextLabel> ctrlMyVerbTmp;
  // The game's icon has no sprite yet; the glyph is copied later.
  bool ctrlGlyphPending = false;
  // 1 while a layout is due, and the upkeeps it has waited for the glyph.
  int32_t ctrlLayoutPending = 0;
  int32_t ctrlLayoutWait = 0;
  // 0 "PRESS", 1 "HOLD", 2 any other verb.
  int32_t ctrlVerbKind = 0;
  // The pane's detail name's renderer, and the description's renderer and transform.
  engine::Ref<engine::Renderer> ctrlTnR;
  engine::Ref<engine::Renderer> ctrlTdR;
  engine::Ref<engine::Transform> ctrlTdT;
  // World positions the layout gave the glyph and the verb.
  engine::Vec3 ctrlGlyphFinal{};
  engine::Vec3 ctrlVerbFinal{};
  // The layout has run for the current selection.
  bool ctrlPlaced = false;
  // The glyph's height in world units, set by the layout.
  float ctrlGlyphScale = 1.0f;
  // A prompt is shown.
  bool ctrlActive = false;
  // The renderers below the game's icon group (inactive ones included), and that group.
  std::optional<std::vector<engine::Ref<engine::Renderer>>> ctrlVoRs;
  engine::Ref<engine::Transform> ctrlVoRsFor;

  // The game's icon for a selection; false, with no icon, for anything the table does not list.
  static bool ItemControlIconName(int32_t kind, std::string_view name, std::optional<std::string_view>& icon);
  // "PRESS", "HOLD" or "TAP".
  static std::string_view ItemControlVerb(std::string_view icon);
  // Shows the prompt for a new selection, or hides it and pulls the description up.
  void PopulateControlPrompt(engine::SceneObject* pane, int32_t kind, const std::string& name);
  void HideControlPrompt(engine::SceneObject* pane);
  // On every companion update: a late glyph, the game's pieces kept hidden, the layout when due,
  // then the pieces pinned where it put them.
  void ReassertControlPrompt();
  // Centres [verb][gap][glyph] under the detail name and pushes the description below the line.
  void LayoutCtrlPrompt();
  // The glyph and verb objects, each made once while the companion root exists.
  void EnsureCtrlOverlay(engine::SceneObject* pane);
  // Stops the game's icon components on `icon`, so the copied sprite stays what it is.
  static void FreezeCtrlSource(engine::Transform* icon);
  void PullDescUnderName(engine::SceneObject* pane);
  // The configured font sizes of the detail name and description.
  void SetDetailFont(engine::SceneObject* pane);
  // ==== Touch input, selection and the map view's gestures (VODualScreen.Bottom.Select.cpp) ====
  // `sel`, `mapUserZoom`, `pinchLastDist`, `resetAnimT` and `_cornerBuf` stand with the
  // starting values above.

  // -- Touch and selection --
  // The helper's tap counter last handled.
  int32_t lastTapSeq = 0;
  // The line-box highlight "F_SelBox" under the frame root.
  engine::Ref<engine::LineDraw> selBox;
  // The pane clone's own cursor "Cursor" and the clone it was searched in.
  engine::Ref<engine::Transform> paneCursor;
  engine::Ref<engine::SceneObject> paneCursorFor;
  engine::Ref<engine::Transform> selCurTL;
  engine::Ref<engine::Transform> selCurTR;
  engine::Ref<engine::Transform> selCurBL;
  engine::Ref<engine::Transform> selCurBR;
  // The item the cursor was last prepared for.
  engine::Ref<engine::Transform> selCurFor;
  // The layout's simulated-tap counter last handled.
  int32_t lastSimTapN = 0;
  // Which of the tap steps (PollTouch, MapPinchTick, TweaksTouchTick) ran this tick.
  bool touchStepRan = false;
  bool pinchStepRan = false;
  bool tweaksTouchStepRan = false;

  static constexpr std::string_view SelBoxName = "F_SelBox";
  static constexpr std::array<std::string_view, 4> SelBoxShaders{"Sprites/Default", "Sprites/Default-ColorFlash",
                                                                 "Unlit/Color", "UI/Default"};
  static constexpr int SelBoxOrder = 61;

  // Once per tick while the companion is shown, after its update.
  void PollTouch();
  // At the end of every tick: each tap step that did not run takes the helper's counters as
  // handled, so a tap made while it was not running never acts once it runs again.
  void TakeUnreadTaps();
  // A normalised display point (y from the top) through the companion camera at depth 10; a
  // point off the camera's rectangle lands on its nearest edge. The origin without a camera.
  engine::Vec3 TouchToWorld(float nx, float ny) const;
  // Hit test of the current pane at a normalised display point; a hit replaces the selection.
  void PollItemTap(float nx, float ny);
  // Fills the pane's detail texts again for the current selection.
  void RefreshSelectedDetail(engine::SceneObject* pane);
  // After the tab row is built.
  void BuildSelBox();
  // On every companion update while the frame is on; `s` is the camera's half-height.
  void PositionSelection(float s);

  // -- Map view fit, pinch, pan and reset --
  // Bounds of the current area in the clone's local space, whether they hold a measurement,
  // the area they (or the fallback fit) belong to, and measurements still to make for it.
  engine::Bounds mapAreaB;
  bool mapAreaBValid = false;
  std::string mapAreaBFor;
  int32_t mapAreaBTries = 0;
  // The fit comes from the area bounds: only then do the user's zoom and pan apply.
  bool mapFitIsArea = false;
  // Centre of the frame's inner band, in half-heights of the view (-1 bottom, +1 top).
  float mapInnerYc = 0.0f;
  engine::Vec2 mapUserPan{};
  engine::Vec2 dragLastN{};
  bool dragLastValid = false;
  int32_t lastCleanTapSeq = 0;
  float resetStartZoom = 1.0f;
  engine::Vec2 resetStartPan{};

  static constexpr float ResetAnimSeconds = 0.35f;
  // How far outside its drawn bounds the reset button still takes a tap, in world units.
  static constexpr float ResetHitSlack = 0.3f;

  // On each companion update on the map tab; `frameCenter` becomes the fitted centre when a fit
  // is valid.
  void MapFrameTick(engine::Vec3& frameCenter);
  // The map's gestures, right after MapFrameTick.
  void MapPinchTick();
  // The bounds of the zone's area object on the clone, in the clone's local space: its sprites
  // as drawn and its world-space texts; false without an area object or anything measurable.
  bool TryAreaBounds(GameMap* map, const std::string& zone, engine::Bounds& bounds);
  // The map's object for the zone's area (the area-object column of the zone table); none for
  // zones without one.
  static engine::SceneObject* AreaObjFor(const GameMap* map, std::string_view zone);
  // Pins, markers, the shade, the compass and glows never widen the fit.
  static bool MapFitSkip(const engine::Transform* t, const engine::Transform* area);
  // Takes the rectangle's corners, mapped through `m`, into `bounds`; non-finite ones are left out.
  static void EncapRect(engine::Bounds& bounds, bool& have, const engine::Mat4& m, float minX, float minY, float minZ,
                        float maxX, float maxY, float maxZ);
  // The fallback fit over the visible map art and the labels near it.
  bool TryMapBounds(engine::SceneObject* object, engine::Vec3& centre, float& fitOrtho);
  void ResetMapViewAnimated();

  // ==== Map pane, its pins and stamps, bench travel (VODualScreen.Bottom.Map.cpp) ====
  // Its starting values (lastMapZone, lastMapScene, compassFade, lastScenesMapped, lastPinStamp,
  // lastSgStamp, _compassAlphaApplied), mapClone and mapStowStamp, and the tables PIN_BOOLS and
  // _compassColorProps stand above.

  static constexpr std::string_view MapCloneName = "VOMapClone";

  // One row of the zone table: what each map operation answers for the zone.
  struct MapZoneRow {
    std::string_view zone;
    // The zone whose area map covers this one.
    std::string_view area;
    // The player-data bool required besides hasMap; empty (and `owned` null) in the zones where
    // the pane never shows map content.
    std::string_view ownedFlag;
    bool PlayerData::* owned = nullptr;
    // The map's set-up operation for the zone.
    void (GameMap::*setup)() = nullptr;
    // The map's field holding the area's object; null where there is none.
    engine::Ref<engine::SceneObject> GameMap::* areaObj = nullptr;
    // The English name when the language sheets give none.
    std::string_view fallbackName;
  };
  // The row of a zone, matched exactly and case-sensitively; null for a zone not in the table
  // (its area is the text itself, it has no owned flag, no area object and no fallback name,
  // and its set-up shows the world map).
  static const MapZoneRow* MapZoneRowFor(std::string_view zone);

  // The map component of the clone, cached.
  engine::Ref<GameMap> mapGm;
  // The game's map object the clone was made from.
  engine::Ref<engine::SceneObject> mapSrcRef;
  bool mapNeedsSetup = false;
  // The map tab is current and the player owns the current area's map; written every map tick.
  bool mapAvailable = false;
  // The clone's content is set up and its renderers are on.
  bool mapContentVisible = false;
  bool lastCompassEquipped = false;
  // The compass is re-anchored once the game is back in play.
  bool compassPending = false;
  bool lastMapAvail = false;
  // The clone's renderers switched off while no map is available, switched on at the next set-up.
  std::vector<engine::Ref<engine::Renderer>> mapHiddenRs;
  // Set-up attempts that failed in a row.
  int32_t mapSetupFails = 0;
  // The compass object the renderer list below was gathered from.
  engine::Ref<engine::SceneObject> _compassRsFor;
  std::vector<engine::Ref<engine::Renderer>> _compassRs;
  // The map component of the game's own map object (the main screen's), cached.
  engine::Ref<GameMap> realMapGm;

  // The map view fit's fields that each set-up and each new clone reset are with the view fit.

  // -- Bench travel --
  // The bench scene armed for travel, until the unscaled time `benchSelUntil`.
  std::optional<std::string> benchSelScene;
  double benchSelUntil = 0.0;
  // The bench travel's short message, shown by the strip while the unscaled time is before
  // `benchToastUntil`.
  std::optional<std::string> benchToastText;
  double benchToastUntil = 0.0;

  static constexpr float BenchArmSeconds = 4.0f;
  static constexpr float BenchPinReach = 0.225f;
  static constexpr int32_t MapSetupWarnAfter = 300;

  // -- Zones --
  // The area column of the zone table.
  static std::string ResolveMapArea(std::string_view zone);
  // hasMap and the current zone's owned flag; false for zones without one and on any failure.
  bool HasMapForCurrentZone();
  // Display name of a zone: the "Map Zones" sheet's text for the zone, then for its area, then
  // the table's English name.
  static std::string ZoneName(std::string_view zone);

  // -- The clone and its content --
  void BuildMapClone(engine::SceneObject& srcMap);
  // Every companion update, whatever tab is current.
  void MapTick();
  void SetupQuickMap(GameMap& map);
  // Copies the room and door state of the game's own map into `map`.
  void MirrorRoomState(GameMap* map);
  void SetCompassAlpha(GameMap* map, float alpha);
  // The user's zoom and pan back to the fitted view at once, ending a reset animation.
  void ResetMapView();

  // -- Pins, stamps and bench travel --
  // Everything the map content depends on; -1 without game manager and on any failure.
  int32_t MapContentStamp();
  // The pin and marker state.
  static int32_t PinStamp();
  static void GateMarkers(engine::SceneObject* clone);
  static void SetPinRenderers(engine::SceneObject& object, bool show);
  static bool ScenesGrubRescued(const PlayerData* pd, std::string_view scene);
  // A clean tap on the map pane at a world point.
  void BenchPinTap(engine::Vec3 worldPoint);
  void BenchToast(std::string text, float seconds);

  // ==== Map zones (VODualScreen.Bottom.Tweaks.cpp) ====

  // The player-data bool that marks the map of the game manager's current map zone as owned
  // ("mapCrossroads", "mapCity", ...); none for a zone without a map, without a game manager,
  // or on an error.
  static std::optional<std::string> MapBoolForCurrentZone();
};
