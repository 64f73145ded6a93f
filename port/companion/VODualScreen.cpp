/*
 * Drives a second, bottom display beside the main game view. A component kept across scene loads
 * runs one Tick at a time from a coroutine; Tick refreshes the configuration, decides what is
 * shown, draws HUD layers and companion panes into a shared render target, and finally hands
 * texture handles to a GPU plug-in. The companion panes are clones of the game's map, inventory
 * and charms objects, cached between uses and rebuilt when a stamp of the player's data or their
 * source object changes. Steps share state through fields such as `bgShow`, `popupBlack`, `tab`
 * and `fit`, so the order inside Tick and UpdateCompanion matters: later steps read what earlier
 * ones set.
 */
#include "port/companion/VODualScreen.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <execinfo.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/input/RawInput.h"
#include "engine/platform/App.h"
#include "engine/platform/CappedRead.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaObject.h"
#include "engine/platform/Plugins.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/text/TextLabel.h"

#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "foundation/TypeNameText.h"
#include "persistence/PlayerData.h"
#include "port/mods/VOControllerService.h"
#include "port/mods/VOGameOptions.h"
#include "port/mods/VOInputDebug.h"
#include "port/mods/VOMods.h"
#include "port/mods/VOModsMenu.h"
#include "port/mods/VOTweaks.h"
#include "presentation/GameCameras.h"

REFLECT_TYPE(VODualScreen, engine::Component) {}

namespace {

// The companion's statics outlive an engine run; a fresh engine (the next test, a restart)
// starts with no companion and the inventory closed.
const bool voDualScreenRegistered = [] {
  // Runs during static initialisation: the constant exists so that its initialiser registers the
  // startup call and the module reset without any explicit call.
  engine::Startup::After(0, &VODualScreen::Boot);
  engine::Engine::RegisterModule(engine::EngineModule{"VODualScreen", 0, nullptr, [] {
                                                        VODualScreen::started = false;
                                                        VODualScreen::GameInventoryOpen = false;
                                                        VODualScreen::_warned.clear();
                                                        VODualScreen::stepHook = nullptr;
                                                      }});
  return true;
}();

// Tells the hook, if one is set, which step is about to begin. When a tick throws, the last number
// reported therefore names the step that failed. Steps 19 and 20 exclude each other: 19 runs with
// a HUD camera, 20 without one.
void TickStep(int step) {
  if (VODualScreen::stepHook) VODualScreen::stepHook(step);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The stack where a failed tick was caught: C++ exceptions carry none of their own.
std::string CatchStack() {
  // At most 32 frames are recorded, and the loop below starts at 1 to leave out CatchStack itself.
  void* frames[32];
  const int count = backtrace(frames, 32);
  // backtrace_symbols returns one malloc block holding the pointers and their strings, so freeing
  // the outer pointer releases everything. A null result gives an empty stack text.
  std::unique_ptr<char*, decltype(&free)> symbols(backtrace_symbols(frames, count), &free);
  std::string stack;
  if (!symbols) return stack;
  for (int i = 1; i < count; ++i) {
    if (!stack.empty()) stack += '\n';
    stack += symbols.get()[i];
  }
  return stack;
}

void LogTextureCaps() {
  // A diagnostic line only, so failures are swallowed: RunCompanion calls this outside its own try
  // block, and an exception here would end the coroutine before the first tick.
  try {
    using engine::App;
    using engine::GpuTextureFormat;
    std::string line = "VODS texcaps DXT1=";
    line += TrueFalse(App::SupportsTextureFormat(GpuTextureFormat::DXT1));
    line += " DXT5=";
    line += TrueFalse(App::SupportsTextureFormat(GpuTextureFormat::DXT5));
    line += " BC4=";
    line += TrueFalse(App::SupportsTextureFormat(GpuTextureFormat::BC4));
    line += " BC7=";
    line += TrueFalse(App::SupportsTextureFormat(GpuTextureFormat::BC7));
    line += " ASTC6x6=";
    line += TrueFalse(App::SupportsTextureFormat(GpuTextureFormat::ASTC6x6));
    line += " gpu='";
    line += App::GraphicsDeviceName();
    line += "' api=";
    line += App::GraphicsDeviceTypeName(App::GraphicsDevice());
    engine::Log::Info(line);
  } catch (const std::exception&) {
  }
}

}  // namespace

// ---- Lifecycle ----

void VODualScreen::Boot() {
  // On Android this creates nothing, so there the companion begins with a separate call to
  // EnsureStarted.
  if (engine::App::Platform() != engine::PlatformId::Android) EnsureStarted();
}

void VODualScreen::EnsureStarted() {
  if (started) return;
  // Set before the object is created, so a nested or repeated call creates no second companion.
  // The module reset above clears it for a new engine run.
  started = true;
  engine::SceneObject& object = engine::SceneObject::Create("VODualScreen");
  object.KeepAcrossLoads();
  object.AddComponent<VODualScreen>();
}

void VODualScreen::OnStart() { StartRoutine(RunCompanion()); }

// The set-up order matters: SetupLogo scales by a configured value and parents the logo to
// `hudCam2`, so the configuration and the cameras have to come first. Afterwards the loop runs one
// tick per resumption and does not end by itself.
engine::Routine VODualScreen::RunCompanion() {
  LoadConfig(true);
  SetupBottomCameras();
  SetupLogo();
  StartAux();
  LogTextureCaps();
  for (;;) {
    try {
      Tick();
    } catch (const std::exception& e) {
      TickError(e);
    } catch (...) {
      TickError("unknown", "a failure that is not an exception");
    }
    // Placed after the handlers so a failed tick suspends here too. Without that, a tick that
    // keeps throwing would spin without returning control to the engine.
    co_await _eof;
  }
}

void VODualScreen::TickError(const std::exception& error) { TickError(TypeNameText(typeid(error)), error.what()); }

void VODualScreen::TickError(std::string_view typeName, std::string_view message) {
  // Counting through an unsigned value makes the counter wrap instead of overflowing a signed
  // integer, which would be undefined behaviour.
  _tickErrN = static_cast<int32_t>(static_cast<uint32_t>(_tickErrN) + 1u);
  std::string text = std::string(typeName) + ": " + std::string(message);
  const double now = engine::Time::UnscaledNowDouble();
  // The same error text is logged again only after TickErrRepeatSeconds; a different text is
  // logged at once. Suppressed errors still raise the counter: if #1 is logged and the next 200
  // ticks fail alike within the interval, the following line reads #202.
  if (text == _lastTickErr && now < _nextTickErrLog) return;
  _nextTickErrLog = now + TickErrRepeatSeconds;
  engine::Log::Info(engine::Format("VODS tick err #{0} {1}\n{2}", _tickErrN, text, CatchStack()));
  _lastTickErr = std::move(text);
}

// One frame of work. An exception leaving any step abandons the remaining ones, including the
// hand-off to the display, until the next tick.
void VODualScreen::Tick() {
  // Steps read `cfg` afresh: a reload or a change by an earlier step is seen by later ones.
  TickStep(1);
  LoadConfig(false);
  TickStep(2);
  VOTweaks::Tick(cfg.debug == 1);
  TickStep(3);
  // May overwrite dualScreen and touchControls, which the later steps then read.
  VOGameOptions::Tick(&cfg, cfg.debug == 1);
  TickStep(4);
  VOModsMenu::Tick(cfg.debug == 1);
  TickStep(5);
  {
    const bool debug = cfg.debug == 1;
    // Comes after VOTweaks::Tick so that the suppression answer belongs to this frame. Outside
    // debug mode the self-test count is passed as 0 whatever the layout says.
    VOMods::Tick(cfg.modsEnabled == 1 && !VOTweaks::SkinsSuppressed(), debug, debug ? cfg.modsSelfTestN : 0);
  }
  TickStep(6);
  SyncDumpHook();
  TickStep(7);
  // A new configured tab overrides an earlier tap. With compTab 0 and a tap on tab 2, editing
  // compTab to 1 clears the tap, and UpdateCompanion then shows tab 1.
  if (cfg.compTab != tab.lastCfg) {
    tab.tap = -1;
    tab.lastCfg = cfg.compTab;
  }
  TickStep(8);
  PushInputSettings();
  TickStep(9);
  StripPrivateLayers();

  TickStep(10);
  // Before the title scene has made the hub (boot, loading) there is none: ask quietly first.
  GameCameras* gameCameras = GameCameras::Exists() ? GameCameras::instance() : nullptr;
  bool paused = false;
  try {
    // No manager is the normal state of the boot and title scenes: asked every frame, the
    // logging accessor would fill the log with one error per frame.
    const GameManager* gm = GameManager::UnsafeInstance();
    paused = gm != nullptr && gm->IsGamePaused();
  } catch (const std::exception&) {
    paused = false;
  }
  TickStep(11);
  const bool inventoryOpen = PollInventoryToggle(gameCameras, paused);
  GameInventoryOpen = inventoryOpen;
  TickStep(12);
  PollCompanionCombo();
  TickStep(13);
  const bool dualScreen = ApplyDualScreenToggle();
  TickStep(14);
  // A negative `compOn` means the button combination has not been used and the configured value
  // counts. Once it is 0 or 1 it wins: `compOn` 0 with a configured companion of 1 gives off.
  const bool companionOn = dualScreen && (compOn >= 0 ? compOn : cfg.companion) == 1;
  TickStep(15);
  const bool hudHidden = paused || inventoryOpen || !dualScreen;
  TickStep(16);
  {
    const engine::SceneObject* canvas = gameCameras != nullptr ? gameCameras->hudCanvas.Get() : nullptr;
    // Decides between the captured background and the logo: SyncBgCapture and BottomHandOff use
    // the background while this is true, and LogoTick shows the logo while it is false.
    bgShow = canvas != nullptr && canvas->ActiveInTree() && !hudHidden;
  }
  TickStep(17);
  const bool hudFaded = HudFadedInGameplay(gameCameras);

  TickStep(18);
  bool atMenu = false;
  try {
    const GameManager* gm = GameManager::UnsafeInstance();
    atMenu = gm != nullptr && gm->gameState == GlobalEnums::GameState::MAIN_MENU;
  } catch (const std::exception&) {
    atMenu = false;
  }
  // Acts only on the tick that arrives at the menu, and only if something was built. Clearing the
  // tap as well makes the next session open on the configured tab.
  if (atMenu && !wasAtMenu && (mapClone || invCloneCache || charmCloneCache || tab.built != -1)) {
    TeardownCompanion();
    tab.tap = -1;
    Dbg("VODS session reset: quit-to-menu -> companion torn down, tab -> cfg.compTab");
  }
  wasAtMenu = atMenu;

  engine::Camera* hudCamera = gameCameras != nullptr ? gameCameras->hudCamera.Get() : nullptr;
  if (hudCamera != nullptr) {
    TickStep(19);
    // 19.1: a true flag puts the HUD back on the main screen.
    RelayerHud(gameCameras, hudHidden || cfg.dualScreen == 0);
    // 19.2
    if (cfg.dualScreen != 0) {
      MainGameHooks(gameCameras);
    } else {
      if (!routedLayers.empty()) {
        RestoreRoutedLayers();
        RestoreNameCard();
        Dbg("VODS dual-screen OFF -> routed objects returned to the main screen");
      }
      // The box goes back to the main screen in the game's own shape.
      if (dlgShaped) RestoreDialogueShape();
      SoftenLifebloodFlash();
      FixWipedTilemap();
    }
    // 19.3
    const bool credit = CreditShowing();
    // Kept in a field because UpdateCompanion, later in this tick, hides the map clone while the
    // credit is on screen.
    creditNow = credit;
    // 19.4: the overlay test is not run while the dialogue is open.
    const bool popupAny = loreDialogueOpen || BottomOverlayActive();
    // 19.5
    popupBlack = popupAny && cfg.compPopupBlack == 1;
    // 19.6
    SetupBgCapture(gameCameras);
    SyncBgCapture(gameCameras);
    // 19.7
    ApplyMainFocusLift();
    // 19.8
    if (inventoryOpen) FixEmptyCounterDetail();
    // 19.9
    if (VOMods::SkinStamp != lastSkinStamp) {
      // Recorded before invalidating, so one skin change clears the clones once. UpdateCompanion
      // further down can then rebuild the current tab in the same tick.
      lastSkinStamp = VOMods::SkinStamp;
      InvalidateCompanionClones();
    }
    // 19.10
    if (cfg.debug == 1) {
      InvStateDiag();
      DebugPopupTick();
    }
    // 19.11
    FrameHudCams(hudCamera, popupBlack, credit);
    // 19.12
    SyncBottomFade();
    // 19.13
    if (companionOn) {
      // Runs even while the HUD or an overlay hides the companion, so hidden clones keep being
      // built and settled during that time.
      PrewarmTick();
      // The camera is hidden by emptying its layer mask rather than by disabling it, because
      // ApplyDualScreenToggle would enable it again on the next tick. UpdateCompanion is skipped
      // meanwhile, so a tab slide pauses and continues afterwards.
      if (hudHidden || hudFaded || popupAny) {
        if (engine::Camera* cam = attrCam.Get()) cam->layerMask = 0;
      } else {
        if (engine::Camera* cam = attrCam.Get()) cam->layerMask = 1 << ATTR_LAYER;
        UpdateCompanion(hudCamera);
        PollTouch();
      }
    } else {
      // The condition limits the teardown to ticks where something is still standing; once `built`
      // is -1 and the map clone is gone, nothing more is done here.
      if (mapClone || tab.built != -1) TeardownCompanion();
      if (engine::Camera* cam = attrCam.Get()) cam->layerMask = 0;
    }
    // 19.14
    if (credit) CenterAttribution();
    // 19.15
    if (!wired) {
      Dbg(engine::Format("VODS wired (GPU blit) hud={0} tut={1}", hudLayer, tutLayer));
      wired = true;
    }
    // 19.16
    ApplyHalo();
  } else {
    TickStep(20);
    // The logo sits on `hudLayer`, so this mask still lets it be drawn while the game has no HUD
    // camera.
    if (engine::Camera* cam = hudCam2.Get()) cam->layerMask = LayerBit(hudLayer);
    // Step 19 is the only place in Tick that computes this flag. Left at its last value, it would
    // keep the background out of the hand-off below.
    popupBlack = false;
  }
  TickStep(21);
  LogoTick();
  TickStep(22);
  // Comes last because it reads the results of the whole tick: the background target, `bgShow` and
  // `popupBlack`.
  PushToBottom();
  TakeUnreadTaps();
}

// Copied over on each tick, so a reloaded layout takes effect without any notification. Settings
// left empty fall back to automatic detection.
void VODualScreen::PushInputSettings() {
  VOControllerService::TouchMode = cfg.touchControls.empty() ? std::string("auto") : cfg.touchControls;
  VOControllerService::ForceType = cfg.forceType.empty() ? std::string("AUTO") : cfg.forceType;
  VOControllerService::WesternAccept = cfg.westernAccept != 0;
  VOInputDebug::TouchAlpha = cfg.touchAlpha;
  VOInputDebug::SwapFace = cfg.swapFaceButtons != 0;
  VOInputDebug::VODualScreenDebug = cfg.debug == 1;
}

// Returns whether the inventory was open before any event sent here, so a press normally shows in
// the result from the next tick on. If an exception strikes before the state is read, the answer
// is false; after that, the state already read is returned.
bool VODualScreen::PollInventoryToggle(GameCameras* gameCameras, bool paused) {
  bool open = false;
  try {
    // The tick has looked the game manager up already this frame.
    const GameManager* gm = GameManager::UnsafeInstance();
    engine::Machine* fsm = gm != nullptr ? gm->inventoryFSM.Get() : nullptr;
    if (fsm == nullptr) return false;
    const std::string state(fsm->ActiveStateName());
    // Every state but Closed counts as open, including those in between. The button itself acts
    // only in Closed and Opened, so a press during a transition sends no event.
    open = state != "Closed";
    // A button number outside 0 to 19 turns the shortcut off.
    if (gameCameras != nullptr && !paused && cfg.invBtn >= 0 && cfg.invBtn <= 19 &&
        engine::RawInput::Pressed(VOInputDebug::JoyBtn(cfg.invBtn))) {
      if (state == "Closed") {
        fsm->SendEvent("BUTTON PRESSED");
      } else if (state == "Opened") {
        fsm->SendEvent("CLOSE");
      }
    }
    return open;
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS inv err ") + e.what());
    return open;
  }
}

void VODualScreen::PollCompanionCombo() {
  if (engine::RawInput::Held(VOInputDebug::JoyBtn(8)) && engine::RawInput::Held(VOInputDebug::JoyBtn(9))) {
    // Toggles once per press: the latch stays set until at least one of the two buttons is
    // released. The toggle starts from the value in effect, so with no override and a configured
    // companion of 1 the first press gives 0, the next 1.
    if (!compComboWas) {
      const int32_t current = compOn >= 0 ? compOn : cfg.companion;
      compOn = current == 1 ? 0 : 1;
      engine::Log::Info(std::string("VODS companion ") + (compOn == 1 ? "ON" : "OFF") + " (L3+R3)");
    }
    compComboWas = true;
  } else {
    compComboWas = false;
  }
}

// Prefers cached art, and otherwise bakes it from a texture the game has loaded and caches the
// result. If that source is not loaded yet, the method only leaves a request that LogoTick picks
// up later.
void VODualScreen::SetupLogo() {
  try {
    std::shared_ptr<engine::Texture> texture = LoadCompanionTex(ArtLogo);
    if (!texture) {
      const engine::Texture* source = FindLoadedTexture(LogoSourceTexture, {});
      texture = BakeRegion(source, 0.0f, 0.0f, 1.0f, 1.0f);
      if (texture) CacheCompanionTex(ArtLogo, texture.get());
      Dbg(engine::Format("VODS logo bake src={0} ok={1}", source != nullptr ? source->name : std::string("none"),
                         texture != nullptr));
    }
    if (!texture) {
      logoNeedsBake = true;
      return;
    }
    engine::Camera* cam = hudCam2.Get();
    if (cam == nullptr) throw std::runtime_error("the second display's HUD camera is missing");
    // The logo lives for the run, so its art is not among the assets a teardown destroys; the
    // sprite renderer keeps it.
    const float width = float(texture->Width());
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(
        texture, engine::Rect(0.0f, 0.0f, width, float(texture->Height())), engine::Vec2(0.5f, 0.5f), 100.0f);
    engine::SceneObject& logo = engine::SceneObject::Create("VOLogo");
    logo.KeepAcrossLoads();
    logo.SetLayer(hudLayer);
    logo.Transform().SetParent(&cam->Transform(), false);
    logo.Transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    // Makes the logo 70 percent of the view's width, times `logoScale`. At 100 pixels per unit a
    // 700 pixel texture is 7 units wide; with a half-height of 8, an aspect of 1.25 and
    // `logoScale` 1 the target is 14 units, so the scale is 2.
    const float scale = cam->orthoHalfHeight * cam->Aspect() * 2.0f * 0.7f * cfg.logoScale / (width / 100.0f);
    logo.Transform().SetLocalScale({scale, scale, scale});
    auto& draw = logo.AddComponent<engine::SpriteDraw>();
    draw.sprite = sprite;
    draw.sortOrder = 32000;
    logoGo = engine::Ref<engine::SceneObject>(&logo);
    Dbg(engine::Format("VODS logo {0}x{1} loaded", texture->Width(), texture->Height()));
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS logo error ") + e.what());
  }
}

void VODualScreen::LogoTick() {
  const int frame = engine::Time::FrameCount();
  // Retries every 60 frames while the source texture is missing. The request is cleared first
  // because SetupLogo raises it again if the texture is still absent; an error thrown during
  // set-up leaves it cleared and ends the retries.
  if (!logoGo && logoNeedsBake && frame % 60 == 0) {
    logoNeedsBake = false;
    SetupLogo();
  }
  if (!fleurBaked && frame % 30 == 0) {
    TryBakeTabFleurs();
    // A frame built with the stand-in ornament is rebuilt by the next update with the baked art.
    if (fleurBaked && frameRoot) TeardownFrame();
  }
  // Logo and background exclude each other, so equal flags mean the logo is in the wrong state.
  // SetActive is called only then, not on each frame.
  if (engine::SceneObject* logo = logoGo.Get(); logo != nullptr && logo->OwnActive() == bgShow) {
    logo->SetActive(!bgShow);
  }
}

namespace {

bool BlankText(std::string_view text) {
  // Text without any characters counts as blank too, since the search then finds nothing.
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// The layout file holds a few hundred numbers; a larger file is not read.
constexpr int64_t MaxLayoutBytes = 1048576;

// A quoted name followed by optional white space and a colon: letters, digits and underscores,
// not starting with a digit.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
// The casts matter for bytes above 127, as in UTF-8 text: where char is signed they would be
// negative, and the C character tests are undefined for such values.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

// Polls the layout file and replaces `cfg` only after a complete, successful read; on every other
// path the previous values stay in use. Forcing skips both the poll interval and the timestamp
// checks.
void VODualScreen::LoadConfig(bool force) {
  try {
    if (!force) {
      const int32_t n = cfgTick;
      // The counter wraps through unsigned arithmetic. The interval test still works for negative
      // counts, because the remainder of a multiple is 0 whatever its sign.
      cfgTick = static_cast<int32_t>(static_cast<uint32_t>(cfgTick) + 1u);
      if (n % CfgPollTicks != 0) return;
    }
    const std::string path = engine::Files::Combine(engine::App::PersistentFolder(), LayoutFileName);
    if (!engine::Files::FileExists(path)) return;
    const engine::FileResult<int64_t> mtime = engine::Files::LastWriteTicksUtc(path);
    if (!mtime) throw std::runtime_error(mtime.status.message);
    if (*mtime == cfgMtime && !force) return;
    // A version that did not read is tried again only once the file is written again.
    if (*mtime == cfgBadMtime && !force) return;
    const engine::FileResult<std::string> text = engine::ReadTextCapped(path, MaxLayoutBytes);
    if (!text) {
      cfgBadMtime = *mtime;
      engine::Log::Info("VODS cfg error " + text.status.message);
      return;
    }
    // Neither timestamp is recorded here, so a file caught empty while it is being written is read
    // again at the next poll, even if its write time has not moved on.
    if (BlankText(*text)) return;
    // Reading into a separate record keeps a half-parsed layout out of `cfg`.
    VOLayout next;
    if (const engine::JsonReadResult read = engine::Json::Read(*text, next); !read) {
      // JSON that holds no record (null, a list, a number) is no layout and no error either.
      if (read.error == engine::JsonError::NotAnObject) return;
      cfgBadMtime = *mtime;
      engine::Log::Info("VODS cfg parse error (keeping previous config, will retry): " + read.message);
      return;
    }
    // The timestamp is stored before the reload handler runs, so if that handler throws, the same
    // file is not loaded again at each poll.
    cfg = std::move(next);
    cfgMtime = *mtime;
    OnConfigReloaded();
    LogUnknownConfigKeys(*text);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS cfg error ") + e.what());
  }
}

void VODualScreen::LogUnknownConfigKeys(std::string_view text) {
  try {
    // The field names are collected on first use and kept, as the record type does not change
    // during a run.
    if (_cfgFieldNames.empty()) {
      if (const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<VOLayout>()) {
        for (const engine::Field& field : type->Fields()) {
          if (!field.IsStatic()) _cfgFieldNames.emplace(field.Name());
        }
      }
    }
    std::vector<std::string> unknown;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < text.size(); ++i) {
      // Scans the raw text for quoted names followed by a colon. In `"forceType": "AUTO",` the
      // first string qualifies, while the second is followed by a comma and is skipped, so string
      // values are not taken for keys.
      if (text[i] != '"' || i + 1 >= text.size() || !IsNameStart(text[i + 1])) continue;
      size_t end = i + 2;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      if (end >= text.size() || text[end] != '"') continue;
      size_t after = end + 1;
      while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])) != 0) ++after;
      if (after >= text.size() || text[after] != ':') continue;
      std::string name(text.substr(i + 1, end - i - 1));
      i = end;
      // Known names are dropped first; the insertion into `seen` then fails for a repeated unknown
      // name, so each is listed once, in order of first appearance.
      if (_cfgFieldNames.contains(name) || !seen.insert(name).second) continue;
      unknown.push_back(std::move(name));
    }
    if (unknown.empty()) return;
    std::string joined;
    for (const std::string& name : unknown) {
      if (!joined.empty()) joined += ", ";
      joined += name;
    }
    engine::Log::Info(engine::Format("VODS cfg unknown keys ({0}, ignored): {1}", unknown.size(), joined));
  } catch (const std::exception&) {
    // A report that cannot be made changes nothing.
  }
}

// ---- Render path and GPU hand-off ----

namespace {

using SetIntFn = void (*)(int);
using SetFloatFn = void (*)(float);
using SetTextureFn = void (*)(int, int, int);
using GetEventFn = VODualScreen::RenderEventFunc (*)();

// Returns a usable function pointer or throws, so callers need no null checks and handle a missing
// plug-in and a missing export in one catch block.
template <class Fn>
Fn GpuExport(std::string_view name) {
  if (!engine::Plugins::Has(VODualScreen::GpuPluginName)) {
    throw std::runtime_error("plug-in '" + std::string(VODualScreen::GpuPluginName) + "' not found");
  }
  const Fn fn = engine::Plugins::FindAs<Fn>(VODualScreen::GpuPluginName, name);
  if (fn == nullptr) {
    throw std::runtime_error("export '" + std::string(name) + "' not found in '" +
                             std::string(VODualScreen::GpuPluginName) + "'");
  }
  return fn;
}

// The plug-in takes handles as 32-bit ints; one that does not fit counts as none.
int32_t PluginHandle(const engine::Texture& texture) {
  const int64_t handle = texture.NativeHandle();
  return handle > 0 && handle <= std::numeric_limits<int32_t>::max() ? static_cast<int32_t>(handle) : 0;
}

// Does nothing before the Java class is available. Java failures are swallowed so they cannot
// interrupt a tick or the pause callback.
void SetShown(const std::optional<engine::JavaClass>& aux, bool shown) {
  if (!aux) return;
  try {
    aux->CallStatic<void>("setShown", shown);
  } catch (const std::exception&) {
  }
}

}  // namespace

void VODualScreen::SetupBottomCameras() {
  rt = engine::RenderTarget::Make(RtWidth, RtHeight, 16, engine::TextureFormat::ARGB32, "VOHudRT");
  rt->filterMode = engine::FilterMode::Bilinear;
  rt->Create();
  // Four cameras share one target, with depths 98 to 101 giving their order. This first one draws
  // no layer and only clears to transparent; the others do not clear, as each would otherwise
  // erase what the previous one drew.
  engine::Camera* clear = MakeBottomCam("VOClearCam", ATTR_LAYER, 98.0f, engine::ClearMode::SolidColor);
  clear->clearColor = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
  clear->layerMask = 0;
  clearCam = engine::Ref<engine::Camera>(clear);
  attrCam = engine::Ref<engine::Camera>(MakeBottomCam("VOAttrCam", ATTR_LAYER, 99.0f, engine::ClearMode::Nothing));
  engine::Camera* hud = MakeBottomCam("VOHudCam2", hudLayer, 100.0f, engine::ClearMode::Nothing);
  hud->orthoHalfHeight = 8.0f;
  hudCam2 = engine::Ref<engine::Camera>(hud);
  promptCam = engine::Ref<engine::Camera>(MakeBottomCam("VOPromptCam", tutLayer, 101.0f, engine::ClearMode::Nothing));
}

engine::Camera* VODualScreen::MakeBottomCam(std::string_view name, int layer, float depth, engine::ClearMode clear) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  object.KeepAcrossLoads();
  auto& cam = object.AddComponent<engine::Camera>();
  cam.ortho = true;
  cam.SetAspect(BottomAspect);
  cam.layerMask = LayerBit(layer);
  cam.clearMode = clear;
  cam.target = rt;
  cam.viewport = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
  cam.depth = depth;
  return &cam;
}

// Starts the display on the Java side and fetches the plug-in's render callback. On other
// platforms `auxStarted` is not set here, and PushToBottom does nothing without it.
void VODualScreen::StartAux() {
  if (engine::App::Platform() != engine::PlatformId::Android) return;
  try {
    std::optional<engine::JavaObject> activity;
    {
      engine::JavaClass player(engine::JavaBridge::PlayerClassName);
      activity.emplace(player.GetStatic<engine::JavaObject>("currentActivity"));
    }
    aux.emplace(AuxClassName);
    auxStarted = aux->CallStatic<bool>("start", *activity, true);
    activity.reset();
    // Caught separately so a missing plug-in does not undo the started display; the callback stays
    // null, and PushToBottom then sends nothing.
    try {
      renderEvent = GpuExport<GetEventFn>("voGetRenderEventFunc")();
    } catch (const std::exception& e) {
      renderEvent = nullptr;
      engine::Log::Info(std::string("VODS gpu func err ") + e.what());
    }
    Dbg(engine::Format("VODS aux start={0} gpuFunc={1}", auxStarted, renderEvent != nullptr));
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS aux error ") + e.what());
  }
}

// Removes the companion's layers from every enabled camera except the three that draw them, which
// keeps those objects off the main screen. Repeated each tick because cameras can appear, or have
// their masks set again, at any time. The clear camera needs no exception, as its mask is empty.
void VODualScreen::StripPrivateLayers() {
  const int32_t privateBits = LayerBit(hudLayer) | LayerBit(tutLayer) | LayerBit(ATTR_LAYER);
  engine::Camera::AllEnabled(_allCams);
  const engine::Camera* hud = hudCam2.Get();
  const engine::Camera* prompt = promptCam.Get();
  const engine::Camera* attr = attrCam.Get();
  for (engine::Camera* cam : _allCams) {
    if (cam == hud || cam == prompt || cam == attr) continue;
    if ((cam->layerMask & privateBits) != 0) cam->layerMask &= ~privateBits;
  }
}

bool VODualScreen::ApplyDualScreenToggle() {
  const bool on = cfg.dualScreen != 0;
  // The Java call is made only when the setting changes, while the cameras below are compared on
  // each tick and corrected if something else switched them. `dsWas` also tells OnAppPause whether
  // to show the display on resume.
  if (on != dsWas) {
    SetShown(aux, on);
    dsWas = on;
  }
  for (const engine::Ref<engine::Camera>* ref : {&clearCam, &attrCam, &promptCam, &hudCam2}) {
    if (engine::Camera* cam = ref->Get(); cam != nullptr && cam->Enabled() != on) cam->SetEnabled(on);
  }
  return on;
}

void VODualScreen::OnAppPause(bool paused) {
  // A display that the dual-screen switch had hidden stays hidden on resume: showing it would
  // freeze the last frame on it.
  if (paused) {
    SetShown(aux, false);
  } else if (dsWas) {
    SetShown(aux, true);
  }
}

void VODualScreen::OnDestroy() {
  // A zero token means there is no subscription. It is reset at the end, so a further call returns
  // here.
  if (_postRenderToken == 0) return;
  try {
    engine::Camera::afterRender.Remove(_postRenderToken);
  } catch (const std::exception&) {
  }
  _postRenderToken = 0;
}

// Tells whether anything under `root` can really be seen: a renderer must be active, seen by a
// camera, larger than a speck and at least 8 percent opaque. A null root gives false.
bool VODualScreen::AnyRendererDrawing(engine::Transform* root) {
  if (root == nullptr) return false;
  const int frame = engine::Time::FrameCount();
  // The cache is emptied as a whole once it is older than RootRsFrames, so a renderer added under
  // a known root may go unnoticed until then. Destroyed renderers do no harm, since their
  // references read as null.
  if (frame - _rootRsFrame > RootRsFrames) {
    _rootRs.clear();
    _rootRsFrame = frame;
  }
  const engine::Ref<engine::Transform> key(root);
  auto it = _rootRs.find(key);
  if (it == _rootRs.end()) {
    std::vector<engine::Ref<engine::Renderer>> found;
    for (engine::Renderer* r : root->Object().GetAllInChildren<engine::Renderer>(false)) found.emplace_back(r);
    it = _rootRs.emplace(key, std::move(found)).first;
  }
  for (const engine::Ref<engine::Renderer>& ref : it->second) {
    const engine::Renderer* r = ref.Get();
    if (r == nullptr || !r->IsActiveAndEnabled() || !r->IsSeen()) continue;
    // Compares the squared size, so the limit is a diagonal of 0.01 units: bounds of 0.01 by 0 by
    // 0 are skipped.
    if (r->Bounds().Size().SqrMagnitude() <= 0.0001f) continue;
    if (EffectiveAlpha(*r) >= 0.08f) return true;
  }
  return false;
}

bool VODualScreen::CreditShowing() {
  engine::Transform* credit = creditT.Get();
  return credit != nullptr && credit->Object().ActiveInTree() && AnyRendererDrawing(credit);
}

bool VODualScreen::BottomOverlayActive() {
  if (engine::Transform* lore = dreamLoreT.Get();
      lore != nullptr && lore->Object().ActiveInTree() && AnyRendererDrawing(lore)) {
    return true;
  }
  // Walks backwards so that erasing a dead root shifts only entries already visited. An early
  // return leaves remaining dead entries for a later call.
  for (size_t i = tutRoots.size(); i-- > 0;) {
    engine::Transform* root = tutRoots[i].Get();
    if (root == nullptr) {
      tutRoots.erase(tutRoots.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (root->Object().ActiveInTree() && AnyRendererDrawing(root)) return true;
  }
  return false;
}

void VODualScreen::SetupBgCapture(GameCameras* gameCameras) {
  // Set-up is tried on each tick until a source camera is found; the flag is set only at the end,
  // so a scene without a camera merely delays it.
  if (bgSetup) return;
  const engine::Camera* source = gameCameras != nullptr ? gameCameras->mainCamera.Get() : nullptr;
  if (source == nullptr) source = engine::Camera::Main();
  if (source == nullptr) return;
  bgCullMask = BgCullMaskDefault;
  engine::SceneObject& object = engine::SceneObject::Create("VOBgCaptureCam");
  object.KeepAcrossLoads();
  auto& cam = object.AddComponent<engine::Camera>();
  cam.depth = -100.0f;
  bgCaptureCam = engine::Ref<engine::Camera>(&cam);
  bgSetup = true;
  Dbg(engine::Format("VODS bg cam on '{0}' mask=0x{1:X}", source->Object().name, static_cast<uint32_t>(bgCullMask)));
}

std::pair<int, int> VODualScreen::BgSize(int32_t blur) {
  // Guards the divisions below against zero and negative settings. A blur of 0 or 1 keeps the base
  // size, while 4 divides both sides by four, but not below the minimum size.
  const int divisor = blur < 2 ? 1 : blur;
  return {std::max(BgBaseW / divisor, BgMinW), std::max(BgBaseH / divisor, BgMinH)};
}

void VODualScreen::SyncBgCapture(GameCameras* gameCameras) {
  engine::Camera* capture = bgCaptureCam.Get();
  const engine::Camera* main = gameCameras != nullptr ? gameCameras->mainCamera.Get() : nullptr;
  if (capture == nullptr || main == nullptr) return;
  const bool want = bgShow && !popupBlack;
  // Disabled when nothing shows the result, which spares rendering the scene a second time.
  if (capture->Enabled() != want) capture->SetEnabled(want);
  if (!want) return;
  const auto [width, height] = BgSize(cfg.bgBlur);
  if (!bgRT || bgRT->Width() != width || bgRT->Height() != height) {
    if (bgRT) bgRT->Release();
    bgRT = engine::RenderTarget::Make(width, height, 16, engine::TextureFormat::ARGB32, "VOBgRT");
    bgRT->filterMode = engine::FilterMode::Bilinear;
    bgRT->Create();
    // The old handle belongs to the released target; zero makes BottomHandOff ask for the new one.
    bgTexId = 0;
  }
  capture->CopySettings(*main);
  // CopySettings has just brought over the main camera's mask and target, so both are replaced
  // after it. The private bits are removed here as well because StripPrivateLayers ran earlier in
  // the tick and cannot catch a mask assigned now.
  capture->layerMask = (cfg.bgMask != 0 ? cfg.bgMask : bgCullMask) & ~BgPrivateBits;
  capture->target = bgRT;
  capture->clearMode = engine::ClearMode::SolidColor;
  capture->clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  capture->depth = -100.0f;
  capture->Transform().SetPosition(main->Transform().Position());
  capture->Transform().SetRotation(main->Transform().Rotation());
}

// Gathers the values for the plug-in, or gives nothing while the main target has no usable handle;
// the display then receives no update for that tick.
std::optional<VODualScreen::BottomFrame> VODualScreen::BottomHandOff() {
  if (!rt) return std::nullopt;
  // The handle is asked for once and reused. A target that is no longer created drops it, so a
  // stale number is not passed on.
  if (rtTexId == 0 || !rt->IsCreated()) {
    rtTexId = rt->IsCreated() ? PluginHandle(*rt) : 0;
    if (rtTexId == 0) return std::nullopt;
  }
  // A background handle of 0 means no background. It is forgotten while hidden and fetched again
  // when the background returns.
  if (!bgShow || popupBlack || !bgRT || !bgRT->IsCreated()) {
    bgTexId = 0;
  } else if (bgTexId == 0) {
    bgTexId = PluginHandle(*bgRT);
  }
  BottomFrame frame;
  frame.texture = rtTexId;
  frame.bgTexture = bgTexId;
  frame.flip = cfg.flip;
  frame.bgFlip = cfg.bgFlip;
  frame.dim = VOTweaks::BlackBg() ? 0.0f : cfg.dim;
  return frame;
}

void VODualScreen::PushToBottom() {
  if (!auxStarted || renderEvent == nullptr) return;
  try {
    const std::optional<BottomFrame> frame = BottomHandOff();
    if (!frame) return;
    // All values are set before the event is queued, since the render callback runs later and
    // works from what the plug-in holds by then.
    GpuExport<SetIntFn>("voSetFlip")(frame->flip);
    GpuExport<SetIntFn>("voSetBgFlip")(frame->bgFlip);
    GpuExport<SetFloatFn>("voSetDim")(frame->dim);
    GpuExport<SetIntFn>("voSetBgTexture")(frame->bgTexture);
    GpuExport<SetTextureFn>("voSetTexture")(frame->texture, frame->width, frame->height);
    engine::Render::QueuePluginEvent(renderEvent, GpuEventId);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS gpu push error ") + e.what());
  }
}

// ---- Panes, tabs and clones ----

namespace {

// Stands for no stamp. Should a real hash happen to equal it, BuildCompanionTab still builds,
// because it also checks for a missing clone.
constexpr int32_t SmallestStamp = std::numeric_limits<int32_t>::min();

bool IsPaneTab(int32_t tab) { return tab == VODualScreen::COMP_INV || tab == VODualScreen::COMP_CHARM; }

// The game's inventory machine, or null without a game manager or machine.
engine::Machine* GameInventoryFsm() {
  const GameManager* gm = GameManager::UnsafeInstance();
  return gm != nullptr ? gm->inventoryFSM.Get() : nullptr;
}

// Accepts a reference that is empty or whose object is already gone, so callers need not test
// first.
void DestroyClone(engine::Ref<engine::SceneObject>& clone) {
  if (engine::SceneObject* object = clone.Get()) engine::DestroyNow(*object);
  clone.Reset();
}

template <size_t N>
bool Listed(const std::array<std::string_view, N>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

engine::SceneObject* VODualScreen::TabClone(int32_t tabIndex) const {
  switch (tabIndex) {
    case COMP_MAP:
      return mapClone.Get();
    case COMP_INV:
      return invCloneCache.Get();
    case COMP_CHARM:
      return charmCloneCache.Get();
    default:
      return nullptr;
  }
}

// Slide directions compare columns on screen, not tab numbers. The clamp keeps an index such as -1
// from becoming a huge array offset.
int VODualScreen::TabColumn(int32_t tabIndex) { return TAB_TO_COL[static_cast<size_t>(std::clamp(tabIndex, 0, 2))]; }

void VODualScreen::EnsureCompRoot() {
  // The reference reads as null if the root was destroyed, so it is then created anew. Both
  // UpdateCompanion and PrewarmTick call this, as either may come first.
  if (compRoot) return;
  engine::SceneObject& root = engine::SceneObject::Create(CompRootName);
  root.KeepAcrossLoads();
  root.Transform().SetPosition(CompRootPos);
  compRoot = engine::Ref<engine::Transform>(&root.Transform());
}

// Each part prepares the next: the tab choice leads to the build, the build requests a fit, the
// fit sets the camera, and the slide takes its distance from that camera. Moving the slide before
// the camera would use the previous tab's zoom.
void VODualScreen::UpdateCompanion(engine::Camera* /*src*/) {
  // 1.
  EnsureCompRoot();
  // 2. The open tweaks pane replaces the tab panes for this update.
  if (tweaksOpen && VOTweaks::MenuVisible()) {
    TweaksPaneTick();
    return;
  }
  if (engine::SceneObject* pane = tweaksRoot.Get(); pane != nullptr && pane->OwnActive()) pane->SetActive(false);

  // 3.
  const int32_t previous = tab.cur;
  // A tap wins over the configuration. Only the configured value is clamped here, so a compTab of
  // 7 selects tab 2.
  tab.cur = tab.tap >= 0 ? tab.tap : std::clamp(cfg.compTab, 0, 2);

  // 4. A tab change.
  if (tab.cur != previous) {
    if (slideOutClone) StowSlideClone();
    engine::SceneObject* old = TabClone(previous);
    // A pane clone still settling is parked by the build, never slid.
    const bool maySlide = old != nullptr && (previous == COMP_MAP || (previous == COMP_INV ? invRun : charmRun).finalized);
    if (maySlide && cfg.compTabSlide == 1 && attrCam) {
      slideOutClone = engine::Ref<engine::SceneObject>(old);
      slideT = 0.0f;
      slideDir = TabColumn(tab.cur) > TabColumn(previous) ? 1 : -1;
    }
    // The selection refers to the tab being left, so it is dropped together with the detail text
    // shown in the inventory clone.
    sel.Clear();
    if (engine::SceneObject* inv = invCloneCache.Get()) ClearInvDetailLocal(inv);
  }

  // 5. Build, unless this tab's clone was built and still stands. A pane tab whose clone a
  //    failed map build took down (no game map yet) builds again, reusing its cache, rather
  //    than staying blank.
  const bool standing = tab.cur == COMP_MAP ? static_cast<bool>(mapClone) : static_cast<bool>(paneClone);
  if (tab.cur != tab.built || !standing) {
    BuildCompanionTab(tab.cur);
    // A missing clone leaves `built`, so the next update tries again.
    const bool exists = tab.cur == COMP_MAP ? static_cast<bool>(mapClone) : IsPaneTab(tab.cur) && paneClone;
    if (exists) tab.built = tab.cur;
  }

  // 6. Visibility.
  if (creditNow) {
    if (engine::SceneObject* map = mapClone.Get(); map != nullptr && map->OwnActive()) {
      // Taken at the moment of hiding, because BuildCompanionTab records a stamp only for a map
      // that is still active.
      mapStowStamp = MapContentStamp();
      map->SetActive(false);
    }
  } else if (IsPaneTab(tab.cur)) {
    if (engine::SceneObject* pane = paneClone.Get(); pane != nullptr && !pane->OwnActive()) pane->SetActive(true);
  } else if (tab.cur == COMP_MAP) {
    if (engine::SceneObject* map = mapClone.Get(); map != nullptr && !map->OwnActive()) map->SetActive(true);
  }

  // 7. On every tab.
  MapTick();
  // 8.
  engine::Vec3 frameCenter = compRoot ? compRoot->Position() : engine::Vec3{};
  // 9. The map view, only while the player owns the area's map.
  if (tab.cur == COMP_MAP && mapClone && mapAvailable) {
    MapFrameTick(frameCenter);
    MapPinchTick();
  }

  // 10. A pane tab.
  if (engine::SceneObject* pane = paneClone.Get(); pane != nullptr && IsPaneTab(tab.cur)) {
    // TabSlideTick adds its offset to the current position, so the pane has to return to its
    // origin on each update; otherwise the offsets would pile up.
    pane->Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    PaneSettleTick(pane, &RunFor(tab.cur == COMP_CHARM), tab.cur == COMP_INV, true);
    // 10.3
    CharmsTick();
    // 10.4 The frozen clone's counters follow the player's items.
    if (tab.cur == COMP_INV && invRun.finalized && engine::Time::FrameCount() % 30 == 0) RefreshInvCounters(pane);
    compFrameTick = static_cast<int32_t>(static_cast<uint32_t>(compFrameTick) + 1u);
    if (paneNeedsFit) {
      // A failed fit keeps the previous one and waits for the next request.
      paneNeedsFit = false;
      if (tab.cur == COMP_CHARM && cfg.compCharmsRedesign == 1) {
        ApplyFit(LayoutCharmsRedesign(pane));
      } else {
        // Local results are needed because TryPaneBounds overwrites its outputs even when it
        // fails; `fit` changes only on success.
        engine::Vec3 c;
        float o = 0.0f;
        if (TryPaneBounds(pane, c, o, tab.cur == COMP_CHARM)) fit = FitResult{c, o, true};
      }
    }
    if (fit.valid) frameCenter = fit.center;
  }

  // 11.
  ApplyCompanionCamera(frameCenter);
  // 12.
  TabSlideTick();
  // 13.
  if (cfg.compFrame == 1) {
    BuildFrame();
    PositionFrame();
  } else if (frameRoot) {
    TeardownFrame();
  }
  // 14.
  ReassertControlPrompt();
  // 15.
  if (cfg.debug == 1 && engine::Time::FrameCount() % 90 == 0) {
    if (const engine::Camera* cam = attrCam.Get()) {
      Dbg(engine::Format("VODS mapframe attrPos={0} ortho={1:F1} centered={2} c={3}", cam->Transform().Position(),
                         cam->orthoHalfHeight, fit.valid, fit.center));
    }
  }
}

// Makes the clone of one tab current, reusing it where possible. It returns without a clone when
// the source object is not there yet; UpdateCompanion then leaves `built` as it was and calls
// again on its next update.
void VODualScreen::BuildCompanionTab(int32_t tabIndex) {
  if (!compRoot) return;

  // 2. Hide the other clones: a settled one goes inactive, one still settling waits at PARK.
  if (tabIndex != COMP_MAP) {
    if (engine::SceneObject* map = mapClone.Get()) {
      if (map->OwnActive()) mapStowStamp = MapContentStamp();
      map->SetActive(false);
    }
  }
  if (tabIndex != COMP_INV) {
    if (engine::SceneObject* inv = invCloneCache.Get()) {
      if (invRun.finalized) {
        inv->SetActive(false);
      } else {
        // Left active, so that PrewarmTick can go on settling it until its run is finalized.
        inv->Transform().SetLocalPosition(PARK);
      }
    }
  }
  if (tabIndex != COMP_CHARM) {
    if (engine::SceneObject* charms = charmCloneCache.Get()) {
      if (charmRun.finalized) {
        charms->SetActive(false);
      } else {
        charms->Transform().SetLocalPosition(PARK);
      }
    }
  }
  // The old fit belongs to the tab being left. Until a new one is made, ApplyCompanionCamera uses
  // NoFitOrtho.
  fit.valid = false;

  // 3. The map tab.
  if (tabIndex == COMP_MAP) {
    // With no pane current, PrewarmTick treats both cached panes as hidden and may settle or
    // rebuild either. The emptied reference also makes UpdateCompanion rebuild a pane tab chosen
    // after a failed map build.
    paneClone.Reset();
    const GameManager* gm = GameManager::UnsafeInstance();
    engine::SceneObject* srcMap = gm != nullptr ? gm->gameMap.Get() : nullptr;
    if (srcMap == nullptr) {
      Dbg("VODS companion: no gameMap yet");
      return;
    }
    // A clone of another map object goes.
    if (mapClone && srcMap != mapSrcRef.Get()) {
      DestroyClone(mapClone);
      mapGm.Reset();
    }
    if (!mapClone) {
      BuildMapClone(*srcMap);
      mapSrcRef = engine::Ref<engine::SceneObject>(srcMap);
    } else if (engine::SceneObject* map = mapClone.Get()) {
      // Reuse: set up again when what the map shows changed while the tab was away.
      map->SetActive(true);
      // Compares the content now with the stamp taken when the map was hidden, so an unchanged map
      // skips the repeated set-up.
      if (mapContentVisible && MapContentStamp() != mapStowStamp) mapNeedsSetup = true;
      compassPending = true;
      mapAreaBTries = 1;
    }
    return;
  }
  // 4.
  if (!IsPaneTab(tabIndex)) return;

  // 5.
  engine::Machine* inv = GameInventoryFsm();
  if (inv == nullptr) {
    Dbg("VODS companion: no inventoryFSM yet");
    return;
  }
  const bool charms = tabIndex == COMP_CHARM;
  engine::Transform* src = FindDeep(inv->Transform(), charms ? "Charms" : "Inv");
  if (src == nullptr) {
    Dbg("VODS companion: inventory pane not found (retry)");
    return;
  }
  // 6. A new inventory object, or caches invalidated by a skin change.
  if (paneSrcRef.Get() != inv) {
    DestroyClone(invCloneCache);
    DestroyClone(charmCloneCache);
    paneSrcRef = engine::Ref<engine::Machine>(inv);
    prewarmDone = false;
  }
  // 7.
  engine::Ref<engine::SceneObject>& cache = charms ? charmCloneCache : invCloneCache;
  int32_t& stamp = charms ? charmStamp : invStamp;
  const int32_t old = stamp;
  // Passing the old stamp as the fallback makes unreadable player data look unchanged, so an
  // existing clone is kept. Stamps of 41 and 41 reuse it, 41 and 57 rebuild it.
  const int32_t now = PaneStamp(charms, old);
  if (!cache || now != old) {
    // 8.
    DestroyClone(cache);
    cache = engine::Ref<engine::SceneObject>(&BuildPaneClone(tabIndex, src->Object()));
    stamp = now;
  } else {
    // 9. Reuse.
    cache->SetActive(true);
    // The fit was invalidated above, so a reused clone needs a new one just as a fresh one does.
    paneNeedsFit = true;
    if (charms) {
      PopulateCharmDetail(*cache);
    } else if (invRun.finalized) {
      ReassertEquipment(cache.Get());
      RefreshInvCounters(cache.Get());
    }
  }
  // 10.
  paneClone = cache;
}

// Copies a game pane under the companion root and moves it to the layer `attrCam` draws. The
// caller has to store the returned object and its stamp and to have destroyed any earlier clone.
// The copy is returned active at the root's origin, which is why PrewarmTick parks it afterwards.
engine::SceneObject& VODualScreen::BuildPaneClone(int32_t tabIndex, engine::SceneObject& src) {
  const bool charms = tabIndex == COMP_CHARM;
  // 1.
  engine::SceneObject& copy = engine::Instantiate(src, compRoot.Get());
  copy.name = std::string(charms ? CharmCloneName : InvCloneName);
  copy.Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  SetLayerRecursive(copy.Transform(), ATTR_LAYER);
  // 2. Only the pane's own machines run in the copy.
  for (engine::Machine* machine : copy.GetAllInChildren<engine::Machine>(true)) {
    const std::string& name = machine->Name();
    const bool keep = charms ? Listed(CharmCloneMachines, name) : Listed(InvCloneMachines, name);
    if (machine->Enabled() != keep) machine->SetEnabled(keep);
  }
  // 3.
  copy.SetActive(true);
  // The first set-up.
  if (charms) {
    CharmsPaneInit(copy);
  } else {
    InvPaneInit(&copy);
  }
  // 4.
  paneNeedsFit = true;
  // Starts a new settling period. Until PaneSettleTick has finalized the run, the clone is not
  // slid and, when another tab is shown, is parked instead of deactivated.
  PaneRun& run = charms ? charmRun : invRun;
  run.finalized = false;
  run.kicks = charms ? CharmKicks : InvKicks;
  run.settle = charms ? CharmSettle : InvSettle;
  // 5.
  if (cfg.debug == 1) {
    Dbg(engine::Format("VODS pane clone built tab={0} renderers={1}", tabIndex,
                       copy.GetAllInChildren<engine::Renderer>(true).size()));
  }
  return copy;
}

int32_t VODualScreen::PaneStamp(bool charms, int32_t fallback) {
  // A failure gives the stamp held, so the clone in use stays.
  try {
    return charms ? CharmsStampHash(&PlayerData::instance(), StampSeed) : InvStampHash(PlayerData::instance(), StampSeed);
  } catch (const std::exception&) {
    return fallback;
  }
}

// Builds the pane clones ahead of time, so that opening a tab usually finds one ready. Works only
// while a level is being entered or played.
void VODualScreen::PrewarmTick() {
  // 1.
  const GameManager* gm = GameManager::UnsafeInstance();
  engine::Machine* inv = gm != nullptr ? gm->inventoryFSM.Get() : nullptr;
  if (inv == nullptr) return;
  const GlobalEnums::GameState state = gm->gameState;
  const bool entering = state == GlobalEnums::GameState::ENTERING_LEVEL;
  if (!entering && state != GlobalEnums::GameState::PLAYING) return;

  // 2. Waiting clones settle here.
  if (invCloneCache && invCloneCache != paneClone && !invRun.finalized) {
    // The clone on display is excluded because UpdateCompanion settles that one; otherwise it
    // would advance twice in a frame.
    PaneSettleTick(invCloneCache.Get(), &invRun, true, false);
  }
  if (charmCloneCache && charmCloneCache != paneClone && !charmRun.finalized) {
    PaneSettleTick(charmCloneCache.Get(), &charmRun, false, false);
  }

  // 3. A settled hidden cache whose stamp moved is rebuilt during the transition.
  if (entering) {
    // The members are references, so destroying `p.cache` clears the field itself although the
    // loop variable is const.
    struct Pane {
      engine::Ref<engine::SceneObject>& cache;
      const PaneRun& run;
      int32_t& stamp;
      bool charms;
      const char* line;
    };
    for (const Pane& p : {Pane{invCloneCache, invRun, invStamp, false,
                               "VODS prewarm: Inventory cache stale -> rebuilding during transition"},
                          Pane{charmCloneCache, charmRun, charmStamp, true,
                               "VODS prewarm: Charms cache stale -> rebuilding during transition"}}) {
      if (!p.cache || p.cache == paneClone || !p.run.finalized) continue;
      if (PaneStamp(p.charms, p.stamp) == p.stamp) continue;
      DestroyClone(p.cache);
      // Reopens the building steps below. If both caches were stale, the inventory is rebuilt in
      // this tick and the charms in the next.
      prewarmDone = false;
      Dbg(p.line);
    }
  }

  // 4.
  if (prewarmDone) return;
  // 5.
  EnsureCompRoot();
  // Clones copied from another inventory machine are of no use, so both go before either is
  // rebuilt.
  if (paneSrcRef.Get() != inv) {
    DestroyClone(invCloneCache);
    DestroyClone(charmCloneCache);
    paneSrcRef = engine::Ref<engine::Machine>(inv);
  }
  // 6. One clone per frame, the inventory first.
  bool charms = false;
  // Spreads the cost over frames: the first call builds the inventory, the second the charms, and
  // the third finds both and sets `prewarmDone`.
  if (!invCloneCache) {
    charms = false;
  } else if (!charmCloneCache) {
    charms = true;
  } else {
    prewarmDone = true;
    return;
  }
  // 7.
  engine::Transform* src = FindDeep(inv->Transform(), charms ? "Charms" : "Inv");
  if (src == nullptr) return;
  // 8.
  engine::SceneObject& clone = BuildPaneClone(charms ? COMP_CHARM : COMP_INV, src->Object());
  int32_t& stamp = charms ? charmStamp : invStamp;
  (charms ? charmCloneCache : invCloneCache) = engine::Ref<engine::SceneObject>(&clone);
  // The stamp goes with the clone just built; without it, the next use would see a mismatch and
  // build the same pane again.
  stamp = PaneStamp(charms, stamp);
  clone.Transform().SetLocalPosition(PARK);
  Dbg(charms ? "VODS prewarm: Charms clone built (parked)" : "VODS prewarm: Inventory clone built (parked)");
}

// Destroys only the map clone directly. Clearing `paneSrcRef` makes the next pane build see a
// different source and destroy both pane clones, and a `built` of -1 makes the next update build
// the current tab again.
void VODualScreen::InvalidateCompanionClones() {
  try {
    paneSrcRef.Reset();
    if (mapClone) {
      DestroyClone(mapClone);
      mapGm.Reset();
    }
    tab.built = -1;
    mapSrcRef.Reset();
    lastEquipStamp = SmallestStamp;
    Dbg("VODS companion clones invalidated (skin change)");
  } catch (const std::exception& e) {
    WarnOnce("clone invalidate", e);
  }
}

// Removes all that was built for the panes but keeps the companion root and the cameras, so a
// later update can start over. `paneClone` and `slideOutClone` only refer to clones held elsewhere
// and are therefore reset rather than destroyed.
void VODualScreen::TeardownCompanion() {
  // 1.
  if (mapClone) {
    DestroyClone(mapClone);
    mapContentVisible = false;
    mapAreaBValid = false;
    mapAreaBFor.clear();
    mapFitIsArea = false;
    mapGm.Reset();
  }
  // 2.
  DestroyClone(invCloneCache);
  DestroyClone(charmCloneCache);
  // 3.
  slideT = 1.0f;
  // These hold references into the destroyed clones and have to be gathered again from new ones.
  refsInv.reset();
  refsCharm.reset();
  nudgedFocusFor.Reset();
  nudgedFocusAmt = 0.0f;
  paneClone.Reset();
  slideOutClone.Reset();
  // 4. The prompt's glyph and verb belong to the companion root and stay for the next pane.
  ctrlTnR.Reset();
  ctrlTdR.Reset();
  ctrlTdT.Reset();
  ctrlVoRs.reset();
  ctrlVoRsFor.Reset();
  HideControlPrompt(nullptr);
  // 5.
  prewarmDone = false;
  mapSrcRef.Reset();
  paneSrcRef.Reset();
  invStamp = SmallestStamp;
  charmStamp = SmallestStamp;
  // 6.
  DestroyClone(tweaksRoot);
  tweakRows.clear();
  twValRows.clear();
  twHdrRows.clear();
  tweaksOpen = false;
  // 7.
  TeardownFrame();
  // 8. The shown and tapped tabs stay.
  fit.valid = false;
  tab.built = -1;
}

// ---- Camera fit and tab slide ----

VODualScreen::FitResult VODualScreen::FitOfBounds(const engine::Bounds& bounds, float aspect) {
  // Finds the half-height that holds both dimensions, with a margin. Extents of 10 by 4 grow to
  // 10.6 by 4.24; at an aspect of 1.25 the width needs 10.6 / 1.25 = 8.48, more than the height
  // does, and the last factor makes it 8.904.
  const engine::Vec3 grown = bounds.extents * 1.06f;
  return FitResult{bounds.center, std::max(grown.y, grown.x / aspect) * 1.05f, true};
}

// Measures a pane's visible content and turns it into a camera fit. On failure the outputs hold
// the origin and 8, not the caller's earlier values.
bool VODualScreen::TryPaneBounds(engine::SceneObject* go, engine::Vec3& center, float& fitOrtho, bool charmsGrid) {
  // 1.
  center = {0.0f, 0.0f, 0.0f};
  fitOrtho = 8.0f;
  if (go == nullptr) return false;
  // 2. The content bounds: the charms grid's, or the inventory's, whose false result ends the
  //    fit here.
  engine::Bounds bounds;
  bool have = false;
  int kept = 0;
  int total = 0;
  if (charmsGrid) {
    CharmsPaneBounds(*go, bounds, have, kept);
  } else if (!InvPaneBounds(go, bounds, have, kept, total)) {
    return false;
  }
  if (!have) return false;
  // 3. to 5.
  const engine::Camera* cam = attrCam.Get();
  // Uses the aspect the camera already has, which includes a configured box from an earlier
  // update; without a camera the full bottom screen is assumed.
  const FitResult result = FitOfBounds(bounds, cam != nullptr ? cam->Aspect() : BottomAspect);
  center = result.center;
  fitOrtho = result.ortho;
  if (cfg.debug == 1) {
    const engine::Vec3 grown = bounds.extents * 1.06f;
    Dbg(engine::Format("VODS paneFit {0} kept={1}/{2} ext=({3:F1},{4:F1}) fitOrtho={5:F1}",
                       charmsGrid ? "CHARM" : "INV", kept, total, grown.x, grown.y, fitOrtho));
  }
  return true;
}

void VODualScreen::ApplyCompanionCamera(engine::Vec3 frameCenter) {
  engine::Camera* cam = attrCam.Get();
  if (cam == nullptr) return;
  // 1.
  cam->ortho = true;
  // 2.
  float aspect = BottomAspect;
  if (cfg.compBox == 1) {
    cam->viewport = engine::Rect(cfg.compBoxX, cfg.compBoxY, cfg.compBoxW, cfg.compBoxH);
    // The box is given in fractions of the screen, so its true aspect needs the pixel sizes: half
    // the width at full height halves the aspect. The lower limit of one pixel prevents a division
    // by zero.
    aspect = cfg.compBoxW * float(BOTTOM_W) / std::max(cfg.compBoxH * float(BOTTOM_H), 1.0f);
  } else {
    cam->viewport = engine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
  }
  cam->SetAspect(aspect);
  // 3. The map view with the user's zoom and pan, which never leaves the fitted view.
  if (tab.cur == COMP_MAP && mapFitIsArea && fit.valid && mapAvailable) {
    // A fit of 12 with compZoom 1.5 gives a base half-height of 8; a user zoom of 2 then shows a
    // half-height of 4. The lower limits keep zero or tiny settings from collapsing the view.
    const float base = std::max(fit.ortho / std::max(cfg.compZoom, 0.05f), 0.5f);
    const float zoom = std::max(mapUserZoom, 1.0f);
    const float h = std::max(base / zoom, 0.5f);
    cam->orthoHalfHeight = h;
    // The pan may use only what zooming in has hidden. With base 8, zoom 2 and aspect 1.25, k is
    // 0.5 and the limits are 5 and 4; the view's half-width of 5 plus a pan of 5 reaches exactly
    // the fitted half-width of 10. At zoom 1 both limits are 0.
    const float k = std::max(1.0f - 1.0f / zoom, 0.0f);
    const float limitX = std::max(base * aspect * k, 0.0f);
    const float limitY = std::max(base * k, 0.0f);
    // Clamping passes a NaN through, and it would then stay in the stored pan for good, so a value
    // that is not finite becomes 0 first.
    mapUserPan.x = std::clamp(std::isfinite(mapUserPan.x) ? mapUserPan.x : 0.0f, -limitX, limitX);
    mapUserPan.y = std::clamp(std::isfinite(mapUserPan.y) ? mapUserPan.y : 0.0f, -limitY, limitY);
    cam->Transform().SetPosition({frameCenter.x + cfg.compOffX + mapUserPan.x,
                                  frameCenter.y - h * mapInnerYc + cfg.compOffY + mapUserPan.y, frameCenter.z - 10.0f});
    cam->Transform().SetRotation(engine::Quat::Identity());
    return;
  }
  // 4.
  const int32_t t = tab.cur;
  const bool framed = cfg.compFrame == 1;
  // The frame may only enlarge the view: a compFrameFit of 0.8 counts as 1. With 1.1, a fit of 10
  // and a zoom of 2, the half-height becomes 11 / 2 = 5.5.
  const float f = framed ? std::max(cfg.compFrameFit, 1.0f) : 1.0f;
  const float zoom = t == COMP_INV ? cfg.compPaneZoom : t == COMP_CHARM ? cfg.compCharmZoom : cfg.compZoom;
  const float size = fit.valid ? f * fit.ortho : NoFitOrtho;
  const float h = std::max(size / std::max(zoom, 0.05f), 0.5f);
  cam->orthoHalfHeight = h;
  // The offsets are multiples of the half-height, so the content keeps its place on the screen at
  // any zoom.
  const float lift = framed ? h * cfg.compMapCenterY : 0.0f;
  const float xOffset = t == COMP_INV ? h * cfg.compInvOffX : 0.0f;
  const float yOffset = t == COMP_CHARM ? h * cfg.compCharmOffY : 0.0f;
  cam->Transform().SetPosition({frameCenter.x + cfg.compOffX + xOffset, frameCenter.y + cfg.compOffY - lift + yOffset,
                                frameCenter.z - 10.0f});
  // 5.
  cam->Transform().SetRotation(engine::Quat::Identity());
}

void VODualScreen::TabSlideTick() {
  // 1.
  if (slideT >= 1.0f) {
    if (slideOutClone) StowSlideClone();
    return;
  }
  // 2.
  slideT = std::min(slideT + engine::Time::UnscaledDelta() / std::max(cfg.compTabSlideTime, 0.05f), 1.0f);
  // Cubing the remaining time makes the slide start fast and end gently. Halfway through, `rest`
  // is 0.5 and `e` is 0.125, so 12.5 percent of the distance is left. Unscaled time keeps the
  // slide independent of the game's time scale.
  const float rest = 1.0f - slideT;
  const float e = rest * rest * rest;
  const engine::Camera* cam = attrCam.Get();
  // Slightly more than one view width, so the clones do not touch while passing: a half-height of
  // 8 at aspect 1.25 shows 20 units and gives a distance of 21.5.
  const float d = cam != nullptr ? 2.15f * cam->orthoHalfHeight * cam->Aspect() : 20.0f;
  const float dir = float(slideDir);
  engine::SceneObject* out = slideOutClone.Get();
  // 3. The incoming clone enters from the new tab's side, from where this update placed it.
  engine::SceneObject* in = tab.cur == COMP_MAP ? mapClone.Get() : IsPaneTab(tab.cur) ? paneClone.Get() : nullptr;
  if (in != nullptr && in != out) {
    engine::Vec3 position = in->Transform().Position();
    position.x += e * d * dir;
    in->Transform().SetPosition(position);
  }
  // 4. The outgoing clone leaves towards the old tab's side.
  if (out != nullptr) {
    // BuildCompanionTab has just deactivated the old clone, so it must be switched on again to be
    // seen leaving.
    if (!out->OwnActive()) out->SetActive(true);
    const engine::Vec3 root = compRoot ? compRoot->Position() : engine::Vec3{};
    out->Transform().SetPosition(root + engine::Vec3(-(1.0f - e) * d * dir, 0.0f, 0.0f));
  }
  // 5.
  if (slideT >= 1.0f) StowSlideClone();
}

void VODualScreen::StowSlideClone() {
  if (engine::SceneObject* out = slideOutClone.Get()) {
    // If the player has already returned to the tab that was sliding out, its clone is the current
    // one and must stay active; only its position is reset.
    if (out != TabClone(tab.cur)) out->SetActive(false);
    out->Transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  }
  slideOutClone.Reset();
  slideT = 1.0f;
}
