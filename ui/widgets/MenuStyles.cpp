/*
 * Chooses, shows and remembers the title screen's style. OnStart takes the platform's settings,
 * and LoadStyle weighs them against the stored choice and a freshly unlocked style. SetStyle is
 * the way into a switch: it records the index, replaces a running switch and starts SwitchStyle,
 * which fades to black, swaps objects, logo and grading, and fades back. currentSettings changes
 * at the start of a switch, so CurrentStyle can name a style that is not yet visible. Achievements
 * can make further styles available once they are fetched.
 */
#include "ui/widgets/MenuStyles.h"

#include <algorithm>
#include <string>

#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "persistence/GameConfig.h"
#include "persistence/Platform.h"
#include "presentation/GameCameras.h"
#include "presentation/audio/AudioManager.h"
#include "ui/widgets/MenuStyleTitle.h"

REFLECT_RECORD(MenuStyles::StyleSettings) {
  REFLECT_FIELD(styleIndex);
  REFLECT_FIELD(autoChangeVersion);
}

REFLECT_RECORD(MenuStyles::StyleSettingsPlatform) {
  REFLECT_FIELD(platform);
  REFLECT_FIELD(settings);
}

REFLECT_RECORD(MenuStyles::CameraCurves) {
  REFLECT_FIELD(saturation);
  REFLECT_FIELD(redChannel);
  REFLECT_FIELD(greenChannel);
  REFLECT_FIELD(blueChannel);
}

REFLECT_ENUM(MenuStyles::FadeType, "MenuStyles.FadeType") {
  REFLECT_ENUM_VALUE(Up);
  REFLECT_ENUM_VALUE(Down);
}

REFLECT_RECORD(MenuStyles::MenuStyle) {
  REFLECT_FIELD(enabled);
  REFLECT_FIELD(displayName);
  REFLECT_FIELD(styleObject);
  REFLECT_FIELD(cameraColorCorrection);
  REFLECT_FIELD(musicSnapshot);
  REFLECT_FIELD(titleIndex);
  REFLECT_FIELD(unlockKey);
  REFLECT_FIELD(achievementKeys);
  REFLECT_FIELD_NOSAVE(initialAudioVolumes);
}

REFLECT_TYPE(MenuStyles, engine::Component) {
  REFLECT_FIELD(styles);
  REFLECT_FIELD(StyleDefault);
  REFLECT_FIELD(StylePlatforms);
  REFLECT_FIELD_NOSAVE(currentSettings);
  REFLECT_FIELD(blackSolid);
  REFLECT_FIELD(fadeTime);
  REFLECT_FIELD(title);
  REFLECT_METHOD(UnlockFromAchievements);
  REFLECT_METHOD(StopAudio);
  REFLECT_METHOD(UpdateTitle);
}

namespace {

// Set in OnCreate; OnDestroy clears it only if it still points to the object being destroyed, so a
// newer instance is kept.
engine::Ref<MenuStyles> g_instance;

ISharedData* Local() {
  Platform* platform = Platform::Current();
  return platform != nullptr ? &platform->LocalSharedData() : nullptr;
}

ISharedData* Roaming() {
  Platform* platform = Platform::Current();
  return platform != nullptr ? &platform->RoamingSharedData() : nullptr;
}

bool UnlockAll() {
  GameManager* manager = GameManager::instance();
  const GameConfig* config = manager != nullptr ? manager->gameConfig.Get() : nullptr;
  return config != nullptr && config->unlockAllMenuStyles;
}

}  // namespace

MenuStyles* MenuStyles::Instance() { return g_instance.Get(); }

// The enabled flag is required in each case: neither an unlock nor the config's unlock-all switch
// shows a disabled style. A style with a key also needs exactly 1 stored in the roaming data.
bool MenuStyles::MenuStyle::IsAvailable() const {
  if (unlockKey.empty() || UnlockAll()) return enabled;
  ISharedData* roaming = Roaming();
  return enabled && roaming != nullptr && roaming->GetInt(unlockKey, 0) == 1;
}

void MenuStyles::MenuStyle::SetInitialAudioVolumes(const std::vector<engine::SoundSource*>& sources) {
  // Captured once. Later switches find volumes that a fade has already changed, and recording
  // those would make the style come back silent.
  if (!initialAudioVolumes.empty()) return;
  for (const engine::SoundSource* source : sources) initialAudioVolumes.push_back(source->volume);
}

void MenuStyles::OnCreate() {
  g_instance = engine::Ref<MenuStyles>(this);
  // Start with each style hidden; SwitchStyle turns on the chosen one.
  for (const MenuStyle& style : styles) {
    if (engine::SceneObject* object = style.styleObject.Get()) object->SetActive(false);
  }
}

void MenuStyles::OnStart() {
  currentSettings = StyleDefault;
  const engine::PlatformId running = engine::App::Platform();
  for (const StyleSettingsPlatform& entry : StylePlatforms) {
    if (entry.platform == running) {
      currentSettings = entry.settings;
      // The first entry for the running platform wins.
      break;
    }
  }
  // Forced, so that a style is shown even when nothing differs from the default, and without a
  // fade.
  LoadStyle(true, false);
  Platform* platform = Platform::Current();
  if (platform != nullptr && platform->AreAchievementsFetched()) {
    UnlockFromAchievements();
  } else {
    // The achievements are not there yet, so the unlock waits for the event. subscribed tells
    // OnDestroy that there is a token to remove.
    achievementsToken_ = Platform::AchievementsFetched.Add(*this, [this] { UnlockFromAchievements(); });
    subscribed = true;
  }
}

void MenuStyles::OnDestroy() {
  if (subscribed) Platform::AchievementsFetched.Remove(achievementsToken_);
  subscribed = false;
  if (g_instance.Get() == this) g_instance.Reset();
}

void MenuStyles::LoadStyle(bool force, bool fade) {
  bool changed = false;
  int show = CurrentStyle();
  ISharedData* local = Local();
  ISharedData* roaming = Roaming();
  // The stored choice counts only if it was saved under the same autoChangeVersion. With "1.1"
  // stored and "1.2" set, the platform's default style shows instead; SetStyle then saves "1.2",
  // so later choices hold again.
  if (local != nullptr && roaming != nullptr && local->HasKey(LastVersionKey) &&
      local->GetString(LastVersionKey, "0.0.0.0") == currentSettings.autoChangeVersion) {
    const int stored = roaming->GetInt(MenuStyleKey, show);
    if (stored != show) {
      show = stored;
      changed = true;
    }
  }
  // The style about to show becomes current first; an index the shared data got wrong does not.
  const auto showStyle = [this, fade](int index) {
    // SetStyle thus reads the new index as the old style too, and the fade down works on the style
    // about to show.
    if (ValidIndex(index)) currentSettings.styleIndex = index;
    SetStyle(index, fade, true);
  };
  if (local != nullptr && local->HasKey(UnlockedMenuStyleKey)) {
    const std::string key = local->GetString(UnlockedMenuStyleKey, "");
    // Deleted before the search, so the request is used up even if no available style has the key.
    local->DeleteKey(UnlockedMenuStyleKey);
    const auto found = std::find_if(styles.begin(), styles.end(), [&key](const MenuStyle& style) {
      return style.unlockKey == key && style.IsAvailable();
    });
    if (found != styles.end()) {
      const int index = static_cast<int>(found - styles.begin());
      if (index != show) {
        showStyle(index);
        return;
      }
    }
  }
  // An unlocked style that is already the one to show ends up here as well, and is applied only if
  // forced or changed.
  if (changed || force) showStyle(show);
}

void MenuStyles::SetStyle(int index, bool fade, bool save) {
  if (!ValidIndex(index)) {
    engine::Log::Error("Menu Style \"" + std::to_string(index) + "\" is out of bounds.", this);
    return;
  }
  // Two switches at once would both write the black sprite and the volumes. The new one picks up
  // the sprite's alpha where the stopped one left it.
  StopRoutine(fadeRoutine);
  // Read before the next line overwrites it, since SwitchStyle needs the style to fade out.
  const int old = CurrentStyle();
  currentSettings.styleIndex = index;
  fadeRoutine = StartRoutine(SwitchStyle(index, fade, old));
  if (!save) return;
  ISharedData* local = Local();
  ISharedData* roaming = Roaming();
  // Without shared data the style still changes but is not remembered.
  if (local == nullptr || roaming == nullptr) return;
  // The version is saved along with the index, because LoadStyle accepts the index only under a
  // matching version.
  local->SetString(LastVersionKey, currentSettings.autoChangeVersion);
  roaming->SetInt(MenuStyleKey, index);
  local->Save();
  roaming->Save();
}

void MenuStyles::UnlockFromAchievements() {
  Platform* platform = Platform::Current();
  if (platform == nullptr) return;
  for (MenuStyle& style : styles) {
    if (style.IsAvailable()) continue;
    for (const std::string& key : style.achievementKeys) {
      // An achievement whose state is unknown counts as locked.
      if (platform->IsAchievementUnlocked(key).value_or(false)) {
        // Both conditions of IsAvailable are met here: the enabled flag in memory and the key in
        // the roaming data.
        style.enabled = true;
        if (ISharedData* roaming = Roaming()) roaming->SetInt(style.unlockKey, 1);
        engine::Log::Info("Unlocked menu style: " + style.displayName + " with achievement: " + key, this);
        break;
      }
    }
  }
}

// Returns references instead of plain pointers because the routines hold the list across frames,
// during which a source may be destroyed. An invalid index or a missing style object gives an
// empty list.
std::vector<engine::Ref<engine::SoundSource>> MenuStyles::SourcesOf(int styleIndex) const {
  std::vector<engine::Ref<engine::SoundSource>> sources;
  if (!ValidIndex(styleIndex)) return sources;
  if (const engine::SceneObject* object = styles[static_cast<size_t>(styleIndex)].styleObject.Get()) {
    for (engine::SoundSource* source : object->GetAllInChildren<engine::SoundSource>()) {
      sources.emplace_back(source);
    }
  }
  return sources;
}

namespace {

// The pointers are good only until the next wait, so StopAudioRoutine asks for them afresh each
// frame.
std::vector<engine::SoundSource*> Live(const std::vector<engine::Ref<engine::SoundSource>>& sources) {
  std::vector<engine::SoundSource*> live;
  for (const engine::Ref<engine::SoundSource>& source : sources) {
    if (engine::SoundSource* s = source.Get()) live.push_back(s);
  }
  return live;
}

}  // namespace

void MenuStyles::StopAudio() {
  // Collected now, so a later change of style does not alter which sources go quiet.
  std::vector<engine::Ref<engine::SoundSource>> sources = SourcesOf(CurrentStyle());
  if (Object().ActiveInTree()) StartRoutine(StopAudioRoutine(std::move(sources)));
}

engine::Routine MenuStyles::StopAudioRoutine(std::vector<engine::Ref<engine::SoundSource>> sources) {
  float elapsed = 0.0f;
  while (elapsed < fadeTime) {
    // With a fadeTime of 2, half a second in gives 0.75. A fadeTime of 0 skips the loop and
    // silences the sources at once.
    const float volume = 1.0f - elapsed / fadeTime;
    for (engine::SoundSource* source : Live(sources)) source->volume = volume;
    co_await engine::NextFrame{};
    elapsed += engine::Time::Delta();
  }
  for (engine::SoundSource* source : Live(sources)) source->volume = 0.0f;
}

void MenuStyles::UpdateTitle() {
  if (!ValidIndex(CurrentStyle())) return;
  if (MenuStyleTitle* logo = title.Get()) logo->SetTitle(styles[static_cast<size_t>(CurrentStyle())].titleIndex);
}

engine::Routine MenuStyles::SwitchStyle(int index, bool fade, int oldIndex) {
  co_await engine::NextFrame{};
  // Checked again because the style list may have changed during the frame's wait.
  if (!ValidIndex(index)) co_return;
  if (engine::Snapshot* snapshot = styles[static_cast<size_t>(index)].musicSnapshot.Get()) {
    GameManager* manager = GameManager::instance();
    if (AudioManager* audio = manager != nullptr ? manager->audioManager.Get() : nullptr) {
      // The music takes both fades together: with a fadeTime of 1 it changes over 2 seconds.
      audio->ApplyMusicSnapshot(snapshot, 0.0f, fade ? 2.0f * fadeTime : 0.0f);
    }
  }
  if (ValidIndex(oldIndex)) {
    std::vector<engine::Ref<engine::SoundSource>> oldSources = SourcesOf(oldIndex);
    // The volumes must be captured before the fade below starts to lower them.
    styles[static_cast<size_t>(oldIndex)].SetInitialAudioVolumes(Live(oldSources));
    co_await Fade(oldIndex, FadeType::Down, fade, std::move(oldSources));
  }
  // From here to the second fade the screen is black if blackSolid is set, which hides the swap of
  // logo, objects and grading.
  UpdateTitle();
  for (size_t i = 0; i < styles.size(); ++i) {
    // Goes through the whole list instead of just the old and new style, because a switch that was
    // cut short may have left a third one active.
    if (engine::SceneObject* object = styles[i].styleObject.Get()) object->SetActive(i == static_cast<size_t>(index));
  }
  GameCameras* cameras = GameCameras::instance();
  if (engine::ColorCurvesEffect* curves = cameras != nullptr ? cameras->colorCorrectionCurves.Get() : nullptr) {
    const CameraCurves& grading = styles[static_cast<size_t>(index)].cameraColorCorrection;
    curves->saturation = grading.saturation;
    curves->redChannel = grading.redChannel;
    curves->greenChannel = grading.greenChannel;
    curves->blueChannel = grading.blueChannel;
    curves->UpdateParameters();
  }
  std::vector<engine::Ref<engine::SoundSource>> newSources = SourcesOf(index);
  styles[static_cast<size_t>(index)].SetInitialAudioVolumes(Live(newSources));
  co_await Fade(index, FadeType::Up, fade, std::move(newSources));
  // The switch is over, so the handle is let go.
  fadeRoutine = {};
}

engine::Routine MenuStyles::Fade(int styleIndex, FadeType fadeType, bool fade,
                                 std::vector<engine::Ref<engine::SoundSource>> sources) {
  // Without the black sprite there is no fade and no volume change; the switch simply carries on.
  if (!blackSolid || !ValidIndex(styleIndex)) co_return;
  const float target = fadeType == FadeType::Down ? 1.0f : 0.0f;
  // Starts from the present alpha, so a fade that replaces an interrupted one does not jump.
  const float start = blackSolid.Get()->color.a;
  // The style list may change while the fade runs, so the volumes are copied.
  const std::vector<float> initial = styles[static_cast<size_t>(styleIndex)].initialAudioVolumes;
  // A source beyond the captured volumes is taken to be at full volume.
  const auto initialOf = [&initial](size_t i) { return i < initial.size() ? initial[i] : 1.0f; };
  if (fade) {
    float elapsed = 0.0f;
    while (true) {
      elapsed += engine::Time::Delta();
      // Tested before the division, so a fadeTime of 0 leaves the loop at once.
      if (elapsed >= fadeTime) break;
      // With a fadeTime of 2, half a second in gives 0.25: fading down from clear, the alpha is
      // 0.25 and a source of volume 0.8 is at 0.6.
      const float t = std::clamp(elapsed / fadeTime, 0.0f, 1.0f);
      if (engine::SpriteDraw* sprite = blackSolid.Get()) sprite->color.a = start + t * (target - start);
      for (size_t i = 0; i < sources.size(); ++i) {
        if (engine::SoundSource* source = sources[i].Get()) {
          source->volume = initialOf(i) * (fadeType == FadeType::Down ? 1.0f - t : t);
        }
      }
      co_await engine::NextFrame{};
    }
    // The loop ends before t is applied at 1, so the final volumes are set here.
    for (size_t i = 0; i < sources.size(); ++i) {
      if (engine::SoundSource* source = sources[i].Get()) {
        source->volume = fadeType == FadeType::Down ? 0.0f : initialOf(i);
      }
    }
  }
  // Also runs without a fade, when it is the only change made and the volumes stay as they are.
  if (engine::SpriteDraw* sprite = blackSolid.Get()) sprite->color.a = target;
}
