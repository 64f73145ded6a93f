/*
 * Registers the shared log settings and writes text at the chosen level.
 */
#include "engine/fsm/LogAction.h"

#include "engine/reflect/Reflect.h"

REFLECT_ACTION(engine::LogAction, engine::Action) {
  REFLECT_FIELD(logLevel);
  REFLECT_FIELD(sendToLog);
  REFLECT_NO_FACTORY();
}

namespace engine {

void LogAction::Write(std::string_view text) const {
  if (!sendToLog) return;
  // Values outside the range clamp: -3 logs as info, 7 as error.
  const LogLevel level = logLevel <= 0 ? LogLevel::Info : logLevel == 1 ? LogLevel::Warning : LogLevel::Error;
  Log(level, text);
}

}  // namespace engine
