#include "engine/platform/JavaBridge.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/JavaBridgeState.h"
#include "engine/platform/JavaPeer.h"

namespace engine {

namespace {

struct UiTask {
  std::function<void()> run;
  int postedFrame = 0;
};

// `remaining` counts the throws still to come; -1 means the entry stays until the failures are
// cleared.
struct ScriptedFailure {
  std::string className;
  std::string member;
  std::string message;
  int remaining = -1;
};

// The mutex is not recursive, so code called while it is held must not come back into a function
// that locks it.
struct BridgeState {
  // One lock for everything: tasks arrive from any thread, the rest is main-thread work.
  std::mutex mutex;
  // The transparent comparator lets a string_view be looked up without building a string.
  std::map<std::string, JavaPeerPtr, std::less<>> classes;
  std::map<uint64_t, std::string> handles;  // live handle -> class name
  uint64_t nextHandle = 0;
  std::vector<UiTask> uiTasks;
  std::vector<ScriptedFailure> failures;
};

// Built on first use, so the state is ready whichever translation unit's static initializer asks
// for it first.
BridgeState& BridgeGlobals() {
  static BridgeState state;
  return state;
}

// -1 while no hook is installed; the shutdown step tests for this before removing one.
int g_hookToken = -1;

const bool javaBridgeRegistered = [] {
  Engine::RegisterModule(EngineModule{"javabridge", -90,
                                      [] {
                                        g_hookToken = Engine::AddHook(FramePoint::InputUpdate, -1000,
                                                                      [] { JavaBridge::RunUiTasks(); });
                                      },
                                      [] {
                                        if (g_hookToken >= 0) Engine::RemoveHook(g_hookToken);
                                        g_hookToken = -1;
                                        JavaBridge::ResetForTests();
                                      }});
  return true;
}();

}  // namespace

std::string JavaTypeName(const JavaValue& value) {
  struct Namer {
    std::string operator()(const JavaNull&) const { return "null"; }
    std::string operator()(bool) const { return "boolean"; }
    std::string operator()(int32_t) const { return "int"; }
    std::string operator()(int64_t) const { return "long"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(double) const { return "double"; }
    std::string operator()(const std::string&) const { return "String"; }
    // A peer value can itself hold a null pointer, which must read as "null" rather than be
    // dereferenced.
    std::string operator()(const JavaPeerPtr& peer) const { return peer ? peer->ClassName() : "null"; }
    std::string operator()(const std::vector<std::string>&) const { return "String[]"; }
    std::string operator()(const std::vector<int64_t>&) const { return "long[]"; }
    std::string operator()(const JavaBytes&) const { return "byte[]"; }
    std::string operator()(const JavaRunnable&) const { return "Runnable"; }
  };
  return std::visit(Namer{}, value);
}

void JavaBridge::RegisterClass(JavaPeerPtr classPeer) {
  if (!classPeer) return;
  std::lock_guard lock(BridgeGlobals().mutex);
  // Taken before the pointer is moved into the map. A second peer with the same name replaces the
  // first.
  std::string name = classPeer->ClassName();
  BridgeGlobals().classes[std::move(name)] = std::move(classPeer);
}

void JavaBridge::UnregisterClass(std::string_view name) {
  std::lock_guard lock(BridgeGlobals().mutex);
  if (auto it = BridgeGlobals().classes.find(name); it != BridgeGlobals().classes.end()) BridgeGlobals().classes.erase(it);
}

void JavaBridge::UnregisterAllClasses() {
  std::lock_guard lock(BridgeGlobals().mutex);
  BridgeGlobals().classes.clear();
}

JavaPeerPtr JavaBridge::FindClass(std::string_view name) {
  std::lock_guard lock(BridgeGlobals().mutex);
  const auto it = BridgeGlobals().classes.find(name);
  return it == BridgeGlobals().classes.end() ? nullptr : it->second;
}

int JavaBridge::LiveHandles() {
  std::lock_guard lock(BridgeGlobals().mutex);
  return int(BridgeGlobals().handles.size());
}

// Handles are numbered upwards and the map is sorted by them, so names come oldest first, one per
// live handle, repeats included.
std::vector<std::string> JavaBridge::LiveHandleClasses() {
  std::lock_guard lock(BridgeGlobals().mutex);
  std::vector<std::string> names;
  for (const auto& [handle, name] : BridgeGlobals().handles) names.push_back(name);
  return names;
}

void JavaBridge::RunOnUiThread(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(BridgeGlobals().mutex);
  BridgeGlobals().uiTasks.push_back({std::move(task), Time::FrameCount()});
}

int JavaBridge::PendingUiTasks() {
  std::lock_guard lock(BridgeGlobals().mutex);
  return int(BridgeGlobals().uiTasks.size());
}

// A task posted in frame 7 is due from frame 8 on. The stable partition keeps posting order among
// the due tasks and among those left waiting. Running them outside the lock lets a task post
// another, which then waits for a later frame.
void JavaBridge::RunUiTasks() {
  std::vector<UiTask> due;
  {
    std::lock_guard lock(BridgeGlobals().mutex);
    auto& tasks = BridgeGlobals().uiTasks;
    const int frame = Time::FrameCount();
    // Tasks posted during this frame wait for the next one.
    const auto split = std::stable_partition(tasks.begin(), tasks.end(),
                                             [frame](const UiTask& t) { return t.postedFrame < frame; });
    due.assign(std::make_move_iterator(tasks.begin()), std::make_move_iterator(split));
    tasks.erase(tasks.begin(), split);
  }
  for (UiTask& task : due) Runtime::Get().Guarded(nullptr, [&] { task.run(); });
}

// Zero times scripts nothing, and any negative count is stored as -1.
void JavaBridge::ScriptFailure(std::string className, std::string member, std::string message, int times) {
  if (times == 0) return;
  std::lock_guard lock(BridgeGlobals().mutex);
  BridgeGlobals().failures.push_back({std::move(className), std::move(member), std::move(message), times < 0 ? -1 : times});
}

void JavaBridge::ClearScriptedFailures() {
  std::lock_guard lock(BridgeGlobals().mutex);
  BridgeGlobals().failures.clear();
}

// Live handles and the handle counter are left alone: their holders may still remove them, and a
// restarted counter could give a number already in use.
void JavaBridge::ResetForTests() {
  std::lock_guard lock(BridgeGlobals().mutex);
  BridgeGlobals().classes.clear();
  BridgeGlobals().uiTasks.clear();
  BridgeGlobals().failures.clear();
}

namespace java_detail {

uint64_t AddHandle(const std::string& className) {
  std::lock_guard lock(BridgeGlobals().mutex);
  // Incremented before use, so the first handle is 1 and 0 can stand for no handle in
  // RemoveHandle.
  const uint64_t handle = ++BridgeGlobals().nextHandle;
  BridgeGlobals().handles.emplace(handle, className);
  return handle;
}

void RemoveHandle(uint64_t handle) {
  if (handle == 0) return;
  std::lock_guard lock(BridgeGlobals().mutex);
  BridgeGlobals().handles.erase(handle);
}

// The earliest matching entry wins, so a later one for the same member waits until that entry is
// used up, and behind an endless one until the failures are cleared.
void ThrowIfScripted(std::string_view className, std::string_view member) {
  std::string message;
  {
    std::lock_guard lock(BridgeGlobals().mutex);
    auto& failures = BridgeGlobals().failures;
    const auto it = std::find_if(failures.begin(), failures.end(), [&](const ScriptedFailure& f) {
      return f.className == className && f.member == member;
    });
    if (it == failures.end()) return;
    // Copied now because the erase below may destroy the entry that owns the text.
    message = it->message;
    // With a count of 2, the first call leaves 1 and throws, the second reaches 0, erases the
    // entry and still throws. An entry at -1 skips the countdown.
    if (it->remaining > 0 && --it->remaining == 0) failures.erase(it);
  }
  throw JavaError(message);
}

void WrongResult(std::string_view className, std::string_view member, const JavaValue& value,
                 std::string_view wanted) {
  throw JavaError(std::string(className) + "." + std::string(member) + " gives " + JavaTypeName(value) + ", not " +
                  std::string(wanted));
}

}  // namespace java_detail

}  // namespace engine
