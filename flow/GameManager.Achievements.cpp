/*
 * Turns the player's save data into achievement awards and keeps small status records in the
 * platform's shared data. The Check methods test the data, some after a recount, and pass keys to
 * AwardAchievement; CheckAllAchievements runs them together over a whole save. They keep no note
 * of what was given, so a repeated check sends the same keys again and leaves duplicates to the
 * handler. Status records go straight to the current platform; without one, writes are dropped and
 * reads give 0.
 */
#include "flow/GameManager.h"

#include "persistence/Platform.h"
#include "services/AchievementHandler.h"

// Every award goes through the handler, which checks the key, the map zone and the platform's
// unlock record; without a handler nothing is awarded.

void GameManager::AwardAchievement(std::string_view key) {
  if (AchievementHandler* handler = achievementHandler.Get()) handler->AwardAchievementToPlayer(key);
}

void GameManager::QueueAchievement(std::string_view key) {
  if (AchievementHandler* handler = achievementHandler.Get()) handler->QueueAchievement(key);
}

void GameManager::AwardQueuedAchievements() {
  if (AchievementHandler* handler = achievementHandler.Get()) handler->AwardQueuedAchievements();
}

bool GameManager::IsAchievementAwarded(std::string_view key) {
  AchievementHandler* handler = achievementHandler.Get();
  // False also when there is no handler, so it does not prove that the award is still open.
  return handler != nullptr && handler->AchievementWasAwarded(key);
}

void GameManager::ClearAllAchievements() {
  if (AchievementHandler* handler = achievementHandler.Get()) handler->ResetAllAchievements();
}

void GameManager::CheckCharmAchievements() {
  PlayerData& data = Data();
  // Recount before the test, so that charmsOwned is not judged on an old figure.
  data.CountCharms();
  if (data.hasCharm) AwardAchievement("CHARMED");
  if (data.charmsOwned >= 20) AwardAchievement("ENCHANTED");
  if (data.salubraBlessing) AwardAchievement("BLESSED");
}

void GameManager::CheckGrubAchievements() {
  const PlayerData& data = Data();
  // The tests use >= and overlap: 30 grubs earn the first key and 46 earn both, even if no check
  // ran at 23.
  if (data.grubsCollected >= 23) AwardAchievement("GRUBFRIEND");
  if (data.grubsCollected >= 46) AwardAchievement("METAMORPHOSIS");
}

void GameManager::CheckStagStationAchievements() {
  if (Data().stationsOpened >= 4) AwardAchievement("STAG_STATION_HALF");
}

void GameManager::CheckMapAchievement() {
  const PlayerData& d = Data();
  // One missing map withholds the award, and a new area's map flag counts only once it is added
  // here.
  if (d.mapCrossroads && d.mapDuzizuvar && d.mapFogCanyon && d.mapRoyalGardens && d.mapFungalWastes && d.mapCity &&
      d.mapWaterways && d.mapMines && d.mapZodivove && d.mapCliffs && d.mapOutskirts && d.mapRestingGrounds &&
      d.mapAbyss) {
    AwardAchievement("MAP");
  }
}

void GameManager::CheckJournalAchievements() {
  PlayerData& data = Data();
  data.CountJournalEntries();
  if (data.journalEntriesCompleted >= data.journalEntriesTotal) AwardAchievement("HUNTER_1");
  if (data.killedHunterMark) AwardAchievement("HUNTER_2");
}

void GameManager::CheckBanishmentAchievement() {
  if (Data().destroyedNightmareLantern) AwardAchievement("BANISHMENT");
}

void GameManager::CheckAllAchievements() {
  const Platform* platform = Platform::Current();
  // This test covers the whole method, which near its end also fills in save data. With no
  // platform, or one that does not allow awards from saves, neither the awards nor those additions
  // happen.
  if (platform == nullptr || !platform->IsFiringAchievementsFromSavesAllowed()) return;
  CheckMapAchievement();
  CheckStagStationAchievements();
  CheckGrubAchievements();
  CheckCharmAchievements();
  CheckJournalAchievements();

  PlayerData& d = Data();
  // The conditions are evaluated here, after the checks above and before the loop awards anything.
  // Keys can overlap: with maxHealthBase 6 and maxHealthCap 9, PROTECTED holds and MASKED does
  // not; at 9 both hold.
  const std::pair<const char*, bool> earned[] = {
      {"SOULFUL", d.MPReserveMax >= 1},
      {"WORLDSOUL", d.MPReserveMax == d.MPReserveCap},
      {"PROTECTED", d.maxHealthBase >= 6},
      {"MASKED", d.maxHealthBase == d.maxHealthCap},
      {"ATTUNEMENT", d.dreamOrbs >= 600},
      {"AWAKENING", d.dreamNailUpgraded},
      {"ASCENSION", d.mothDeparted},
      {"RUZORE_1", d.ruzore1Defeated},
      {"RUZORE_2", d.ruzoreOutskirtsDefeated},
      {"SOUL_MASTER_DEFEAT", d.mageLordDefeated},
      {"DREAM_SOUL_MASTER_DEFEAT", d.mageLordDreamDefeated},
      {"BROKEN_VESSEL", d.killedInfectedOstrel},
      {"DREAM_BROKEN_VESSEL", d.infectedOstrelDreamDefeated},
      {"DUNG_DEFENDER", d.killedDungDefender},
      {"DREAM_FO", d.falseOstrelDreamDefeated},
      {"MANTIS_LORDS", d.killedMantisLord},
      {"COLLECTOR", d.killedJarCollector},
      {"TRAITOR_LORD", d.killedTraitorLord},
      {"WHITE_DEFENDER", d.killedWhiteDefender},
      {"GREY_PRINCE", d.killedGreyPrince},
      {"BEAST", d.hegemolDefeated},
      {"WATCHER", d.lurienDefeated},
      {"TEACHER", d.monomonDefeated},
      {"COLOSSEUM_1", d.colosseumBronzeCompleted},
      {"COLOSSEUM_2", d.colosseumSilverCompleted},
      {"COLOSSEUM_3", d.colosseumGoldCompleted},
      {"ZAVIR", d.killedZavir},
      {"NIGHTMARE_ZAVIR", d.defeatedNightmareZavir},
  };
  for (const auto& [key, holds] : earned) {
    if (holds) AwardAchievement(key);
  }
  CheckBanishmentAchievement();
  if (d.nailsmithKilled) AwardAchievement("NAILSMITH_KILL");
  if (d.nailsmithConvoArt) AwardAchievement("NAILSMITH_SPARE");

  // Saves from before these rules lack what the flags imply.
  if (d.mothDeparted) d.hasDreamGate = true;
  if (d.hasTramPass) AddToScenesVisited("Zodivove_26_b");
  if (d.slyRescued) AddToScenesVisited("Crossroads_04_b");
  if (d.gotCharm_32) AddToScenesVisited("Zodivove_East_14a");

  // The flag is not cleared here, so while it is set each full check asks for everything again.
  if (d.awardAllAchievements) {
    if (AchievementHandler* handler = achievementHandler.Get()) handler->AwardAllAchievements();
  }
}

// ---- Status records ----

void GameManager::SetStatusRecordInt(std::string_view key, int value) {
  if (Platform* platform = Platform::Current()) platform->RoamingSharedData().SetInt(key, value);
}

int GameManager::GetStatusRecordInt(std::string_view key) {
  Platform* platform = Platform::Current();
  // 0 is the answer for no platform as well as for no stored value; callers cannot tell them
  // apart.
  return platform != nullptr ? platform->RoamingSharedData().GetInt(key, 0) : 0;
}

// Deletes the permadeath record alone; other keys stay. Saving is a separate step,
// SaveStatusRecords.
void GameManager::ResetStatusRecords() {
  if (Platform* platform = Platform::Current()) platform->RoamingSharedData().DeleteKey(RecordPermadeathMode);
}

void GameManager::SaveStatusRecords() {
  if (Platform* platform = Platform::Current()) platform->RoamingSharedData().Save();
}
