#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

// The release check: asks the release feed for its latest release, compares that release's
// version with the app's and keeps a state and one line for the set-up screen. The check runs
// as a routine on its host (the set-up object) and ends with it. Main thread only; the state
// goes back to its start when the engine shuts down.
class VOUpdate {
 public:
  enum class State { Idle = 0, Checking = 1, UpToDate = 2, Available = 3, Failed = 4 };

  // The feed's answer; only tag_name and html_url are used.
  struct Release {
    std::string tag_name;
    std::string html_url;
    bool prerelease = false;
    bool draft = false;
  };

  static State Status;
  static std::string LatestTag;
  static std::string ReleaseUrl;
  static std::string Message;
  // A check has been begun in this run.
  static bool started;

  // The account that owns the release repository and the service's hosts ("https://" and a
  // host name): build settings. Tests point ApiHost at a loopback server.
  static const std::string Owner;
  static constexpr const char* Repo = "pairwyn";
  static std::string ApiHost;
  static std::string WebHost;
  static constexpr double TimeoutSeconds = 12.0;

  static std::string FeedUrl();
  static std::string FallbackPage();

  // Starts a check on `host` unless one was begun in this run and `force` is false.
  static void Begin(engine::Component* host, bool force);
  static engine::Routine Run();
  // The release page, or the fallback page unless ReleaseUrl is an absolute https address.
  static void OpenReleasePage();

  static std::string Trim(std::string_view v);
  static std::array<int, 3> Parts(std::string_view v);
  static int Compare(std::string_view a, std::string_view b);
};
