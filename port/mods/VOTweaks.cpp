/*
 * Holds the tweak settings in one record and moves it between memory and its JSON file. The
 * getters and setters here reach the record through S(), which has Load fill it on first use, and
 * Save writes it out whole. SetMenuVisible and ResetTweaks share one order: change the record,
 * save it, then call RevertAll to undo what was applied to the game. The statics are shared by the
 * whole class and go back to their starting values through the reset function registered with the
 * engine.
 */
#include "port/mods/VOTweaks.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/CappedRead.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"

#include "persistence/PlayerData.h"

// The file's keys, in this order.
REFLECT_RECORD(VOTweaks::BenchRec) {
  REFLECT_FIELD(scene);
  REFLECT_FIELD(marker);
  REFLECT_FIELD(type);
  REFLECT_FIELD(facingRight);
}

REFLECT_RECORD(VOTweaks::SlotSnap) {
  REFLECT_FIELD(slot);
  REFLECT_FIELD(charmSlots);
  REFLECT_FIELD(charmCosts);
  REFLECT_FIELD(hasMap);
  REFLECT_FIELD(hasQuill);
  REFLECT_FIELD(cost1);
  REFLECT_FIELD(cost2);
  REFLECT_FIELD(weEquipped1);
  REFLECT_FIELD(weEquipped2);
}

// A slot file's keys, in this order.
REFLECT_RECORD(VOTweaks::StateEnvelope) {
  REFLECT_FIELD(scene);
  REFLECT_FIELD(x);
  REFLECT_FIELD(y);
  REFLECT_FIELD(pd);
  REFLECT_FIELD(sd);
}

// The keys benches and snaps hold lists of the BenchRec and SlotSnap records registered above.
// StateEnvelope is no part of this record.
REFLECT_RECORD(VOTweaks::State) {
  REFLECT_FIELD(menuVisible);
  REFLECT_FIELD(master);
  REFLECT_FIELD(skinsOff);
  REFLECT_FIELD(charmCosts);
  REFLECT_FIELD(unlimitedCharms);
  REFLECT_FIELD(nailMul);
  REFLECT_FIELD(runSpeed);
  REFLECT_FIELD(autoMap);
  REFLECT_FIELD(innateCompass);
  REFLECT_FIELD(innateGeoMagnet);
  REFLECT_FIELD(journalOneKill);
  REFLECT_FIELD(keepGeo);
  REFLECT_FIELD(oneHitKills);
  REFLECT_FIELD(charmsAnywhere);
  REFLECT_FIELD(stateSlot);
  REFLECT_FIELD(damageRecv);
  REFLECT_FIELD(benchTeleport);
  REFLECT_FIELD(unlimitedSoul);
  REFLECT_FIELD(dmgCap);
  REFLECT_FIELD(geoMul);
  REFLECT_FIELD(hpBars);
  REFLECT_FIELD(dmgNumbers);
  REFLECT_FIELD(bossRetry);
  REFLECT_FIELD(secretRadar);
  REFLECT_FIELD(fastTrans);
  REFLECT_FIELD(blackBg);
  REFLECT_FIELD(benches);
  REFLECT_FIELD(snaps);
}

// A run is one engine run: a fresh engine (the next test, a restart) reads the file again and
// starts with nothing applied.
struct VOTweaksState {
  static void Reset() {
    // The record and stLoaded must be cleared together. With stLoaded left true, Load would return
    // at once and S() would dereference an empty pointer.
    VOTweaks::st.reset();
    VOTweaks::stLoaded = false;
    VOTweaks::keepUnreadFile = false;
    VOTweaks::nextSlow = 0.0f;
    VOTweaks::anyApplied = false;
    VOTweaks::pdFor.reset();
    VOTweaks::heroFor = engine::Ref<HeroController>();
    VOTweaks::heroRunOrig = -1.0f;
    VOTweaks::heroWalkOrig = -1.0f;
    VOTweaks::appliedRun = -1;
    VOTweaks::appliedCosts = -1;
    VOTweaks::hpSnap.clear();
    VOTweaks::hpDead.clear();
    VOTweaks::killFields.reset();
    VOTweaks::killNames.clear();
    VOTweaks::lastGeoPool = 0;
    VOTweaks::sceneHooked = false;
    VOTweaks::sceneAtHook.clear();
    VOTweaks::forcedBench = false;
    VOTweaks::benchRecoverUntil = 0.0f;
    VOTweaks::forcedInvinc = false;
    VOTweaks::lastHealth = -1;
    VOTweaks::soulNext = 0.0f;
    VOTweaks::fastApplied = false;
    VOTweaks::lastAtBench = false;
    VOTweaks::gateSaveScene.reset();
    VOTweaks::gateSaveX = 0.0f;
    VOTweaks::gateSaveY = 0.0f;
    VOTweaks::gateRestoreAt = -1.0f;
    VOTweaks::bars.clear();
    VOTweaks::barsDead.clear();
    VOTweaks::combatScanNext = 0.0f;
    VOTweaks::nums.clear();
    VOTweaks::whiteSprite.reset();
    VOTweaks::whiteTex.reset();
    VOTweaks::legacyFont.Reset();
    VOTweaks::bossScene.reset();
    VOTweaks::bossDeathArmed = false;
    VOTweaks::bossCheckNext = 0.0f;
    VOTweaks::bossCheckedScene.reset();
    VOTweaks::radarMarks.clear();
    VOTweaks::radarScene.reset();
    VOTweaks::radarPulseT = 0.0f;
    VOTweaks::radarSeen.clear();
  }
};

namespace {

// The tweaks file holds switches, benches and snapshots; a larger file is not read.
constexpr int64_t MaxTweaksBytes = 4 * 1048576;

// Registration is a side effect of initialising this constant; the value itself carries no
// information.
const bool voTweaksRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VOTweaks", 0, nullptr, &VOTweaksState::Reset});
  return true;
}();

}  // namespace

std::string VOTweaks::StatePath() { return engine::Files::Combine(engine::App::PersistentFolder(), "tweaks.json"); }

VOTweaks::State& VOTweaks::S() {
  Load();
  return *st;
}

void VOTweaks::Load() {
  if (stLoaded) return;
  stLoaded = true;
  const std::string path = StatePath();
  if (engine::Files::FileExists(path)) {
    std::string error;
    const engine::FileResult<std::string> text = engine::ReadTextCapped(path, MaxTweaksBytes);
    if (!text) {
      error = text.status.message;
    } else {
      // Parsing goes into a separate record, so a text that fails half way never leaves partly
      // read settings in st.
      auto read = std::make_unique<State>();
      const engine::JsonReadResult result = engine::Json::Read(*text, *read);
      if (result) {
        st = std::move(read);
      } else {
        error = result.message;
      }
    }
    // An empty st is the sign of failure for both causes, a file that could not be read (too
    // large, for example) and one that did not parse.
    if (!st) {
      // The file is hand-editable: the next save writes over it, so keep what the user wrote.
      // Without that copy the original is not saved over in this run.
      const engine::FileStatus kept = engine::Files::CopyFile(path, path + ".bad", true);
      // While this is true Save returns before writing, so settings changed in this run last only
      // in memory.
      keepUnreadFile = !kept;
      engine::Log::Error("VOTWEAKS state load err " + error);
      if (!kept) {
        engine::Log::Error("VOTWEAKS tweaks.json.bad could not be written (" + kept.message +
                           "); tweaks.json is left as it is for this run");
      }
    }
  }
  // Also reached when there is no file at all. The defaults then stay in memory until something
  // calls Save.
  if (!st) st = std::make_unique<State>();
}

void VOTweaks::Save() {
  // Standard exceptions end here as a log line, so callers such as SetMenuVisible still go on to
  // their revert.
  try {
    // Load has to come before the test below because it is what sets keepUnreadFile. If Save were
    // the first call of a run, the flag would still be false and the unreadable file would be
    // overwritten.
    Load();
    if (keepUnreadFile) return;
    const std::string text = engine::Json::Write(S(), true);
    const engine::FileStatus written = engine::Files::WriteAtomicText(StatePath(), text);
    if (!written) engine::Log::Error("VOTWEAKS state save err " + written.message);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOTWEAKS state save err ") + e.what());
  }
}

bool VOTweaks::MenuVisible() { return S().menuVisible == 1; }

bool VOTweaks::EffectiveOn() { return S().menuVisible == 1 && S().master == 1; }

bool VOTweaks::BlackBg() { return S().menuVisible == 1 && S().master == 1 && S().blackBg == 1; }

// Unlike the getters above, this ignores menuVisible and master, so skinsOff counts even while the
// menu is hidden.
bool VOTweaks::SkinsSuppressed() { return S().skinsOff == 1; }

void VOTweaks::SetMenuVisible(bool on) {
  S().menuVisible = on ? 1 : 0;
  Save();
  // EffectiveOn is already false by now. With master at 1, hiding sets menuVisible to 0 and leaves
  // master alone, so showing the menu again brings the same choices back.
  if (!on) RevertAll();
  engine::Log::Info(std::string("VOTWEAKS menu ") + (on ? "visible" : "hidden -> vanilla"));
}

// The values repeat the initialisers of State by hand, with 1 rather than 0 for nailMul and
// geoMul. A tweak added to State needs a line here too, or a reset leaves it as it was.
void VOTweaks::ResetTweaks() {
  State& s = S();
  s.charmCosts = 0;
  s.unlimitedCharms = 0;
  s.nailMul = 1;
  s.unlimitedSoul = 0;
  s.dmgCap = 0;
  s.damageRecv = 0;
  s.benchTeleport = 0;
  s.runSpeed = 0;
  s.autoMap = 0;
  s.innateCompass = 0;
  s.innateGeoMagnet = 0;
  s.journalOneKill = 0;
  s.keepGeo = 0;
  s.oneHitKills = 0;
  s.charmsAnywhere = 0;
  s.geoMul = 1;
  s.fastTrans = 0;
  s.blackBg = 0;
  s.hpBars = 0;
  s.dmgNumbers = 0;
  s.bossRetry = 0;
  s.secretRadar = 0;
  Save();
  RevertAll();
  engine::Log::Info("VOTWEAKS reset to defaults (master/skins kept)");
}

// The first entry with a matching slot wins, so a duplicate in a hand-edited file is ignored.
VOTweaks::SlotSnap& VOTweaks::snapGet(PlayerData& pd) {
  std::vector<SlotSnap>& snaps = S().snaps;
  for (SlotSnap& snap : snaps) {
    if (snap.slot == pd.profileID) return snap;
  }
  // With entries for profiles 1 and 2 and a profileID of 3, the loop finds nothing and a third
  // entry is added. Only its slot is filled in; charmSlots, for example, stays at -1 until the
  // vanilla value is taken.
  SlotSnap& made = snaps.emplace_back();
  made.slot = pd.profileID;
  return made;
}
