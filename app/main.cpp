// Boots the engine on a data folder through its boot scene (or the first scene of its build
// list), runs the start-up hooks and a number of frames at a fixed step (or until something
// asks to quit), and reports what it did.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Startup.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"

namespace {

struct Options {
  std::string dataFolder = "data/sample";
  int frames = 600;
  bool realTime = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: emberwake [--data FOLDER] [--frames N] [--realtime]\n"
               "  --data FOLDER  the data folder to run (default data/sample)\n"
               "  --frames N     frames to run at most (default 600)\n"
               "  --realtime     measured time instead of the fixed 0.02 s step\n");
}

bool Parse(int argc, char** argv, Options& options, std::vector<std::string>& commandLine) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    commandLine.emplace_back(arg);
    if (arg == "--data" && i + 1 < argc) {
      options.dataFolder = argv[++i];
      commandLine.emplace_back(options.dataFolder);
    } else if (arg == "--frames" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      commandLine.emplace_back(value);
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.frames);
      if (ec != std::errc() || end != value.data() + value.size() || options.frames < 0) {
        std::fprintf(stderr, "emberwake: --frames takes a whole number of at least 0\n");
        return false;
      }
    } else if (arg == "--realtime") {
      options.realTime = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return false;
    }
    // Other switches belong to the game, which reads them from the command line.
  }
  return true;
}

constexpr std::string_view BootSceneName = "Pre_Menu_Intro";

bool HasBuildScene(std::string_view name) {
  for (int i = 0; i < engine::Scenes::BuildCount(); ++i) {
    if (engine::Scenes::NameAt(i) == name) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> commandLine;
  if (!Parse(argc, argv, options, commandLine)) return 2;

  engine::EngineConfig config;
  config.dataFolder = options.dataFolder;
  config.manualClock = !options.realTime;
  config.commandLine = commandLine;
  engine::Engine::Init(config);

  engine::Startup::RunBefore();
  // The boot scene when the build list has one (it leads to the title), else the first scene
  // of the list; loaded in the first frame's scene-load phase.
  if (engine::Scenes::BuildCount() > 0) {
    if (HasBuildScene(BootSceneName)) {
      engine::Scenes::Load(BootSceneName);
    } else {
      engine::Scenes::Load(0);
    }
  } else {
    engine::Log::Warning("emberwake: the data folder's build list names no scene");
  }
  int frames = engine::Engine::RunUntilQuit(options.frames > 0 ? 1 : 0);
  engine::Startup::RunAfter();
  frames += engine::Engine::RunUntilQuit(options.frames - frames);

  const size_t objects = engine::World::AllObjects().size();
  engine::Log::Info("emberwake: ran " + std::to_string(frames) + " frames (" + std::to_string(engine::Time::Now()) +
                    " s of game time) on " + options.dataFolder + "; active scene \"" +
                    engine::World::ActiveScene().Name() + "\", " + std::to_string(objects) + " objects in the world" +
                    (engine::Engine::HasQuit() ? "; quit requested" : ""));
  engine::Engine::Shutdown();
  return 0;
}
