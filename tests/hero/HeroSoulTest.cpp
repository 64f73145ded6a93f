/*
 * Checks how the hero gains, spends, drains and resets soul, and which machines are told of it.
 * The tests write the pools in the player data directly, call a hero method, then read the new
 * numbers and the active state of the listeners. A listener holds its last state, so Quiet has to
 * run before a check that could pass on an older signal. Two further tests cover a refused drain
 * and the parry invulnerability timer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "persistence/PlayerData.h"
#include "presentation/GameCameras.h"
#include "tests/hero/HeroNailKit.h"

namespace herotest {
namespace {

// The hero with the HUD's soul orb on the camera hub, the game manager's orb and soul vessels,
// and the proxy machine; each machine moves to the state named after the event it heard.
class HeroSoulTest : public NailTest {
 protected:
  void SetUp() override {
    NailTest::SetUp();
    MakeHero();
    engine::SceneObject& cams = engine::SceneObject::Create("_GameCameras");
    GameCameras& hub = cams.AddComponent<GameCameras>();
    hudOrb = &Listener(cams, "Soul Orb", {"MP GAIN", "MP SET", "MP LOSE", "MP DRAIN"});
    hub.soulOrbFSM = engine::Ref<engine::Machine>(hudOrb);
    engine::SceneObject& manager = gm->Object();
    managerOrb = &Listener(manager, "Soul Orb GM", {"MP GAIN SPA", "MP DRAIN", "MP LOSE"});
    vessels = &Listener(manager, "Soul Vessels", {"MP RESERVE UP", "MP RESERVE DOWN"});
    gm->soulOrb_fsm = engine::Ref<engine::Machine>(managerOrb);
    gm->soulVessel_fsm = engine::Ref<engine::Machine>(vessels);
    proxy = &Listener(*heroObject, "ProxyFSM", {"HeroCtrl-FocusCompleted"});
    hero->proxyFSM = engine::Ref<engine::Machine>(proxy);
    // The main vessel holds 99 and the reserve 66, so soul spills over at 99 and nothing more fits
    // at 165 in all.
    data->maxMP = 99;
    data->MPReserveMax = 66;
    Run();
  }

  // Every listener back to its start.
  void Quiet() {
    for (engine::Machine* m : {hudOrb, managerOrb, vessels, proxy}) m->SendEvent("Idle");
  }

  engine::Machine* hudOrb = nullptr;
  engine::Machine* managerOrb = nullptr;
  engine::Machine* vessels = nullptr;
  engine::Machine* proxy = nullptr;
};

TEST_F(HeroSoulTest, ANailHitGainsSoulByVesselAndCharms) {
  struct Case {
    int charge, reserve;
    bool charm20, charm21;
    int gained;
  };
  // The charm bonuses add up: with room in the vessel 11 + 3 + 8 = 22, and with a full one 6 + 2 +
  // 6 = 14.
  const Case cases[] = {
      {0, 0, false, false, 11},  {0, 0, true, false, 14}, {0, 0, false, true, 19}, {0, 0, true, true, 22},
      {99, 0, false, false, 6},  {99, 0, true, false, 8}, {99, 0, false, true, 12}, {99, 0, true, true, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("charge " + std::to_string(c.charge) + " charm 20 " + std::to_string(c.charm20) + " charm 21 " +
                 std::to_string(c.charm21));
    // Rows after the first would otherwise find the orb already in MP GAIN.
    Quiet();
    data->MPCharge = c.charge;
    data->MPReserve = c.reserve;
    data->equippedCharm_20 = c.charm20;
    data->equippedCharm_21 = c.charm21;
    hero->SoulGain();
    // Summing both pools counts the gain wherever it lands: from 99 and 0 without charms the sum
    // rises from 99 to 105.
    EXPECT_EQ(data->MPCharge + data->MPReserve - c.charge - c.reserve, c.gained);
    EXPECT_EQ(hudOrb->ActiveStateName(), "MP GAIN");
    // A full vessel sends the rest to the reserve, which the vessels show.
    EXPECT_EQ(vessels->ActiveStateName(), c.charge == 99 ? "MP RESERVE UP" : "Idle");
  }
}

TEST_F(HeroSoulTest, SpendingAndSettingSoulTellTheOrb) {
  data->MPCharge = 50;
  hero->TakeMP(1);
  EXPECT_EQ(data->MPCharge, 49);
  EXPECT_EQ(hudOrb->ActiveStateName(), "Idle") << "single units leave the orb to the drain";
  hero->TakeMP(33);
  EXPECT_EQ(data->MPCharge, 16);
  EXPECT_EQ(hudOrb->ActiveStateName(), "MP LOSE");
  hero->TakeMPQuick(6);
  EXPECT_EQ(data->MPCharge, 10);
  EXPECT_EQ(hudOrb->ActiveStateName(), "MP DRAIN");
  hero->SetMPCharge(70);
  EXPECT_EQ(data->MPCharge, 70);
  EXPECT_EQ(hudOrb->ActiveStateName(), "MP SET");
  data->MPCharge = 0;
  // The orb still stands in MP SET from SetMPCharge, so it goes back to Idle first; only then does
  // Idle show that an empty vessel sends nothing.
  Quiet();
  hero->TakeMP(33);
  EXPECT_EQ(data->MPCharge, 0);
  EXPECT_EQ(hudOrb->ActiveStateName(), "Idle") << "nothing to take";

  data->MPCharge = 40;
  data->MPReserve = 20;
  hero->ClearMPSendEvents();
  EXPECT_EQ(data->MPCharge, 0);
  EXPECT_EQ(data->MPReserve, 0);
  EXPECT_EQ(managerOrb->ActiveStateName(), "MP LOSE");
  EXPECT_EQ(vessels->ActiveStateName(), "MP RESERVE DOWN");
}

TEST_F(HeroSoulTest, AHotSpringAnswersWhetherSoulWasAdded) {
  data->MPCharge = 0;
  EXPECT_TRUE(hero->TryAddMPChargeSpa(10));
  EXPECT_EQ(data->MPCharge, 10);
  EXPECT_EQ(managerOrb->ActiveStateName(), "MP GAIN SPA");
  data->MPCharge = 99;
  data->MPReserve = 66;
  EXPECT_FALSE(hero->TryAddMPChargeSpa(10)) << "vessel and reserve are full";
}

TEST_F(HeroSoulTest, TheFocusDrainTakesSoulAndSignalsEachHeal) {
  data->MPCharge = 99;
  data->focusMP_amount = 33;
  // Two units a frame: the heal's 33 units are taken in the 17th frame.
  hero->StartMPDrain(0.01f);
  EXPECT_FLOAT_EQ(hero->focusMP_amount, 33.0f);
  Run(16);
  EXPECT_EQ(data->MPCharge, 99 - 32);
  EXPECT_EQ(managerOrb->ActiveStateName(), "MP DRAIN");
  EXPECT_EQ(proxy->ActiveStateName(), "Idle");
  Run();
  // The 17th frame takes units 33 and 34, so the heal is signalled with one unit of the next
  // already spent.
  EXPECT_EQ(data->MPCharge, 99 - 34);
  EXPECT_EQ(proxy->ActiveStateName(), "HeroCtrl-FocusCompleted");
  // A drain left running pays a whole second heal before it is signalled again: unit 34 of
  // the 17th frame was its first, so unit 66 comes in the 33rd frame.
  Quiet();
  Run(15);
  EXPECT_EQ(proxy->ActiveStateName(), "Idle");
  Run();
  EXPECT_EQ(proxy->ActiveStateName(), "HeroCtrl-FocusCompleted");
  // After 33 frames 66 units are gone and 33 remain, so a charge that holds still shows the stop
  // and not an empty vessel.
  hero->StopMPDrain();
  const int left = data->MPCharge;
  Run(5);
  EXPECT_EQ(data->MPCharge, left);
}

TEST_F(HeroSoulTest, ADrainWithoutTimeIsRefused) {
  data->MPCharge = 50;
  // A time of zero per unit sets no bound on the units due in a frame, so the drain never starts:
  // the flag stays off, an error is logged and the charge keeps its 50.
  hero->StartMPDrain(0.0f);
  EXPECT_FALSE(hero->drainMP);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HeroController: StartMPDrain needs a positive time per soul unit"));
  Run(3);
  EXPECT_EQ(data->MPCharge, 50);
}

TEST_F(HeroSoulTest, ParriesAndSpecialAttacksGiveShortInvulnerability) {
  hero->INVUL_TIME_PARRY = 0.25f;
  hero->INVUL_TIME_QUAKE = 0.2f;
  hero->INVUL_TIME_CYCLONE = 0.15f;
  hero->NailParry();
  EXPECT_FLOAT_EQ(hero->parryInvulnTimer, 0.25f);
  Run(5);
  // Five frames of 0.02 s take 0.1 off 0.25; the tolerance covers rounding in the countdown.
  EXPECT_NEAR(hero->parryInvulnTimer, 0.15f, 1e-4f);
  hero->QuakeInvuln();
  EXPECT_FLOAT_EQ(hero->parryInvulnTimer, 0.2f);
  // A new call overwrites the timer and does not keep the longer time: 0.2 drops to 0.15 here.
  hero->CycloneInvuln();
  EXPECT_FLOAT_EQ(hero->parryInvulnTimer, 0.15f);
  hero->CancelParryInvuln();
  EXPECT_EQ(hero->parryInvulnTimer, 0.0f);
  hero->PreventCastByDialogueEnd();
  EXPECT_FALSE(hero->CanCast());
}

}  // namespace
}  // namespace herotest
