/*
 * Drives the movie player with made-up videos: a file of placeholder bytes plus a JSON description
 * giving its length, frame rate and size. Handlers append each player event to a shared list, and
 * Events() joins and empties it, so a check sees just what happened since the last one. Time moves
 * only through Frames(), which makes it possible to state exactly which frame and event belong to
 * each step. The remaining tests cover refused sources, output into a material, and the conversion
 * between file URLs and paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/video/MovieClip.h"
#include "engine/video/MoviePlayer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::LogLevel;
using engine::MoviePlayer;

// Eight frames a second and frames of 1/8 s keep every time exact in binary.
constexpr double kStep = 0.125;

// Holds the recorded events and the folder of fake videos. The handlers capture this fixture, so
// they may run only while it lives.
class MoviePlayerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Videos may come only from the data and streaming-assets folders: the test's own folder
    // stands in for the latter.
    engine::App::SetStreamingFolder(PersistentFolder() + "/streaming");
    std::filesystem::create_directories(PersistentFolder() + "/streaming");
  }

  // A video file and its description in the test's folder; the file's bytes do not matter.
  std::string WriteVideo(const std::string& name, const std::string& sidecar) {
    const std::string path = PersistentFolder() + "/streaming/" + name;
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before a player opens it.
    std::ofstream(path) << "not decoded";
    // An empty description writes no .json file at all, which the cases for a missing or linked
    // description rely on.
    if (!sidecar.empty()) std::ofstream(path + ".json") << sidecar;
    return "file://" + path;
  }

  MoviePlayer& MakePlayer(const std::string& url) {
    engine::SceneObject& object = engine::SceneObject::Create("Video_1");
    MoviePlayer& player = object.AddComponent<MoviePlayer>();
    // Playback is left to the test, which calls Play or Prepare itself once the source and
    // handlers are set.
    player.playOnEnable = false;
    player.source = engine::MovieSource::Url;
    player.url = url;
    player.notifyFrames = true;
    Watch(player);
    return player;
  }

  void Watch(MoviePlayer& player) {
    player.prepared.Add([this](MoviePlayer&) { events.push_back("prepared"); });
    player.begun.Add([this](MoviePlayer&) { events.push_back("begun"); });
    // This event carries no frame number, so the handler asks the player, whose frame must already
    // be the one sought.
    player.seeked.Add([this](MoviePlayer& p) { events.push_back(engine::Format("seeked {0}", p.Frame())); });
    player.reachedEnd.Add([this](MoviePlayer&) { events.push_back("end"); });
    player.frameShown.Add([this](MoviePlayer&, int64_t f) { events.push_back(engine::Format("frame {0}", f)); });
    player.failed.Add([this](MoviePlayer&, const std::string& text) { events.push_back("failed: " + text); });
  }

  std::string Events() {
    std::string all;
    for (const auto& e : events) all += (all.empty() ? "" : ", ") + e;
    // Emptying the list here means a call also discards: checking twice in a row gives "" the
    // second time.
    events.clear();
    return all;
  }

  std::vector<std::string> events;
  const std::string oneSecond = R"({"length": 1.0, "fps": 8, "width": 64, "height": 32})";
};

TEST_F(MoviePlayerTest, PreparesOnALaterFrameAndPlaysToItsEnd) {
  MoviePlayer& player = MakePlayer(WriteVideo("Intro.webm", oneSecond));
  player.Play();
  EXPECT_TRUE(player.IsPlaying()) << "a requested play counts while preparing";
  EXPECT_TRUE(player.IsPreparing());
  EXPECT_FALSE(player.Ready());
  // -1 means that no frame has been shown yet; 0 is the first real frame.
  EXPECT_EQ(player.Frame(), -1);
  EXPECT_EQ(Events(), "") << "nothing completes inside the call";

  // This step completes the preparation and shows frame 0 but does not advance time, so the next
  // three steps end at 3 * 0.125 = 0.375.
  Frames(1, kStep);
  EXPECT_TRUE(player.Ready());
  EXPECT_EQ(player.Length(), 1.0);
  EXPECT_EQ(player.FrameCount(), 8);
  EXPECT_EQ(player.Width(), 64);
  EXPECT_EQ(Events(), "prepared, frame 0, begun");

  Frames(3, kStep);
  EXPECT_EQ(Events(), "frame 1, frame 2, frame 3");
  EXPECT_DOUBLE_EQ(player.Time(), 0.375);
  // Four steps show frames 4 to 7. The fifth brings the time to 8 * 0.125 = 1.0, the length, so it
  // raises the end and shows no frame 8; the last picture stays at 7.
  Frames(5, kStep);
  EXPECT_EQ(Events(), "frame 4, frame 5, frame 6, frame 7, end");
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Frame(), 7);
  Frames(2, kStep);
  EXPECT_EQ(Events(), "") << "stopped at the end";
}

TEST_F(MoviePlayerTest, LoopingWrapsAtTheEndAndGoesOn) {
  MoviePlayer& player = MakePlayer(WriteVideo("Loop.webm", oneSecond));
  player.looping = true;
  player.notifyFrames = false;
  player.Play();
  // One step to prepare and eight to play the full second. The end is still reported, and the time
  // wraps to exactly 0.
  Frames(1 + 8, kStep);
  EXPECT_EQ(Events(), "prepared, begun, end");
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_DOUBLE_EQ(player.Time(), 0.0);
  EXPECT_EQ(player.Frame(), 0);
  Frames(3, kStep);
  EXPECT_EQ(player.Frame(), 3);
}

TEST_F(MoviePlayerTest, SeeksCompleteOnALaterFrameAndHeldFramesStall) {
  MoviePlayer& player = MakePlayer(WriteVideo("Seek.webm", oneSecond));
  player.notifyFrames = false;
  // A seek made before preparation is dropped, not kept for later: after Prepare the only event is
  // "prepared".
  player.SetTime(0.5);
  EXPECT_FALSE(player.IsSeeking()) << "nothing to seek before preparation";
  player.Prepare();
  Frames(1, kStep);
  ASSERT_TRUE(player.CanSeek());
  player.SetTime(0.5);
  EXPECT_TRUE(player.IsSeeking());
  EXPECT_EQ(Events(), "prepared");
  Frames(1, kStep);
  // 0.5 s * 8 frames a second = frame 4.
  EXPECT_EQ(Events(), "seeked 4");
  EXPECT_DOUBLE_EQ(player.Time(), 0.5);

  player.Play();
  // Two steps move only from frame 4 to 5, because the first one begins playback without
  // advancing.
  Frames(2, kStep);
  EXPECT_EQ(player.Frame(), 5);
  player.HoldFrames(true);
  Frames(4, kStep);
  EXPECT_EQ(player.Frame(), 5) << "a stalled picture";
  EXPECT_TRUE(player.IsPlaying());
  player.HoldFrames(false);
  // One step after the release leads to 6, not 10: the four held steps are not caught up.
  Frames(1, kStep);
  EXPECT_EQ(player.Frame(), 6);
}

TEST_F(MoviePlayerTest, LateFramesAreShownOneByOneUnlessDropped) {
  for (bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "drop" : "keep");
    MoviePlayer& player = MakePlayer(WriteVideo("Late.webm", oneSecond));
    player.notifyFrames = false;
    player.dropLateFrames = drop;
    player.Play();
    Frames(1, kStep);
    // One engine frame spanning three video frames. When dropping, the player jumps to frame 3 at
    // 0.375 s; otherwise it shows frame 1 and its time stays with the picture at 0.125 s.
    Frames(1, 3 * kStep);  // a long frame
    EXPECT_EQ(player.Frame(), drop ? 3 : 1);
    EXPECT_DOUBLE_EQ(player.Time(), drop ? 0.375 : 0.125);
  }
}

TEST_F(MoviePlayerTest, AMissingFileOrDescriptionFailsAndLeavesThePlayerIdle) {
  struct Case {
    const char* label;
    std::string url;
    std::string says;
  };
  const std::string folder = PersistentFolder() + "/streaming";
  // A real video outside the two folders, and a link inside that leads to it.
  WriteVideo("Outside.webm", oneSecond);
  // The description is moved along with the video, so a refusal cannot be put down to a missing
  // file.
  std::filesystem::rename(folder + "/Outside.webm", PersistentFolder() + "/Outside.webm");
  std::filesystem::rename(folder + "/Outside.webm.json", PersistentFolder() + "/Outside.webm.json");
  std::filesystem::create_directory_symlink(PersistentFolder(), folder + "/link");
  const std::string up = "file://" + folder + "/../Outside.webm";
  // %2e and %2E both decode to a dot, so the folder check has to look at the decoded path.
  const std::string escapedUp = "file://" + folder + "/%2e%2E/Outside.webm";
  const std::string linked = "file://" + folder + "/link/Outside.webm";
  const std::string absolute = "file://" + PersistentFolder() + "/Outside.webm";
  // A video inside whose description is a link to the one outside.
  const std::string linkedSidecar = WriteVideo("Inside.webm", "");
  std::filesystem::create_symlink(PersistentFolder() + "/Outside.webm.json", folder + "/Inside.webm.json");
  // The message quotes the URL as it was given, with its escapes and ".." left as they are.
  auto refused = [](const std::string& url) {
    return "'" + url + "' is not a file inside the data or streaming-assets folder";
  };
  // The files are written while this array is built, so they all exist before the first case runs.
  // The expected texts tell three stages apart: the URL's form, the file's place and presence, and
  // the content of the description.
  const Case cases[] = {
      {"a file outside both folders", absolute, refused(absolute)},
      {"a step up", up, refused(up)},
      {"an escaped step up", escapedUp, refused(escapedUp)},
      {"a link that leads out", linked, refused(linked)},
      {"a description that is a link leading out", linkedSidecar,
       "video description '" + folder + "/Inside.webm.json' is not a file inside the data or streaming-assets folder"},
      {"no file", "file://" + folder + "/Missing.webm", "no video file at '" + folder + "/Missing.webm'"},
      {"no sidecar", WriteVideo("Bare.webm", ""), "no video description at '" + folder + "/Bare.webm.json'"},
      {"bad sidecar", WriteVideo("Bad.webm", R"({"length": -1, "fps": 8, "width": 4, "height": 4})"),
       "video description '" + folder + "/Bad.webm.json' needs a positive length, fps, width and height"},
      {"sidecar with a number beyond double range", WriteVideo("Huge.webm", R"({"length": 1e400})"),
       "video description '" + folder +
           "/Huge.webm.json' is not JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
      {"not a file url", "https://example.invalid/Intro.webm", "'https://example.invalid/Intro.webm' is not an absolute file URL"},
      {"relative path", "file://Intro.webm", "'file://Intro.webm' is not an absolute file URL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    log.Clear();
    MoviePlayer& player = MakePlayer(c.url);
    player.Play();
    // Checked without running a frame: unlike a successful preparation, these failures are
    // reported inside Play.
    EXPECT_EQ(Events(), "failed: " + c.says);
    EXPECT_TRUE(player.HasFailed());
    EXPECT_FALSE(player.IsPreparing());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Ready());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Frames(2, kStep);
    EXPECT_EQ(Events(), "") << "a failed player stays idle";
  }
}

TEST_F(MoviePlayerTest, ClipSourceAndMaterialOverride) {
  engine::SceneObject& quad = engine::SceneObject::Create("Quad_1");
  auto& renderer = quad.AddComponent<engine::MeshDraw>();
  auto material = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
  renderer.SetSharedMaterial(material);
  auto clip = std::make_shared<engine::MovieClip>(2.0, 24.0, 320, 180);
  clip->name = "Intro";

  MoviePlayer& player = quad.AddComponent<MoviePlayer>();
  player.playOnEnable = false;
  // No clip or source has been set, and the error logged shows that a clip is what the player
  // looks for by default.
  player.Play();
  EXPECT_FALSE(player.IsPlaying()) << "no clip: failed at once";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "MoviePlayer 'Quad_1': no clip to play"));

  // The player gets a plain pointer, and the local shared_ptr keeps the clip alive while it plays.
  player.clip = clip.get();
  player.renderMode = engine::MovieRenderMode::MaterialOverride;
  player.targetRenderer = &renderer;
  // An earlier failure is not final: once a clip is set, Play starts over.
  player.Play();
  Frames(1, kStep);
  ASSERT_TRUE(player.Ready());
  // 2 s * 24 frames a second = 48.
  EXPECT_EQ(player.FrameCount(), 48);
  ASSERT_NE(player.OutputTexture(), nullptr);
  // The override puts the player's own texture into the renderer's material, so the two pointers
  // must be equal.
  EXPECT_EQ(material->MainTexture().get(), player.OutputTexture());
  EXPECT_EQ(player.OutputTexture()->Width(), 320);
  EXPECT_NE(player.OutputTexture()->NativeHandle(), 0);
}

TEST(MovieUrlTest, OnlyAbsoluteFileUrls) {
  EXPECT_EQ(MoviePlayer::FilePathOfUrl("file:///data/My%20Intro.webm"), "/data/My Intro.webm");
  EXPECT_EQ(MoviePlayer::FilePathOfUrl("file:///a/b"), "/a/b");
  // In turn: no path, a host before the path, no scheme, an escape cut short, an escaped NUL
  // character, and another scheme.
  for (const char* bad : {"file://", "file://host/a", "/data/a.webm", "file:///a%2", "file:///a%00b", "http://x/a"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(MoviePlayer::FilePathOfUrl(bad).has_value());
  }
}

TEST_F(MoviePlayerTest, DescriptionsBeyondTheBoundsAreRefused) {
  // Each row has one value that is too large. Unlike 1e400, these fit in a double and parse as
  // JSON, so it takes a check of the values to refuse them. In the first row, length * fps would
  // even exceed the range of a double.
  for (const char* sidecar : {R"({"length": 1e308, "fps": 30, "width": 64, "height": 32})",
                              R"({"length": 2, "fps": 1e9, "width": 64, "height": 32})",
                              R"({"length": 2, "fps": 30, "width": 64, "height": 1e6})"}) {
    SCOPED_TRACE(sidecar);
    MoviePlayer& player = MakePlayer(WriteVideo("Huge.webm", sidecar));
    player.Play();
    EXPECT_TRUE(player.HasFailed());
    EXPECT_FALSE(player.IsPlaying());
  }
}

TEST(MovieUrlTest, PathsBecomeUrlsThatReadBack) {
  EXPECT_EQ(MoviePlayer::UrlOfFilePath("/data/streaming/Intro.webm"), "file:///data/streaming/Intro.webm");
  // Slashes stay as separators. The percent sign must be escaped as well, or reading the URL back
  // would take it for the start of an escape.
  EXPECT_EQ(MoviePlayer::UrlOfFilePath("/a b/%#?.mp4"), "file:///a%20b/%25%23%3F.mp4");
  // Covers reserved characters, bytes outside ASCII in two-byte UTF-8 sequences, and a path that
  // needs no escaping; each must come back byte for byte.
  for (const std::string path : {"/a b/%#?.mp4", "/d\xC3\xA9j\xC3\xA0/x.webm", "/x/y"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(MoviePlayer::FilePathOfUrl(MoviePlayer::UrlOfFilePath(path)), path);
  }
  // Paths that cannot become a URL give an empty string: relative, empty, or holding a NUL.
  EXPECT_EQ(MoviePlayer::UrlOfFilePath("relative/a.webm"), "");
  EXPECT_EQ(MoviePlayer::UrlOfFilePath(""), "");
  // The explicit length of 4 keeps the NUL and the "b" in the view; without it the text would end
  // after "/a" and be accepted.
  EXPECT_EQ(MoviePlayer::UrlOfFilePath(std::string_view("/a\0b", 4)), "");
}

}  // namespace
