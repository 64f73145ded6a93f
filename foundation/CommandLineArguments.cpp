/*
 * Parses the command line once and answers later queries from the cached result. The three
 * accessors go through Arguments, which fills the shared state on its first call. The module reset
 * replaces that state, so the next query parses afresh. IsLaunchSwitch uses the same comparisons
 * but neither reads nor fills the cache.
 */
#include "foundation/CommandLineArguments.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/App.h"

namespace {

constexpr std::string_view ShowPerformanceHudSwitch = "--show-performance-hud";
constexpr std::string_view EnableDeveloperCheatsSwitch = "--enable-developer-cheats";
constexpr std::string_view RemoteSaveDirectoryPrefix = "--remote-save-directory=";

struct Parsed {
  bool done = false;
  bool showPerformanceHud = false;
  bool enableDeveloperCheats = false;
  std::string remoteSaveDirectory;
};

// A function-local static is built on first use, so callers do not depend on the order of static
// initialisation.
Parsed& State() {
  static Parsed parsed;
  return parsed;
}

// Ordinal, ignoring ASCII case: switches are plain ASCII.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The whole argument has to match, so "--show-performance-hud=1" does not count as the switch.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

const Parsed& Arguments() {
  Parsed& parsed = State();
  if (parsed.done) return parsed;
  // Set apart from the results, so a command line without any switch also counts as read and is
  // not scanned again.
  parsed.done = true;
  for (const std::string& argument : engine::App::CommandLine()) {
    if (EqualsIgnoringCase(argument, ShowPerformanceHudSwitch)) {
      parsed.showPerformanceHud = true;
    } else if (EqualsIgnoringCase(argument, EnableDeveloperCheatsSwitch)) {
      parsed.enableDeveloperCheats = true;
    } else if (StartsWithIgnoringCase(argument, RemoteSaveDirectoryPrefix)) {
      // Only the prefix ignores case; the value keeps its own, so
      // "--Remote-Save-Directory=Saves/A" gives "Saves/A".
      parsed.remoteSaveDirectory = argument.substr(RemoteSaveDirectoryPrefix.size());
    }
  }
  return parsed;
}

// Each engine run reads its own command line.
const bool commandLineArgumentsRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"CommandLineArguments", 0, nullptr, [] { State() = Parsed{}; }});
  return true;
}();

}  // namespace

bool CommandLineArguments::ShowPerformanceHUD() { return Arguments().showPerformanceHud; }

bool CommandLineArguments::EnableDeveloperCheats() { return Arguments().enableDeveloperCheats; }

// Refers into the cached state, so the text changes when the module is reset; copy it to keep it
// longer.
const std::string& CommandLineArguments::RemoteSaveDirectory() { return Arguments().remoteSaveDirectory; }

bool CommandLineArguments::IsLaunchSwitch(std::string_view argument) {
  return EqualsIgnoringCase(argument, ShowPerformanceHudSwitch) ||
         EqualsIgnoringCase(argument, EnableDeveloperCheatsSwitch) ||
         StartsWithIgnoringCase(argument, RemoteSaveDirectoryPrefix);
}
