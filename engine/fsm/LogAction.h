#pragma once

#include <string_view>

#include "engine/fsm/Action.h"

namespace engine {

// The base of actions that write to the log: `logLevel` (0 info, 1 warning, 2 error) picks the
// level, and `sendToLog` off silences the action.
class LogAction : public Action {
 public:
  int logLevel = 0;
  bool sendToLog = true;

 protected:
  void Write(std::string_view text) const;
};

}  // namespace engine
