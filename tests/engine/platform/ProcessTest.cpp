#include "engine/platform/Process.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace {

using engine::Process;

TEST(ProcessTest, ArgumentsReachTheChildUnchanged) {
  const std::vector<std::string> args = {"two words", "\"double\"", "it's",  "$HOME", "*",
                                         "back\\slash", "",         "; rm x", "`id`", "tab\there"};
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
  auto echoed = Process::Run({"cat"}, input);
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->output.size(), input.size());
  EXPECT_EQ(echoed->output, input);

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
  Process::ReplaceProcess({"/nonexistent/hf-program"});
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

}  // namespace
