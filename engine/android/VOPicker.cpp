/*
 * Answers the set-up's folder and file picks by writing a result file into a folder the caller
 * names, and serves the queries and jobs around them. Register binds the Java methods to one
 * shared State; jobs run on the executor, a desktop dialog on a thread of its own. pickSequence
 * ties an answer to its pick: a new pick, a cancel and the destructor each raise it, and an answer
 * with an older number is dropped. Texts, queue and sequence are guarded by the mutex, while
 * progress and running flags are read without it.
 */
#include "engine/android/VOPicker.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/android/ContentUri.h"
#include "engine/android/Framework.h"
#include "engine/android/VOPickerState.h"
#include "engine/core/Executor.h"
#include "engine/core/Log.h"
#include "engine/platform/CappedRead.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaTablePeer.h"
#include "engine/platform/Process.h"

namespace engine::android {

namespace {

using State = VOPicker::State;

// A build identity is one short line; a larger sidecar tells nothing.
constexpr int64_t MaxGuidBytes = 4096;

JavaValue PickerNone() { return JavaValue(); }
JavaValue PickerText(std::string text) { return JavaValue(std::in_place_type<std::string>, std::move(text)); }
// Naming the type outright keeps the value from being converted into another of the types a
// JavaValue can hold.
JavaValue Bool(bool value) { return JavaValue(std::in_place_type<bool>, value); }
JavaValue Long(int64_t value) { return JavaValue(std::in_place_type<int64_t>, value); }

// Strips both ends only, so spaces inside a path stay. The characters are listed here, so the
// result does not depend on the locale.
std::string Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Whether `program` can be started: a path that is executable, or a name found on PATH.
bool ProgramFound(const std::string& program) {
  if (program.empty()) return false;
  // A name with a slash is taken as a path as it stands, and PATH is not searched.
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "";
  while (true) {
    const size_t colon = rest.find(':');
    const std::string folder(rest.substr(0, colon));
    // An empty entry, as between the colons of "/bin::/usr/bin", is passed over and does not mean
    // the current folder.
    if (!folder.empty() && ::access(Files::Combine(folder, program).c_str(), X_OK) == 0) return true;
    // Without a colon the folder just tried was the last one; an unset PATH also ends here, with
    // nothing found.
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

// Writes the answer of pick `sequence`, unless a newer pick has begun since.
void WriteResult(const std::shared_ptr<State>& state, uint64_t sequence, const std::string& path,
                 const PickAnswer& answer) {
  // Nothing is written, so the waiting side goes on waiting.
  if (answer.kind == PickAnswer::Kind::Never) return;
  std::lock_guard lock(state->mutex);
  // The lock is kept until the file is written, so no newer pick or cancel can come between this
  // test and the file's appearance.
  if (sequence != state->pickSequence) return;
  // An answer with a line is that line and a newline; a cancelled pick is an empty file, which
  // still ends the wait.
  const std::string text = answer.kind == PickAnswer::Kind::Line ? answer.line + "\n" : std::string();
  // Whole or not at all: the waiting side reads the file as soon as it exists.
  if (const FileStatus status = Files::WriteAtomicText(path, text); !status) {
    Log::Error("VOPicker: could not write " + path + ": " + status.message);
  }
}

// As long as the set-up waits for a pick.
constexpr int DialogTimeoutSeconds = 300;

// The desktop's own dialog, started with an argument vector; it closes by itself when the
// set-up would stop waiting, and EndDialog closes it early.
PickAnswer AskDesktop(const std::shared_ptr<State>& state, uint64_t sequence, bool folder) {
  const AndroidConfig& config = state->config;
  // The arguments go to the program directly, so no shell splits or expands them.
  std::vector<std::string> argv = {config.pickerProgram, "--file-selection"};
  if (folder) argv.emplace_back("--directory");
  argv.emplace_back(folder ? "--title=Choose a folder" : "--title=Choose a file");
  argv.emplace_back("--timeout=" + std::to_string(DialogTimeoutSeconds));
  ProcessStreams streams;
  streams.started = [&state, sequence](int pid) {
    // A dialog has no pid in the state until it has started, so EndDialog cannot close it before
    // then. A pick overtaken in that gap closes its own dialog here.
    std::lock_guard lock(state->mutex);
    // A newer pick came first: this dialog has nothing left to answer.
    if (sequence != state->pickSequence) {
      ::kill(pid_t(pid), SIGTERM);
      return;
    }
    state->dialogPid = pid;
  };
  const auto result = Process::Run(argv, streams);
  {
    std::lock_guard lock(state->mutex);
    // Only while this pick is still the newest: otherwise the field may already hold the pid of a
    // newer dialog, which EndDialog must still be able to close.
    if (sequence == state->pickSequence) state->dialogPid = 0;
  }
  if (!result) {
    Log::Warning("VOPicker: no desktop picker could be started; the pick is cancelled");
    return PickAnswer::Cancel();
  }
  const std::string picked = Trim(result->output);
  // A dialog that was closed, ended by a signal or reported a failure counts as a cancel. So does
  // output that is not an absolute path.
  if (result->exitCode != 0 || picked.empty() || picked.front() != '/') return PickAnswer::Cancel();
  return folder ? PickAnswer::Folder(picked) : PickAnswer::File(picked);
}

// Starts a pick and returns at once; the answer comes later as the result file. The caller must
// therefore wait for the file and not for this call.
JavaValue Pick(const std::shared_ptr<State>& state, const JavaArgs& args, bool folder) {
  auto [activity, resultFolder] = args.As<JavaPeerPtr, std::string>();
  picker_detail::RequireActivity(activity, args);
  if (resultFolder.empty()) throw JavaError("java.lang.IllegalArgumentException: no folder for the result");
  const std::string path = Files::Combine(resultFolder, folder ? VOPicker::FolderResult : VOPicker::FileResult);
  PickAnswer answer;
  uint64_t sequence = 0;
  {
    // Clearing the file, closing the dialog and raising the number form one step. If the answer of
    // pick 4 waits for the lock meanwhile, it finds 5 afterwards and writes nothing.
    std::lock_guard lock(state->mutex);
    // A result left by an earlier pick must never answer this one.
    if (const FileStatus status = Files::DeleteFile(path); !status) {
      // Thrown before the number moves, so an earlier pick that is still open can still be
      // answered.
      throw JavaError("java.io.IOException: cannot clear " + path + ": " + status.message);
    }
    // Only the newest pick is answered: an older dialog still open goes.
    picker_detail::EndDialog(*state);
    sequence = ++state->pickSequence;
    ++state->picks;
    // A pick that was waiting for Answer is overtaken too; its path must not receive the next
    // answer.
    state->unanswered.clear();
    // Without a desktop dialog the oldest queued answer serves this pick. An empty queue leaves
    // the path behind for a later call of Answer.
    if (!state->config.desktopPicker && !state->answers.empty()) {
      answer = std::move(state->answers.front());
      state->answers.pop_front();
    } else if (!state->config.desktopPicker) {
      state->unanswered = path;
    }
  }
  if (state->config.desktopPicker) {
    // A dialog may stay open for minutes, so it gets its own thread and does not hold up the
    // executor's jobs. The thread object stays in the list until the destructor joins it.
    std::lock_guard lock(state->mutex);
    state->dialogThreads.emplace_back(
        [state, sequence, path, folder] { WriteResult(state, sequence, path, AskDesktop(state, sequence, folder)); });
  } else if (answer.kind != PickAnswer::Kind::Never) {
    state->executor->Post([state, sequence, path, answer] { WriteResult(state, sequence, path, answer); });
  }
  return PickerNone();
}

// Regular files below `folder` in pre-order, by name in byte order, links not followed.
void IndexFolder(const std::string& folder, const std::string& relative, std::string& out) {
  // A subfolder that cannot be opened adds nothing, and the rest of the index goes on.
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    // A name that would break the line format is left out.
    if (name.find('\t') != std::string_view::npos || name.find('\n') != std::string_view::npos) continue;
    names.emplace_back(name);
  }
  ::closedir(dir);
  // readdir gives no fixed order, and sorting makes the index repeatable; "B" comes before "a".
  // The folder is closed by now, so going deeper does not pile up open descriptors.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string path = Files::Combine(folder, name);
    const std::string rel = relative.empty() ? name : relative + "/" + name;
    struct stat st {};
    // lstat looks at the link itself, which is neither file nor folder below and so drops out.
    // That also keeps a link to a parent folder from causing an endless descent. An entry that has
    // vanished is skipped.
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      // The line break goes between entries, so the text has none at its end. A 12-byte file b.txt
      // in folder a becomes "a/b.txt", tab, "12", tab, "a/b.txt".
      if (!out.empty()) out += '\n';
      out += rel;
      out += '\t';
      out += std::to_string(int64_t(st.st_size));
      out += '\t';
      out += rel;
    } else if (S_ISDIR(st.st_mode)) {
      // Descends at the folder's own place in the order: file a, folder b holding c, and file d
      // give a, b/c, d.
      IndexFolder(path, rel, out);
    }
  }
}

JavaValue IndexTree(const JavaArgs& args) {
  auto [activity, uriText] = args.As<JavaPeerPtr, std::string>();
  picker_detail::RequireActivity(activity, args);
  const auto uri = ContentUri::Parse(uriText);
  if (!uri || uri->kind != ContentUri::Kind::Tree) {
    throw JavaError("java.lang.IllegalArgumentException: not a folder: " + uriText);
  }
  const auto root = uri->Resolve();
  if (!root) throw JavaError("java.lang.IllegalArgumentException: not a folder: " + uriText);
  // Opened only as a test: IndexFolder passes silently over a folder it cannot open, so an
  // unreadable root would otherwise look like an empty one.
  DIR* dir = ::opendir(root->c_str());
  if (dir == nullptr) throw JavaError("java.io.FileNotFoundException: " + *root + ": " + std::strerror(errno));
  ::closedir(dir);
  std::string out;
  IndexFolder(*root, "", out);
  return PickerText(std::move(out));
}

JavaValue UriSize(const JavaArgs& args) {
  auto [activity, uriText] = args.As<JavaPeerPtr, std::string>();
  picker_detail::RequireActivity(activity, args);
  const auto uri = ContentUri::Parse(uriText);
  const auto path = uri ? uri->Resolve() : std::nullopt;
  struct stat st {};
  // A bad URI, a missing file and a folder all give -1 and no exception; 0 is a real, empty file.
  if (!path || ::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Long(-1);
  return Long(int64_t(st.st_size));
}

}  // namespace

// A plain path is turned into the kind of URI that IndexTree and ApplyPatch demand; a document URI
// would be refused there.
PickAnswer PickAnswer::Folder(std::string_view folder) { return Text(ContentUri::ForTree(folder)); }
PickAnswer PickAnswer::File(std::string_view path) { return Text(ContentUri::ForDocument(path)); }
PickAnswer PickAnswer::Text(std::string line) { return {Kind::Line, std::move(line)}; }

// Called with the state's lock held. The test for a positive pid matters, because kill with 0
// would signal this program's whole process group. The signal only asks the dialog to end and does
// not wait for it.
void picker_detail::EndDialog(State& state) {
  if (state.dialogPid > 0) ::kill(pid_t(state.dialogPid), SIGTERM);
  state.dialogPid = 0;
}

// Shared by the methods that take an activity: null is a Java exception, a peer of another class a
// call that matches no method.
void picker_detail::RequireActivity(const JavaPeerPtr& activity, const JavaArgs& args) {
  if (!activity) throw JavaError("java.lang.NullPointerException: activity is null");
  if (activity->ClassName() != Framework::ActivityClass) args.NoSuchMethod();
}

VOPicker::VOPicker(const AndroidConfig& config, Executor& executor) : state_(std::make_shared<State>()) {
  state_->config = config;
  // Only a pointer is kept, so the executor must outlive the picks and jobs posted to it.
  state_->executor = &executor;
  // Worked out once and not changed here later, so it is read without the lock. An applier that
  // appears afterwards is not noticed.
  state_->hasApplier = config.applierPresent && ProgramFound(config.applierProgram);
}

VOPicker::~VOPicker() {
  // No dialog outlives the stand-in, and none holds up the exit.
  std::vector<std::thread> dialogs;
  {
    std::lock_guard lock(state_->mutex);
    // Makes answers still on their way drop out, and a dialog that starts only now close itself.
    ++state_->pickSequence;
    picker_detail::EndDialog(*state_);
    dialogs = std::move(state_->dialogThreads);
  }
  // Joined after the lock is released: the threads need the same mutex to finish, and waiting for
  // them while holding it would hang.
  for (std::thread& dialog : dialogs) dialog.join();
}

void VOPicker::Register() {
  const auto lock = LockHelper(std::weak_ptr<State>(state_));
  auto peer = std::make_shared<JavaTablePeer>(std::string(ClassName));
  peer->AddMethod("pick", [lock](const JavaArgs& a) { return Pick(lock(), a, true); });
  peer->AddMethod("pickFile", [lock](const JavaArgs& a) { return Pick(lock(), a, false); });
  // Back on the set-up screen: the open dialog goes, and its pick is answered by nobody.
  peer->AddMethod("cancelPick", [lock](const JavaArgs& a) {
    a.As<>();
    auto state = lock();
    std::lock_guard guard(state->mutex);
    // Raising the number is enough to void an answer already under way; no result file is written
    // for the cancelled pick.
    ++state->pickSequence;
    state->unanswered.clear();
    picker_detail::EndDialog(*state);
    return PickerNone();
  });
  peer->AddMethod("indexTree", [lock](const JavaArgs& a) {
    lock();
    return IndexTree(a);
  });
  peer->AddMethod("uriSize", [lock](const JavaArgs& a) {
    lock();
    return UriSize(a);
  });
  peer->AddMethod("hasApplier", [lock](const JavaArgs& a) {
    a.As<>();
    return Bool(lock()->hasApplier);
  });
  peer->AddMethod("applyPatch", [lock](const JavaArgs& a) { return picker_detail::ApplyPatch(lock(), a); });
  peer->AddMethod("isApplyRunning", [lock](const JavaArgs& a) {
    a.As<>();
    return Bool(lock()->applyRunning.load());
  });
  peer->AddMethod("getApplyProgress", [lock](const JavaArgs& a) {
    a.As<>();
    return Long(lock()->applyProgress.load());
  });
  peer->AddMethod("getApplyError", [lock](const JavaArgs& a) {
    a.As<>();
    auto state = lock();
    // The error is a string that a job may replace at any moment, so it is copied under the lock;
    // the numbers above are atomic and need none.
    std::lock_guard guard(state->mutex);
    return PickerText(state->applyError);
  });
  peer->AddMethod("installFile", [lock](const JavaArgs& a) { return picker_detail::InstallFile(lock(), a); });
  peer->AddMethod("isCopyFinished", [lock](const JavaArgs& a) {
    a.As<>();
    return Bool(lock()->copyFinished.load());
  });
  peer->AddMethod("getCopyDone", [lock](const JavaArgs& a) {
    a.As<>();
    return Long(lock()->copyDone.load());
  });
  peer->AddMethod("getCopyTotal", [lock](const JavaArgs& a) {
    a.As<>();
    return Long(lock()->copyTotal.load());
  });
  peer->AddMethod("getCopyError", [lock](const JavaArgs& a) {
    a.As<>();
    auto state = lock();
    std::lock_guard guard(state->mutex);
    return PickerText(state->copyError);
  });
  peer->AddMethod("sha256", [lock](const JavaArgs& a) {
    auto [path] = a.As<std::string>();
    lock();
    // Hashes on the caller's thread and returns only when the whole file is done. It sets no
    // running flag, so it neither blocks nor is refused by the background jobs.
    auto digest = Crypto::Sha256FileHex(path);
    if (!digest) throw JavaError("java.io.FileNotFoundException: " + path);
    return PickerText(std::move(*digest));
  });
  // The digest as a background job, polled as the patch is.
  peer->AddMethod("startSha256", [lock](const JavaArgs& a) { return picker_detail::StartSha256(lock(), a); });
  peer->AddMethod("isSha256Running", [lock](const JavaArgs& a) {
    a.As<>();
    return Bool(lock()->hashRunning.load());
  });
  peer->AddMethod("getSha256Progress", [lock](const JavaArgs& a) {
    a.As<>();
    return Long(lock()->hashDone.load());
  });
  peer->AddMethod("getSha256Result", [lock](const JavaArgs& a) {
    a.As<>();
    auto state = lock();
    std::lock_guard guard(state->mutex);
    // The job stores its result just before its flag falls; until then the text stays empty, in
    // step with isSha256Running.
    return PickerText(state->hashRunning.load() ? std::string() : state->hashResult);
  });
  peer->AddMethod("getSha256Error", [lock](const JavaArgs& a) {
    a.As<>();
    auto state = lock();
    std::lock_guard guard(state->mutex);
    return PickerText(state->hashError);
  });
  peer->AddMethod("apkObbGuid", [lock](const JavaArgs& a) {
    auto [activity] = a.As<JavaPeerPtr>();
    picker_detail::RequireActivity(activity, a);
    return PickerText(lock()->config.apkObbGuid);
  });
  peer->AddMethod("obbGuid", [lock](const JavaArgs& a) {
    auto [path] = a.As<std::string>();
    lock();
    // The identity a data file was built with lies beside it; without one nobody can tell.
    const auto lines = ReadLinesCapped(path + ".guid", MaxGuidBytes);
    // Empty text means that the identity is unknown. For "main.obb" the file read is
    // "main.obb.guid", and only its first line counts.
    if (!lines || lines->empty()) return PickerText("");
    return PickerText(Trim(lines->front()));
  });
  peer->AddMethod("restartApp", [lock](const JavaArgs& a) {
    auto [activity] = a.As<JavaPeerPtr>();
    picker_detail::RequireActivity(activity, a);
    auto state = lock();
    {
      std::lock_guard guard(state->mutex);
      // Counted before the command is looked at, so a request without a restart command is counted
      // too and then simply returns.
      ++state->restarts;
    }
    if (state->config.restartCommand.empty()) return PickerNone();
    if (state->config.beforeRestart) state->config.beforeRestart();
    Log::Info("VOPicker: relaunching the app");
    // Replacing the process throws away whatever stdio still holds in its buffers, so every output
    // stream is flushed first.
    std::fflush(nullptr);
    Process::ReplaceProcess(state->config.restartCommand);
    // Reached only when the process was not replaced. The hook before the restart has already run
    // by then.
    throw JavaError("java.lang.IllegalStateException: the app could not be relaunched");
  });
  JavaBridge::RegisterClass(peer);
}

// Serves later picks only, first in, first out. A pick already waiting is not answered by this;
// that takes Answer.
void VOPicker::QueueAnswer(PickAnswer answer) {
  std::lock_guard lock(state_->mutex);
  state_->answers.push_back(std::move(answer));
}

void VOPicker::Answer(PickAnswer answer) {
  std::string path;
  uint64_t sequence = 0;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->unanswered.empty()) {
      // Nobody is waiting, so the answer is kept for the next pick, as QueueAnswer would keep it.
      state_->answers.push_back(std::move(answer));
      return;
    }
    path = std::move(state_->unanswered);
    // A moved-from string has no promised content, and leftover text would make the next Answer
    // believe that a pick still waits.
    state_->unanswered.clear();
    // Read under the same lock as the path, so both belong to the same pick. If a newer pick
    // begins before the posted write runs, WriteResult sees the difference and drops the answer.
    sequence = state_->pickSequence;
  }
  // The waiting pick has been taken out already, so this one is used up and stays without a file.
  if (answer.kind == PickAnswer::Kind::Never) return;
  state_->executor->Post([state = state_, sequence, path, answer] { WriteResult(state, sequence, path, answer); });
}

int VOPicker::PendingAnswers() const {
  std::lock_guard lock(state_->mutex);
  return int(state_->answers.size());
}

int VOPicker::PickCount() const {
  std::lock_guard lock(state_->mutex);
  // Counts the picks that began; one that failed to clear its old result file is not among them.
  return state_->picks;
}

int VOPicker::RestartCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->restarts;
}

bool VOPicker::HasApplier() const { return state_->hasApplier; }

}  // namespace engine::android
