#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Key.h"

namespace engine {

// A text file of timed input for a scripted run, played through InputScript. One step a line:
//
//   FRAME press KEY            held from that frame on
//   FRAME release KEY
//   FRAME tap KEY [FRAMES]     held for FRAMES frames (default 1), then let go
//   FRAME axis NAME VALUE      a named axis reads VALUE (-1..1) from that frame on
//   FRAME stick SLOT INDEX VALUE   axis INDEX (0..9) of joystick SLOT (1..8)
//   FRAME touch2 press X Y [FINGER]    a finger (default 0) down on the second display
//   FRAME touch2 move X Y [FINGER]     a finger that is down moves there
//   FRAME touch2 release X Y [FINGER]  and goes up there
//   FRAME touch2 tap X Y [FRAMES]      finger 0 down for FRAMES frames (default 1), then up
//   FRAME touch2 pinch X Y FROM TO FRAMES   fingers 0 and 1 down on a level line centred on
//                              X Y, FROM pixels apart, moving evenly to TO pixels apart over
//                              FRAMES frames, then up on the next frame
//   FRAME end                  the run stops before that frame
//   FRAME pointer press|release|move X Y   the pointer (the mouse's left button) at pixel X, Y
//                                           from the top left of the screen
//   FRAME pointer tap X Y [FRAMES]         pressed there for FRAMES frames (default 1)
//   FRAME pick folder|file PATH            answers the next picker with PATH (the rest of the
//   FRAME pick cancel                      line, blanks included), or cancels it
//   FRAME write FILE TEXT      writes TEXT (the rest of the line, blanks included) and a line
//                              break into FILE, a path inside the run's save folder; without
//                              TEXT the file is left empty
//   relaunch                   the steps after it belong to the relaunched app, their frames
//                              counted from its start again
//
// Touch positions are the display's pixels counted from its top left, as its pictures show
// them; a touch outside the display is ignored when it is played.
//
// FRAME counts the run's frames from 0; steps come in non-decreasing frame order. Key names
// are the direct-input names ("Return", "RightArrow", "Joystick1Button0"); '#' starts a
// comment; blank lines are skipped.
class InputScriptFile {
 public:
  enum class StepKind {
    Press = 0,
    Release = 1,
    Axis = 2,
    Stick = 3,
    PointerMove = 4,
    PointerPress = 5,
    PointerRelease = 6,
    Pick = 7,
    TouchDown = 8,
    TouchUp = 9,
    Write = 10
  };
  enum class PickKind { Folder = 0, File = 1, Cancel = 2 };
  static constexpr int SecondDisplay = 1;

  struct Step {
    int frame = 0;
    StepKind kind = StepKind::Press;
    Key key = Key::None;
    std::string axis;
    int slot = 0;
    int index = 0;
    float value = 0.0f;
    Vec2 position;  // pointer and touch steps: pixels from the top left of the screen or display
    int display = 0;  // touches: the display (1 for the second) and finger
    int finger = 0;
    PickKind pick = PickKind::Cancel;
    std::string path;  // pick and write steps: as written
    std::string text;  // write steps: the text to write
    int line = 0;      // the line of the file that asked for it
  };

  // What the script cannot apply through InputScript alone.
  struct Host {
    // The screen's height in pixels, to turn the pointer's rows into input positions.
    float screenHeight = 0.0f;
    // Takes the pick steps; without it they are skipped.
    std::function<void(const Step&)> pick;
    // Takes the write steps; without it they are skipped.
    std::function<void(const Step&)> write;
  };

  struct ParseError {
    int line = 0;  // 1-based
    std::string message;
  };

  // The script (its first part), or nothing with `error` set to the first bad line.
  [[nodiscard]] static std::optional<InputScriptFile> Parse(std::string_view text, ParseError* error = nullptr);

  // Steps in the order they apply (by frame; ties in file order, a tap's release before the
  // lines written for its frame).
  const std::vector<Step>& Steps() const { return steps_; }
  // The frame before which the run stops, when the script has an end line.
  std::optional<int> EndFrame() const { return end_; }
  // The frame of the last step, or -1 without steps.
  int LastStepFrame() const { return steps_.empty() ? -1 : steps_.back().frame; }

  // Applies, through InputScript, every step due at or before `frame` that has not been
  // applied yet; call it before running that frame. Returns how many were applied.
  int ApplyUpTo(int frame);
  int ApplyUpTo(int frame, const Host& host);
  void Rewind() { next_ = 0; }

  // The parts the relaunch lines divide the script into: this one and the later ones.
  int PartCount() const { return 1 + int(later_.size()); }
  // Part `index` (0: this one) on its own; none past the last.
  std::optional<InputScriptFile> Part(int index) const;

 private:
  static std::optional<InputScriptFile> ParsePart(std::string_view text, int firstLine, ParseError* error);

  std::vector<Step> steps_;
  std::optional<int> end_;
  std::size_t next_ = 0;
  std::vector<InputScriptFile> later_;
};

}  // namespace engine
