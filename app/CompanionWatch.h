#pragma once

#include <memory>
#include <string>

namespace app {

struct RunReport;

// Notes in the report what a player of the second display would check, frame by frame: when
// the companion started, each pane it showed, each tweak that changed and the save states
// saved and loaded; and the port's mod menu in the game's options.
class CompanionWatch {
 public:
  explicit CompanionWatch(RunReport& report);
  ~CompanionWatch();
  CompanionWatch(const CompanionWatch&) = delete;
  CompanionWatch& operator=(const CompanionWatch&) = delete;

  void AfterFrame(int frame);

 private:
  void NoteModMenu(int frame);
  struct State;
  std::unique_ptr<State> state_;
};

// The summary's lines of the second display; none without one.
std::string SecondDisplaySummary(const RunReport& report);

}  // namespace app
