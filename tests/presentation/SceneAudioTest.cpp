/*
 * Drives the scene audio components through whole frames and checks which music cue, mixer
 * snapshot, source volume or pitch results. The fixture builds an audio manager and two snapshots
 * on top of AudioTest. Its helpers place a trigger box at the origin and walkers at x = 20, and a
 * test moves a walker in or out and steps frames so that physics can report the contact. A
 * component that reads its settings on activation is added to an inactive object, configured, then
 * activated. The timing checks count frames of 0.02 s.
 */
#include "presentation/audio/MusicRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "hero/HeroController.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioSourcePitchRandomizer.h"
#include "presentation/audio/GateSetAudio.h"
#include "presentation/audio/MatchMasterTimeSample.h"
#include "presentation/audio/MenuAudioController.h"
#include "presentation/audio/MusicCue.h"
#include "presentation/audio/MuteAudioChannel.h"
#include "presentation/audio/RegionSetAudio.h"
#include "presentation/audio/SetSceneAudio.h"
#include "presentation/audio/SnapshotOnActivation.h"
#include "presentation/audio/StartAudioPlayerAfterHeroInPosition.h"
#include "tests/presentation/AudioTestKit.h"

namespace {

using engine::SceneObject;
using engine::SoundSource;

class SceneAudioTest : public audiotest::AudioTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, because the lines below use gm and mixer, which come from
    // AudioTest.
    AudioTest::SetUp();
    SceneObject& o = SceneObject::Create("AudioManager");
    manager = &o.AddComponent<AudioManager>();
    gm->audioManager = engine::Ref<AudioManager>(manager);
    // The tests tell the two snapshots apart by address and do not read the Music levels. The
    // pointers stay borrowed; the fixture does not delete them.
    enter = &mixer->AddSnapshot("Enter", {{"Music", -10.0f}});
    exit = &mixer->AddSnapshot("Exit", {{"Music", -20.0f}});
  }

  // A static trigger box of 2 x 2 at the origin.
  static SceneObject& Region(const std::string& name) {
    // The object is created inactive and returned that way, so the caller can add its component
    // and fill in the fields first. Nothing reacts to a walker until the caller runs
    // SetActive(true).
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Static);
    auto& box = o.AddComponent<engine::BoxShape>();
    box.SetSize({2, 2});
    box.SetTrigger(true);
    return o;
  }
  // A kinematic box far from the region.
  static SceneObject& Walker(const std::string& name, int layer, const std::string& tag = "Untagged") {
    SceneObject& o = SceneObject::Create(name);
    o.SetLayer(layer);
    o.tag = tag;
    // The region's box reaches from -1 to 1 and this one is 0.5 wide, so at x = 20 there is no
    // overlap, and a later MoveTo to 0 is a real entry.
    o.Transform().SetPosition(engine::Vec3(20, 0, 0));
    o.AddComponent<engine::Body2D>().SetType(engine::BodyType2D::Kinematic);
    o.AddComponent<engine::BoxShape>().SetSize({0.5f, 0.5f});
    return o;
  }
  static void MoveTo(SceneObject& o, float x) {
    // Transform and body both get the new position, so that neither still holds the old one when
    // the next frame steps. The jump has no path: the walker is outside in one step and inside in
    // the next.
    o.Transform().SetPosition(engine::Vec3(x, 0, 0));
    o.Get<engine::Body2D>()->SetPosition({x, 0});
  }
  MusicCue& Cue(const std::string& name) {
    // The fixture owns the cues through unique_ptr. Growing the vector moves the pointers and not
    // the cues, so a reference returned earlier stays valid when a test asks for a second cue.
    cues_.push_back(std::make_unique<MusicCue>());
    cues_.back()->name = name;
    MusicCue::MusicChannelInfo info;
    info.clip = engine::Ref<engine::SoundClip>(Clip(name + "_Main", 10.0));
    cues_.back()->channelInfos.push_back(info);
    return *cues_.back();
  }

  AudioManager* manager = nullptr;
  engine::Snapshot* enter = nullptr;
  engine::Snapshot* exit = nullptr;

 private:
  std::vector<std::unique_ptr<MusicCue>> cues_;
};

TEST_F(SceneAudioTest, MusicRegionAppliesItsCueAndSnapshotsAsTheHeroPasses) {
  MusicCue& inside = Cue("Room_A_Inside");
  MusicCue& outside = Cue("Room_A_Outside");
  SceneObject& r = Region("Region_1");
  auto& region = r.AddComponent<MusicRegion>();
  region.enterMusicCue = engine::Ref<MusicCue>(&inside);
  region.exitMusicCue = engine::Ref<MusicCue>(&outside);
  region.enterMusicSnapshot = engine::Ref<engine::Snapshot>(enter);
  region.exitMusicSnapshot = engine::Ref<engine::Snapshot>(exit);
  region.enterTransitionTime = 0.5f;
  r.SetActive(true);
  // Layer 11 against the hero's layer 9 is the difference under test; both walkers have the same
  // shape and the default tag.
  SceneObject& bystander = Walker("Enemy_1", 11);
  SceneObject& hero = Walker("Hero_1", 9);

  // The bystander stays in the box to the end of the test, so the exit cue further down has to
  // come from the hero leaving and not from the box becoming empty.
  MoveTo(bystander, 0);
  Frames(3);
  EXPECT_EQ(manager->CurrentMusicCue(), nullptr) << "only the hero's layer counts";

  MoveTo(hero, 0);
  Frames(2);
  EXPECT_EQ(manager->CurrentMusicCue(), &inside);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), enter);
  MoveTo(hero, 20);
  Frames(2);
  EXPECT_EQ(manager->CurrentMusicCue(), &outside);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), exit);
}

TEST_F(SceneAudioTest, LeavingDuringTheMinesDelayCancelsTheEntry) {
  MusicCue& inside = Cue("Mines_Inside");
  SceneObject& r = Region("Region_1");
  auto& region = r.AddComponent<MusicRegion>();
  // With this flag the entering step waits 2.35 s, during which leaving must cancel it. No exit
  // cue is set, so a null current cue later on can be read as "the enter cue was not applied".
  region.minesDelay = true;
  region.enterMusicCue = engine::Ref<MusicCue>(&inside);
  region.enterMusicSnapshot = engine::Ref<engine::Snapshot>(enter);
  region.exitMusicSnapshot = engine::Ref<engine::Snapshot>(exit);
  r.SetActive(true);
  SceneObject& hero = Walker("Hero_1", 9);

  MoveTo(hero, 0);
  Frames(50);  // 1 s of the 2.35 s
  EXPECT_EQ(manager->CurrentMusicCue(), nullptr);
  MoveTo(hero, 20);
  // 150 frames are 3 s, well past the moment when the abandoned entry would have come due. The
  // exit snapshot is still applied, although the entry it answers never took effect.
  Frames(150);
  EXPECT_EQ(manager->CurrentMusicCue(), nullptr) << "the entering step never ran";
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), exit);

  // Staying through the delay enters after 2.35 s of game time.
  MoveTo(hero, 0);
  // 116 frames are 2.32 s and the next 4 bring it to 2.40 s, so the two checks bracket 2.35 s. The
  // second visit waits the full delay again; the second spent inside earlier does not count.
  Frames(116);
  EXPECT_EQ(manager->CurrentMusicCue(), nullptr);
  Frames(4);
  EXPECT_EQ(manager->CurrentMusicCue(), &inside);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), enter);
}

TEST_F(SceneAudioTest, RidozevirRegionBlendsQuicklyFromAnyOtherCue) {
  // A null current stands for no cue applied. That row has to come first, since the later rows
  // leave their cue on the manager and nothing in the loop takes it off again.
  struct Row {
    const char* current;
    float expectedProgressAfterHalfASecond;
  };
  // enterTransitionTime 4 s: a quarter second of it is 1/8 done; the 1 s blend is half done.
  for (const Row& row : {Row{nullptr, 0.5f}, Row{"Ridozevir", 0.125f}, Row{"Room_B", 0.5f}}) {
    SCOPED_TRACE(row.current != nullptr ? row.current : "no cue");
    if (row.current != nullptr) {
      manager->ApplyMusicCue(&Cue(row.current), 0, 0, false);
      Frames(1);
    }
    SceneObject& r = Region(std::string("Region_") + (row.current != nullptr ? row.current : "none"));
    auto& region = r.AddComponent<MusicRegion>();
    // The flag swaps the region's own 4 s for a 1 s blend unless the current cue is named
    // "Ridozevir". The region has no enter cue, so the cue set above stays current while the
    // snapshot blends.
    region.ridozevir = true;
    region.enterTransitionTime = 4.0f;
    region.enterMusicSnapshot = engine::Ref<engine::Snapshot>(enter);
    r.SetActive(true);
    SceneObject& hero = Walker("Hero_1", 9);
    MoveTo(hero, 0);
    Frames(1);
    ASSERT_EQ(mixer->CurrentSnapshot().Get(), enter);
    // 25 frames are 0.5 s: 0.5 / 1 gives 0.5 for the short blend and 0.5 / 4 gives 0.125 when the
    // region's own time is used. The tolerance of 0.03 leaves room for the frame in which the
    // contact starts.
    Frames(25);
    EXPECT_NEAR(mixer->BlendProgress(), row.expectedProgressAfterHalfASecond, 0.03f);
    engine::Destroy(hero);
    engine::Destroy(r);
    Frames(1);
    // Going back to the exit snapshot makes the next row's check for the enter snapshot
    // meaningful; otherwise it would still be current from this row.
    exit->BlendTo(0);
  }
}

TEST_F(SceneAudioTest, MusicRegionResetCopiesTheStateMachineValues) {
  MusicCue& cue = Cue("Room_C");
  SceneObject& o = SceneObject::Create("Region_1");
  auto& machine = o.AddComponent<engine::Machine>();
  // Reset takes no arguments and finds its values through the machine on the same object, so the
  // machine and its variables must exist before the call. The names, spaces included, are what
  // ties a variable to a field.
  machine.SetName("Music Region");
  engine::VariableTable& v = machine.Variables();
  v.Add("Ridozevir", engine::VarType::Bool);
  v.Add("Mines Delay", engine::VarType::Bool);
  v.Add("Enter Music Cue", engine::VarType::Object)->SetObjectType("MusicCue");
  v.Add("Enter Transition Time", engine::VarType::Float);
  v.Add("Exit Track Event", engine::VarType::String);
  v.SetBool("Mines Delay", true);
  v.SetObject("Enter Music Cue", &cue);
  v.SetFloat("Enter Transition Time", 1.5f);
  v.SetString("Exit Track Event", "Track_2");
  auto& region = o.AddComponent<MusicRegion>();
  region.Reset();
  // "Ridozevir" was added to the table but not set, so this reads the default of a Bool variable.
  EXPECT_FALSE(region.ridozevir);
  EXPECT_TRUE(region.minesDelay);
  EXPECT_EQ(region.enterMusicCue.Get(), &cue);
  EXPECT_FLOAT_EQ(region.enterTransitionTime, 1.5f);
  EXPECT_EQ(region.exitTrackEvent, "Track_2");
}

TEST_F(SceneAudioTest, RegionSetAudioBlendsOncePerStay) {
  SceneObject& r = Region("Region_1");
  auto& region = r.AddComponent<RegionSetAudio>();
  region.atmosSnapshotEnter = engine::Ref<engine::Snapshot>(enter);
  region.atmosSnapshotExit = engine::Ref<engine::Snapshot>(exit);
  region.transitionTime = 1.0f;
  r.SetActive(true);
  // Layer 0 and the default tag are enough here: unlike MusicRegion, this component also answers
  // to bodies that are not the hero.
  SceneObject& crate = Walker("Crate_1", 0);
  MoveTo(crate, 0);
  // 26 frames are 0.52 s of the 1 s blend. If each frame of contact started the blend anew, the
  // progress would stay near 0 instead of 0.5.
  Frames(26);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), enter);
  EXPECT_NEAR(mixer->BlendProgress(), 0.5f, 0.03f) << "continued contact does not restart the blend";
  EXPECT_TRUE(region.entered);
  MoveTo(crate, 20);
  Frames(2);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), exit);
  EXPECT_FALSE(region.entered);
}

TEST_F(SceneAudioTest, GateBlendsForThePlayerTagOnly) {
  SceneObject& g = Region("Gate_1");
  auto& gate = g.AddComponent<GateSetAudio>();
  gate.atmosSnapshot = engine::Ref<engine::Snapshot>(enter);
  g.SetActive(true);
  // This walker has layer 9, which counts as the hero for MusicRegion, but keeps the tag
  // "Untagged". The gate must ignore it, which shows that it decides by tag and not by layer.
  MoveTo(Walker("Enemy_1", 9), 0);
  Frames(2);
  EXPECT_FALSE(mixer->CurrentSnapshot());
  MoveTo(Walker("Hero_1", 9, "Player"), 0);
  Frames(2);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), enter);
}

TEST_F(SceneAudioTest, SceneStartAndActivationSetTheMix) {
  auto& scene = SceneObject::Create("Room_A").AddComponent<SetSceneAudio>();
  scene.actorSnapshot = engine::Ref<engine::Snapshot>(quiet);
  // Adding the component does not touch the mixer yet; the snapshot is applied in the first frame,
  // which leaves time to assign it after AddComponent.
  EXPECT_FALSE(mixer->CurrentSnapshot());
  Frames(1);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), quiet);

  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Lever_1", false);
  auto& onActivation = o.AddComponent<SnapshotOnActivation>();
  onActivation.activationSnapshot = engine::Ref<engine::Snapshot>(enter);
  onActivation.deactivationSnapshot = engine::Ref<engine::Snapshot>(exit);
  o.SetActive(true);
  // No frame runs between SetActive and the check: the snapshot changes within the call itself,
  // for activation and deactivation alike.
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), enter);
  o.SetActive(false);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), exit);
}

TEST_F(SceneAudioTest, MuteRestoresTheLevelItFound) {
  struct Row {
    float dB;
  };
  // The -144 row starts below the floor, so muting raises the level there and unmuting must lower
  // it again. A restore that clamped to the floor would fail this row.
  for (const Row& row : {Row{0.0f}, Row{-6.0f}, Row{-144.0f}}) {
    SCOPED_TRACE(row.dB);
    ASSERT_TRUE(mixer->SetFloat("volActors", row.dB));
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Mute", false);
    auto& mute = o.AddComponent<MuteAudioChannel>();
    EXPECT_EQ(mute.exposedProperty, "volActors");
    mute.mixer = engine::Ref<engine::Mixer>(mixer.get());
    o.SetActive(true);
    // The fallback of 1.0 matches no expected level, so a parameter missing from the mixer fails
    // the check instead of passing by accident.
    EXPECT_FLOAT_EQ(mixer->GetFloat("volActors").value_or(1.0f), MuteAudioChannel::MixerFloorDecibels);
    o.SetActive(false);
    EXPECT_NEAR(mixer->GetFloat("volActors").value_or(1.0f), row.dB, 1e-3f);
    engine::Destroy(o);
  }
  SceneObject& o = SceneObject::Create("Mute_2");
  auto& mute = o.AddComponent<MuteAudioChannel>();
  EXPECT_FLOAT_EQ(mute.Volume(), 1.0f) << "no mixer";
  mute.mixer = engine::Ref<engine::Mixer>(mixer.get());
  // Decibels are 20 * log10(level): 0.1 gives -20 dB, and 10^(-20 / 20) gives 0.1 back. A level of
  // 0 has no logarithm, so the conversion returns -144, while SetVolume writes no less than -80
  // for a negative level.
  mute.SetVolume(0.1f);
  EXPECT_NEAR(mixer->GetFloat("volActors").value_or(0.0f), -20.0f, 1e-4f);
  EXPECT_NEAR(mute.Volume(), 0.1f, 1e-6f);
  mute.SetVolume(-0.5f);
  EXPECT_FLOAT_EQ(mixer->GetFloat("volActors").value_or(0.0f), -80.0f) << "a negative level writes the floor, never NaN";
  EXPECT_FLOAT_EQ(MuteAudioChannel::LinearToDecibel(0.0f), -144.0f);
  EXPECT_NEAR(MuteAudioChannel::DecibelToLinear(-20.0f), 0.1f, 1e-6f);
}

TEST_F(SceneAudioTest, MenuSoundsAreSilentForTheFirstSecondButInTheBootScene) {
  int buildIndex = 1;
  for (const char* sceneName : {"Room_A", "Pre_Menu_Intro"}) {
    SCOPED_TRACE(sceneName);
    engine::Scene& scene = engine::World::AddScene(sceneName, buildIndex++);
    // The active scene and the menu's own scene both carry the name before the menu is activated,
    // because the choice between silence and full volume follows the scene name.
    engine::World::SetActiveScene(scene);
    SceneObject& o = SceneObject::CreateIn(scene, "Menu", false);
    SoundSource& source = o.AddComponent<SoundSource>();
    source.playOnEnable = false;
    source.volume = 0.8f;
    auto& menu = o.AddComponent<MenuAudioController>();
    menu.select = engine::Ref<engine::SoundClip>(Clip("Select", 0.1));
    o.SetActive(true);
    Frames(1);
    const bool boot = std::string(sceneName) == "Pre_Menu_Intro";
    EXPECT_FLOAT_EQ(source.volume, boot ? 0.8f : 0.0f);
    // The one-shot is queued even while the volume is 0, so the silence comes from the source's
    // volume and not from skipping the call. The list holds one entry because the cancel call adds
    // none.
    menu.PlaySelect();
    menu.PlayCancel();  // no clip: nothing
    EXPECT_EQ(source.OneShots().size(), 1u);
    // This makes 50 frames, exactly 1 s, and the source is still silent outside the boot scene.
    // Two more frames pass the limit and bring back the 0.8 it was configured with.
    Frames(49);
    EXPECT_FLOAT_EQ(source.volume, boot ? 0.8f : 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(source.volume, 0.8f);
  }
}

TEST_F(SceneAudioTest, SourcesFollowAMasterAndTakeARandomPitch) {
  SoundSource& master = Source("Master", Clip("Song", 10.0));
  SoundSource& slave = Source("Slave", Clip("Layer", 10.0));
  master.Play();
  slave.Play();
  auto& match = SceneObject::Create("Match").AddComponent<MatchMasterTimeSample>();
  match.master = engine::Ref<SoundSource>(&master);
  match.slave2 = engine::Ref<SoundSource>(&slave);
  Frames(10);
  // The master is only about 0.2 s into its clip, so the jump to 5 s puts the slave far off. One
  // frame has to pull it back to within 2 ms, a tenth of a frame.
  slave.SetTime(5.0f);
  Frames(1);
  EXPECT_NEAR(slave.Time(), master.Time(), 2e-3f);

  SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Cricket", false);
  o.AddComponent<SoundSource>().playOnEnable = false;
  auto& randomizer = o.AddComponent<AudioSourcePitchRandomizer>();
  randomizer.pitchLower = 0.9f;
  randomizer.pitchUpper = 1.1f;
  // The scripted draw must be in place before activation, since the pitch is picked there and no
  // frame follows. A draw of 1.0 selects the top of the range: 0.9 + 1.0 * 0.2 = 1.1.
  engine::Random::Script({1.0f});
  o.SetActive(true);
  EXPECT_FLOAT_EQ(o.Get<SoundSource>()->pitch, 1.1f);
}

TEST_F(SceneAudioTest, AudioPlayerStartsOnceTheHeroIsInPosition) {
  auto player = [this](const std::string& name) -> SoundSource& {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    SoundSource& source = o.AddComponent<SoundSource>();
    // With playOnEnable off, a playing source can be put down to the starter component. Looping
    // keeps the 3 s clip from ending by itself.
    source.playOnEnable = false;
    source.loop = true;
    source.clip = engine::Ref<engine::SoundClip>(Clip(name, 3.0));
    o.AddComponent<StartAudioPlayerAfterHeroInPosition>();
    o.SetActive(true);
    return source;
  };
  SoundSource& waterfall = player("Waterfall");
  Frames(3);
  EXPECT_FALSE(waterfall.IsPlaying()) << "no hero yet";
  SceneObject& hero = SceneObject::CreateIn(engine::World::ActiveScene(), "Hero_1", false);
  HeroController& ctrl = hero.AddComponent<HeroController>();
  hero.SetActive(true);
  Frames(2);
  ASSERT_TRUE(ctrl.isHeroInPosition) << "a hero in a gameplay scene reports in position as it starts";
  EXPECT_TRUE(waterfall.IsPlaying());

  // The second player covers the other waiting case: the hero exists but is not yet in position.
  // The flag is lowered before the player is created, so the starter does not find it raised.
  ctrl.isHeroInPosition = false;
  SoundSource& wind = player("Wind");
  Frames(3);
  EXPECT_FALSE(wind.IsPlaying()) << "the hero is not in position";
  ctrl.isHeroInPosition = true;
  Frames(1);
  EXPECT_TRUE(wind.IsPlaying());
}

}  // namespace
