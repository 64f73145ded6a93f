#include "port/companion/VODualScreen.h"

#include <execinfo.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/input/RawInput.h"
#include "engine/platform/App.h"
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
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "foundation/TypeNameText.h"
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
const bool registered = [] {
  engine::Startup::After(0, &VODualScreen::Boot);
  engine::Engine::RegisterModule(engine::EngineModule{"VODualScreen", 0, nullptr, [] {
                                                        VODualScreen::started = false;
                                                        VODualScreen::GameInventoryOpen = false;
                                                        VODualScreen::_warned.clear();
                                                        VODualScreen::stepHook = nullptr;
                                                      }});
  return true;
}();

void TickStep(int step) {
  if (VODualScreen::stepHook) VODualScreen::stepHook(step);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The stack where a failed tick was caught: C++ exceptions carry none of their own.
std::string CatchStack() {
  void* frames[32];
  const int count = backtrace(frames, 32);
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
  if (engine::App::Platform() != engine::PlatformId::Android) EnsureStarted();
}

void VODualScreen::EnsureStarted() {
  if (started) return;
  started = true;
  engine::SceneObject& object = engine::SceneObject::Create("VODualScreen");
  object.KeepAcrossLoads();
  object.AddComponent<VODualScreen>();
}

void VODualScreen::OnStart() { StartRoutine(RunCompanion()); }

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
    co_await _eof;
  }
}

void VODualScreen::TickError(const std::exception& error) { TickError(TypeNameText(typeid(error)), error.what()); }

void VODualScreen::TickError(std::string_view typeName, std::string_view message) {
  _tickErrN = static_cast<int32_t>(static_cast<uint32_t>(_tickErrN) + 1u);
  std::string text = std::string(typeName) + ": " + std::string(message);
  const double now = engine::Time::UnscaledNowDouble();
  if (text == _lastTickErr && now < _nextTickErrLog) return;
  _nextTickErrLog = now + TickErrRepeatSeconds;
  engine::Log::Info(engine::Format("VODS tick err #{0} {1}\n{2}", _tickErrN, text, CatchStack()));
  _lastTickErr = std::move(text);
}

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
    VOMods::Tick(cfg.modsEnabled == 1 && !VOTweaks::SkinsSuppressed(), debug, debug ? cfg.modsSelfTestN : 0);
  }
  TickStep(6);
  // 6. SyncDumpHook joins here with the fade mirroring.
  TickStep(7);
  if (cfg.compTab != tab.lastCfg) {
    tab.tap = -1;
    tab.lastCfg = cfg.compTab;
  }
  TickStep(8);
  PushInputSettings();
  TickStep(9);
  StripPrivateLayers();

  TickStep(10);
  GameCameras* gameCameras = GameCameras::instance();
  bool paused = false;
  try {
    const GameManager* gm = GameManager::instance();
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
  const bool companionOn = dualScreen && (compOn >= 0 ? compOn : cfg.companion) == 1;
  TickStep(15);
  const bool hudHidden = paused || inventoryOpen || !dualScreen;
  TickStep(16);
  {
    const engine::SceneObject* canvas = gameCameras != nullptr ? gameCameras->hudCanvas.Get() : nullptr;
    bgShow = canvas != nullptr && canvas->ActiveInTree() && !hudHidden;
  }
  TickStep(17);
  // 17. hudFaded = HudFadedInGameplay(gameCameras) joins here with the fade mirroring.
  const bool hudFaded = false;

  TickStep(18);
  bool atMenu = false;
  try {
    const GameManager* gm = GameManager::UnsafeInstance();
    atMenu = gm != nullptr && gm->gameState == GlobalEnums::GameState::MAIN_MENU;
  } catch (const std::exception&) {
    atMenu = false;
  }
  if (atMenu && !wasAtMenu && (mapClone || invCloneCache || charmCloneCache || tab.built != -1)) {
    // The pane teardown joins here with the panes.
    tab.tap = -1;
    Dbg("VODS session reset: quit-to-menu -> companion torn down, tab -> cfg.compTab");
  }
  wasAtMenu = atMenu;

  engine::Camera* hudCamera = gameCameras != nullptr ? gameCameras->hudCamera.Get() : nullptr;
  if (hudCamera != nullptr) {
    TickStep(19);
    // 19.1 RelayerHud(gameCameras, hudHidden || cfg.dualScreen == 0) joins here with the HUD routing.
    // 19.2
    if (cfg.dualScreen != 0) {
      // MainGameHooks joins here with the HUD routing.
    } else {
      if (!routedLayers.empty()) {
        RestoreRoutedLayers();
        // RestoreNameCard joins here with the name card.
        Dbg("VODS dual-screen OFF -> routed objects returned to the main screen");
      }
      // SoftenLifebloodFlash and FixWipedTilemap join here with the main-screen fixes.
    }
    // 19.3
    const bool credit = CreditShowing();
    creditNow = credit;
    // 19.4: the overlay test is not run while the dialogue is open.
    const bool popupAny = loreDialogueOpen || BottomOverlayActive();
    // 19.5
    popupBlack = popupAny && cfg.compPopupBlack == 1;
    // 19.6
    SetupBgCapture(gameCameras);
    SyncBgCapture(gameCameras);
    // 19.7 ApplyMainFocusLift joins here with the main-screen fixes.
    // 19.8 with inventoryOpen: FixEmptyCounterDetail joins here with the main-screen fixes.
    // 19.9
    if (VOMods::SkinStamp != lastSkinStamp) {
      lastSkinStamp = VOMods::SkinStamp;
      // InvalidateCompanionClones joins here with the panes.
    }
    // 19.10 with debug: InvStateDiag and DebugPopupTick join here with the diagnostics.
    // 19.11 FrameHudCams(hudCamera, popupBlack, credit) joins here with the HUD routing.
    // 19.12 SyncBottomFade joins here with the fade mirroring.
    // 19.13
    if (companionOn) {
      // PrewarmTick joins here with the panes.
      if (hudHidden || hudFaded || popupAny) {
        if (engine::Camera* cam = attrCam.Get()) cam->layerMask = 0;
      } else {
        if (engine::Camera* cam = attrCam.Get()) cam->layerMask = 1 << ATTR_LAYER;
        // UpdateCompanion(hudCamera) and PollTouch join here with the panes and touch.
      }
    } else {
      if (mapClone || tab.built != -1) {
        // TeardownCompanion joins here with the panes.
      }
      if (engine::Camera* cam = attrCam.Get()) cam->layerMask = 0;
    }
    // 19.14 with credit: CenterAttribution joins here with the credit fitting.
    // 19.15
    if (!wired) {
      Dbg(engine::Format("VODS wired (GPU blit) hud={0} tut={1}", hudLayer, tutLayer));
      wired = true;
    }
    // 19.16 ApplyHalo joins here with the main-screen fixes.
  } else {
    TickStep(20);
    if (engine::Camera* cam = hudCam2.Get()) cam->layerMask = LayerBit(hudLayer);
    popupBlack = false;
  }
  TickStep(21);
  LogoTick();
  TickStep(22);
  PushToBottom();
}

void VODualScreen::PushInputSettings() {
  VOControllerService::TouchMode = cfg.touchControls.empty() ? std::string("auto") : cfg.touchControls;
  VOControllerService::ForceType = cfg.forceType.empty() ? std::string("AUTO") : cfg.forceType;
  VOControllerService::WesternAccept = cfg.westernAccept != 0;
  VOInputDebug::TouchAlpha = cfg.touchAlpha;
  VOInputDebug::SwapFace = cfg.swapFaceButtons != 0;
  VOInputDebug::VODualScreenDebug = cfg.debug == 1;
}

bool VODualScreen::PollInventoryToggle(GameCameras* gameCameras, bool paused) {
  bool open = false;
  try {
    // The tick has looked the game manager up already this frame.
    const GameManager* gm = GameManager::UnsafeInstance();
    engine::Machine* fsm = gm != nullptr ? gm->inventoryFSM.Get() : nullptr;
    if (fsm == nullptr) return false;
    const std::string state(fsm->ActiveStateName());
    open = state != "Closed";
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
    texture->name = std::string(ArtLogo);
    Own(texture);
    const float width = float(texture->Width());
    std::shared_ptr<engine::Sprite> sprite = Own(engine::Sprite::Create(
        texture, engine::Rect(0.0f, 0.0f, width, float(texture->Height())), engine::Vec2(0.5f, 0.5f), 100.0f));
    engine::SceneObject& logo = engine::SceneObject::Create("VOLogo");
    logo.KeepAcrossLoads();
    logo.SetLayer(hudLayer);
    logo.Transform().SetParent(&cam->Transform(), false);
    logo.Transform().SetLocalPosition({0.0f, 0.0f, 10.0f});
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
  if (!logoGo && logoNeedsBake && frame % 60 == 0) {
    logoNeedsBake = false;
    SetupLogo();
  }
  if (!fleurBaked && frame % 30 == 0) {
    // TryBakeTabFleurs, and on success TeardownFrame, join here with the frame art.
  }
  if (engine::SceneObject* logo = logoGo.Get(); logo != nullptr && logo->OwnActive() == bgShow) {
    logo->SetActive(!bgShow);
  }
}

namespace {

bool BlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// A quoted name followed by optional white space and a colon: letters, digits and underscores,
// not starting with a digit.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

void VODualScreen::LoadConfig(bool force) {
  try {
    if (!force) {
      const int32_t n = cfgTick;
      cfgTick = static_cast<int32_t>(static_cast<uint32_t>(cfgTick) + 1u);
      if (n % CfgPollTicks != 0) return;
    }
    const std::string path = engine::Files::Combine(engine::App::PersistentFolder(), LayoutFileName);
    if (!engine::Files::FileExists(path)) return;
    const engine::FileResult<int64_t> mtime = engine::Files::LastWriteTicksUtc(path);
    if (!mtime) throw std::runtime_error(mtime.status.message);
    if (*mtime == cfgMtime && !force) return;
    const engine::FileResult<std::string> text = engine::Files::ReadAllText(path);
    if (!text) throw std::runtime_error(text.status.message);
    if (BlankText(*text)) return;
    VOLayout next;
    if (const engine::JsonReadResult read = engine::Json::Read(*text, next); !read) {
      if (*mtime != cfgBadMtime) {
        cfgBadMtime = *mtime;
        engine::Log::Info("VODS cfg parse error (keeping previous config, will retry): " + read.message);
      }
      return;
    }
    cfg = std::move(next);
    cfgMtime = *mtime;
    // The frame's follow-up of switched parts belongs here, before the key report.
    LogUnknownConfigKeys(*text);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS cfg error ") + e.what());
  }
}

void VODualScreen::LogUnknownConfigKeys(std::string_view text) {
  try {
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
      if (text[i] != '"' || i + 1 >= text.size() || !IsNameStart(text[i + 1])) continue;
      size_t end = i + 2;
      while (end < text.size() && IsNameChar(text[end])) ++end;
      if (end >= text.size() || text[end] != '"') continue;
      size_t after = end + 1;
      while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])) != 0) ++after;
      if (after >= text.size() || text[after] != ':') continue;
      std::string name(text.substr(i + 1, end - i - 1));
      i = end;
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
  if (_postRenderToken == 0) return;
  try {
    engine::Camera::afterRender.Remove(_postRenderToken);
  } catch (const std::exception&) {
  }
  _postRenderToken = 0;
}

bool VODualScreen::AnyRendererDrawing(engine::Transform* root) {
  if (root == nullptr) return false;
  const int frame = engine::Time::FrameCount();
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
  const int divisor = blur < 2 ? 1 : blur;
  return {std::max(BgBaseW / divisor, BgMinW), std::max(BgBaseH / divisor, BgMinH)};
}

void VODualScreen::SyncBgCapture(GameCameras* gameCameras) {
  engine::Camera* capture = bgCaptureCam.Get();
  const engine::Camera* main = gameCameras != nullptr ? gameCameras->mainCamera.Get() : nullptr;
  if (capture == nullptr || main == nullptr) return;
  const bool want = bgShow && !popupBlack;
  if (capture->Enabled() != want) capture->SetEnabled(want);
  if (!want) return;
  const auto [width, height] = BgSize(cfg.bgBlur);
  if (!bgRT || bgRT->Width() != width || bgRT->Height() != height) {
    if (bgRT) bgRT->Release();
    bgRT = engine::RenderTarget::Make(width, height, 16, engine::TextureFormat::ARGB32, "VOBgRT");
    bgRT->filterMode = engine::FilterMode::Bilinear;
    bgRT->Create();
    bgTexId = 0;
  }
  capture->CopySettings(*main);
  capture->layerMask = (cfg.bgMask != 0 ? cfg.bgMask : bgCullMask) & ~BgPrivateBits;
  capture->target = bgRT;
  capture->clearMode = engine::ClearMode::SolidColor;
  capture->clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
  capture->depth = -100.0f;
  capture->Transform().SetPosition(main->Transform().Position());
  capture->Transform().SetRotation(main->Transform().Rotation());
}

void VODualScreen::PushToBottom() {
  if (!auxStarted || renderEvent == nullptr || !rt) return;
  try {
    if (rtTexId == 0 || !rt->IsCreated()) {
      rtTexId = rt->IsCreated() ? PluginHandle(*rt) : 0;
      if (rtTexId == 0) return;
    }
    if (!bgShow || popupBlack || !bgRT || !bgRT->IsCreated()) {
      bgTexId = 0;
    } else if (bgTexId == 0) {
      bgTexId = PluginHandle(*bgRT);
    }
    GpuExport<SetIntFn>("voSetFlip")(cfg.flip);
    GpuExport<SetIntFn>("voSetBgFlip")(cfg.bgFlip);
    GpuExport<SetFloatFn>("voSetDim")(VOTweaks::BlackBg() ? 0.0f : cfg.dim);
    GpuExport<SetIntFn>("voSetBgTexture")(bgTexId);
    GpuExport<SetTextureFn>("voSetTexture")(rtTexId, BOTTOM_W, BOTTOM_H);
    engine::Render::QueuePluginEvent(renderEvent, GpuEventId);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("VODS gpu push error ") + e.what());
  }
}
