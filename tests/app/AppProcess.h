#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Process.h"

namespace apptest {

// What one run of the app (all its processes) printed, and how it ended.
struct AppRun {
  int exitCode = -1;
  std::string summary;
  std::string errors;
};

// The built app in its own process; `environment` entries ("NAME=value") are set for it alone.
inline AppRun RunApp(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
  std::vector<std::string> argv;
  if (!environment.empty()) {
    argv = {"/usr/bin/env"};
    argv.insert(argv.end(), environment.begin(), environment.end());
  }
  argv.emplace_back(EMBERWAKE_APP_PROGRAM);
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::optional<engine::ProcessResult> result = engine::Process::Run(argv);
  if (!result) return {};
  return {result->exitCode, result->output, result->errorOutput};
}

// The value of a summary line ("  saves made: ..."): the first one, or with `last` the last one
// when several processes reported it; empty when there is none.
inline std::string SummaryLine(const std::string& summary, const std::string& label, bool last = false) {
  const std::string key = "  " + label + ": ";
  const size_t at = last ? summary.rfind(key) : summary.find(key);
  if (at == std::string::npos) return "";
  const size_t end = summary.find('\n', at);
  return summary.substr(at + key.size(), end - at - key.size());
}

}  // namespace apptest
