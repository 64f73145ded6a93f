// The helper's background work: patching and copying into a ".part" file that is renamed into
// place once whole, and hashing. One job runs at a time: a patch and a copy both write into the
// data file's ".part", and a digest reads what they write.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/android/ContentUri.h"
#include "engine/android/VOPickerState.h"
#include "engine/core/Executor.h"
#include "engine/core/WorkSteps.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/Process.h"

namespace engine::android {

namespace {

using State = VOPicker::State;

// One read's worth, and so the largest step in which the copy's progress moves.
constexpr size_t CopyChunk = 1 << 20;
// The decoder keeps a non-seekable source in memory; it allows at most this much.
constexpr int64_t MaxSourceWindow = int64_t(1) << 31;
// The window's starting size, which SourceWindow doubles until the sources fit.
constexpr int64_t MinSourceWindow = int64_t(1) << 20;

// Call it straight after the failure, before another library call can change errno.
std::string JobErrno() { return std::strerror(errno); }

// Follows links, so a link to a regular file counts; a folder, a device or a missing path gives no
// size.
std::optional<int64_t> RegularFileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return int64_t(st.st_size);
}

// The check holds only for this moment: the file is opened later by its path, so the jobs measure
// again what they read.
std::optional<std::string> ResolveFile(std::string_view uriText) {
  const auto uri = ContentUri::Parse(uriText);
  auto path = uri ? uri->Resolve() : std::nullopt;
  if (!path || !RegularFileSize(*path)) return std::nullopt;
  return path;
}

// A fresh ".part": whatever lies at its name (a stale file, a link planted there) is removed
// first, and the new file is created exclusively, never through a link.
int CreatePart(const std::string& part) {
  if (::unlink(part.c_str()) != 0 && errno != ENOENT) return -1;
  return ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Which job is running, as the refusal of a second one names it; empty when none. Called with
// the state's lock held.
std::string RunningJob(const State& state) {
  // The answer stays true only while the lock is held, so a caller must set its own flag before
  // letting go. The copy's flag is the other way round: false means running.
  if (state.applyRunning.load()) return "a patch is already running";
  if (!state.copyFinished.load()) return "a copy is already running";
  if (state.hashRunning.load()) return "a digest is already running";
  return {};
}

// A write may take less than it was given: of 10 bytes it may take 6, and the loop offers the
// other 4. A result of 0 counts as failure, or the loop could spin for ever.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Syncs, closes and renames the finished ".part" over `out`; the error text, or "" when done.
// `job` names the work steps ("copy", "patch").
std::string Finish(int& fd, const std::string& part, const std::string& out, const std::string& job) {
  // The data must be on disk before the rename; otherwise a crash could leave the final name on an
  // incomplete file.
  if (::fsync(fd) != 0) return "could not write " + part + ": " + JobErrno();
  const int closing = fd;
  // Given up before the close is checked, so that a Discard after a failed close or rename does
  // not close the same number again.
  fd = -1;
  if (::close(closing) != 0) return "could not write " + part + ": " + JobErrno();
  WorkSteps::Reach(job + ": part complete");
  if (::rename(part.c_str(), out.c_str()) != 0) return "could not move " + part + " into place: " + JobErrno();
  // The rename itself lives in the folder, which needs its own sync to survive a crash. The file
  // is already in place by then, so a folder that cannot be opened or synced is no error.
  const std::string folder = Files::DirectoryName(out);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  WorkSteps::Reach(job + ": in place");
  return {};
}

// Also fits a job whose Finish has closed the descriptor already. The output file's old content is
// not touched, since only the ".part" was ever written.
void Discard(int& fd, const std::string& part) {
  if (fd >= 0) ::close(fd);
  fd = -1;
  ::unlink(part.c_str());
}

// Trailing line ends go first, so "a", newline, "b", newline gives "b" and not an empty line. Text
// without a line break comes back whole.
std::string LastLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  const size_t start = text.rfind('\n');
  return std::string(start == std::string_view::npos ? text : text.substr(start + 1));
}

// The smallest power of two from 1 MiB up that holds all sources: 3 MiB gives 4 MiB, and 0 gives 1
// MiB. ApplyPatch refuses totals above MaxSourceWindow, so the doubling ends there at the latest.
int64_t SourceWindow(int64_t total) {
  int64_t window = MinSourceWindow;
  while (window < total) window *= 2;
  return window;
}

// Entry i of `sizes` belongs to entry i of `sources`. The job is handed to the background by
// value, so it needs nothing from the Java call that made it.
struct PatchJob {
  std::vector<std::string> sources;
  std::vector<int64_t> sizes;
  std::string patch;
  std::string out;
  int64_t target = 0;
};

// The sources one after the other, as the decoder's one source; a source that reads short or
// long ends the input with `error` set.
class SourceFeed {
 public:
  // Keeps a reference, so the job must outlive the feed.
  explicit SourceFeed(const PatchJob& job) : job_(job) {}
  ~SourceFeed() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Returns 0 both at the end of the last source and on an error; the caller tells them apart by
  // `error`. The open file and the position carry over from call to call.
  size_t Read(std::span<char> buffer) {
    while (error.empty() && index_ < job_.sources.size()) {
      if (fd_ < 0) {
        fd_ = ::open(job_.sources[index_].c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
          error = "could not read " + job_.sources[index_] + ": " + JobErrno();
          return 0;
        }
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
        read_ = 0;
      }
      const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = "could not read " + job_.sources[index_] + ": " + JobErrno();
        return 0;
      }
      read_ += n;
      // Checked before the bytes are handed on: a source of 100 bytes that yields 60 and then 50
      // stops here at 110. The loop is left with index_ still on that source, which is how the
      // code below knows that it failed.
      if (read_ > job_.sizes[index_]) break;
      if (n > 0) return size_t(n);
      // A read of 0 is the end of this source. If the size fits, the loop opens the next source
      // within the same call, because returning 0 here would tell the decoder that the whole input
      // is over.
      if (read_ != job_.sizes[index_]) break;
      ::close(fd_);
      fd_ = -1;
      ++index_;
    }
    if (error.empty() && index_ < job_.sources.size()) {
      error = job_.sources[index_] + " changed while it was read";
    }
    return 0;
  }
  std::string error;

 private:
  const PatchJob& job_;
  size_t index_ = 0;
  int fd_ = -1;
  // Bytes read from the current source only; it starts again at 0 with each file opened.
  int64_t read_ = 0;
};

// Runs in the background and returns the error text, or "" once the output is in place. The
// progress must have been set to 0 before, as ApplyPatch does, because it doubles as the count of
// bytes written.
std::string RunPatch(State& state, const PatchJob& job) {
  const std::string part = job.out + ".part";
  int fd = CreatePart(part);
  if (fd < 0) return "could not create " + part + ": " + JobErrno();
  WorkSteps::Reach("patch: part created");

  SourceFeed feed(job);
  std::string outputError;
  ProcessStreams streams;
  streams.input = [&feed](std::span<char> buffer) { return feed.Read(buffer); };
  streams.output = [&](std::string_view piece) {
    const int64_t written = state.applyProgress.load() + int64_t(piece.size());
    // Tested before the write, so the ".part" never outgrows the target: with 90 of 100 bytes
    // written, a piece of 20 is refused whole.
    if (written > job.target) {
      outputError = "the patch makes more than the expected " + std::to_string(job.target) + " bytes";
      return false;
    }
    if (!WriteAll(fd, piece.data(), piece.size())) {
      outputError = "could not write " + part + ": " + JobErrno();
      return false;
    }
    state.applyProgress.store(written);
    WorkSteps::Reach("patch: part written");
    return true;
  };
  // The window is sized for all sources together, so the decoder can still reach the first
  // source's bytes while it reads the last.
  const int64_t total = std::accumulate(job.sizes.begin(), job.sizes.end(), int64_t(0));
  // The sources reach the decoder as its standard input: no shell and no temporary copy.
  const std::vector<std::string> argv = {state.config.applierProgram, "-d", "-c", "-B",
                                         std::to_string(SourceWindow(total)), "-s", "/dev/stdin", job.patch};
  const auto result = Process::Run(argv, streams);

  std::string error;
  // The order matters: a broken feed or a refused piece can make the decoder fail as well, so our
  // own causes are asked first and its exit code does not hide them.
  if (!feed.error.empty()) {
    error = feed.error;
  } else if (!outputError.empty()) {
    error = outputError;
  } else if (!result) {
    error = "could not start " + state.config.applierProgram;
  } else if (result->exitCode != 0) {
    const std::string why = LastLine(result->errorOutput);
    error = state.config.applierProgram + " failed (exit " + std::to_string(result->exitCode) + ")" +
            (why.empty() ? std::string() : ": " + why);
  } else if (state.applyProgress.load() != job.target) {
    // An exit code of 0 is not enough: too few bytes would otherwise replace a good file.
    error = "the patch made " + std::to_string(state.applyProgress.load()) + " bytes, expected " +
            std::to_string(job.target);
  } else {
    error = Finish(fd, part, job.out, "patch");
  }
  if (!error.empty()) Discard(fd, part);
  return error;
}

void SetApplyResult(State& state, std::string error) {
  {
    // The error is stored before the flag falls, so a poller that sees the patch ended reads this
    // patch's error and not an older one.
    std::lock_guard lock(state.mutex);
    state.applyError = std::move(error);
  }
  state.applyRunning.store(false);
}

// Copies until the source ends, then compares the count with the announced total. copyDone must be
// 0 at the start, which InstallFile sees to.
std::string RunCopy(State& state, const std::string& source, const std::string& destination) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return "could not read " + source + ": " + JobErrno();
  const std::string part = destination + ".part";
  int out = CreatePart(part);
  if (out < 0) {
    // The text is built before the source is closed, since the close could change errno.
    const std::string error = "could not create " + part + ": " + JobErrno();
    ::close(in);
    return error;
  }
  WorkSteps::Reach("copy: part created");
  ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
  std::vector<char> chunk(CopyChunk);
  std::string error;
  while (error.empty()) {
    const ssize_t n = ::read(in, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "could not read " + source + ": " + JobErrno();
    } else if (n == 0) {
      break;
    } else if (!WriteAll(out, chunk.data(), size_t(n))) {
      error = "could not write " + part + ": " + JobErrno();
    } else {
      // Counted only after the whole chunk is written, so the progress never runs ahead of the
      // file.
      state.copyDone.fetch_add(n);
      WorkSteps::Reach("copy: part written");
    }
  }
  ::close(in);
  // A source that ends early (or grows) is not the file whose size the copy announced.
  if (const int64_t total = state.copyTotal.load(); error.empty() && total >= 0 && state.copyDone.load() != total) {
    // With 100 bytes announced, both 80 and 120 read end here, and the ".part" is thrown away. A
    // total of -1 means the size was unknown, and the check is skipped.
    error =
        "read " + std::to_string(state.copyDone.load()) + " bytes of " + source + ", expected " + std::to_string(total);
  }
  if (error.empty()) error = Finish(out, part, destination, "copy");
  if (!error.empty()) Discard(out, part);
  return error;
}

}  // namespace

// Checks everything on the caller's thread and leaves only the decoding to the background. A busy
// helper is reported by an exception, bad input by getApplyError.
JavaValue picker_detail::ApplyPatch(const std::shared_ptr<State>& state, const JavaArgs& args) {
  auto [activity, treeText, ids, sizes, patchText, out, target] =
      args.As<JavaPeerPtr, std::string, std::vector<std::string>, std::vector<int64_t>, std::string, std::string,
              int64_t>();
  RequireActivity(activity, args);
  {
    std::lock_guard lock(state->mutex);
    // Asked before the input is checked, so that a refusal cannot overwrite the progress and error
    // of a patch still running.
    if (const std::string running = RunningJob(*state); !running.empty()) {
      throw JavaError("java.lang.IllegalStateException: " + running);
    }
  }

  // Bad input ends this patch at once: nothing is written and the error is the latest one.
  const auto refuse = [&state](std::string error) {
    std::lock_guard lock(state->mutex);
    // The running flag is not touched, so a poller finds the patch ended with its error already
    // set.
    state->applyProgress.store(0);
    state->applyError = std::move(error);
    return JavaValue();
  };
  const auto tree = ContentUri::Parse(treeText);
  if (!tree || tree->kind != ContentUri::Kind::Tree) return refuse("not a folder: " + treeText);
  if (ids.empty() || ids.size() != sizes.size()) return refuse("the patch needs one size for each source");
  PatchJob job;
  int64_t total = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    // The id is resolved against the folder's root, so a source is named relative to the chosen
    // folder and not by a free path.
    const auto path = ContentUri{ContentUri::Kind::TreeDocument, tree->root, ids[i], {}}.Resolve();
    if (!path) return refuse("source '" + ids[i] + "' does not lie inside the folder");
    const auto size = RegularFileSize(*path);
    if (!size) return refuse("source '" + ids[i] + "' is missing");
    // A wrong size is caught before anything is written; SourceFeed compares again while it reads,
    // as the file may change in between.
    if (*size != sizes[i]) {
      return refuse("source '" + ids[i] + "' is " + std::to_string(*size) + " bytes, expected " +
                    std::to_string(sizes[i]));
    }
    total += *size;
    job.sources.push_back(*path);
  }
  // Exactly 2 GiB still passes, and SourceWindow then returns that very size.
  if (total > MaxSourceWindow) return refuse("the sources are larger than the applier can take");
  const auto patch = ResolveFile(patchText);
  if (!patch) return refuse("the patch file cannot be opened: " + patchText);
  if (out.empty()) return refuse("no output path");
  if (target <= 0) return refuse("no target size");
  if (!state->hasApplier) return refuse("no patch applier");
  job.sizes = sizes;
  job.patch = *patch;
  job.out = out;
  job.target = target;

  {
    std::lock_guard lock(state->mutex);
    // Asked again because the lock was free during the checks and another job may have begun. From
    // here the test and the setting of the flag are one step.
    if (const std::string running = RunningJob(*state); !running.empty()) {
      throw JavaError("java.lang.IllegalStateException: " + running);
    }
    state->applyError.clear();
    state->applyProgress.store(0);
    state->applyRunning.store(true);
  }
  state->executor->Post([state, job = std::move(job)] { SetApplyResult(*state, RunPatch(*state, job)); });
  return JavaValue();
}

// As with a patch, bad input is no exception: it becomes the copy error. It is stored only after
// the busy check, so it cannot overwrite the error of a copy still running.
JavaValue picker_detail::InstallFile(const std::shared_ptr<State>& state, const JavaArgs& args) {
  auto [activity, uriText, destination] = args.As<JavaPeerPtr, std::string, std::string>();
  RequireActivity(activity, args);
  const auto source = ResolveFile(uriText);
  std::string error;
  if (!source) error = "the file cannot be opened: " + uriText;
  if (error.empty() && destination.empty()) error = "no destination";
  {
    std::lock_guard lock(state->mutex);
    if (const std::string running = RunningJob(*state); !running.empty()) {
      throw JavaError("java.lang.IllegalStateException: " + running);
    }
    state->copyError = error;
    state->copyDone.store(0);
    // The size announced here is the one RunCopy must reach; -1 stands for a file that could not
    // be opened or measured.
    state->copyTotal.store(source ? RegularFileSize(*source).value_or(-1) : -1);
    // A refused copy counts as finished at once, so a poller stops and finds the error. Otherwise
    // this marks the copy as running before the lock is released.
    state->copyFinished.store(!error.empty());
  }
  if (!error.empty()) return JavaValue();
  state->executor->Post([state, from = *source, to = destination] {
    std::string result = RunCopy(*state, from, to);
    {
      std::lock_guard lock(state->mutex);
      state->copyError = std::move(result);
    }
    // Last, so that whoever sees the copy finished also finds its error.
    state->copyFinished.store(true);
  });
  return JavaValue();
}

// Takes a plain path, not a URI. A file that cannot be read is reported by the job through
// hashError, not by this call.
JavaValue picker_detail::StartSha256(const std::shared_ptr<State>& state, const JavaArgs& args) {
  auto [path] = args.As<std::string>();
  {
    std::lock_guard lock(state->mutex);
    if (const std::string running = RunningJob(*state); !running.empty()) {
      throw JavaError("java.lang.IllegalStateException: " + running);
    }
    state->hashResult.clear();
    state->hashError.clear();
    // Together with the texts above, this wipes the previous digest, so an old result cannot pass
    // for the new one.
    state->hashDone.store(0);
    state->hashRunning.store(true);
  }
  state->executor->Post([state, path = std::move(path)] {
    WorkSteps::Reach("digest: started");
    const std::optional<std::string> digest =
        Crypto::Sha256FileHex(path, [&state](int64_t hashed) { state->hashDone.store(hashed); });
    {
      std::lock_guard lock(state->mutex);
      if (digest) {
        state->hashResult = *digest;
      } else {
        state->hashError = "java.io.FileNotFoundException: " + path;
      }
    }
    // Falls only after the result or the error is stored; getSha256Result relies on this order.
    state->hashRunning.store(false);
  });
  return JavaValue();
}

}  // namespace engine::android
