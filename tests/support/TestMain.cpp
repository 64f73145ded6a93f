#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// With --fork-each (how CTest runs the programs) every test case runs in a child forked from
// this process right after start-up: each case still begins from a fresh process state, but
// the start-up (the registries, the sanitizer's set-up) is paid once per program instead of
// once per case. Without it the program runs as any test program does.
constexpr const char* ForkEachFlag = "--fork-each";

struct Child {
  pid_t pid = -1;
  std::string name;
  std::FILE* output = nullptr;
};

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const ::testing::TestInfo& info = *suite.GetTestInfo(j);
      const std::string name = std::string(suite.name()) + "." + info.name();
      if (name.find("DISABLED_") != std::string::npos) continue;
      names.push_back(name);
    }
  }
  return names;
}

// Waits for one child and notes it in `failed` when it failed (a failed case, a crash or a
// sanitizer report).
void Reap(std::vector<Child>& running, std::vector<std::string>& failed) {
  int status = 0;
  const pid_t pid = ::waitpid(-1, &status, 0);
  for (auto it = running.begin(); it != running.end(); ++it) {
    if (it->pid != pid) continue;
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
      // Only failures are worth the space: their whole output, then one line naming the case.
      std::rewind(it->output);
      char buffer[4096];
      size_t n = 0;
      while ((n = std::fread(buffer, 1, sizeof buffer, it->output)) > 0) std::fwrite(buffer, 1, n, stdout);
      if (WIFSIGNALED(status)) {
        std::printf("[  FAILED  ] %s (killed by signal %d)\n", it->name.c_str(), WTERMSIG(status));
      } else {
        std::printf("[  FAILED  ] %s (exit status %d)\n", it->name.c_str(), WEXITSTATUS(status));
      }
    }
    if (!ok) failed.push_back(it->name);
    std::fclose(it->output);
    running.erase(it);
    return;
  }
}

int RunEachInAChild() {
  const std::vector<std::string> names = CaseNames();
  const char* jobsText = std::getenv("HF_TEST_JOBS");
  const int jobs = jobsText != nullptr && std::atoi(jobsText) > 0 ? std::atoi(jobsText) : 3;
  std::vector<Child> running;
  std::vector<std::string> failed;
  for (const std::string& name : names) {
    while (int(running.size()) >= jobs) Reap(running, failed);
    std::FILE* output = std::tmpfile();
    if (output == nullptr) {
      std::perror("tmpfile");
      return 1;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
      std::perror("fork");
      return 1;
    }
    if (pid == 0) {
      ::dup2(fileno(output), STDOUT_FILENO);
      ::dup2(fileno(output), STDERR_FILENO);
      GTEST_FLAG_SET(filter, name);
      // exit, not _exit: the leak check and the other end-of-process work run as they would.
      std::exit(RUN_ALL_TESTS());
    }
    running.push_back({pid, name, output});
  }
  while (!running.empty()) Reap(running, failed);
  std::printf("%zu test cases, each in its own process: %zu failed\n", names.size(), failed.size());
  return failed.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool forkEach = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], ForkEachFlag) == 0) {
      forkEach = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = int(args.size());
  args.push_back(nullptr);
  ::testing::InitGoogleTest(&count, args.data());
  return forkEach ? RunEachInAChild() : RUN_ALL_TESTS();
}
