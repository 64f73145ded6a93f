#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec3.h"

namespace engine {
class Field;
class FontAsset;
class SceneObject;
class Sprite;
class Texture;
class Transform;
class WorldText;
}
class GameManager;
class HealthManager;
class HeroController;
class PlayerData;

// The port's gameplay tweaks: one settings record kept in "tweaks.json" in the persistent data
// folder, and the per-frame driver that applies the tweaks while the tweaks menu is shown and
// the master switch is on. Every game value a tweak overwrites is remembered first (per save
// profile in the file, or for the run in the statics below) so that one revert puts the game
// back exactly as it was. Static only; main thread only.
class VOTweaks final {
 public:
  VOTweaks() = delete;

  // One bench the hero has sat at. Two records are the same bench when scene and marker match.
  struct BenchRec {
    std::string scene;
    std::string marker;
    int32_t type = 0;
    bool facingRight = false;
  };

  // The vanilla values of one save profile; -1 in an integer field means "not taken yet".
  struct SlotSnap {
    int32_t slot = 0;
    int32_t charmSlots = -1;
    // The 40 vanilla costs, charm 1 first; shorter than 40 counts as not taken.
    std::vector<int32_t> charmCosts;
    int32_t hasMap = -1;
    int32_t hasQuill = -1;
    int32_t cost1 = -1;
    int32_t cost2 = -1;
    // 1 while the tweaks (not the player) wore the charm.
    int32_t weEquipped1 = 0;
    int32_t weEquipped2 = 0;
  };

  // The settings, in the order of the file's keys (a stored interface: never reorder). The
  // values are those the menus write; a hand-edited value outside them is read by the rules
  // where it is used (a switch acts only at exactly 1, and so on), never clamped on load.
  struct State {
    int32_t menuVisible = 0;
    int32_t master = 0;
    int32_t skinsOff = 0;
    int32_t charmCosts = 0;
    int32_t unlimitedCharms = 0;
    int32_t nailMul = 1;
    int32_t runSpeed = 0;
    int32_t autoMap = 0;
    int32_t innateCompass = 0;
    int32_t innateGeoMagnet = 0;
    int32_t journalOneKill = 0;
    int32_t keepGeo = 0;
    int32_t oneHitKills = 0;
    int32_t charmsAnywhere = 0;
    int32_t stateSlot = 1;
    int32_t damageRecv = 0;
    int32_t benchTeleport = 0;
    int32_t unlimitedSoul = 0;
    int32_t dmgCap = 0;
    int32_t geoMul = 1;
    int32_t hpBars = 0;
    int32_t dmgNumbers = 0;
    int32_t bossRetry = 0;
    int32_t secretRadar = 0;
    int32_t fastTrans = 0;
    int32_t blackBg = 0;
    std::vector<BenchRec> benches;
    std::vector<SlotSnap> snaps;
  };

  // One save state as its slot file holds it (a stored interface: keys in this order). `pd` and
  // `sd` are the JSON texts of the player data and the scene data; `sd` is empty without one.
  struct StateEnvelope {
    std::string scene;
    float x = 0.0f;
    float y = 0.0f;
    std::string pd;
    std::string sd;
  };

  // One enemy under a health bar; the bar objects are made when it is first drawn.
  struct BarRec {
    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> fill;
    int32_t max = 0;
    int32_t lastHp = 0;
  };

  // One floating damage number.
  struct FloatNum {
    engine::Ref<engine::Transform> t;
    engine::Ref<engine::WorldText> tm;
    float until = 0.0f;
  };

  // Time scale of fast transitions.
  static constexpr float FAST_TS = 2.5f;
  // Save-state slot of boss retry.
  static constexpr int BOSS_SLOT = 9;

  // ---- Settings and the tweaks file ----

  static std::string StatePath();
  // The record, read from the file before its first use. Every reader and writer goes here.
  static State& S();
  // Reads the file once per run; a failed read is not retried. A file that does not parse is
  // kept beside it as "tweaks.json.bad" and the defaults apply.
  static void Load();
  // Writes the whole record, atomically; a failure is logged and the record kept.
  static void Save();
  static bool MenuVisible();
  static bool EffectiveOn();
  static bool BlackBg();
  static bool SkinsSuppressed();
  // Shows or hides the tweaks menu; hiding saves first, then reverts every tweak.
  static void SetMenuVisible(bool on);
  // Every tweak value back to its default; the switches, state slot, benches and snapshots stay.
  static void ResetTweaks();
  // The snapshot of pd's save profile, made (not saved) on first use. The reference lasts until
  // the next snapshot is made.
  static SlotSnap& snapGet(PlayerData& pd);

  // ---- The driver ----

  // The companion calls it at the end of every frame; debug only adds a log line when charm
  // costs are applied.
  static void Tick(bool debug);
  // Undoes every tweak and saves the tweaks file.
  static void RevertAll();
  static void ResetHealthWatch();

  // Per-frame steps; each keeps its state as it was when it fails.
  static void KeepGeoTick(PlayerData& pd);
  static void CharmsAnywhereTick(PlayerData& pd);
  static void DamageRecvTick(PlayerData& pd);
  static void SoulTick(PlayerData& pd);
  static void FastTransTick(GameManager& gm);
  static void FastTransOff();

  // Slow steps, every 0.5 s of unscaled time.
  static void ApplyCharmCosts(PlayerData& pd, bool debug);
  static void ApplyUnlimitedCharms(PlayerData& pd);
  static void ApplyNail(PlayerData& pd);
  static void ApplyRunSpeed();
  static void ApplyAutoMap(GameManager& gm, PlayerData& pd);
  // Wears charm `charm` at no cost while `want`, and takes it off again when the tweaks had put
  // it on (`weDid`); a charm the player wore first is left alone. The three functions read and
  // write the snapshot's mark and stored cost of that charm.
  static void ApplyInnate(PlayerData& pd, int charm, bool want, bool weDid, const std::function<void(int)>& setWe,
                          const std::function<void(int)>& setCost, const std::function<int()>& getCost);
  static void ApplyJournal(PlayerData& pd);
  static void ApplyOneHit();

  // ---- Bench teleport and save states ----

  // Records the bench at which the hero has just sat down (charms anywhere does not count).
  static void BenchRecordTick(PlayerData& pd);
  // The first recorded bench of `scene`; none when there is none.
  static std::optional<BenchRec> BenchFor(const std::string& scene);
  // Makes the bench the respawn point and respawns the hero there at once.
  static bool BenchWarp(const std::optional<BenchRec>& rec);
  static std::string StateSlotPath(int n);
  // A slot is in use exactly when its file exists.
  static bool HasStateSlot(int n);
  // Writes scene, hero position, player data and scene data into slot n, atomically.
  static bool SaveState(int n);
  // Parses the whole slot before anything changes: a file that does not read installs nothing.
  // On success the new records are installed and the hero warps to the saved place through the
  // dream gate, whose own values come back 2 s of real time later.
  static bool LoadState(int n);
  // True also when the slot was empty.
  static bool DeleteStateSlot(int n);
  // The dream-gate repair, run first in every tick whether or not the tweaks are on.
  static void TickGateRestore();
  static void TickGateScrub();

  // ---- Combat overlays, boss retry and secret radar ----

  static void CombatOverlayTick();
  static void CombatOverlayOff();
  // One floating number showing dmg at the world position pos.
  static void SpawnNum(engine::Vec3 pos, int32_t dmg);
  // A white square one world unit wide, made once per run.
  static engine::Asset<engine::Sprite> WhiteSprite();
  static void BossRetryTick(GameManager& gm, PlayerData& pd);
  static void SecretRadarTick();
  static void RadarOff();
  // Whether an object with a machine of that name looks like a breakable secret.
  static bool RadarMatch(std::string_view fsmName, std::string_view goName);

 private:
  friend struct VOTweaksState;

  static inline std::unique_ptr<State> st;
  static inline bool stLoaded = false;
  // The unreadable file could not be kept as ".bad": saves leave it alone for the run.
  static inline bool keepUnreadFile = false;

  // For the run only, never stored; reset with the engine.
  static inline float nextSlow = 0.0f;
  static inline bool anyApplied = false;
  // Weak: a replaced record reads as another one even when its memory is reused.
  static inline std::weak_ptr<PlayerData> pdFor;
  static inline engine::Ref<HeroController> heroFor;
  static inline float heroRunOrig = -1.0f;
  static inline float heroWalkOrig = -1.0f;
  static inline int32_t appliedRun = -1;
  static inline int32_t appliedCosts = -1;
  static inline std::unordered_map<engine::Ref<HealthManager>, int32_t> hpSnap;
  static inline std::vector<engine::Ref<HealthManager>> hpDead;
  // Found once per run: the "kills" counters and the names of their "killed" flags.
  static inline std::optional<std::vector<const engine::Field*>> killFields;
  static inline std::vector<std::string> killNames;
  static inline int32_t lastGeoPool = 0;
  static inline bool sceneHooked = false;
  static inline std::string sceneAtHook;
  static inline bool forcedBench = false;
  static inline float benchRecoverUntil = 0.0f;
  static inline bool forcedInvinc = false;
  static inline int32_t lastHealth = -1;
  static inline float soulNext = 0.0f;
  static inline bool fastApplied = false;

  static inline bool lastAtBench = false;
  static inline std::optional<std::string> gateSaveScene;
  static inline float gateSaveX = 0.0f;
  static inline float gateSaveY = 0.0f;
  // Below 0: no dream-gate restore pending.
  static inline float gateRestoreAt = -1.0f;

  static inline std::unordered_map<engine::Ref<HealthManager>, BarRec> bars;
  static inline std::vector<engine::Ref<HealthManager>> barsDead;
  static inline float combatScanNext = 0.0f;
  static inline std::vector<FloatNum> nums;
  static inline std::shared_ptr<engine::Texture> whiteTex;
  static inline std::shared_ptr<engine::Sprite> whiteSprite;
  static inline engine::Asset<engine::FontAsset> legacyFont;
  static inline std::optional<std::string> bossScene;
  static inline bool bossDeathArmed = false;
  static inline float bossCheckNext = 0.0f;
  static inline std::optional<std::string> bossCheckedScene;
  static inline std::vector<engine::Ref<engine::Transform>> radarMarks;
  static inline std::optional<std::string> radarScene;
  static inline float radarPulseT = 0.0f;
  static inline std::unordered_set<engine::Ref<engine::SceneObject>> radarSeen;
};
