/*
 * Exercises the embedded video player directly, with no cinematic around it, against short clips
 * and described video files. The fixture owns one player at a time, and the tests step engine
 * frames and call Tick themselves where the per-frame work matters. They compare the player's own
 * flags with the engine component beneath it, because the two may differ, as when a play is
 * requested before the video is prepared. Each Make replaces the player, so references to an
 * earlier one end there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/video/MoviePlayer.h"
#include "presentation/Cinematics/CinematicFormatUtils.h"
#include "presentation/Cinematics/CinematicVideoPlayer.h"
#include "presentation/Cinematics/CinematicVideoPlayerConfig.h"
#include "presentation/Cinematics/EmbeddedCinematicVideoPlayer.h"
#include "presentation/Cinematics/StreamingCinematicVideoPlayer.h"
#include "tests/cinematics/CinematicFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using engine::PlatformId;
using Tolvane::Cinematics::CinematicFormats;
using Tolvane::Cinematics::CinematicFormatUtils;
using Tolvane::Cinematics::CinematicVideoFaderStyles;
using Tolvane::Cinematics::CinematicVideoPlayer;
using Tolvane::Cinematics::CinematicVideoPlayerConfig;
using Tolvane::Cinematics::CinematicVideoReference;
using Tolvane::Cinematics::EmbeddedCinematicVideoPlayer;
using Tolvane::Cinematics::StreamingCinematicVideoPlayer;

class CinematicVideoPlayerTest : public testsupport::EngineTest, protected cinematictest::CinematicParts {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseStreamingFolder(PersistentFolder());
  }

  void TearDown() override {
    // The player is released while the engine world still exists, since it refers to a quad, a
    // sound source and a component in that world.
    player.reset();
    // The platform is static state that the path test changes. Other tests write Intro.webm and
    // depend on the Linux player's format to find it.
    engine::App::SetPlatform(PlatformId::LinuxPlayer);
    EngineTest::TearDown();
  }

  // A player of `reference` on a fresh quad.
  EmbeddedCinematicVideoPlayer& Make(CinematicVideoReference& reference) {
    quad = &Quad();
    // The new player is created before the assignment destroys the old one, so both exist for a
    // moment. The old one must not undo what the new one has set up.
    player = CinematicVideoPlayer::Create(CinematicVideoPlayerConfig(
        &reference, engine::Ref<engine::MeshDraw>(quad), engine::Ref<engine::SoundSource>(source),
        CinematicVideoFaderStyles::Black, 1.0f));
    // The cast is unchecked and relies on Create building an EmbeddedCinematicVideoPlayer for this
    // configuration.
    return static_cast<EmbeddedCinematicVideoPlayer&>(*player);
  }

  // Call this only before Dispose: afterwards VideoComponent is null, and the EXPECT records that
  // but does not stop the dereference.
  engine::MoviePlayer& Component() {
    auto& embedded = static_cast<EmbeddedCinematicVideoPlayer&>(*player);
    engine::MoviePlayer* component = embedded.VideoComponent();
    EXPECT_NE(component, nullptr);
    return *component;
  }

  // Runs frames of `delta` with the owner's per-frame step, until `done` or `limit` frames.
  template <class Done>
  int RunUntil(Done done, double delta, int limit) {
    // The engine's frame comes first, then the player's Tick, then the condition. The count starts
    // at 1, so the result times `delta` is the time that has passed; -1 means the limit was
    // reached.
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1, delta);
      player->Tick();
      if (done()) return frame;
    }
    return -1;
  }

  std::unique_ptr<CinematicVideoPlayer> player;
  engine::MeshDraw* quad = nullptr;
};

TEST_F(CinematicVideoPlayerTest, ThePathFollowsThePlatformsFormat) {
  struct Case {
    PlatformId platform;
    CinematicFormats format;
    const char* file;
  };
  // Linux alone gets WebM; the others get MP4, and the Switch a format of its own that shares the
  // .mp4 extension. The format is therefore checked as well as the path.
  for (const Case& c : {Case{PlatformId::LinuxPlayer, CinematicFormats::WEBM_VP8_1080_Any_Vorbis_48000, "Intro.webm"},
                        Case{PlatformId::Android, CinematicFormats::MP4_H264_1080_Any_AAC_48000, "Intro.mp4"},
                        Case{PlatformId::WindowsPlayer, CinematicFormats::MP4_H264_1080_Any_AAC_48000, "Intro.mp4"},
                        Case{PlatformId::MacPlayer, CinematicFormats::MP4_H264_1080_Any_AAC_48000, "Intro.mp4"},
                        Case{PlatformId::SwitchConsole, CinematicFormats::MP4_H264_720_60_AAC_48000, "Intro.mp4"}}) {
    SCOPED_TRACE(c.file);
    engine::App::SetPlatform(c.platform);
    EXPECT_EQ(StreamingCinematicVideoPlayer::FormatFor(engine::App::Platform()), c.format);
    // No video is written in this test, as the path is made from the name and the platform alone,
    // whether or not the file exists.
    EmbeddedCinematicVideoPlayer& made = Make(Reference("Intro"));
    EXPECT_EQ(made.GetAbsolutePath(), engine::Files::Combine(streaming, c.file));
  }
  EXPECT_EQ(CinematicFormatUtils::GetExtension(CinematicFormats::MP4_H264_720_60_AAC_48000), ".mp4");
  EXPECT_EQ(CinematicFormatUtils::GetExtension(CinematicFormats::WEBM_VP8_1080_Any_Vorbis_48000), ".webm");
  // A value outside the enum gives an empty extension and a logged error rather than a read past
  // the known formats.
  EXPECT_EQ(CinematicFormatUtils::GetExtension(static_cast<CinematicFormats>(3)), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CinematicFormatUtils.GetExtension: format 3 is out of range"));
}

TEST_F(CinematicVideoPlayerTest, TheFileWinsOverTheEmbeddedClipWhichIsTheFallback) {
  CinematicVideoReference& reference = Reference("Intro");
  reference.embeddedVideoClip = &Clip(3.0, 24.0);
  // The file is 2 s long and the clip 3 s, so the length read after a frame tells which of them
  // was opened.
  WriteVideo("Intro.webm", Description(2.0, 30.0));
  Make(reference);
  EXPECT_EQ(Component().source, engine::MovieSource::Url);
  EXPECT_EQ(engine::MoviePlayer::FilePathOfUrl(Component().url), engine::Files::Combine(streaming, "Intro.webm"));
  Frames(1);
  EXPECT_DOUBLE_EQ(Component().Length(), 2.0);

  // The same reference once its file has gone.
  std::filesystem::remove(engine::Files::Combine(streaming, "Intro.webm"));
  // The choice between file and clip is made when the player is created, so a new player is needed
  // to see that the file has gone. Falling back to the clip is not an error, hence the empty log.
  Make(reference);
  EXPECT_EQ(Component().source, engine::MovieSource::Clip);
  Frames(1);
  EXPECT_DOUBLE_EQ(Component().Length(), 3.0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CinematicVideoPlayerTest, TheNameIsJoinedAsItIsAndALinkedFileIsPlayed) {
  // The streaming folder where the game ships it, inside the data folder; the video itself
  // elsewhere in the data, reached through links of the video's name.
  UseStreamingFolder(engine::App::DataFolder());
  const std::string elsewhere = engine::Files::Combine(engine::App::DataFolder(), "videos");
  std::filesystem::create_directories(elsewhere);
  const std::string real = engine::Files::Combine(elsewhere, "Intro_Final.webm");
  // The content is never decoded; the length and rate come from the .json description beside it.
  // Both files are linked below, because the description goes by the video's name with .json
  // added.
  std::ofstream(real) << "not decoded";
  std::ofstream(real + ".json") << Description(2.0, 30.0);
  std::filesystem::create_symlink(real, engine::Files::Combine(streaming, "Intro.webm"));
  std::filesystem::create_symlink(real + ".json", engine::Files::Combine(streaming, "Intro.webm.json"));

  CinematicVideoReference& reference = Reference("Intro");
  reference.embeddedVideoClip = &Clip(3.0, 24.0);
  EmbeddedCinematicVideoPlayer& made = Make(reference);
  EXPECT_EQ(made.GetAbsolutePath(), engine::Files::Combine(streaming, "Intro.webm"));
  EXPECT_EQ(Component().source, engine::MovieSource::Url);
  Frames(1);
  EXPECT_DOUBLE_EQ(Component().Length(), 2.0) << "the linked video, not the embedded clip";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // Names are not confined: a step up is joined as written.
  EXPECT_EQ(Make(Reference("../Beside")).GetAbsolutePath(), engine::Files::Combine(streaming, "../Beside.webm"));
}

TEST_F(CinematicVideoPlayerTest, NothingToPlayIsOneLineAndNeitherLoadingNorPlaying) {
  struct Case {
    const char* name;
    std::string sidecar;  // empty: no file at all
    bool withQuad;
  };
  for (const Case& c : {Case{"no file and no clip", "", true}, Case{"a broken description", R"({"length": "long"})", true},
                        Case{"a description of no size", Description(2.0, 30.0, 0, 0), true},
                        Case{"no quad to show it on", "", false}}) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Written before the player is made, because the player picks its source at creation. An empty
    // sidecar means that no file is written and the name Nothing is used instead.
    if (!c.sidecar.empty()) WriteVideo("Broken.webm", c.sidecar);
    CinematicVideoReference& reference = Reference(c.sidecar.empty() ? "Nothing" : "Broken");
    if (c.withQuad) {
      Make(reference);
    } else {
      // Make always supplies a quad, so this case builds the configuration by hand with an empty
      // quad and an empty source.
      player = CinematicVideoPlayer::Create(CinematicVideoPlayerConfig(
          &reference, engine::Ref<engine::MeshDraw>(), engine::Ref<engine::SoundSource>(),
          CinematicVideoFaderStyles::Black, 1.0f));
    }
    player->Play();
    EXPECT_FALSE(player->IsLoading());
    EXPECT_FALSE(player->IsPlaying());
    Frames(3);
    player->Tick();
    EXPECT_FALSE(player->IsLoading());
    EXPECT_FALSE(player->IsPlaying());
    // Creation, Play, three frames and a Tick have all run by now, so a failure reported again by
    // one of them would raise the count above one.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(static_cast<EmbeddedCinematicVideoPlayer&>(*player).HasFailed());
  }
}

TEST_F(CinematicVideoPlayerTest, PlayBeforePreparationIsCarriedOutOncePrepared) {
  CinematicVideoReference& reference = Reference("Intro");
  reference.embeddedVideoClip = &Clip(4.0, 30.0);
  EmbeddedCinematicVideoPlayer& made = Make(reference);
  EXPECT_TRUE(made.IsLoading());
  EXPECT_TRUE(made.SkipFrameOnDrop()) << "taken from the component";
  // Sets the field and not the component: the value waits there and reaches the component during
  // preparation, as the last check shows.
  made.skipFrameOnDrop = false;
  made.Play();
  EXPECT_TRUE(made.IsPlaying()) << "a requested play counts while preparing";
  // The request is only remembered at this point. The component starts in the next frame, once it
  // is prepared, and the remembered request is then cleared so that it cannot start the video
  // twice.
  EXPECT_FALSE(Component().IsPlaying());
  EXPECT_TRUE(made.isPlayEnqueued);
  Frames(1);
  EXPECT_TRUE(made.isPrepared);
  EXPECT_FALSE(made.IsLoading());
  EXPECT_TRUE(Component().IsPlaying());
  EXPECT_TRUE(made.IsPlaying());
  EXPECT_FALSE(made.isPlayEnqueued) << "started";
  EXPECT_FALSE(Component().dropLateFrames) << "skip-on-drop is applied at preparation";
}

TEST_F(CinematicVideoPlayerTest, APlayFromARequestedTimeWaitsForItsSeek) {
  CinematicVideoReference& reference = Reference("Intro");
  reference.embeddedVideoClip = &Clip(4.0, 30.0);
  reference.audio = &Sound("Intro audio", 4.0);
  EmbeddedCinematicVideoPlayer& made = Make(reference);
  // The video is prepared first, so that Play below has only the seek to wait for and not the
  // preparation as well.
  Frames(1);
  ASSERT_TRUE(Component().Ready());
  made.requestedTime = 1.5f;
  made.Play();
  EXPECT_TRUE(made.isSeeking);
  EXPECT_FALSE(Component().IsPlaying()) << "not before the seek";
  EXPECT_FALSE(source->IsPlaying());
  // The seek completes within this frame, and picture and sound start together from there. The
  // sound has then already moved on by the frame's 0.02 s, to 1.52 s, while the video still reads
  // 1.5 s.
  Frames(1);
  EXPECT_FALSE(made.isSeeking);
  EXPECT_TRUE(Component().IsPlaying());
  EXPECT_NEAR(Component().Time(), 1.5, 1e-6);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 1.5f + 0.02f, 1e-4f) << "the separate sound from the same time, one frame on";
  EXPECT_FLOAT_EQ(made.lastSeekedTime, 1.5f);
}

TEST_F(CinematicVideoPlayerTest, AStalledPictureNearTheEndIsStoppedAfterFourFrames) {
  struct Case {
    double fps;
    double frameDuration;  // the stall measure: 1/30 for 30 fps and below
  };
  // Four frames of the 60 fps clip are 4 / 60 s, about 0.067 s. For the 24 fps clip the measure is
  // 1 / 30 s and not 1 / 24 s, so the stop comes after 4 / 30 s, about 0.133 s.
  for (const Case& c : {Case{60.0, 1.0 / 60.0}, Case{24.0, 1.0 / 30.0}}) {
    SCOPED_TRACE(c.fps);
    CinematicVideoReference& reference = Reference("Intro");
    reference.embeddedVideoClip = &Clip(4.0, c.fps);
    EmbeddedCinematicVideoPlayer& made = Make(reference);
    made.Play();
    // Finer than a frame of either clip, so the moment of the stop is known to within 1 / 120 s:
    // about 8 steps for the first clip and 16 for the second.
    constexpr double delta = 1.0 / 120.0;
    // Large steps of 0.05 s bring the 4 s video close to its end quickly, and HoldFrames then
    // freezes the picture. The check against 0 catches a -1 from a video that never got there.
    ASSERT_GT(RunUntil([&] { return Component().Time() >= 3.8; }, 0.05, 200), 0);
    Component().HoldFrames(true);
    const int stoppedAfter = RunUntil([&] { return !Component().IsPlaying(); }, delta, 100);
    EXPECT_GE(stoppedAfter * delta, 4.0 * c.frameDuration - 1e-6);
    EXPECT_LE(stoppedAfter * delta, 4.0 * c.frameDuration + delta + 1e-6);
    EXPECT_FALSE(made.isStopped) << "the component is stopped, not the player";
    EXPECT_FALSE(made.IsPlaying());
  }
}

TEST_F(CinematicVideoPlayerTest, AFrozenPictureInTheMiddleOrALoopIsNotStopped) {
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping, near the end" : "mid-video");
    CinematicVideoReference& reference = Reference("Intro");
    reference.embeddedVideoClip = &Clip(4.0, 60.0);
    EmbeddedCinematicVideoPlayer& made = Make(reference);
    made.SetIsLooping(loop);
    made.Play();
    // The loop is frozen at 3.9 s, where a video that does not loop would be stopped, so only
    // looping can explain that it goes on. The other is frozen halfway, far from the end.
    const double until = loop ? 3.9 : 2.0;
    ASSERT_GT(RunUntil([&] { return Component().Time() >= until; }, 0.05, 200), 0);
    Component().HoldFrames(true);
    // Here -1 is the wanted answer: 40 steps of 0.05 s are 2 s, many times the four frames that
    // would end a stalled picture near the end.
    EXPECT_EQ(RunUntil([&] { return !Component().IsPlaying(); }, 0.05, 40), -1);
    EXPECT_TRUE(made.IsPlaying());
  }
}

TEST_F(CinematicVideoPlayerTest, StopLeavesASeparateSoundPlayingAndStopsTheVideosOwn) {
  for (const bool separate : {true, false}) {
    SCOPED_TRACE(separate ? "separate audio clip" : "the video's own track");
    CinematicVideoReference& reference = Reference("Intro");
    reference.embeddedVideoClip = &Clip(4.0, 30.0);
    if (separate) reference.audio = &Sound("Intro audio", 4.0);
    EmbeddedCinematicVideoPlayer& made = Make(reference);
    // With no separate audio both sides are null, which shows that a clip left on the source by an
    // earlier player has been taken off.
    EXPECT_EQ(source->clip.Get(), reference.audio.Get()) << "the source takes the separate clip, or none";
    // Has to come after Make, which leaves the source without a clip. The source is also started
    // by hand further down, since the player does not start it without a separate clip.
    if (!separate) source->clip = &Sound("Track 0", 4.0);  // what the video's own track sounds through
    made.Play();
    Frames(2);
    if (!separate) source->Play();
    ASSERT_TRUE(source->IsPlaying());
    made.Stop();
    EXPECT_TRUE(made.isStopped);
    EXPECT_FALSE(Component().IsPlaying());
    EXPECT_FALSE(made.IsPlaying());
    EXPECT_FALSE(made.IsLoading());
    // A separate sound plays on after Stop, while the sound of the video's own track ends with the
    // picture.
    EXPECT_EQ(source->IsPlaying(), separate);
  }
}

TEST_F(CinematicVideoPlayerTest, WithoutASeparateClipTheSourceIsOnlyStopped) {
  CinematicVideoReference& reference = Reference("Intro");
  reference.embeddedVideoClip = &Clip(4.0, 30.0);
  EmbeddedCinematicVideoPlayer& made = Make(reference);
  ASSERT_EQ(source->clip.Get(), nullptr);
  made.Play();
  Frames(1);
  ASSERT_TRUE(Component().IsPlaying()) << "the video started, and with it the sound step";
  // Called directly with a start time while the source has no clip. It must leave the source
  // silent and not ask it to play, which the warning count would reveal.
  made.PlayAudio(1.5f);
  Frames(2);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->clip.Get(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a source without a clip is not asked to play";
}

TEST_F(CinematicVideoPlayerTest, DisposePutsThePictureBackAndASecondDisposeDoesNothing) {
  CinematicVideoReference& reference = Reference("Intro");
  reference.embeddedVideoClip = &Clip(4.0, 30.0);
  EmbeddedCinematicVideoPlayer& made = Make(reference);
  made.Play();
  Frames(2);
  EXPECT_NE(material->GetTexture("_MainTex"), originalTexture) << "the video shows";
  // Taken before Dispose, after which the player no longer gives the component out. The reference
  // turns false once the component is destroyed, which takes the extra frame below.
  const engine::Ref<engine::MoviePlayer> component(&Component());
  made.Dispose();
  EXPECT_TRUE(made.isDisposed);
  EXPECT_EQ(made.VideoComponent(), nullptr);
  EXPECT_EQ(material->GetTexture("_MainTex"), originalTexture);
  EXPECT_FALSE(made.IsPlaying());
  Frames(1);
  EXPECT_FALSE(component) << "the engine's component is destroyed";

  // A third texture makes a second restore visible: if Dispose ran its work again, the original
  // texture would replace this one.
  auto other = std::make_shared<engine::Texture>(2, 2);
  material->SetTexture("_MainTex", other);
  made.Dispose();
  EXPECT_EQ(material->GetTexture("_MainTex"), other) << "nothing is put back twice";
}

TEST_F(CinematicVideoPlayerTest, PropertiesMapToTheComponentAndTheSource) {
  CinematicVideoReference& reference = Reference("Intro");
  reference.embeddedVideoClip = &Clip(4.0, 30.0);
  EmbeddedCinematicVideoPlayer& made = Make(reference);
  // No frame has run yet, so the setters have to reach the component and the source at once, even
  // before the video is prepared.
  made.SetIsLooping(true);
  EXPECT_TRUE(Component().looping);
  EXPECT_TRUE(made.IsLooping());
  made.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  EXPECT_FLOAT_EQ(made.Volume(), 0.25f);
  made.SetSkipFrameOnDrop(true);
  EXPECT_TRUE(Component().dropLateFrames);
  made.SetSkippedStartFrames(7);
  EXPECT_EQ(made.SkippedStartFrames(), 7);
  EXPECT_EQ(made.Config().FaderStyle(), CinematicVideoFaderStyles::Black);
  // Wrapping one side in std::string makes this a comparison of characters; two plain character
  // pointers would be compared by address.
  EXPECT_EQ(EmbeddedCinematicVideoPlayer::TEXTURE_PROP_NAME, std::string("_MainTex"));
}

}  // namespace
