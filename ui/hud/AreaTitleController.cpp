/*
 * Picks the area a room announces and shows its title as a first visit or a revisit. OnStart reads
 * the room's settings and, by default, waits for the hero to be in position; Play then runs once,
 * matches areaEvent against the area list and lets the area's rule adjust or replace the usual
 * decision in Finish. VisitPause and UnvisitedPause add the delay, and the two Show methods update
 * the player data and pass the title's settings to the HUD title's machine. The chosen area is a
 * copy held in the controller, so rules can change it without touching the list.
 */
#include "ui/hud/AreaTitleController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "ui/hud/AreaTitle.h"

REFLECT_TYPE(AreaTitleController, engine::Component) {
  REFLECT_FIELD(waitForHeroInPosition);
  REFLECT_FIELD(areaEvent);
  REFLECT_FIELD(displayRight);
  REFLECT_FIELD(doorTrigger);
  REFLECT_FIELD(onlyOnRevisit);
  REFLECT_FIELD(unvisitedPause);
  REFLECT_FIELD(visitedPause);
  REFLECT_FIELD(waitForTrigger);
  REFLECT_FIELD(areaTitle);
  REFLECT_FIELD_NOSAVE(played);
  REFLECT_FIELD_NOSAVE(doFinish);
  REFLECT_FIELD_NOSAVE(hc);
  REFLECT_METHOD(Play);
  REFLECT_METHOD(DoPlay);
  REFLECT_METHOD(FindAreaTitle);
}

namespace {

using Area = AreaTitleController::Area;

// The rule is left empty here; BuildAreaList attaches the few that exist afterwards.
Area MakeArea(const char* identifier, int id, bool subArea, const char* visitedBool = "") {
  return Area{identifier, id, subArea, visitedBool, nullptr};
}

void CrossroadsRule(Area& area, AreaTitleController& controller) {
  if (!PlayerData::instance().GetBool("crossroadsInfected")) return;
  // Both names change: areaEvent goes to the title machine, identifier to the story record.
  // doFinish stays set, so Finish still decides, with the same area ID and visited flag.
  area.identifier = "CROSSROADS_INF";
  controller.areaEvent = "CROSSROADS_INF";
}

void HiveRule(Area&, AreaTitleController& controller) {
  // Takes over from Finish, so neither onlyOnRevisit nor the current-area check applies, and the
  // pause of 0 shows the title at once.
  controller.doFinish = false;
  if (PlayerData::instance().GetBool("visitedHive")) {
    controller.VisitPause(0.0f);
  } else {
    controller.UnvisitedPause(0.0f);
  }
}

void KingsPassRule(Area&, AreaTitleController& controller) {
  // Once the crossroads have been visited this is an ordinary sub-area title. Before that the
  // controller switches itself off and nothing is shown.
  if (PlayerData::instance().GetBool("visitedCrossroads")) return;
  controller.doFinish = false;
  controller.Object().SetActive(false);
}

void ColosseumRule(Area&, AreaTitleController& controller) {
  // Finish treats every sub-area as a revisit. This one has a flag for its first showing, so the
  // rule makes the choice itself; ShowFirstVisitTitle sets the flag later.
  controller.doFinish = false;
  if (PlayerData::instance().GetBool("seenColosseumTitle")) {
    controller.VisitPause(controller.visitedPause);
  } else {
    controller.UnvisitedPause(controller.unvisitedPause);
  }
}

// Full areas have their own IDs from 1 to 18 and a visited flag, which Finish relies on. Sub-areas
// share ID 0, so showing one sets currentArea to 0.
std::vector<Area> BuildAreaList() {
  std::vector<Area> list = {
      MakeArea("ABYSS", 13, false, "visitedAbyss"),
      MakeArea("CROSSROADS", 2, false, "visitedCrossroads"),
      MakeArea("ZODIVOVE", 9, false, "visitedZodivove"),
      MakeArea("RIDOZEVIR", 1, false, "visitedRidozevir"),
      MakeArea("EGGTEMPLE", 0, true),
      MakeArea("FOG_CANYON", 4, false, "visitedFogCanyon"),
      MakeArea("FUNGUS", 5, false, "visitedFungus"),
      MakeArea("DUZIZUVAR", 3, false, "visitedDuzizuvar"),
      MakeArea("HIVE", 11, false, "visitedHive"),
      MakeArea("KINGSPASS", 0, true),
      MakeArea("MINES", 8, false, "visitedMines"),
      MakeArea("RESTING_GROUNDS", 12, false, "visitedRestingGrounds"),
      MakeArea("ROYAL_GARDENS", 10, false, "visitedRoyalGardens"),
      MakeArea("RUINS", 6, false, "visitedRuins"),
      MakeArea("SHAMANTEMPLE", 0, true),
      MakeArea("WATERWAYS", 7, false, "visitedWaterways"),
      MakeArea("MANTIS_VILLAGE", 0, true),
      MakeArea("FUNGUS_CORE", 0, true),
      MakeArea("MAGE_TOWER", 0, true),
      MakeArea("FUNGUS_SHAMAN", 0, true),
      MakeArea("QUEENS_STATION", 0, true),
      MakeArea("KINGS_STATION", 0, true),
      MakeArea("BLUE_LAKE", 0, true),
      MakeArea("ACID_LAKE", 0, true),
      MakeArea("OUTSKIRTS", 14, false, "visitedOutskirts"),
      MakeArea("LOVE_TOWER", 0, true),
      MakeArea("SPIDER_VILLAGE", 0, true),
      MakeArea("HEGEMOL_NEST", 0, true),
      MakeArea("WHITE_PALACE", 15, false, "visitedWhitePalace"),
      MakeArea("COLOSSEUM", 0, true, "seenColosseumTitle"),
      MakeArea("ABYSS_DEEP", 16, false, "visitedAbyssLower"),
      MakeArea("CLIFFS", 17, false, "visitedCliffs"),
      MakeArea("GODHOME", 18, false, "visitedGodhome"),
      MakeArea("GODSEEKER_WASTE", 0, true),
  };
  // Rules are attached by position: 1 is CROSSROADS, 8 HIVE, 9 KINGSPASS and 29 COLOSSEUM. Adding,
  // removing or moving an entry above one of these means changing its index here.
  list[1].evaluateDelegate = CrossroadsRule;
  list[8].evaluateDelegate = HiveRule;
  list[9].evaluateDelegate = KingsPassRule;
  list[29].evaluateDelegate = ColosseumRule;
  return list;
}

}  // namespace

AreaTitleController::AreaTitleController() : areaList(BuildAreaList()) {}

void AreaTitleController::OnStart() {
  // Must come first, because waitForTrigger, tested below, is among the settings read.
  ReadSettings();
  if (waitForHeroInPosition) {
    HeroController* hero = HeroController::SilentInstance();
    if (hero == nullptr) return;
    hc = engine::Ref<HeroController>(hero);
    // The title is looked up before Play, which needs it. The listener removes itself as its last
    // step, so a later event does not run it again.
    heroInPositionResponder = hero->heroInPosition.Add(*this, [this](bool) {
      FindAreaTitle();
      if (!waitForTrigger) Play();
      DropHeroSubscription();
    });
    return;
  }
  FindAreaTitle();
  if (!waitForTrigger) Play();
}

void AreaTitleController::ReadSettings() {
  engine::Machine* settings = FSMUtility::LocateFSM(&Object(), "Area Title Controller");
  // Without the settings machine the fields keep the values they already have, and the controller
  // carries on with those.
  if (settings == nullptr) {
    engine::Log::Error("No FSM attached to " + Object().name + " to get data from!", &Object());
    return;
  }
  areaEvent = FSMUtility::GetString(settings, "Area Event");
  displayRight = FSMUtility::GetBool(settings, "Display Right");
  doorTrigger = FSMUtility::GetString(settings, "Door Trigger");
  onlyOnRevisit = FSMUtility::GetBool(settings, "Only On Revisit");
  unvisitedPause = FSMUtility::GetFloat(settings, "Unvisited Pause");
  visitedPause = FSMUtility::GetFloat(settings, "Visited Pause");
  waitForTrigger = FSMUtility::GetBool(settings, "Wait for Trigger");
}

void AreaTitleController::DropHeroSubscription() {
  // An empty token means there is nothing to remove, so OnDestroy can call this after the listener
  // has already dropped itself.
  if (!heroInPositionResponder) return;
  if (HeroController* hero = hc.Get()) hero->heroInPosition.Remove(*heroInPositionResponder);
  heroInPositionResponder.reset();
}

void AreaTitleController::OnDestroy() { DropHeroSubscription(); }

void AreaTitleController::OnTriggerBegin(engine::Shape2D& other) {
  // waitForTrigger is not tested: it only holds back the automatic start, and the player entering
  // the trigger plays the title either way.
  if (played || other.Object().tag != "Player") return;
  Play();
}

void AreaTitleController::FindAreaTitle() {
  if (AreaTitle* title = AreaTitle::instance.Get()) areaTitle = engine::Ref<engine::SceneObject>(&title->Object());
}

void AreaTitleController::DoPlay() {
  if (!waitForTrigger) Play();
}

void AreaTitleController::Play() {
  if (played) return;
  // Set before the checks below, so an attempt that ends at the wrong door is still the only one.
  played = true;
  if (!doorTrigger.empty()) {
    // hc is set only when waiting for the hero's position, hence the second lookup. Without a hero
    // the gate name is empty, cannot match a door that is set, and the controller switches off.
    HeroController* hero = hc.Get() != nullptr ? hc.Get() : HeroController::SilentInstance();
    const std::string gate = hero != nullptr ? hero->GetEntryGateName() : std::string();
    if (gate != doorTrigger) {
      Object().SetActive(false);
      return;
    }
  }
  bool found = false;
  for (const Area& entry : areaList) {
    if (entry.identifier == areaEvent) {
      area = entry;
      found = true;
      break;
    }
  }
  if (!found) {
    engine::Log::Warning("No area with identifier \"" + areaEvent + "\" found in area list. Creating default SubArea.",
                         &Object());
    // An unlisted name still gets a title: as a sub-area it skips the visited and current-area
    // checks in Finish.
    area = Area{areaEvent, 0, true, "", nullptr};
  }
  // The rule runs before doFinish is read, because it may clear that flag after starting or
  // refusing the title itself.
  if (area.evaluateDelegate) area.evaluateDelegate(area, *this);
  if (doFinish) Finish();
}

void AreaTitleController::Finish() {
  if (!area.subArea) {
    PlayerData& pd = PlayerData::instance();
    const int currentArea = pd.GetInt("currentArea");
    const bool visited = pd.GetBool(area.visitedBool);
    // No title for a first visit when only revisits count, nor when the hero is still in the same
    // area. With currentArea 5, another FUNGUS room (ID 5) stays silent; after MANTIS_VILLAGE has
    // set it to 0, FUNGUS shows its title again.
    if ((!visited && onlyOnRevisit) || currentArea == area.areaID) {
      Object().SetActive(false);
      return;
    }
    if (!visited) {
      UnvisitedPause(unvisitedPause);
      return;
    }
  }
  // Reached by sub-areas, which skip the checks above, and by full areas visited before.
  VisitPause(visitedPause);
}

void AreaTitleController::VisitPause(float pause) {
  // Zero or a negative pause shows the title within this call, without starting a routine.
  if (pause > 0.0f) {
    StartRoutine(AfterPause(pause, false));
  } else {
    ShowRevisitTitle();
  }
}

void AreaTitleController::UnvisitedPause(float pause) {
  if (pause > 0.0f) {
    StartRoutine(AfterPause(pause, true));
  } else {
    ShowFirstVisitTitle();
  }
}

engine::Routine AreaTitleController::AfterPause(float pause, bool firstVisit) {
  // Player data is written only after this wait, so a routine that does not get past it records
  // neither the current area nor the visit.
  co_await engine::WaitSeconds(pause);
  if (firstVisit) {
    ShowFirstVisitTitle();
  } else {
    ShowRevisitTitle();
  }
}

void AreaTitleController::ShowRevisitTitle() {
  // The area and the journey are recorded before the title is looked for, so they count even
  // without a HUD title.
  PlayerData::instance().SetInt("currentArea", area.areaID);
  if (GameManager* gm = GameManager::UnsafeInstance()) gm->StoryRecord_travelledToArea(area.identifier);
  engine::SceneObject* title = areaTitle.Get();
  if (title == nullptr) return;
  title->SetActive(true);
  engine::Machine* machine = FSMUtility::GetFSM(title);
  if (machine == nullptr) return;
  // Marks this as a revisit for the title's machine; ShowFirstVisitTitle passes false instead.
  FSMUtility::SetBool(machine, "Visited", true);
  FSMUtility::SetBool(machine, "NPC Title", false);
  FSMUtility::SetBool(machine, "Display Right", displayRight);
  FSMUtility::SetString(machine, "Area Event", areaEvent);
}

void AreaTitleController::ShowFirstVisitTitle() {
  PlayerData& pd = PlayerData::instance();
  pd.SetInt("currentArea", area.areaID);
  if (GameManager* gm = GameManager::UnsafeInstance()) gm->StoryRecord_discoveredArea(area.identifier);
  engine::SceneObject* title = areaTitle.Get();
  if (title == nullptr) return;
  title->SetActive(true);
  engine::Machine* machine = FSMUtility::GetFSM(title);
  if (machine == nullptr) return;
  FSMUtility::SetBool(machine, "Visited", false);
  FSMUtility::SetBool(machine, "NPC Title", false);
  FSMUtility::SetString(machine, "Area Event", areaEvent);
  // Comes last, after the returns for a missing title or machine, so an area whose title could not
  // be shown stays unvisited. Areas without a flag have nothing to set.
  if (!area.visitedBool.empty()) pd.SetBool(area.visitedBool, true);
}
