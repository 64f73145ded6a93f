/*
 * Starts child processes with all three standard streams on pipes and serves those pipes from one
 * poll loop, so that neither side stalls on a full pipe. Both Run overloads end in RunChild: the
 * plain one wraps its input text as a stream and collects the output, the other passes the
 * caller's callbacks through. RunChild spawns, closes the child's pipe ends, pumps data until both
 * outputs end, then waits for the exit status. ReplaceProcess instead turns the current process
 * into the new program.
 */
#include "engine/platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// Owns both ends, with -1 meaning closed. The destructor closes what is still open, which covers
// every early return in RunChild.
struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int fds[2];
    // Close-on-exec keeps these descriptors out of the child, which gets only the dup2 copies.
    // Otherwise it would hold the write end of its own input and never see that input end.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  // Resetting the caller's variable makes a second Close harmless and takes the descriptor out of
  // the poll loop.
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  ~Pipe() {
    Close(read);
    Close(write);
  }
};

// The pointers refer into argv's strings, so argv must outlive them and stay unchanged. The list
// ends in null as exec requires: {"ls", "-l"} gives three pointers.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// Error output kept of a streamed child: its last words are what explains a failure.
constexpr size_t ErrorOutputLimit = 64 * 1024;
// Pipe size asked for: large pieces keep a child that streams a gigabyte from waiting on us.
constexpr int PipeBytes = 1 << 20;

std::optional<ProcessResult> RunChild(const std::vector<std::string>& argv, const ProcessStreams& streams,
                                      size_t errorLimit) {
  if (argv.empty() || argv.front().empty()) {
    Log::Error("Could not start a process: no program given");
    return std::nullopt;
  }
  Pipe in, out, err;
  if (!in.Open() || !out.Open() || !err.Open()) {
    Log::Error("Could not start " + argv.front() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // The result is ignored: if the size is refused, the pipe keeps its old one and data moves in
  // smaller pieces.
  if (streams.output) ::fcntl(out.read, F_SETPIPE_SZ, PipeBytes);
  if (streams.input) ::fcntl(in.write, F_SETPIPE_SZ, PipeBytes);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);

  const std::vector<char*> args = ArgvPointers(argv);
  pid_t pid = 0;
  const int spawned = argv.front().find('/') != std::string::npos
                          ? ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ)
                          : ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (spawned != 0) {
    Log::Error("Could not start " + argv.front() + ": " + std::strerror(spawned));
    return std::nullopt;
  }
  // The child is not reaped before waitpid below, so its id cannot pass to another process during
  // this call.
  if (streams.started) streams.started(int(pid));
  // While this process held a write end of the child's outputs, reading them would never reach end
  // of file and the loop would not finish.
  Pipe::Close(in.read);
  Pipe::Close(out.write);
  Pipe::Close(err.write);
  if (!streams.input) {
    Pipe::Close(in.write);
  } else {
    // Never block on a full pipe while the child waits for us to read its output.
    ::fcntl(in.write, F_SETFL, ::fcntl(in.write, F_GETFL) | O_NONBLOCK);
  }

  // A child that stops reading must not kill us with SIGPIPE; MSG_NOSIGNAL does not exist for
  // pipes, so the signal is blocked around the writes and a pending one discarded.
  sigset_t pipeSet, oldSet;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &oldSet);

  ProcessResult result;
  std::vector<char> buffer(streams.output || streams.input ? size_t(PipeBytes) : size_t(65536));
  // Input taken from the stream but not yet written to the child.
  std::vector<char> pending(streams.input ? size_t(PipeBytes) : 0);
  size_t pendingStart = 0, pendingEnd = 0;
  bool inputDone = !streams.input;
  // Runs until both outputs are closed; unsent input alone does not keep it going.
  while (out.read >= 0 || err.read >= 0) {
    pollfd fds[3];
    nfds_t count = 0;
    int* owners[3];
    for (int* fd : {&out.read, &err.read, &in.write}) {
      if (*fd < 0) continue;
      fds[count] = {*fd, static_cast<short>(fd == &in.write ? POLLOUT : POLLIN), 0};
      // Closed pipes are left out of fds, so its index varies; owners leads back from an index to
      // the descriptor variable.
      owners[count++] = fd;
    }
    if (::poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      int* fd = owners[i];
      if (fd == &in.write) {
        // New input is requested only once the last piece is fully written. If 65536 bytes of a
        // 1048576-byte piece are accepted, pendingStart becomes 65536 and the rest goes out in
        // later rounds.
        if (pendingStart == pendingEnd && !inputDone) {
          pendingStart = 0;
          pendingEnd = streams.input(std::span<char>(pending));
          if (pendingEnd == 0) inputDone = true;
        }
        if (pendingStart < pendingEnd) {
          const ssize_t n = ::write(*fd, pending.data() + pendingStart, pendingEnd - pendingStart);
          if (n > 0) pendingStart += static_cast<size_t>(n);
          if (n < 0 && errno != EINTR && errno != EAGAIN) {
            // The child stopped reading: the rest of the input has nowhere to go.
            inputDone = true;
            pendingStart = pendingEnd;
          }
        }
        if (inputDone && pendingStart == pendingEnd) Pipe::Close(in.write);
        continue;
      }
      const ssize_t n = ::read(*fd, buffer.data(), buffer.size());
      if (n > 0) {
        const std::string_view piece(buffer.data(), static_cast<size_t>(n));
        if (fd == &err.read) {
          result.errorOutput.append(piece);
          if (result.errorOutput.size() > errorLimit) {
            // Drops from the front to keep the newest text: with a limit of 65536, a length of
            // 65636 loses its first 100 bytes.
            result.errorOutput.erase(0, result.errorOutput.size() - errorLimit);
          }
        } else if (!streams.output) {
          result.output.append(piece);
        } else if (!streams.output(piece)) {
          Pipe::Close(*fd);
        }
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        Pipe::Close(*fd);
      }
    }
  }
  // Still open if the child closed its outputs first; a child waiting for the end of its input
  // would otherwise never exit and waitpid would hang.
  Pipe::Close(in.write);
  const timespec noWait{0, 0};
  // Takes any pending SIGPIPE before the old mask returns, since unblocking would deliver it. The
  // zero timeout ends the loop as soon as none is pending.
  while (sigtimedwait(&pipeSet, nullptr, &noWait) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &oldSet, nullptr);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      Log::Error("Lost the process " + argv.front() + ": " + std::strerror(errno));
      return std::nullopt;
    }
  }
  if (WIFSIGNALED(status)) {
    result.signaled = true;
    // A child ended by signal 9 reports 137.
    result.exitCode = 128 + WTERMSIG(status);
  } else {
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
}

}  // namespace

std::optional<ProcessResult> Process::Run(const std::vector<std::string>& argv, std::string_view input) {
  ProcessStreams streams;
  size_t given = 0;
  if (!input.empty()) {
    // Capturing locals by reference works because RunChild returns only after its last call. For
    // 1500000 bytes the calls give 1048576, then 451424, then 0, which ends the input.
    streams.input = [&](std::span<char> buffer) {
      const size_t n = std::min(buffer.size(), input.size() - given);
      std::memcpy(buffer.data(), input.data() + given, n);
      given += n;
      return n;
    };
  }
  // npos as the limit keeps the whole error output, since no string grows longer.
  return RunChild(argv, streams, std::string::npos);
}

std::optional<ProcessResult> Process::Run(const std::vector<std::string>& argv, const ProcessStreams& streams) {
  return RunChild(argv, streams, ErrorOutputLimit);
}

void Process::ReplaceProcess(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) {
    Log::Error("Could not replace the process: no program given");
    return;
  }
  const std::vector<char*> args = ArgvPointers(argv);
  if (argv.front().find('/') != std::string::npos) {
    ::execv(args[0], args.data());
  } else {
    ::execvp(args[0], args.data());
  }
  // Reached only when exec returned, which it does only on failure.
  Log::Error("Could not replace the process with " + argv.front() + ": " + std::strerror(errno));
}

}  // namespace engine
