/*
 * Runs real programs to check how child processes are started, fed, read and ended. Arguments
 * travel as a list, input and output pass either as whole strings or piece by piece through
 * callbacks, and the result tells an ordinary exit from death by a signal. The tests need printf,
 * sh, cat and yes to be found by name.
 */
#include "engine/platform/Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "tests/support/LogCapture.h"

namespace {

using engine::Process;

TEST(ProcessTest, ArgumentsReachTheChildUnchanged) {
  // A shell would split, expand or unquote these, so they arrive intact only if none comes
  // between. The empty argument must still count as one and shows up as "[]".
  const std::vector<std::string> args = {"two words", "\"double\"", "it's",  "$HOME", "*",
                                         "back\\slash", "",         "; rm x", "`id`", "tab\there"};
  // printf reuses its format until the arguments run out, so each one is printed on a line of its
  // own. The doubled backslash leaves the \n for printf to interpret.
  std::vector<std::string> argv = {"printf", "[%s]\\n"};
  argv.insert(argv.end(), args.begin(), args.end());
  auto result = Process::Run(argv);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exitCode, 0);
  std::string expected;
  for (const std::string& arg : args) expected += "[" + arg + "]\n";
  EXPECT_EQ(result->output, expected);
}

TEST(ProcessTest, ExitCodesOutputStreamsAndInput) {
  auto code = Process::Run({"sh", "-c", "echo out; echo err >&2; exit 7"});
  ASSERT_TRUE(code);
  EXPECT_EQ(code->exitCode, 7);
  EXPECT_FALSE(code->signaled);
  EXPECT_EQ(code->output, "out\n");
  EXPECT_EQ(code->errorOutput, "err\n");

  // Larger than a pipe's buffer both ways.
  const std::string input(1 << 20, 'q');
  // cat writes while it is still being fed, so both pipes must be served together. Writing the
  // whole 1 MiB before reading would leave each side waiting for the other.
  auto echoed = Process::Run({"cat"}, input);
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->output.size(), input.size());
  EXPECT_EQ(echoed->output, input);

  // $$ is the shell's own process id, so the shell kills itself. The exit code then follows the
  // shell convention of 128 plus the signal number, here 137.
  auto killed = Process::Run({"sh", "-c", "kill -9 $$"});
  ASSERT_TRUE(killed);
  EXPECT_TRUE(killed->signaled);
  EXPECT_EQ(killed->exitCode, 128 + 9);
}

TEST(ProcessTest, AMissingProgramIsReportedNotRun) {
  testsupport::LogCapture log;
  EXPECT_FALSE(Process::Run({"hf-no-such-program-anywhere"}));
  EXPECT_FALSE(Process::Run({}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  // Reaching the next line shows that a failed replacement returns to the caller, having logged a
  // third error.
  Process::ReplaceProcess({"/nonexistent/hf-program"});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

}  // namespace

namespace {

TEST(ProcessTest, StreamedInputAndOutputGoPieceByPiece) {
  // Eight MiB each way, far beyond a pipe's buffer, produced and taken as it goes.
  const size_t total = size_t(8) << 20;
  size_t given = 0;
  size_t taken = 0;
  bool inOrder = true;
  engine::ProcessStreams streams;
  // The letter depends on the position in the whole stream, not in the piece, so the output side
  // can check the order however the data is cut up. Once given reaches total, n is 0, and that
  // return value ends the input so that cat can finish.
  streams.input = [&](std::span<char> buffer) {
    const size_t n = std::min(buffer.size(), total - given);
    for (size_t i = 0; i < n; ++i) buffer[i] = char('a' + (given + i) % 26);
    given += n;
    return n;
  };
  streams.output = [&](std::string_view piece) {
    for (size_t i = 0; i < piece.size(); ++i) inOrder = inOrder && piece[i] == char('a' + (taken + i) % 26);
    taken += piece.size();
    return true;
  };
  const auto result = Process::Run({"cat"}, streams);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exitCode, 0);
  EXPECT_EQ(taken, total);
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(result->output.empty()) << "the stream took the output";

  // Refusing the output stops the child instead of collecting what it writes.
  engine::ProcessStreams refusing;
  refusing.output = [](std::string_view) { return false; };
  const auto stopped = Process::Run({"yes"}, refusing);
  ASSERT_TRUE(stopped);
  EXPECT_NE(stopped->exitCode, 0) << "a child that writes forever ends when nobody reads";
}

}  // namespace
