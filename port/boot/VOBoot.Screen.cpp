// The set-up screen: start, system bars, styles, drawing helpers, stages, callbacks and the
// start of the game.
#include "port/boot/VOBoot.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Gui.h"
#include "engine/ui/GuiLayout.h"

#include "port/boot/VOProvision.h"
#include "port/boot/VOUpdate.h"
#include "port/companion/VODualScreen.h"

using engine::Gui;
using engine::GuiLayout;
using engine::GuiOption;

namespace {

constexpr const char* PickerClass = "com.zorvet.voaux.VOPicker";
constexpr const char* Title = "VO: Pairwyn";

engine::JavaObject CurrentActivity() {
  engine::JavaClass player(engine::JavaBridge::PlayerClassName);
  return player.GetStatic<engine::JavaObject>("currentActivity");
}

// On the Android UI thread: immersive full screen, then the newer window calls where they exist.
void HideBarsOnUiThread(const engine::JavaObject& activity) {
  try {
    engine::JavaObject window = activity.Call<engine::JavaObject>("getWindow");
    {
      engine::JavaObject decor = window.Call<engine::JavaObject>("getDecorView");
      decor.Call("setSystemUiVisibility", VOBoot::UI_FLAG_HIDE);
    }
    try {
      window.Call("setDecorFitsSystemWindows", false);
      engine::JavaObject insets = window.Call<engine::JavaObject>("getInsetsController");
      if (!insets.IsNull()) {
        engine::JavaClass types("android.view.WindowInsets$Type");
        const int32_t bars = types.CallStatic<int32_t>("statusBars") | types.CallStatic<int32_t>("navigationBars");
        insets.Call("hide", bars);
        insets.Call("setSystemBarsBehavior", VOBoot::BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
      }
    } catch (const std::exception&) {
      // Older Android versions lack these calls; the flags above already hide the bars.
    }
  } catch (const std::exception& e) {
    engine::Log::Info("VOBoot: hideBars failed " + std::string(e.what()));
  }
}

engine::GuiStyle Styled(engine::GuiStyle style, float size, bool bold, bool wrap) {
  style.fontSize = size;
  style.bold = bold;
  style.wordWrap = wrap;
  return style;
}

// The plain white texture over `rect` at `colour`.
void Fill(const engine::Rect& rect, const engine::Color& colour) {
  Gui::color = colour;
  Gui::DrawTexture(rect, engine::Render::WhiteTexture());
}

}  // namespace

std::string VOBoot::SrcUri() { return engine::Prefs::GetString(PP_SRC_URI, ""); }
std::string VOBoot::SrcPrefix() { return engine::Prefs::GetString(PP_SRC_PREFIX, ""); }
std::string VOBoot::PatchUri() { return engine::Prefs::GetString(PP_PATCH_URI, ""); }

void VOBoot::OnStart() {
  obbPath = bootObbPath;
  obbDir = bootObbDir;
  hasGameData = bootDataOk;
  VOUpdate::Begin(this, false);
  dataStatus = bootDataOk ? DescribeInstalledData() : bootWhy;

  // A camera that keeps the screen dark behind the set-up screen; it draws no layer.
  engine::SceneObject& camObject = engine::SceneObject::Create("VOBootCam");
  engine::Camera& cam = camObject.AddComponent<engine::Camera>();
  cam.clearMode = engine::ClearMode::SolidColor;
  cam.clearColor = engine::Color(0.04f, 0.04f, 0.05f, 1.0f);
  cam.layerMask = 0;
  camObject.KeepAcrossLoads();

  HideBars();
  stage = Stage::Hub;
  if (bootVerifyPending) VOProvision::VerifyAgain(*this);
}

void VOBoot::OnAppFocus(bool focused) {
  if (focused && SetupActive) HideBars();
}

void VOBoot::HideBars() {
  try {
    engine::JavaObject activity = CurrentActivity();
    // The task takes its own handle when it runs, so a task that never runs holds none.
    activity.Call("runOnUiThread", engine::JavaRunnable{[] {
                    try {
                      HideBarsOnUiThread(CurrentActivity());
                    } catch (const std::exception& e) {
                      engine::Log::Info("VOBoot: hideBars failed " + std::string(e.what()));
                    }
                  }});
  } catch (const std::exception& e) {
    engine::Log::Info("VOBoot: hideBars dispatch failed " + std::string(e.what()));
  }
}

void VOBoot::EnsureStyles() {
  if (hStyle) return;
  const engine::Color text(0.93f, 0.92f, 0.88f, 1.0f);
  hStyle = Styled(Gui::skin.label, 42, true, true);
  hStyle->richText = true;
  hStyle->textColor = text;
  sStyle = Styled(Gui::skin.label, 24, false, true);
  sStyle->richText = true;
  sStyle->textColor = text;
  dimStyle = Styled(Gui::skin.label, 20, false, true);
  dimStyle->richText = true;
  dimStyle->textColor = engine::Color(0.6f, 0.6f, 0.58f, 1.0f);
  sepStyle = Gui::skin.label;
  sepStyle->fontSize = 18;
  sepStyle->bold = true;
  sepStyle->textColor = engine::Color(0.52f, 0.52f, 0.5f, 1.0f);
  bStyle = Styled(Gui::skin.button, 25, false, true);
  bStyle->richText = true;
  bStyle->alignment = engine::TextAlignment::MiddleLeft;
  bStyle->padding = {20, 20, 12, 12};
  okStyle = Gui::skin.button;
  okStyle->fontSize = 28;
  okStyle->bold = true;
  okStyle->richText = true;
  okStyle->alignment = engine::TextAlignment::Middle;
}

std::string VOBoot::Tick(bool done) {
  return done ? "<color=#79c479><b>[x]</b></color>  " : "<color=#7a7a78><b>[  ]</b></color>  ";
}

void VOBoot::Separator() {
  GuiLayout::Space(16);
  const engine::Rect line = GuiLayout::GetRect(1, 2, {GuiOption::ExpandWidth(true), GuiOption::Height(2)});
  const engine::Color previous = Gui::color;
  Fill(line, engine::Color(1, 1, 1, 0.16f));
  Gui::color = previous;
  GuiLayout::Space(14);
}

bool VOBoot::StepButton(bool done, std::string_view title, std::string_view sub) const {
  const std::string text = Tick(done) + std::string(title) + "\n<color=#8d8d8a><size=19>          " +
                           std::string(sub) + "</size></color>";
  return GuiLayout::Button(text, *bStyle, {GuiOption::Height(96)});
}

std::string VOBoot::Plain(std::string_view text) {
  // The GUI reads "<name" up to the next ">" as a tag only when it knows the name; an empty
  // bold pair right after each "<" makes what follows it no tag, and draws nothing itself.
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    out += c;
    if (c == '<') out += "<b></b>";
  }
  return out;
}

void VOBoot::Header(std::string_view sub, std::string_view subColor) const {
  GuiLayout::Label(Title, *hStyle);
  if (!sub.empty()) {
    GuiLayout::Label("<color=" + std::string(subColor) + ">" + std::string(sub) + "</color>", *sStyle);
  }
  GuiLayout::Space(14);
}

bool VOBoot::BackRow() const {
  const bool pressed = GuiLayout::Button("<  Back", *bStyle, {GuiOption::Height(60), GuiOption::Width(200)});
  GuiLayout::Space(10);
  return pressed;
}

void VOBoot::OnGui() {
  if (!SetupActive) return;
  EnsureStyles();
  const float screenW = float(engine::Screen::Width());
  const float screenH = float(engine::Screen::Height());
  const float w = std::min(0.88f * screenW, 1000.0f);
  const float h = 0.94f * screenH;
  GuiLayout::BeginArea(engine::Rect((screenW - w) * 0.5f, (screenH - h) * 0.5f, w, h));
  switch (stage) {
    case Stage::Failed:
      DrawFailed();
      break;
    case Stage::Busy:
      DrawBusy(w);
      break;
    case Stage::Hub:
    default:
      DrawPage();
      break;
  }
  GuiLayout::EndArea();
}

void VOBoot::DrawBusy(float w) {
  GuiLayout::Label(Title, *hStyle);
  GuiLayout::Space(10);
  GuiLayout::Label(Plain(detail), *sStyle);
  GuiLayout::Space(14);
  if (!cancellable) {
    const engine::Rect bar = GuiLayout::GetRect(w - 40, 30, {GuiOption::Width(w - 40), GuiOption::Height(30)});
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const engine::Color previous = Gui::color;
    Fill(bar, engine::Color(1, 1, 1, 0.14f));
    Fill(engine::Rect(bar.x, bar.y, bar.width * p, bar.height), engine::Color(0.47f, 0.77f, 0.47f, 1.0f));
    Gui::color = previous;
    GuiLayout::Space(8);
    // Halves go to the even neighbour (the default rounding mode).
    GuiLayout::Label(engine::Format("{0}%", int(std::nearbyint(double(p) * 100.0))), *sStyle);
  }
  GuiLayout::Space(18);
  GuiLayout::Label(cancellable ? "Waiting for the system file picker…"
                               : "Keep the app open — this can take several minutes.",
                   *dimStyle);
  if (cancellable) {
    GuiLayout::Space(16);
    // The flow's wait goes on, and a later result still arrives through the callbacks; a
    // desktop dialog that stands in for the system picker is closed, so none stays open.
    if (GuiLayout::Button("Back", *okStyle, {GuiOption::Height(64)})) {
      stage = Stage::Hub;
      try {
        engine::JavaClass picker(PickerClass);
        picker.CallStatic("cancelPick");
      } catch (const std::exception&) {
        // The system picker has no such call: it stays with the user.
      }
    }
  }
}

void VOBoot::DrawFailed() {
  GuiLayout::Label("<color=#e07a5f>That didn't work</color>", *hStyle);
  GuiLayout::Space(6);
  GuiLayout::Label(Plain(error), *sStyle);
  GuiLayout::Space(22);
  if (GuiLayout::Button("Back", *okStyle, {GuiOption::Height(72)})) {
    stage = Stage::Hub;
    error.clear();
  }
}

void VOBoot::OnCancelled() { stage = Stage::Hub; }

void VOBoot::OnFailed(std::string_view msg) {
  // A flow that fails at its first check has not reached OnPicking or OnProgress.
  doneMessage.clear();
  error = std::string(msg);
  stage = Stage::Failed;
}

void VOBoot::OnPicking(std::string_view what) {
  doneMessage.clear();
  detail = std::string(what);
  progress = 0.0f;
  cancellable = true;
  stage = Stage::Busy;
}

void VOBoot::OnProgress(std::string_view s, float p) {
  doneMessage.clear();
  detail = std::string(s);
  progress = p;
  cancellable = false;
  stage = Stage::Busy;
}

void VOBoot::OnDone(std::string_view msg) {
  detail = std::string(msg);
  doneMessage = std::string(msg);
  stage = Stage::Hub;
}

void VOBoot::OnFolderReady(std::string_view uri, std::string_view prefix, std::string_view info) {
  engine::Prefs::SetString(PP_SRC_URI, uri);
  engine::Prefs::SetString(PP_SRC_PREFIX, prefix);
  engine::Prefs::SetString(PP_SRC_INFO, info);
  engine::Prefs::Save();
  stage = Stage::Hub;
}

void VOBoot::OnPatchReady(std::string_view uri, std::string_view info) {
  engine::Prefs::SetString(PP_PATCH_URI, uri);
  engine::Prefs::SetString(PP_PATCH_INFO, info);
  engine::Prefs::Save();
  stage = Stage::Hub;
}

void VOBoot::ForgetFolder() {
  // The prefix stays: a later pick of the same folder finds its sub-folder again.
  engine::Prefs::DeleteKey(PP_SRC_URI);
  engine::Prefs::DeleteKey(PP_SRC_INFO);
  engine::Prefs::Save();
}

void VOBoot::ForgetPatch() {
  engine::Prefs::DeleteKey(PP_PATCH_URI);
  engine::Prefs::DeleteKey(PP_PATCH_INFO);
  engine::Prefs::Save();
}

void VOBoot::OnInstalled() {
  hasGameData = true;
  dataStatus = DescribeInstalledData();
  page = Page::Menu;
  stage = Stage::Hub;
}

void VOBoot::StartGame() {
  if (bootDataOk) {
    SetupActive = false;
    engine::Log::Info("VOBoot: starting game");
    VODualScreen::EnsureStarted();
    engine::Scenes::Load(1, engine::LoadMode::Single);
    // Routines still running here (a pending pick, an unanswered release check) end with it.
    engine::Destroy(Object());
    return;
  }
  engine::Log::Info("VOBoot: data installed this session -> relaunching to mount it");
  Restart();
}

void VOBoot::Restart() {
  try {
    engine::JavaObject activity = CurrentActivity();
    engine::JavaClass picker(PickerClass);
    picker.CallStatic("restartApp", activity);
  } catch (const std::exception& e) {
    engine::Log::Info("VOBoot: restart failed " + std::string(e.what()));
    engine::App::Quit();
  }
}
