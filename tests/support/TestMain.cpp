#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// With --fork-each (how CTest runs the programs) every test suite runs in a child forked from
// this process right after start-up, so each suite begins from a fresh process state while the
// start-up (the registries, the sanitizer's set-up, its leak check at exit) is paid once per
// suite instead of once per case. Suites named in --isolate=A:B (cases that need a process of
// their own) run one child per case. Without the flag the program runs as any test program does.
constexpr const char* ForkEachFlag = "--fork-each";
constexpr const char* IsolatePrefix = "--isolate=";

struct Child {
  pid_t pid = -1;
  std::string name;  // the child's filter
  std::FILE* output = nullptr;
};

// The filters the children run: "Suite.*" for most suites, one "Suite.Case" per case for the
// isolated ones.
std::vector<std::string> ChildFilters(const std::string& isolated) {
  const std::string list = ":" + isolated + ":";
  std::vector<std::string> filters;
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  for (int i = 0; i < unit.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
    const std::string suiteName = suite.name();
    if (suiteName.find("DISABLED_") != std::string::npos) continue;
    // A parameterised suite "Rows/Suite" is isolated by its own name.
    const std::string bare = suiteName.substr(suiteName.find('/') + 1);
    if (list.find(":" + bare + ":") == std::string::npos) {
      filters.push_back(suiteName + ".*");
      continue;
    }
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const std::string name = suiteName + "." + suite.GetTestInfo(j)->name();
      if (name.find("DISABLED_") == std::string::npos) filters.push_back(name);
    }
  }
  return filters;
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

int RunEachInAChild(const std::string& isolated) {
  const std::vector<std::string> names = ChildFilters(isolated);
  const char* jobsText = std::getenv("EMBERWAKE_TEST_JOBS");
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
  std::printf("%zu child processes: %zu failed\n", names.size(), failed.size());
  return failed.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool forkEach = false;
  std::string isolated;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], ForkEachFlag) == 0) {
      forkEach = true;
    } else if (std::strncmp(argv[i], IsolatePrefix, std::strlen(IsolatePrefix)) == 0) {
      isolated = argv[i] + std::strlen(IsolatePrefix);
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = int(args.size());
  args.push_back(nullptr);
  ::testing::InitGoogleTest(&count, args.data());
  return forkEach ? RunEachInAChild(isolated) : RUN_ALL_TESTS();
}
