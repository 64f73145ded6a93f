/*
 * Asks the release feed for the newest release, compares its tag with the running app's version
 * and keeps the verdict in static fields. Begin sets the checking state and starts Run on the host
 * component; Run waits for the HTTP answer, parses it and ends in failed, up to date or available.
 * Compare decides between the last two on three numeric parts. OpenReleasePage can be called at
 * any time, since it falls back to a page built from the host, owner and repo names.
 */
#include "port/boot/VOUpdate.h"

#include <charconv>
#include <exception>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/platform/App.h"
#include "engine/platform/Http.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Reflect.h"

#ifndef EMBERWAKE_RELEASE_OWNER
// Each of these three defaults gives way to a definition passed in by the build.
#define EMBERWAKE_RELEASE_OWNER "vo-port"
#endif
#ifndef EMBERWAKE_RELEASE_API_HOST
#define EMBERWAKE_RELEASE_API_HOST "https://api.github.com"
#endif
#ifndef EMBERWAKE_RELEASE_WEB_HOST
#define EMBERWAKE_RELEASE_WEB_HOST "https://github.com"
#endif

VOUpdate::State VOUpdate::Status = VOUpdate::State::Idle;
std::string VOUpdate::LatestTag;
std::string VOUpdate::ReleaseUrl;
std::string VOUpdate::Message;
bool VOUpdate::started = false;
const std::string VOUpdate::Owner = EMBERWAKE_RELEASE_OWNER;
std::string VOUpdate::ApiHost = EMBERWAKE_RELEASE_API_HOST;
std::string VOUpdate::WebHost = EMBERWAKE_RELEASE_WEB_HOST;

REFLECT_RECORD_NAMED(VOUpdate::Release, "VOUpdate.Release") {
  REFLECT_FIELD(tag_name);
  REFLECT_FIELD(html_url);
  REFLECT_FIELD(prerelease);
  REFLECT_FIELD(draft);
}

namespace {

// Puts back the hosts as well as the result, because both are mutable; Owner is const and stays.
void ResetUpdateState() {
  VOUpdate::Status = VOUpdate::State::Idle;
  VOUpdate::LatestTag.clear();
  VOUpdate::ReleaseUrl.clear();
  VOUpdate::Message.clear();
  VOUpdate::started = false;
  VOUpdate::ApiHost = EMBERWAKE_RELEASE_API_HOST;
  VOUpdate::WebHost = EMBERWAKE_RELEASE_WEB_HOST;
}

// The constant exists for its initializer, which registers the reset during static initialization.
const bool voUpdateRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"VOUpdate", 0, nullptr, &ResetUpdateState});
  return true;
}();

// "https://" followed by a host, with no blanks or control characters: the feed's answer is
// outside input and must not open anything else in the browser.
bool IsAbsoluteHttps(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    const char c = url[i];
    if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != scheme[i]) return false;
  }
  const char first = url[scheme.size()];
  if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':') return false;
  for (const char c : url) {
    // Without the unsigned cast, UTF-8 bytes above 0x7f would be negative where char is signed,
    // and would be refused as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return false;
  }
  return true;
}

}  // namespace

std::string VOUpdate::FeedUrl() { return ApiHost + "/repos/" + Owner + "/" + Repo + "/releases/latest"; }

std::string VOUpdate::FallbackPage() { return WebHost + "/" + Owner + "/" + Repo + "/releases/latest"; }

void VOUpdate::Begin(engine::Component* host, bool force) {
  if (host == nullptr) return;
  if (started && !force) return;
  // Stays set after a failed check too, so only a forced call tries again in the same run.
  started = true;
  // Set before the routine starts, so that nothing Run writes can be overwritten here.
  Status = State::Checking;
  Message = "Checking for updates…";
  host->StartRoutine(Run());
}

engine::Routine VOUpdate::Run() {
  // The request lives in this frame: stopping the routine cancels and frees it.
  std::shared_ptr<engine::HttpOp> request = engine::Http::Get(
      FeedUrl(), {{"User-Agent", "pairwyn-updater"}, {"Accept", "application/vnd.github+json"}}, TimeoutSeconds);
  co_await request;

  if (!request->Succeeded()) {
    Status = State::Failed;
    Message = "Could not reach GitHub — check your connection.";
    co_return;
  }
  std::optional<Release> release = engine::Json::ReadNew<Release>(request->Body());
  request.reset();
  // An answer that parses but carries no tag counts as no release.
  if (!release || release->tag_name.empty()) {
    Status = State::Failed;
    Message = "No release information available.";
    co_return;
  }
  LatestTag = release->tag_name;
  ReleaseUrl = release->html_url.empty() ? FallbackPage() : release->html_url;
  const std::string& version = engine::App::Version();
  // A build newer than the latest release also counts as up to date.
  if (Compare(LatestTag, version) <= 0) {
    Status = State::UpToDate;
    Message = "Up to date (" + version + ")";
  } else {
    Status = State::Available;
    Message = "Update available: " + Trim(LatestTag);
  }
}

void VOUpdate::OpenReleasePage() {
  try {
    // The address is checked at the point of use; an empty one, as before any check has finished,
    // leads to the fallback page.
    engine::App::OpenUrl(IsAbsoluteHttps(ReleaseUrl) ? ReleaseUrl : FallbackPage());
  } catch (const std::exception&) {
    // Opening the browser is a convenience; a failure changes nothing.
  }
}

std::string VOUpdate::Trim(std::string_view v) {
  if (v.empty()) return {};
  if (v.front() == 'v' || v.front() == 'V') v.remove_prefix(1);
  return std::string(v);
}

// Turns a tag into three numbers, with 0 for a missing or unreadable part: "v1.4.2-rc1" gives 1,
// 4, 2 and "1.x.3" gives 1, 0, 3. A fourth part is ignored.
std::array<int, 3> VOUpdate::Parts(std::string_view v) {
  std::array<int, 3> parts{0, 0, 0};
  if (v.empty()) return parts;
  const std::string trimmed = Trim(v);
  std::string_view s = trimmed;
  if (const size_t dash = s.find('-'); dash != std::string_view::npos && dash > 0) s = s.substr(0, dash);
  for (size_t slot = 0; slot < parts.size(); ++slot) {
    const size_t dot = s.find('.');
    const std::string_view piece = s.substr(0, dot);
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be a number: "2b" stops early and leaves 0, as does a value too large
    // for int.
    if (error == std::errc() && end == piece.data() + piece.size()) parts[slot] = value;
    if (dot == std::string_view::npos) break;
    s.remove_prefix(dot + 1);
  }
  return parts;
}

// Compares as numbers, so 1.10.0 is above 1.9.9; suffixes are cut, so "1.2.0-rc1" equals "1.2".
int VOUpdate::Compare(std::string_view a, std::string_view b) {
  const std::array<int, 3> x = Parts(a);
  const std::array<int, 3> y = Parts(b);
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] != y[i]) return x[i] > y[i] ? 1 : -1;
  }
  return 0;
}
