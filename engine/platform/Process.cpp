#include "engine/platform/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

struct Pipe {
  int read = -1;
  int write = -1;
  bool Open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    read = fds[0];
    write = fds[1];
    return true;
  }
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  ~Pipe() {
    Close(read);
    Close(write);
  }
};

std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::optional<ProcessResult> Process::Run(const std::vector<std::string>& argv, std::string_view input) {
  if (argv.empty() || argv.front().empty()) {
    Log::Error("Could not start a process: no program given");
    return std::nullopt;
  }
  Pipe in, out, err;
  if (!in.Open() || !out.Open() || !err.Open()) {
    Log::Error("Could not start " + argv.front() + ": " + std::strerror(errno));
    return std::nullopt;
  }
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
  if (spawned != 0) {
    Log::Error("Could not start " + argv.front() + ": " + std::strerror(spawned));
    return std::nullopt;
  }
  Pipe::Close(in.read);
  Pipe::Close(out.write);
  Pipe::Close(err.write);
  if (input.empty()) {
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
  size_t written = 0;
  char buffer[65536];
  while (out.read >= 0 || err.read >= 0) {
    pollfd fds[3];
    nfds_t count = 0;
    int* owners[3];
    for (int* fd : {&out.read, &err.read, &in.write}) {
      if (*fd < 0) continue;
      fds[count] = {*fd, static_cast<short>(fd == &in.write ? POLLOUT : POLLIN), 0};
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
        const ssize_t n = ::write(*fd, input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<size_t>(n);
        if (n < 0 && errno != EINTR && errno != EAGAIN) written = input.size();
        if (written >= input.size()) Pipe::Close(in.write);
        continue;
      }
      const ssize_t n = ::read(*fd, buffer, sizeof buffer);
      if (n > 0) {
        (fd == &out.read ? result.output : result.errorOutput).append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        Pipe::Close(*fd);
      }
    }
  }
  Pipe::Close(in.write);
  const timespec noWait{0, 0};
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
    result.exitCode = 128 + WTERMSIG(status);
  } else {
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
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
  Log::Error("Could not replace the process with " + argv.front() + ": " + std::strerror(errno));
}

}  // namespace engine
