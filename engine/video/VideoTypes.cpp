// Registration of the video types, so that scene files can name a player and clips load from
// the data: a clip file is {"length": seconds, "fps": 30, "width": 1920, "height": 1080,
// "audioTracks": 1}.

#include <cmath>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Format.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Assets.h"
#include "engine/scene/TextData.h"
#include "engine/video/MovieClip.h"
#include "engine/video/MoviePlayer.h"

namespace {

// Length, rate and both sizes start at zero, which LoadMovieClip refuses, so a value that was
// never filled in cannot pass for a real one. Zero audio tracks is accepted.
struct MovieClipFile {
  double length = 0.0;
  double fps = 0.0;
  int width = 0;
  int height = 0;
  int audioTracks = 0;
};

std::unique_ptr<engine::Object> LoadMovieClip(const engine::TextData& source, std::string& error) {
  MovieClipFile file;
  const engine::JsonReadResult read = engine::Json::Read(source.Text(), file);
  if (!read) {
    error = engine::Format("Movie clip asset \"{0}\": {1}", source.name, read.message);
    return nullptr;
  }
  using engine::MoviePlayer;
  // A NaN fails isfinite and is refused along with zero and negative values; the upper limits
  // themselves pass. They keep frame numbers small: 1,000,000 seconds at 1000 frames a second is
  // 1,000,000,000 frames.
  if (!(std::isfinite(file.length) && file.length > 0.0 && file.length <= MoviePlayer::MaxLength) ||
      !(std::isfinite(file.fps) && file.fps > 0.0 && file.fps <= MoviePlayer::MaxFrameRate) || file.width <= 0 ||
      file.height <= 0 || file.width > int(MoviePlayer::MaxSize) || file.height > int(MoviePlayer::MaxSize) ||
      file.audioTracks < 0) {
    error = engine::Format("Movie clip asset \"{0}\": needs a positive length, fps, width and height", source.name);
    return nullptr;
  }
  return std::make_unique<engine::MovieClip>(file.length, file.fps, file.width, file.height, file.audioTracks);
}

// The constant exists so that the lambda runs during static initialisation, with no call from
// elsewhere.
const bool loaderRegistered = [] {
  engine::Assets::RegisterLoader(std::type_index(typeid(engine::MovieClip)), &LoadMovieClip);
  return true;
}();

}  // namespace

// The field names here are the keys of a clip file, so renaming one changes the file format.
REFLECT_RECORD_NAMED(MovieClipFile, "MovieClipFile") {
  REFLECT_FIELD(length);
  REFLECT_FIELD(fps);
  REFLECT_FIELD(width);
  REFLECT_FIELD(height);
  REFLECT_FIELD(audioTracks);
}

REFLECT_ENUM(engine::MovieSource, "MovieSource") {
  REFLECT_ENUM_VALUE(Clip);
  REFLECT_ENUM_VALUE(Url);
}

// No factory, because a clip gets its values through its constructor, as in LoadMovieClip.
REFLECT_TYPE(engine::MovieClip, engine::Object) {
  REFLECT_READONLY_PROPERTY(length, Length);
  REFLECT_READONLY_PROPERTY(frameRate, FrameRate);
  REFLECT_NO_FACTORY();
}

// Fields absent here, such as targetTexture and prepareFrames, keep their defaults unless code
// sets them.
REFLECT_TYPE(engine::MoviePlayer, engine::Component) {
  REFLECT_FIELD(source);
  REFLECT_FIELD(url);
  REFLECT_FIELD(clip);
  REFLECT_FIELD(playOnEnable);
  REFLECT_FIELD(looping);
  REFLECT_METHOD(Prepare);
  REFLECT_METHOD(Play);
  REFLECT_METHOD(Pause);
  REFLECT_METHOD(Stop);
}
