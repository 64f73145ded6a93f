#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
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

// Standard input and output of a child fed and drained piece by piece, for data too large to
// hold (a patch applier's gigabyte of output). Both run on the thread that calls Run.
struct ProcessStreams {
  // Fills `buffer` with the next piece of the child's input and returns its size; 0 ends the
  // input. Empty: the child's input is closed at once.
  std::function<size_t(std::span<char> buffer)> input;
  // Takes each piece of the child's output as it arrives; false stops reading, and a child
  // that goes on writing then fails to write. Empty: the output is collected as by Run.
  std::function<bool(std::string_view piece)> output;
  // Told the child's process id as soon as it runs, so that another thread can end it.
  std::function<void(int pid)> started;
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
  // The same with streamed input and output; `output` of the result stays empty when the
  // streams take it. The error output is collected up to its last 64 KiB.
  [[nodiscard]] static std::optional<ProcessResult> Run(const std::vector<std::string>& argv,
                                                        const ProcessStreams& streams);

  // Replaces this process by argv; returns only when that failed (logged).
  static void ReplaceProcess(const std::vector<std::string>& argv);
};

}  // namespace engine
