#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ProcessResult {
  // The exit status; 128 + the signal number when a signal ended the child.
  int exitCode = 0;
  bool signaled = false;
  std::string output;       // everything the child wrote to its standard output
  std::string errorOutput;  // and to its standard error
};

// Child processes started from an argument vector, never through a shell: every argument
// reaches the child exactly as given. Blocking; main thread or a worker.
class Process final {
 public:
  Process() = delete;

  // argv[0] is looked up on PATH unless it holds a "/". `input` is written to the child's
  // standard input, which is then closed. None (logged) when the child could not be started.
  [[nodiscard]] static std::optional<ProcessResult> Run(const std::vector<std::string>& argv,
                                                        std::string_view input = {});

  // Replaces this process by argv; returns only when that failed (logged).
  static void ReplaceProcess(const std::vector<std::string>& argv);
};

}  // namespace engine
