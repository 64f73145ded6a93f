/*
 * Holds the rules that change or summarise the player record: health, geo, soul, charms, respawn
 * points, completion tallies and the bulk presets. Most methods adjust plain fields directly,
 * widening to 64 bits where a sum could leave the int range. The boss-rush bindings are asked of
 * BossSequenceController at the time of use, so the stored maximum health stays unbound. Numbered
 * charm fields and journal entries are reached through reflection by building their names. The
 * tallies are not kept up to date by the other methods; they hold the values of the last Count or
 * Calculate call.
 */
#include "persistence/PlayerData.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "bossrush/BossSequenceController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/GameManager.h"
#include "world/HazardRespawnMarker.h"
#include "world/RespawnMarker.h"

namespace {

constexpr int GeoCap = 9999999;

// Results past the int range stop at its ends instead of overflowing.
int Saturate(int64_t value) {
  // Callers must widen before they add or subtract, as in int64_t(geo) - amount; a sum already
  // overflowed in int cannot be repaired here.
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const engine::Field* OwnField(std::string_view name) {
  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<PlayerData>();
  return type != nullptr ? type->FindOwnField(name) : nullptr;
}

// A numbered field of this record ("gotCharm_" + 12); the numbered families all exist for 1..40.
template <class V>
V& Numbered(PlayerData& pd, std::string_view prefix, int number) {
  // The result is a reference into pd, so it can be read or assigned. The only check is an assert,
  // so pass a number whose field exists and has type V.
  const engine::Field* field = OwnField(std::string(prefix) + std::to_string(number));
  assert(field != nullptr && &field->Type() == &engine::ValueTypeOf<V>() && "numbered player-data field missing");
  return *static_cast<V*>(field->Address(&pd));
}

void RequestRespawnZone() {
  // With no game manager the respawn fields are still stored; only the zone request is dropped.
  if (GameManager* gm = GameManager::instance()) gm->SetCurrentMapZoneAsRespawn();
}

// Journal entries that never count toward the tallies.
constexpr std::array<std::string_view, 8> UncountedEntries = {
    "Dummy", "DreamGuard", "HunterMark", "BindingSeal", "GodseekerMask", "VoidIdol_1", "VoidIdol_2", "VoidIdol_3"};
// Entries that raise the total when met: the total grows as the player finds them.
constexpr std::array<std::string_view, 17> HiddenEntries = {
    "Vuzu",         "WhiteDefender", "GreyPrince",      "ZotelingBuzzer",   "ZotelingHopper", "ZotelingBalloon",
    "VantryOstrel", "FinalBoss",     "FlameBearerSmall", "FlameBearerMed",  "FlameBearerLarge", "Zavir",
    "NightmareZavir", "NailBros",    "Paintmaster",     "Nailsage",         "VantryOstrelPrime"};
// Entries whose notes are complete once met, whatever their kill counter says.
constexpr std::array<std::string_view, 16> NotesByKill = {
    "WhiteDefender",    "GreyPrince",     "ZotelingBuzzer", "ZotelingHopper", "ZotelingBalloon", "FlameBearerSmall",
    "FlameBearerMed",   "FlameBearerLarge", "Zavir",        "NightmareZavir", "FatFluke",        "PaleLurker",
    "NailBros",         "Paintmaster",    "Nailsage",       "VantryOstrelPrime"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Every journal entry: the names X with the fields killedX, killsX and newDataX, in field order.
const std::vector<std::string>& JournalEntries() {
  // Built on the first call and kept for the rest of the run, including an empty result, so the
  // record must be registered before the first tally.
  static const std::vector<std::string> entries = [] {
    std::vector<std::string> names;
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<PlayerData>();
    if (type == nullptr) return names;
    for (const engine::Field& field : type->Fields()) {
      const std::string_view name = field.Name();
      if (!name.starts_with("kills") || &field.Type() != &engine::ValueTypeOf<int>()) continue;
      // Drops the five letters of "kills": "killsCrawler" gives "Crawler", which then needs
      // killedCrawler and newDataCrawler to count as an entry.
      const std::string entry(name.substr(5));
      const engine::Field* killed = type->FindOwnField("killed" + entry);
      const engine::Field* newData = type->FindOwnField("newData" + entry);
      if (killed == nullptr || newData == nullptr) continue;
      names.push_back(entry);
    }
    return names;
  }();
  return entries;
}

// The part of a field name before its first underscore ("gotCharm_12" -> "gotCharm").
std::string_view Stem(std::string_view name) { return name.substr(0, name.find('_')); }

}  // namespace

// Health

int PlayerData::CurrentMaxHealth() const {
  if (!BossSequenceController::BoundShell()) return maxHealth;
  // The smaller value wins, so a binding can lower the maximum but never raise it.
  return std::min(maxHealth, BossSequenceController::BoundMaxHealth());
}

void PlayerData::AddHealth(int amount) {
  health = static_cast<int>(std::min<int64_t>(int64_t(health) + amount, maxHealth));
  // Under the shell binding a heal up to the bound fills to the unbound maximum; TakeHealth
  // takes the difference back on the next hit.
  if (health >= CurrentMaxHealth()) health = maxHealth;
}

// Blue health absorbs damage first and the rest goes to normal health on a second pass. With
// health 5, blue 2 and a hit of 3, the first pass empties blue and leaves 1, and the second brings
// health to 4. Two passes are enough, since damage is left over only when blue has reached zero.
void PlayerData::TakeHealth(int amount) {
  while (true) {
    // This comes before the blue check, so even a hit that blue absorbs completely settles health
    // at the bound.
    if (amount > 0 && health == maxHealth && health != CurrentMaxHealth()) health = CurrentMaxHealth();
    if (healthBlue <= 0) {
      // Clears the flag raised by a first pass, so damagedBlue ends up true only if blue health
      // took the whole hit.
      damagedBlue = false;
      health = std::max(0, Saturate(int64_t(health) - amount));
      return;
    }
    damagedBlue = true;
    // The old amount is needed after healthBlue is overwritten, to work out how much damage it
    // absorbed.
    const int oldBlue = healthBlue;
    healthBlue = std::max(0, Saturate(int64_t(healthBlue) - amount));
    amount = Saturate(int64_t(amount) - oldBlue);
    if (amount <= 0) return;
  }
}

void PlayerData::MaxHealth() {
  // Must be saved before the next line replaces it.
  prevHealth = health;
  health = CurrentMaxHealth();
  blockerHits = 4;
  UpdateBlueHealth();
}

void PlayerData::UpdateBlueHealth() {
  // Recomputed from zero, so blue health left from elsewhere is discarded and repeated calls do
  // not stack. Both charms together give 6.
  healthBlue = 0;
  if (equippedCharm_8) healthBlue += 2;
  if (equippedCharm_9) healthBlue += 4;
}

void PlayerData::AddToMaxHealth(int amount) {
  maxHealthBase += amount;
  // Charm 27 holds the maximum at its own value while worn.
  if (!equippedCharm_27) maxHealth += amount;
  prevHealth = health;
  // Also refills the player, even when charm 27 kept maxHealth unchanged.
  health = maxHealth;
  if (maxHealthBase == maxHealthCap) heartPieceMax = true;
}

// Reaching exactly zero counts as death: health 2 against damage 2 is true. Blue health is not
// considered.
bool PlayerData::WouldDie(int damage) const { return int64_t(health) - damage <= 0; }

// Geo

void PlayerData::AddGeo(int amount) { geo = static_cast<int>(std::min<int64_t>(int64_t(geo) + amount, GeoCap)); }

void PlayerData::TakeGeo(int amount) { geo = Saturate(int64_t(geo) - amount); }

// Soul

bool PlayerData::AddMPCharge(int amount) {
  const int limit = soulLimited ? 66 : 99;
  // The limit is set afresh on each call because the soul binding below overwrites it with 33; the
  // first charge after a binding ends brings back 66 or 99.
  if (maxMP != limit) maxMP = limit;
  const bool boundSoul = BossSequenceController::BoundSoul();
  if (boundSoul) maxMP = 33;

  if (int64_t(MPCharge) + amount <= maxMP) {
    MPCharge += amount;
    return true;
  }
  const int oldCharge = MPCharge;
  // What does not fit spills into the reserve. With charge 90, maximum 99 and an empty reserve of
  // 33, adding 20 fills the charge and puts 90 + 20 - 99 = 11 in reserve.
  MPCharge = maxMP;
  if (MPReserve < MPReserveMax && !boundSoul) {
    MPReserve = static_cast<int>(std::min<int64_t>(int64_t(MPReserve) + oldCharge + amount - maxMP, MPReserveMax));
    return true;
  }
  // False means that the reserve was full or bound, not that nothing changed: the charge has still
  // been set to its maximum.
  return false;
}

// Comparing before subtracting stops the charge at zero.
void PlayerData::TakeMP(int amount) { MPCharge = MPCharge < amount ? 0 : MPCharge - amount; }

void PlayerData::TakeReserveMP(int amount) { MPReserve = std::max(0, Saturate(int64_t(MPReserve) - amount)); }

void PlayerData::ClearMP() {
  MPCharge = 0;
  MPReserve = 0;
}

void PlayerData::AddToMaxMPReserve(int amount) {
  MPReserveMax += amount;
  if (MPReserveMax == MPReserveCap) vesselFragmentMax = true;
}

void PlayerData::StartSoulLimiter() {
  // The flag matters as much as maxMP, because AddMPCharge derives the limit from it and would
  // otherwise restore 99. Charge above 66 is not trimmed here.
  soulLimited = true;
  maxMP = 66;
}

void PlayerData::EndSoulLimiter() {
  soulLimited = false;
  maxMP = 99;
}

// Charms

void PlayerData::EquipCharm(int charmNum) { equippedCharms.push_back(charmNum); }

// Removes the first match and does nothing if the charm is absent. Only the list changes; the
// equippedCharm_ bools that CalculateNotchesUsed reads are separate.
void PlayerData::UnequipCharm(int charmNum) {
  auto found = std::find(equippedCharms.begin(), equippedCharms.end(), charmNum);
  if (found != equippedCharms.end()) equippedCharms.erase(found);
}

// Works from the numbered bools, not the equippedCharms list: worn charms costing 2 and 3 fill 5
// slots.
void PlayerData::CalculateNotchesUsed() {
  int used = 0;
  for (int n = 1; n <= 40; ++n) {
    if (Numbered<bool>(*this, "equippedCharm_", n)) used += Numbered<int>(*this, "charmCost_", n);
  }
  charmSlotsFilled = used;
}

void PlayerData::CountCharms() {
  int owned = 0;
  for (int n = 1; n <= 40; ++n) {
    // Charm 36 comes in stages; it counts once its state passes the second stage.
    if (n != 36 && Numbered<bool>(*this, "gotCharm_", n)) ++owned;
  }
  if (royalCharmState > 2) ++owned;
  charmsOwned = owned;
}

// Respawn points

void PlayerData::SetBenchRespawn(const RespawnMarker& spawnMarker, const std::string& sceneName, int spawnType) {
  respawnScene = sceneName;
  respawnMarkerName = spawnMarker.Object().name;
  respawnType = spawnType;
  respawnFacingRight = spawnMarker.respawnFacingRight;
  // Requested last, once the new respawn fields are in place.
  RequestRespawnZone();
}

// Leaves respawnType as it was; use the overload with spawnType to change it.
void PlayerData::SetBenchRespawn(const std::string& spawnMarker, const std::string& sceneName, bool facingRight) {
  respawnMarkerName = spawnMarker;
  respawnScene = sceneName;
  respawnFacingRight = facingRight;
  RequestRespawnZone();
}

void PlayerData::SetBenchRespawn(const std::string& spawnMarker, const std::string& sceneName, int spawnType,
                                 bool facingRight) {
  respawnMarkerName = spawnMarker;
  respawnScene = sceneName;
  respawnType = spawnType;
  respawnFacingRight = facingRight;
  RequestRespawnZone();
}

void PlayerData::SetHazardRespawn(const HazardRespawnMarker& location) {
  SetHazardRespawn(location.Transform().Position(), location.respawnFacingRight);
}

void PlayerData::SetHazardRespawn(engine::Vec3 position, bool facingRight) {
  hazardRespawnLocation = position;
  hazardRespawnFacingRight = facingRight;
}

// Tallies

void PlayerData::CountGameCompletion() {
  // Refreshes charmsOwned first, so the sum does not start from an old count.
  CountCharms();
  float sum = static_cast<float>(charmsOwned);

  static constexpr bool PlayerData::*Bosses[] = {
      &PlayerData::killedFalseOstrel,       &PlayerData::ruzore1Defeated,          &PlayerData::ruzoreOutskirtsDefeated,
      &PlayerData::killedMantisLord,        &PlayerData::killedMageLord,           &PlayerData::killedDungDefender,
      &PlayerData::killedBlackOstrel,       &PlayerData::killedInfectedOstrel,     &PlayerData::killedMimicSpider,
      &PlayerData::killedMegaJellyfish,     &PlayerData::killedTraitorLord,        &PlayerData::killedJarCollector,
      &PlayerData::killedBigFly,            &PlayerData::killedMawlek,             &PlayerData::killedHiveOstrel,
      &PlayerData::colosseumBronzeCompleted, &PlayerData::colosseumSilverCompleted, &PlayerData::colosseumGoldCompleted,
      &PlayerData::killedGhostAladar,       &PlayerData::killedGhostHu,            &PlayerData::killedGhostXero,
      &PlayerData::killedGhostMarkoth,      &PlayerData::killedGhostNoEyes,        &PlayerData::killedGhostMarmu,
      &PlayerData::killedGhostGalien};
  for (bool PlayerData::*flag : Bosses) sum += this->*flag ? 1.0f : 0.0f;

  sum += static_cast<float>(fireballLevel + quakeLevel + screamLevel);

  static constexpr bool PlayerData::*NailArts[] = {&PlayerData::hasCyclone, &PlayerData::hasDashSlash,
                                                   &PlayerData::hasUpwardSlash};
  for (bool PlayerData::*flag : NailArts) sum += this->*flag ? 1.0f : 0.0f;

  static constexpr bool PlayerData::*Abilities[] = {&PlayerData::hasDash,      &PlayerData::hasWalljump,
                                                    &PlayerData::hasDoubleJump, &PlayerData::hasAcidArmour,
                                                    &PlayerData::hasSuperDash,  &PlayerData::hasShadowDash,
                                                    &PlayerData::hasKingsBrand};
  // Each ability is worth two points, unlike the single points of the other flag lists.
  for (bool PlayerData::*flag : Abilities) sum += this->*flag ? 2.0f : 0.0f;

  static constexpr bool PlayerData::*Dreamers[] = {&PlayerData::lurienDefeated, &PlayerData::hegemolDefeated,
                                                   &PlayerData::monomonDefeated, &PlayerData::hasDreamNail,
                                                   &PlayerData::dreamNailUpgraded, &PlayerData::mothDeparted};
  for (bool PlayerData::*flag : Dreamers) sum += this->*flag ? 1.0f : 0.0f;

  sum += static_cast<float>(nailSmithUpgrades + (maxHealthBase - 5));

  // Only these exact reserve sizes score; any other value, zero included, adds nothing.
  switch (MPReserveMax) {
    case 33: sum += 1.0f; break;
    case 66: sum += 2.0f; break;
    case 99: sum += 3.0f; break;
    default: break;
  }

  if (killedZavir) sum += 1.0f;
  // Two outcomes share one point, so having both flags does not count twice.
  if (killedNightmareZavir || destroyedNightmareLantern) sum += 1.0f;
  if (hasRavazirov) sum += 1.0f;

  // The fifth door is left out on purpose: the full game already sums to 112 without it.
  for (const BossSequenceDoor::Completion* door :
       {&bossDoorStateTier1, &bossDoorStateTier2, &bossDoorStateTier3, &bossDoorStateTier4}) {
    if (door->completed) sum += 1.0f;
  }
  completionPercentage = sum;
}

void PlayerData::CountJournalEntries() {
  int completed = 0;
  int notes = 0;
  int total = 146;
  if (killedMenderBug) total = 147;
  for (const std::string& entry : JournalEntries()) {
    // Skipped before any counter is touched, so these entries affect neither completed, notes nor
    // total.
    if (Contains(UncountedEntries, entry)) continue;
    // The lookups are dereferenced without a null check because JournalEntries lists only names
    // for which both fields were found.
    const bool killed = *static_cast<const bool*>(OwnField("killed" + entry)->Address(this));
    const int kills = *static_cast<const int*>(OwnField("kills" + entry)->Address(this));
    // Crawler stands for two entries, in the completed count and in the notes alike.
    const int weight = entry == "Crawler" ? 2 : 1;
    if (killed) completed += weight;
    // Meeting Zavir, for example, raises completed, notes and total by one each; unmet, it adds to
    // none of them.
    if (Contains(HiddenEntries, entry) && killed) ++total;
    if (Contains(NotesByKill, entry)) {
      if (killed) ++notes;
    } else if (kills == 0) {
      // For the remaining entries the notes are complete when the kill counter reads zero, whether
      // or not the killed flag is set.
      notes += weight;
    }
  }
  journalEntriesCompleted = completed;
  journalNotesCompleted = notes;
  journalEntriesTotal = total;
}

// Story

void PlayerData::PrintStory() {
  engine::Log::Info("combining player story");
  std::string joined;
  for (std::size_t i = 0; i < playerStory.size(); ++i) {
    // The comma goes before each item but the first, so "a" and "b" give "a,b" and an empty story
    // gives an empty string.
    if (i > 0) joined += ",";
    joined += playerStory[i];
  }
  playerStoryOutput = joined;
}

// Boss rush

void PlayerData::AddCVPlayerDataOverrides() {
  respawnMarkerName = "Death Respawn Marker";
  respawnScene = "CV_Entrance_Cutscene";
  mapZone = GlobalEnums::MapZone::CORVESSA;
  atBench = false;
  respawnType = 0;
  respawnFacingRight = true;
  hazardRespawnFacingRight = true;

  // Taken from the record's own caps, so the preset follows them if they change.
  MPReserveMax = MPReserveCap;
  maxHealthBase = maxHealthCap;
  heartPieceMax = true;
  honedNail = true;
  nailDamage = 21;
  nailSmithUpgrades = 4;
  fireballLevel = 2;
  quakeLevel = 2;
  screamLevel = 2;
  shadeFireballLevel = 2;
  shadeQuakeLevel = 2;
  shadeScreamLevel = 2;
  dreamOrbs = 1;
  charmSlots = 11;
  zavirChildLevel = 4;

  for (bool PlayerData::*flag :
       {&PlayerData::hasDreamNail, &PlayerData::hasDreamGate, &PlayerData::hasDash, &PlayerData::hasWalljump,
        &PlayerData::hasSuperDash, &PlayerData::hasShadowDash, &PlayerData::canDash, &PlayerData::canShadowDash,
        &PlayerData::hasDoubleJump, &PlayerData::hasSpell, &PlayerData::hasNailArt, &PlayerData::hasCyclone,
        &PlayerData::hasDashSlash, &PlayerData::hasUpwardSlash, &PlayerData::hasAcidArmour, &PlayerData::hasLantern,
        &PlayerData::hasCharm, &PlayerData::bossRushMode}) {
    this->*flag = true;
  }

  equippedCharm_36 = true;
  // The bool and the list must agree, and the search avoids a second copy, of which UnequipCharm
  // would remove only one.
  if (std::find(equippedCharms.begin(), equippedCharms.end(), 36) == equippedCharms.end()) equippedCharms.push_back(36);
  // At cost zero, charm 36 adds nothing when CalculateNotchesUsed next runs.
  charmCost_36 = 0;

  for (bool PlayerData::*flag :
       {&PlayerData::fragileHealth_unbreakable, &PlayerData::fragileGreed_unbreakable,
        &PlayerData::fragileStrength_unbreakable, &PlayerData::gotShadeCharm, &PlayerData::hasRavazirov,
        &PlayerData::greyPrinceDefeated, &PlayerData::seenDoor4Finale}) {
    this->*flag = true;
  }
  greyPrinceDefeats = 1;

  const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<PlayerData>();
  if (type == nullptr) return;
  // Doors and statues are picked by value type, not by name, so a newly registered field of either
  // type is unlocked without a change here.
  for (const engine::Field& field : type->Fields()) {
    void* address = field.Address(this);
    if (address == nullptr) continue;
    if (&field.Type() == &engine::ValueTypeOf<BossSequenceDoor::Completion>()) {
      static_cast<BossSequenceDoor::Completion*>(address)->unlocked = true;
    } else if (&field.Type() == &engine::ValueTypeOf<BossStatue::Completion>()) {
      // The last statue stays as the hall shows it until its own unlock.
      if (field.Name() == "statueStateRadiance") continue;
      auto* statue = static_cast<BossStatue::Completion*>(address);
      statue->hasBeenSeen = true;
      statue->isUnlocked = true;
    } else if (&field.Type() == &engine::ValueTypeOf<bool>()) {
      // The stem catches the whole numbered family: "gotCharm_12" gives "gotCharm". Charms 36 and
      // 40 are included, which GetAllPowerups leaves out.
      const std::string_view stem = Stem(field.Name());
      if (stem == "gotCharm") *static_cast<bool*>(address) = true;
      if (stem == "newCharm") *static_cast<bool*>(address) = false;
    }
  }
}

// Testing shortcuts

void PlayerData::GetAllPowerups() {
  for (bool PlayerData::*flag :
       {&PlayerData::canShadowDash, &PlayerData::hasSpell, &PlayerData::canDash, &PlayerData::canWallJump,
        &PlayerData::hasDreamNail, &PlayerData::dreamNailUpgraded, &PlayerData::hasDash, &PlayerData::hasWalljump,
        &PlayerData::hasSuperDash, &PlayerData::hasShadowDash, &PlayerData::hasAcidArmour, &PlayerData::hasDoubleJump,
        &PlayerData::hasLantern, &PlayerData::hasTramPass, &PlayerData::hasLoveKey, &PlayerData::hasKingsBrand,
        &PlayerData::hasWhiteKey, &PlayerData::hasCharm, &PlayerData::hasNailArt, &PlayerData::hasCyclone,
        &PlayerData::hasDashSlash, &PlayerData::hasUpwardSlash}) {
    this->*flag = true;
  }
  // Charms 36 and 40 come through their own quests.
  for (int n = 1; n <= 39; ++n) {
    if (n != 36) Numbered<bool>(*this, "gotCharm_", n) = true;
  }
  // Only a missing spell is raised to the first level; a level of 2 is kept.
  if (fireballLevel == 0) fireballLevel = 1;
  if (quakeLevel == 0) quakeLevel = 1;
  if (screamLevel == 0) screamLevel = 1;
  charmSlots = 11;
}

void PlayerData::ActivateTestingCheats() {
  for (bool PlayerData::*flag :
       {&PlayerData::openedTownBuilding, &PlayerData::openedCrossroads, &PlayerData::openedDuzizuvar,
        &PlayerData::openedRuins1, &PlayerData::openedRuins2, &PlayerData::openedFungalWastes,
        &PlayerData::openedRoyalGardens, &PlayerData::openedRestingGrounds, &PlayerData::openedZodivove,
        &PlayerData::openedStagNest, &PlayerData::openedHiddenStation}) {
    this->*flag = true;
  }
  // Goes through AddGeo so the cap holds: 9980000 + 50000 stops at 9999999.
  AddGeo(50000);
  // Ore, keys and eggs are added to on every call, while dreamOrbs is set to a fixed value.
  ore = Saturate(int64_t(ore) + 6);
  simpleKeys = Saturate(int64_t(simpleKeys) + 3);
  rancidEggs = Saturate(int64_t(rancidEggs) + 3);
  dreamOrbs = 9999;
}
