/*
 * Turns a game folder plus a patch, or a finished data file, into the installed data file by
 * driving a Java helper over the bridge. Each flow is a routine that starts a helper job, polls it
 * and reports to VOBoot; picks answer through a result file, long jobs through static getters.
 * Both install flows write the pending mark first and end in VerifyAndFinish, which writes the
 * stamp. A checked folder leaves its document ids in static state for the later build. A
 * generation counter retires superseded picks, and a busy count keeps a late pick away from a
 * running job.
 */
#include "port/boot/VOProvision.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/WorkSteps.h"
#include "engine/platform/App.h"
#include "engine/platform/CappedRead.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"

#include "port/boot/VOBoot.h"
#include "port/boot/VOManifest.h"

std::optional<engine::JavaClass> VOProvision::picker;
engine::JavaObject VOProvision::activity;
// The folder last checked in this run and the document ids found in it. The pair is used only
// while `srcUri` equals VOBoot::SrcUri(); otherwise, as after a relaunch, BuildFlow indexes the
// folder again.
std::optional<std::string> VOProvision::srcUri;
std::optional<std::vector<std::string>> VOProvision::srcDocIds;
// Replaceable source of the free-space figure. Zero or less means unknown, and the flows then skip
// their space check.
std::function<int64_t(const std::string&)> VOProvision::FreeBytes;

namespace {

// Serves twice in ObbFlow: as the smallest size accepted for a finished data file and as the room
// that must stay free beyond the copy.
constexpr int64_t MiB64 = 64 * VOBoot::BYTES_PER_MB;
constexpr int64_t MiB128 = 128 * VOBoot::BYTES_PER_MB;
constexpr double PickTimeout = 300.0;
constexpr double Heartbeat = 5.0;
// A result file holds one URI; a larger file is no answer.
constexpr int64_t MaxResultBytes = 65536;
constexpr const char* VOProvisionPickerClass = "com.zorvet.voaux.VOPicker";

// Raised by every new pick: a waiter that sees another value was superseded.
uint64_t pickGeneration = 0;
// Flows copying, patching or verifying now.
int busyFlows = 0;
constexpr double DigestPoll = 0.25;

// A failed query becomes 0, which the flows read as unknown, so an install is not refused for lack
// of a figure.
int64_t FileSystemFree(const std::string& folder) {
  const auto free = engine::Files::FreeBytes(folder);
  return free ? int64_t(*free) : 0;
}

void ResetProvision() { VOProvision::Reset(); }

const bool voProvisionRegistered = [] {
  VOProvision::FreeBytes = &FileSystemFree;
  engine::Engine::RegisterModule(engine::EngineModule{"VOProvision", 0, nullptr, &ResetProvision});
  return true;
}();

std::string Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// A size field; anything but a whole number counts as 0.
int64_t SizeField(std::string_view text) {
  int64_t value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() ? value : 0;
}

// Keeps empty fields and returns at least one part: "a", TAB, TAB, "b" gives three parts and ""
// gives one empty part. The parts are views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t at = text.find(by);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return out;
}

// A flow that fails after its pending mark was written: the helper puts its ".part" in place
// only on success, so the data file was not replaced and there is nothing to check again.
void FailUnmarked(VOBoot& boot, const std::string& message) {
  (void)engine::Files::DeleteFile(VOBoot::PendingPath());
  boot.OnFailed(message);
}

// Letter case is ignored, because the expected digest is a build setting and may be written in
// either case.
bool SameDigest(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto low = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (low(a[i]) != low(b[i])) return false;
  }
  return true;
}

}  // namespace

// Takes the first line alone and removes the file, so an answer is consumed once. A file with no
// usable line gives "", which PickedUri treats as a cancel, unlike the absent value that stands
// for a time-out.
std::string VOProvision::ReadPickResult(const std::string& path) {
  const auto lines = engine::ReadLinesCapped(path, MaxResultBytes);
  std::string result = lines && !lines->empty() ? Trim(lines->front()) : std::string();
  (void)engine::Files::DeleteFile(path);
  return result;
}

// Drops the Java references and the folder cache, and puts the default free-space function back in
// case it was replaced.
void VOProvision::Reset() {
  picker.reset();
  activity.Dispose();
  activity = engine::JavaObject();
  srcUri.reset();
  srcDocIds.reset();
  FreeBytes = &FileSystemFree;
  pickGeneration = 0;
  busyFlows = 0;
}

// Held as a local of a routine, the scope lives in the coroutine frame, so the count falls on
// every co_return and also when the routine is destroyed half-way.
VOProvision::BusyScope::BusyScope() { ++busyFlows; }
VOProvision::BusyScope::~BusyScope() {
  // Reset may have zeroed the count while a scope was still alive; without the test its end would
  // take the count below zero.
  if (busyFlows > 0) --busyFlows;
}

bool VOProvision::Busy() { return busyFlows > 0; }

// Must succeed before the helper is told to write the data file, or an interrupted install would
// leave no trace for the next start. On false the failure is already on the screen and the caller
// just ends.
bool VOProvision::MarkPending(VOBoot& boot) {
  if (const engine::FileStatus marked = engine::Files::WriteAtomicText(VOBoot::PendingPath(), boot.ObbPath() + "\n");
      !marked) {
    boot.OnFailed("Could not prepare the install: " + marked.message);
    return false;
  }
  engine::WorkSteps::Reach("provision: pending marked");
  return true;
}

// Space the install can count on: with 900 MB free and a 300 MB ".part" left behind, the answer is
// 1200 MB. An unknown figure is passed through without the addition, so it still reads as unknown.
int64_t VOProvision::FreeForData(const VOBoot& boot) {
  const int64_t free = FreeBytes(boot.ObbDir());
  if (free <= 0) return free;
  // The job replaces the ".part" an interrupted one left, so its bytes come free.
  const std::string part = boot.ObbPath() + ".part";
  const auto left = engine::Files::FileExists(part) ? engine::Files::Length(part) : engine::FileResult<uint64_t>{};
  const int64_t reused = left ? int64_t(std::min<uint64_t>(*left, uint64_t(std::numeric_limits<int64_t>::max()))) : 0;
  // Stops at the largest value instead of overflowing; `free` is positive here, so the subtraction
  // itself cannot overflow.
  return reused > std::numeric_limits<int64_t>::max() - free ? std::numeric_limits<int64_t>::max() : free + reused;
}

void VOProvision::VerifyAgain(VOBoot& boot) { boot.StartRoutine(VerifyAndFinish(boot)); }

// Can be called repeatedly: it fetches only what is missing, so if the class was found but the
// activity was not, the next call retries the activity alone. The other methods use `picker` on
// the strength of an earlier successful call.
bool VOProvision::Bind() {
  try {
    if (!picker) picker.emplace(VOProvisionPickerClass);
    if (activity.IsNull()) {
      engine::JavaClass player(engine::JavaBridge::PlayerClassName);
      activity = player.GetStatic<engine::JavaObject>("currentActivity");
      player.Dispose();
    }
  } catch (const std::exception& e) {
    engine::Log::Info("VOProv: bind failed " + std::string(e.what()));
    return false;
  }
  return picker.has_value() && !activity.IsNull();
}

bool VOProvision::Ready() { return Bind(); }

// Does not bind by itself: it gives false until Bind has set `picker`, which is why the flows call
// Bind first. A helper that throws on the question counts as having no applier.
bool VOProvision::HasApplier() {
  try {
    return picker && picker->CallStatic<bool>("hasApplier");
  } catch (const std::exception&) {
    return false;
  }
}

// The same persistent folder is handed to the helper in StartPick, so both sides meet there.
std::string VOProvision::ResultPath(const char* name) {
  return engine::Files::Combine(engine::App::PersistentFolder(), name);
}

void VOProvision::PickGameFolder(VOBoot& boot) { boot.StartRoutine(FolderFlow(boot)); }
void VOProvision::PickPatch(VOBoot& boot) { boot.StartRoutine(PatchPickFlow(boot)); }
void VOProvision::BuildData(VOBoot& boot) { boot.StartRoutine(BuildFlow(boot)); }
void VOProvision::PickExistingObb(VOBoot& boot) { boot.StartRoutine(ObbFlow(boot)); }

// Raising the generation retires the waiter of an earlier pick, and deleting the file keeps an old
// answer from being read as the new one. Both must happen before the picker opens.
void VOProvision::BeginPick(const std::string& resultPath) {
  ++pickGeneration;
  (void)engine::Files::DeleteFile(resultPath);
}

// Opens the picker and starts the routine that waits for its answer. A null return means the
// failure was already reported. The box is shared between the calling flow and the waiter's
// callback, so it lives as long as either needs it.
std::shared_ptr<VOProvision::PickBox> VOProvision::StartPick(VOBoot& boot, const char* method,
                                                             const std::string& resultPath, std::string_view kind,
                                                             std::string_view launched) {
  BeginPick(resultPath);
  try {
    picker->CallStatic(method, activity, engine::App::PersistentFolder());
  } catch (const std::exception& e) {
    boot.OnFailed("Could not open the " + std::string(kind) + " picker: " + std::string(e.what()));
    return nullptr;
  }
  if (!launched.empty()) engine::Log::Info(std::string(launched));
  auto box = std::make_shared<PickBox>();
  box->generation = pickGeneration;
  boot.StartRoutine(WaitForPick(resultPath, [box](std::optional<std::string> uri) {
    box->called = true;
    box->uri = std::move(uri);
  }));
  return box;
}

// A superseded waiter returns without calling back, so `called` alone would leave its flow waiting
// for good; the generation test ends that wait too.
std::function<bool()> VOProvision::PickEnded(const PickBox& box) {
  // Only trivially destructible captures: the predicate is made inside a co_await, and the
  // box outlives the wait.
  const PickBox* seen = &box;
  const uint64_t generation = box.generation;
  return [seen, generation] { return seen->called || generation != pickGeneration; };
}

// Sorts the end of a pick into a URI or nothing, and reports a time-out or a cancel itself, so
// callers just stop on nothing.
std::optional<std::string> VOProvision::PickedUri(VOBoot& boot, const PickBox& box, std::string_view timedOut) {
  // No answer means a newer pick took over. The screen belongs to that one, so this flow ends
  // without a report.
  if (!box.called) return std::nullopt;
  // The screen and the helper belong to the flow that is working now.
  if (Busy()) {
    engine::Log::Info("VOProv: a pick ended while another flow is busy; it is dropped");
    return std::nullopt;
  }
  // An absent URI is a time-out. If the caller passed no text for it, it falls through to the
  // cancel below.
  if (!box.uri && !timedOut.empty()) {
    boot.OnFailed(std::string(timedOut));
    return std::nullopt;
  }
  if (!box.uri || box.uri->empty()) {
    boot.OnCancelled();
    return std::nullopt;
  }
  return box.uri;
}

// Polls for the result file in real time, so a game time scale of 0 does not stop the wait or its
// deadline. The arguments are taken by value because the routine outlives the strings of the call
// that started it.
engine::Routine VOProvision::WaitForPick(std::string resultPath, PickCallback callback) {
  const uint64_t generation = pickGeneration;
  const std::string name = engine::Files::FileName(resultPath);
  const double deadline = engine::Time::RealTimeDouble() + PickTimeout;
  double nextBeat = engine::Time::RealTimeDouble() + Heartbeat;
  while (engine::Time::RealTimeDouble() < deadline) {
    // A newer pick owns the result file now.
    if (generation != pickGeneration) co_return;
    const double now = engine::Time::RealTimeDouble();
    if (now >= nextBeat) {
      nextBeat = now + Heartbeat;
      engine::Log::Info(
          engine::Format("VOProv: still waiting for {0} (timeScale={1})", name, engine::Time::TimeScale()));
    }
    if (!engine::Files::FileExists(resultPath)) {
      co_await engine::WaitRealSeconds(0.2);
      continue;
    }
    callback(ReadPickResult(resultPath));
    co_return;
  }
  // One last look after the deadline: the answer may have arrived during the final 0.2 second
  // sleep, and it still counts.
  if (generation != pickGeneration) co_return;
  if (engine::Files::FileExists(resultPath)) {
    callback(ReadPickResult(resultPath));
  } else {
    callback(std::nullopt);
  }
}

VOProvision::Resolved VOProvision::ResolveFolder(const std::string& uri) {
  Resolved out;
  // Tested before the helper is asked to walk the folder, since the index would be of no use
  // without the check list.
  if (!VOManifest::Load()) {
    out.error = NO_CHECK_LIST;
    return out;
  }
  std::string index;
  const int64_t started = engine::WallClock::StopwatchMilliseconds();
  try {
    // `value()` throws when the helper is not bound, so that case ends in the same message as a
    // failed read.
    index = picker.value().CallStatic<std::string>("indexTree", activity, uri);
  } catch (const std::exception& e) {
    out.error = "Could not read that folder: " + std::string(e.what());
    return out;
  }
  return CheckIndex(index, engine::WallClock::StopwatchMilliseconds() - started);
}

// Judges an index whose lines hold path, size and document id, separated by TAB. It finds where
// the data folder starts, looks for the anchor files, compares every file of the check list by
// size, and then collects the ids for the patch. It makes no helper call, so it can run on any
// index text.
VOProvision::Resolved VOProvision::CheckIndex(std::string_view index, int64_t elapsedMs) {
  Resolved out;
  if (!VOManifest::Load()) {
    out.error = NO_CHECK_LIST;
    return out;
  }
  const std::vector<std::string_view> lines = Split(index, '\n');
  int files = 0;
  int64_t total = 0;
  std::optional<std::string> prefix;
  // Keys and fields are views into `index`, which must stay alive until the ids have been copied
  // out.
  std::unordered_map<std::string_view, std::vector<std::string_view>> byPath;
  for (const std::string_view line : lines) {
    if (line.empty()) continue;
    std::vector<std::string_view> fields = Split(line, '\t');
    // Shorter lines are dropped here, which is what allows fields 1 and 2 to be read below without
    // a test.
    if (fields.size() < 3) continue;
    ++files;
    // Sizes come from outside: negatives do not count and the sum stops at the largest value.
    if (const int64_t size = SizeField(fields[1]); size > 0) {
      total = size > std::numeric_limits<int64_t>::max() - total ? std::numeric_limits<int64_t>::max() : total + size;
    }
    const std::string_view path = fields[0];
    // The first match decides the prefix and later ones are ignored, so the order of the index
    // matters when a folder holds several copies.
    if (!prefix) {
      constexpr std::string_view Anchor = "/globalgamemanagers";
      if (path == "globalgamemanagers") {
        prefix = "";
      } else if (path.ends_with(Anchor)) {
        // Cuts the file name but keeps the slash: "Vantry Ostrel_Data/globalgamemanagers" has 37
        // characters, 18 are removed, and "Vantry Ostrel_Data/" remains, ready to be put before a
        // listed path.
        prefix = std::string(path.substr(0, path.size() - (Anchor.size() - 1)));
      }
    }
    // A later line with the same path replaces an earlier one.
    byPath[path] = std::move(fields);
  }
  engine::Log::Info(engine::Format("VOProv: indexed {0} files ({1} MB) in {2} ms, prefix='{3}'", files, total / VOBoot::BYTES_PER_MB,
                                   elapsedMs, prefix.value_or("")));
  if (files == 0) {
    out.error = "That folder appears to be empty, or could not be read.";
    return out;
  }
  if (!prefix) {
    out.error = engine::Format("That doesn't look like a Vantry Ostrel folder ({0} files, no 'globalgamemanagers').\n\n",
                               files) +
                "Pick the folder that contains 'Vantry Ostrel_Data'.";
    return out;
  }
  // Comes before the full comparison so that an incomplete copy gets a message naming the file.
  // The TAB in the search text marks the end of the path, so a longer name that merely begins like
  // an anchor does not match.
  for (const char* anchor : ANCHORS) {
    if (index.find(*prefix + anchor + "\t") == std::string_view::npos) {
      out.error = "Your Vantry Ostrel folder is missing '" + std::string(anchor) +
                  "'.\n\nIt may be an unsupported version or an incomplete copy.";
      return out;
    }
  }
  const std::string tail = " version " + std::string(VOManifest::GameVersion) + ", unmodified.";
  const std::vector<std::string>& checkPaths = VOManifest::CheckPaths();
  const std::vector<int64_t>& checkSizes = VOManifest::CheckSizes();
  int wrong = 0;
  std::optional<std::string> example, reason;
  std::string key;
  // Runs to the end to count all mismatches, but keeps only the first as the example shown. Files
  // in the folder that the list does not name are not counted as wrong.
  for (size_t i = 0; i < checkPaths.size(); ++i) {
    key = *prefix + checkPaths[i];
    const auto it = byPath.find(key);
    if (it == byPath.end()) {
      ++wrong;
      if (!example) {
        example = checkPaths[i];
        reason = "is missing";
      }
      continue;
    }
    const int64_t found = SizeField(it->second[1]);
    if (found != checkSizes[i]) {
      ++wrong;
      if (!example) {
        example = checkPaths[i];
        reason = engine::Format("is {0} KB, expected {1} KB", found / 1024, checkSizes[i] / 1024);
      }
    }
  }
  if (example) {
    out.error = engine::Format("That copy of Vantry Ostrel does not match this patch: {0} of ", wrong) +
                engine::Format("{0} files are wrong.\n\nFor example, '{1}' {2}.\n\n", int64_t(checkPaths.size()),
                               *example, *reason) +
                "This patch is for the " + Upper(VOManifest::Variant) + tail;
    return out;
  }
  std::vector<std::string> ids;
  // The ids are gathered in the order of `Paths`, because BuildFlow hands them to the helper
  // beside `Sizes` and the two lists must match index by index.
  for (const char* source : VOManifest::Paths) {
    const auto it = byPath.find(*prefix + source);
    if (it == byPath.end()) {
      out.error = "Your copy is missing '" + std::string(source) + "', which this patch needs.\n\nThis patch is for the " +
                  Upper(VOManifest::Variant) + tail;
      return out;
    }
    ids.emplace_back(it->second[2]);
  }
  out.ok = true;
  out.docIds = std::move(ids);
  out.prefix = *prefix;
  out.info = engine::Format("{0} files verified, {1} MB", int64_t(checkPaths.size()), total / VOBoot::BYTES_PER_MB);
  return out;
}

// Picks a folder, checks it and stores the result. The static cache is filled only after the check
// passed, so a rejected folder leaves the earlier one in place.
engine::Routine VOProvision::FolderFlow(VOBoot& boot) {
  if (!Bind()) {
    boot.OnFailed("Android bridge unavailable.");
    co_return;
  }
  if (!VOManifest::Load()) {
    boot.OnFailed(NO_CHECK_LIST);
    co_return;
  }
  const std::string result = ResultPath(FOLDER_RESULT);
  boot.OnPicking("Choose the folder that holds your Vantry Ostrel copy…");
  co_await engine::NextFrame{};
  const std::shared_ptr<PickBox> box =
      StartPick(boot, "pick", result, "folder", "VOProv: folder picker launched, waiting for result");
  if (!box) co_return;
  if (!box->called) co_await engine::WaitUntil(PickEnded(*box));
  if (box->called) engine::Log::Info("VOProv: folder pick returned '" + box->uri.value_or("<timeout>") + "'");
  const std::optional<std::string> picked = PickedUri(boot, *box, "The folder picker timed out.");
  if (!picked) co_return;
  const std::string uri = *picked;
  boot.OnProgress("Reading your Vantry Ostrel folder…", 0.0f);
  // Lets a frame through so the message can be drawn before ResolveFolder holds up the main
  // thread.
  co_await engine::NextFrame{};
  Resolved resolved = ResolveFolder(uri);
  if (!resolved.ok) {
    boot.OnFailed(resolved.error.value_or(""));
    co_return;
  }
  srcUri = uri;
  srcDocIds = std::move(resolved.docIds);
  boot.OnFolderReady(uri, resolved.prefix.value_or(""), resolved.info.value_or(""));
}

engine::Routine VOProvision::PatchPickFlow(VOBoot& boot) {
  if (!Bind()) {
    boot.OnFailed("Android bridge unavailable.");
    co_return;
  }
  if (!HasApplier()) {
    boot.OnFailed(NO_APPLIER);
    co_return;
  }
  const std::string result = ResultPath(FILE_RESULT);
  boot.OnPicking("Choose the patch file (vo-android-gog.xdelta)…");
  co_await engine::NextFrame{};
  const std::shared_ptr<PickBox> box =
      StartPick(boot, "pickFile", result, "file", "VOProv: patch picker launched, waiting for result");
  if (!box) co_return;
  if (!box->called) co_await engine::WaitUntil(PickEnded(*box));
  if (box->called) engine::Log::Info("VOProv: patch pick returned '" + box->uri.value_or("<timeout>") + "'");
  if (!PickedUri(boot, *box, "The file picker timed out.")) co_return;
  // 0 stands for unknown. Such a file is accepted as "selected", and BuildFlow asks for the size
  // again before it starts.
  int64_t size = 0;
  try {
    size = picker->CallStatic<int64_t>("uriSize", activity, *box->uri);
  } catch (const std::exception&) {
    size = 0;
  }
  std::string info = "selected";
  // A known size must match to the byte; the MB figures are for the message alone, where the
  // expected 924220540 bytes read as 881 MB.
  if (size > 0 && size != VOManifest::PatchSize) {
    boot.OnFailed(engine::Format(
        "That file is {0} MB; the patch for this build is {1} MB.\n\nDid you pick the right file?", size / VOBoot::BYTES_PER_MB,
        VOManifest::PatchSize / VOBoot::BYTES_PER_MB));
    co_return;
  }
  if (size > 0) info = engine::Format("{0} MB — verified", VOManifest::PatchSize / VOBoot::BYTES_PER_MB);
  boot.OnPatchReady(*box->uri, info);
}

// Runs the checks that can refuse the job first, then marks the install pending, starts the
// helper, polls it and hands over to VerifyAndFinish. Every failure after the mark goes through
// FailUnmarked, so that no mark stays behind for a file that was not replaced.
engine::Routine VOProvision::BuildFlow(VOBoot& boot) {
  if (!Bind()) {
    boot.OnFailed("Android bridge unavailable.");
    co_return;
  }
  if (!VOBoot::HasFolder() || !VOBoot::HasPatch()) {
    boot.OnFailed("Choose your Vantry Ostrel folder and the patch file first.");
    co_return;
  }
  if (!HasApplier()) {
    boot.OnFailed(NO_APPLIER);
    co_return;
  }
  // The ids found by FolderFlow are reused only if they belong to the stored folder; otherwise the
  // folder is indexed and checked again.
  if (!(srcDocIds && srcUri && *srcUri == VOBoot::SrcUri())) {
    if (!VOManifest::Load()) {
      boot.OnFailed(NO_CHECK_LIST);
      co_return;
    }
    boot.OnProgress("Re-reading your Vantry Ostrel folder…", 0.0f);
    co_await engine::NextFrame{};
    const std::string stored = VOBoot::SrcUri();
    Resolved resolved = ResolveFolder(stored);
    if (!resolved.ok) {
      boot.ForgetFolder();
      boot.OnFailed(resolved.error.value_or("") + "\n\nChoose your Vantry Ostrel folder again.");
      co_return;
    }
    srcUri = stored;
    srcDocIds = std::move(resolved.docIds);
  }
  const std::string patchUri = VOBoot::PatchUri();
  int64_t patchSize = 0;
  try {
    patchSize = picker->CallStatic<int64_t>("uriSize", activity, patchUri);
  } catch (const std::exception&) {
    patchSize = 0;
  }
  // Stricter than the pick: here an unknown size ends the build, since the helper is about to read
  // the patch.
  if (patchSize <= 0) {
    boot.ForgetPatch();
    boot.OnFailed(
        "The patch file can no longer be opened — it may have been moved or deleted.\n\nChoose it again.");
    co_return;
  }
  // The finished file plus 128 MB of room: 1095338033 + 134217728 = 1229555761 bytes, shown as
  // 1172 MB.
  const int64_t needed = VOManifest::TargetSize + MiB128;
  if (const int64_t free = FreeForData(boot); free > 0 && free < needed) {
    boot.OnFailed(
        engine::Format("Not enough free space: about {0} MB needed, {1} MB free.", needed / VOBoot::BYTES_PER_MB, free / VOBoot::BYTES_PER_MB));
    co_return;
  }
  // Taken once the checks have passed and kept until the routine ends, verification included, so a
  // pick that ends meanwhile is dropped by PickedUri.
  const BusyScope busy;
  if (!MarkPending(boot)) co_return;
  const std::string building = "Building game data from your copy…";
  boot.OnProgress(building, 0.0f);
  engine::Log::Info(engine::Format("VOProv: applyPatch starting -> {0} (target {1} bytes)", boot.ObbPath(),
                                   VOManifest::TargetSize));
  try {
    const std::vector<int64_t> sizes(VOManifest::Sizes.begin(), VOManifest::Sizes.end());
    picker->CallStatic("applyPatch", activity, *srcUri, *srcDocIds, sizes, patchUri, boot.ObbPath(),
                       VOManifest::TargetSize);
  } catch (const std::exception& e) {
    FailUnmarked(boot, "Could not start: " + std::string(e.what()));
    co_return;
  }
  while (true) {
    bool running = true;
    int64_t done = 0;
    try {
      running = picker->CallStatic<bool>("isApplyRunning");
      // Has its own handler so that a failed progress query costs only the figure and not the
      // running state just read.
      try {
        done = picker->CallStatic<int64_t>("getApplyProgress");
      } catch (const std::exception&) {
        done = 0;
      }
    } catch (const std::exception&) {
      // A failed query says nothing about the job, so it is taken as still running and asked again
      // after the pause.
      running = true;
      done = 0;
    }
    boot.OnProgress(engine::Format("{0}  {1} / {2} MB", building, done / VOBoot::BYTES_PER_MB, VOManifest::TargetSize / VOBoot::BYTES_PER_MB),
                    float(double(done) / double(VOManifest::TargetSize)));
    // Tested after the report, so the last progress value reaches the screen too.
    if (!running) break;
    co_await engine::WaitRealSeconds(0.3);
  }
  std::string error;
  try {
    error = picker->CallStatic<std::string>("getApplyError");
  } catch (const std::exception&) {
    error.clear();
  }
  engine::Log::Info("VOProv: applyPatch finished, error='" + error + "'");
  if (!error.empty() && error != "null") {
    FailUnmarked(boot, "Could not build the game data:\n" + error);
    co_return;
  }
  // An empty error text is not taken as proof of success, because the getter's own failure also
  // leaves it empty.
  if (!engine::Files::FileExists(boot.ObbPath())) {
    FailUnmarked(boot, "Finished, but no game data was produced.");
    co_return;
  }
  co_await VerifyAndFinish(boot);
}

// Installs a finished data file by copying it through the helper, with the same mark, poll and
// verify order as BuildFlow. It needs neither the check list nor the patch applier, so it does not
// ask for them.
engine::Routine VOProvision::ObbFlow(VOBoot& boot) {
  if (!Bind()) {
    boot.OnFailed("Android bridge unavailable.");
    co_return;
  }
  const std::string result = ResultPath(FILE_RESULT);
  boot.OnPicking("Choose the finished .obb…");
  co_await engine::NextFrame{};
  const std::shared_ptr<PickBox> box = StartPick(boot, "pickFile", result, "file", "");
  if (!box) co_return;
  if (!box->called) co_await engine::WaitUntil(PickEnded(*box));
  // The finished-file picker's time-out ends the flow as a cancel.
  const std::optional<std::string> picked = PickedUri(boot, *box, "");
  if (!picked) co_return;
  const std::string uri = *picked;
  int64_t size = 0;
  try {
    size = picker->CallStatic<int64_t>("uriSize", activity, uri);
  } catch (const std::exception&) {
    size = 0;
  }
  // An unknown size of 0 passes both this test and the space check, leaving the copy itself to
  // show whether the file can be read.
  if (size > 0 && size < MiB64) {
    boot.OnFailed(engine::Format(
        "That file is only {0} MB — the game data should be several hundred MB.\n\nDid you pick the patch "
        "instead of the .obb?",
        size / VOBoot::BYTES_PER_MB));
    co_return;
  }
  if (size > 0) {
    const int64_t free = FreeForData(boot);
    // A 1000 MB file needs 1064 MB, counting the bytes of a leftover ".part" as free.
    if (free > 0 && free < size + MiB64) {
      boot.OnFailed(engine::Format("Not enough free space: {0} MB needed, {1} MB free.", size / VOBoot::BYTES_PER_MB, free / VOBoot::BYTES_PER_MB));
      co_return;
    }
  }
  const BusyScope busy;
  if (!MarkPending(boot)) co_return;
  const std::string installing = "Installing game data…";
  boot.OnProgress(installing, 0.0f);
  try {
    picker->CallStatic("installFile", activity, uri, boot.ObbPath());
  } catch (const std::exception& e) {
    FailUnmarked(boot, "Could not start the copy: " + std::string(e.what()));
    co_return;
  }
  while (true) {
    bool finished = false;
    int64_t done = 0, total = 0;
    try {
      finished = picker->CallStatic<bool>("isCopyFinished");
      done = picker->CallStatic<int64_t>("getCopyDone");
      total = picker->CallStatic<int64_t>("getCopyTotal");
    } catch (const std::exception&) {
      // The failing call and those after it keep their unknown values.
    }
    // The total can be unknown; then the copied amount is shown alone and no division by zero
    // takes place.
    if (total > 0) {
      boot.OnProgress(engine::Format("{0}  {1} / {2} MB", installing, done / VOBoot::BYTES_PER_MB, total / VOBoot::BYTES_PER_MB),
                      float(double(done) / double(total)));
    } else {
      boot.OnProgress(engine::Format("{0}  {1} MB", installing, done / VOBoot::BYTES_PER_MB), 0.0f);
    }
    if (finished) break;
    co_await engine::WaitRealSeconds(0.25);
  }
  std::string error;
  try {
    error = picker->CallStatic<std::string>("getCopyError");
  } catch (const std::exception&) {
    error.clear();
  }
  if (!error.empty()) {
    FailUnmarked(boot, "Copy failed: " + error);
    co_return;
  }
  if (!engine::Files::FileExists(boot.ObbPath())) {
    FailUnmarked(boot, "The copy finished but the game data is missing.");
    co_return;
  }
  co_await VerifyAndFinish(boot);
}

// Common end of both installs and of VerifyAgain. If the digest cannot be computed, the stamp goes
// and the mark stays; if it differs, both go; if it matches, the stamp is written and then the
// mark is deleted. With no 64-character digest configured, the hashing is skipped and the file is
// stamped directly.
engine::Routine VOProvision::VerifyAndFinish(VOBoot& boot) {
  // VerifyAgain starts this routine without a scope of its own. Under an install flow the count is
  // simply 2 for a while.
  const BusyScope busy;
  const auto measured = engine::Files::Length(boot.ObbPath());
  const int64_t length = measured ? int64_t(*measured) : 0;
  const std::string& expected = VOBoot::EXPECTED_OBB_SHA256;
  if (expected.size() == 64) {
    const std::string verifying = "Verifying game data…";
    boot.OnProgress(verifying, 0.0f);
    co_await engine::NextFrame{};
    // The helper hashes on its own thread; a gigabyte takes seconds, and the screen keeps
    // drawing its progress meanwhile.
    std::string digest, error;
    bool started = false;
    // Set by every way the digest can fail to come: an exception's text may be empty.
    bool failed = false;
    try {
      // The result can be ignored: if binding failed and there is no helper, `value()` throws on
      // the next line and the handler records it.
      Bind();
      picker.value().CallStatic("startSha256", boot.ObbPath());
      started = true;
    } catch (const std::exception& e) {
      error = e.what();
      failed = true;
    }
    while (started) {
      bool running = true;
      int64_t done = 0;
      try {
        running = picker->CallStatic<bool>("isSha256Running");
        done = picker->CallStatic<int64_t>("getSha256Progress");
      } catch (const std::exception&) {
        // The failing call and those after it keep their unknown values.
      }
      boot.OnProgress(verifying, length > 0 ? float(double(done) / double(length)) : 0.0f);
      if (!running) break;
      co_await engine::WaitRealSeconds(DigestPoll);
    }
    if (started) {
      try {
        error = picker->CallStatic<std::string>("getSha256Error");
        if (error.empty()) digest = picker->CallStatic<std::string>("getSha256Result");
      } catch (const std::exception& e) {
        error = e.what();
        failed = true;
      }
    }
    // A helper that reports no error but also delivers no digest counts as failed, so an empty
    // digest never reaches the comparison.
    if (!error.empty() || digest.empty()) failed = true;
    if (failed) {
      if (error.empty()) error = "no digest was computed";
      engine::Log::Info("VOProv: sha err " + error);
      // Nothing is known of the file: it stays, and so does its mark, so the next start checks
      // it again. An older stamp must not pass it meanwhile.
      (void)engine::Files::DeleteFile(VOBoot::StampPath());
      boot.OnFailed("Could not verify the game data: " + error);
      co_return;
    }
    if (!SameDigest(digest, expected)) {
      // A stamp of an earlier file of the same size must not pass this one at the next start,
      // and the next start rejects this one rather than verifying it again.
      (void)engine::Files::DeleteFile(VOBoot::StampPath());
      (void)engine::Files::DeleteFile(VOBoot::PendingPath());
      boot.OnFailed("The installed game data is corrupt or belongs to a different build.");
      co_return;
    }
  }
  // Whole or not at all, and on the disk before the pending mark goes. Without a stamp the mark
  // stays, so the next start checks the file again instead of deleting it.
  if (const engine::FileStatus written = engine::Files::WriteAtomicText(VOBoot::StampPath(), VOBoot::StampFor(length));
      !written) {
    engine::Log::Info("VOProv: could not write the data stamp (" + written.message + ")");
  } else {
    engine::WorkSteps::Reach("provision: stamped");
    (void)engine::Files::DeleteFile(VOBoot::PendingPath());
  }
  engine::Log::Info(engine::Format("VOProv: game data installed ({0} bytes) at {1}", length, boot.ObbPath()));
  // Reached even when the stamp could not be written, since the data file itself is in place.
  boot.OnInstalled();
}
