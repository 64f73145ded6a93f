/*
 * Turns an input script into steps sorted by frame and plays them into InputScript as the run
 * reaches those frames. Parse cuts the text at its relaunch lines and gives each part to
 * ParsePart, which reads it line by line and merges in the later steps that taps and pinches
 * imply. The first error ends the parse with a message and its line number in the whole text.
 * ApplyUpTo walks the merged steps with the cursor next_, so it depends on their frame order and
 * applies each step once; picks and writes go to the host's callbacks.
 */
#include "engine/input/InputScriptFile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Parse.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Displays.h"

namespace engine {

namespace {

// Far beyond any scripted run; keeps a tap's release frame clear of overflow.
constexpr int MaxFrame = 100'000'000;
// Allows indices 0 to 9. An index beyond what InputScript::SetJoystickAxis takes would pass the
// parse and only be logged when played.
constexpr int JoystickAxisCount = 10;
constexpr int MaxFinger = 9;

// The carriage return counts as blank, so a file with Windows line ends reads the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Far beyond any screen; keeps positions finite and plain.
constexpr float MaxPixel = 100000.0f;

// The rest of `line` after its first `count` words, blanks at both ends trimmed.
std::string_view RestAfter(std::string_view line, std::size_t count) {
  // Blanks inside the rest are kept, which lets a path hold spaces: "5 pick file my map.txt" with
  // a count of 3 gives "my map.txt". A line with too few words gives an empty view.
  std::size_t i = 0;
  for (std::size_t word = 0; word < count; ++word) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
  }
  while (i < line.size() && IsBlank(line[i])) ++i;
  std::size_t end = line.size();
  while (end > i && IsBlank(line[end - 1])) --end;
  return line.substr(i, end - i);
}

// The words are views into `line`, so the script text must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Trailing blanks leave i at the end with nothing read; the test keeps an empty word out.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string Quoted(std::string_view word) {
  // Control bytes of a damaged file would garble the one line the user reads.
  std::string out = "'";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7f ? '?' : c;
    // The opening quote counts towards the size, so the cut comes after 64 bytes of the word.
    if (out.size() > 64) {
      out += "...";
      break;
    }
  }
  return out + "'";
}

// Turns words into checked values. Each reader writes `out` only on success and otherwise returns
// false through Fail, so callers chain them with || and must return at the first false; a later
// Fail would overwrite the message.
struct LineReader {
  int line = 0;
  InputScriptFile::ParseError* error = nullptr;

  bool Fail(std::string message) const {
    // The caller may pass no error object and learn only that the parse failed.
    if (error != nullptr) *error = {line, std::move(message)};
    return false;
  }

  bool Frame(std::string_view word, int& out) const {
    const std::optional<int> value = ParseInt(word);
    if (!value || *value < 0 || *value > MaxFrame) {
      return Fail("the frame " + Quoted(word) + " is not a whole number from 0 to " + std::to_string(MaxFrame));
    }
    out = *value;
    return true;
  }

  bool KeyNamed(std::string_view word, Key& out) const {
    const std::optional<Key> key = ParseKey(word);
    // Numbers are key numbers to the key parser; a script names its keys.
    const bool numeric = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
      return (c >= '0' && c <= '9') || c == '-' || c == '+';
    });
    if (!key || *key == Key::None || numeric) return Fail("unknown key " + Quoted(word));
    out = *key;
    return true;
  }

  bool Value(std::string_view word, float& out) const {
    const std::optional<float> value = ParseFloat(word);
    // NaN compares false with both bounds and would pass the range tests alone, so finiteness is
    // tested first.
    if (!value || !std::isfinite(*value) || *value < -1.0f || *value > 1.0f) {
      return Fail("the value " + Quoted(word) + " is not a number from -1 to 1");
    }
    out = *value;
    return true;
  }

  bool Distance(std::string_view word, float& out) const {
    const std::optional<float> value = ParseFloat(word);
    if (!value || !std::isfinite(*value) || *value < 0.0f || *value > MaxPixel) {
      return Fail("the distance " + Quoted(word) + " is not a number of pixels from 0 to " +
                  std::to_string(int(MaxPixel)));
    }
    out = *value;
    return true;
  }

  // Both bounds are allowed values; `what` names the value in the message.
  bool Count(std::string_view word, int low, int high, const char* what, int& out) const {
    const std::optional<int> value = ParseInt(word);
    if (!value || *value < low || *value > high) {
      return Fail(std::string("the ") + what + " " + Quoted(word) + " is not a whole number from " +
                  std::to_string(low) + " to " + std::to_string(high));
    }
    out = *value;
    return true;
  }

  bool Pixel(std::string_view word, float& out) const {
    const std::optional<float> value = ParseFloat(word);
    if (!value || !std::isfinite(*value) || *value < 0.0f || *value > MaxPixel) {
      return Fail("the position " + Quoted(word) + " is not a pixel from 0 to " + std::to_string(int(MaxPixel)));
    }
    out = *value;
    return true;
  }

  // The limits count the frame and the command as words too, so "10 press Space" has 3.
  bool Arity(const std::vector<std::string_view>& words, std::size_t low, std::size_t high, const char* usage) const {
    if (words.size() < low || words.size() > high) return Fail(std::string("expected: FRAME ") + usage);
    return true;
  }
};

// A touch line of the second display; a tap's release and a pinch's later frames go to
// `later`, merged in frame order with the lines written for those frames.
bool ParseTouch(const LineReader& reader, const std::vector<std::string_view>& words, InputScriptFile::Step step,
                std::vector<InputScriptFile::Step>& steps, std::vector<InputScriptFile::Step>& later) {
  using Kind = InputScriptFile::StepKind;
  static constexpr const char* Usage =
      "touch2 press|move|release X Y [FINGER], touch2 tap X Y [FRAMES] or touch2 pinch X Y FROM TO FRAMES";
  // With fewer than 5 words this Arity call is sure to fail and serves to report the usage. It
  // must come before words[2] to words[4] are read.
  if (words.size() < 5) return reader.Arity(words, 5, 5, Usage);
  const std::string_view gesture = words[2];
  step.display = InputScriptFile::SecondDisplay;
  if (!reader.Pixel(words[3], step.position.x) || !reader.Pixel(words[4], step.position.y)) return false;
  if (gesture == "press" || gesture == "move" || gesture == "release") {
    if (!reader.Arity(words, 5, 6, Usage)) return false;
    if (words.size() == 6 && !reader.Count(words[5], 0, MaxFinger, "finger", step.finger)) return false;
    // Press and move are the same step, because TouchDown moves a finger that is already down. A
    // move for a finger not down therefore puts it down.
    step.kind = gesture == "release" ? Kind::TouchUp : Kind::TouchDown;
    steps.push_back(step);
    return true;
  }
  if (gesture == "tap") {
    int held = 1;
    if (!reader.Arity(words, 5, 6, Usage)) return false;
    if (words.size() == 6 && !reader.Count(words[5], 1, MaxFrame, "frame count", held)) return false;
    step.kind = Kind::TouchDown;
    steps.push_back(step);
    step.kind = Kind::TouchUp;
    // A tap at frame 10 without FRAMES goes down at 10 and up at 11. Both terms are at most
    // MaxFrame, so the sum stays within 200,000,000 and fits an int.
    step.frame += held;
    // Kept out of `steps`, which must stay in the order of the written lines for the merge in
    // ParsePart.
    later.push_back(step);
    return true;
  }
  if (gesture == "pinch") {
    float from = 0.0f, to = 0.0f;
    int frames = 1;
    if (!reader.Arity(words, 8, 8, Usage) || !reader.Distance(words[5], from) || !reader.Distance(words[6], to) || !reader.Count(words[7], 1, 10'000, "frame count", frames)) {
      return false;
    }
    const float cx = step.position.x;
    auto fingers = [&](InputScriptFile::Step at, Kind kind, float apart, std::vector<InputScriptFile::Step>& out) {
      at.kind = kind;
      for (int finger = 0; finger < 2; ++finger) {
        at.finger = finger;
        // The fingers sit level on both sides of X, half the distance each: X 500 with 200 apart
        // gives 400 and 600. X 50 with 200 apart puts finger 0 at -50, which
        // InputScript::TouchDown ignores as off the display.
        at.position.x = cx + (finger == 0 ? -0.5f : 0.5f) * apart;
        out.push_back(at);
      }
    };
    fingers(step, Kind::TouchDown, from, steps);
    InputScriptFile::Step at = step;
    // Starts at 1 because the starting distance is already placed at the step's own frame. From
    // 200 to 100 in 4 frames gives 175, 150, 125 and 100, so the last frame lands on `to`.
    for (int k = 1; k <= frames; ++k) {
      at.frame = step.frame + k;
      fingers(at, Kind::TouchDown, from + (to - from) * float(k) / float(frames), later);
    }
    // The lift comes one frame after the final distance, so that distance is held for a frame. A
    // pinch of 4 frames at frame 10 moves in 11 to 14 and lifts at 15.
    at.frame = step.frame + frames + 1;
    fingers(at, Kind::TouchUp, to, later);
    return true;
  }
  return reader.Fail("unknown touch " + Quoted(gesture) + " (press, move, release, tap, pinch)");
}

}  // namespace

// The first part becomes the returned script and the others go into its later_ list. An error in
// any part fails the whole parse, so a script is never returned half read.
std::optional<InputScriptFile> InputScriptFile::Parse(std::string_view text, ParseError* error) {
  // Each relaunch line starts a part of its own, parsed as a script of its own.
  std::vector<std::pair<std::string_view, int>> parts;
  std::size_t partStart = 0;
  int partLine = 1;
  int line = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further newline find gives npos, and min turns that into the end of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view content = text.substr(start, end - start);
    ++line;
    if (const std::size_t hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
    const std::vector<std::string_view> words = Words(content);
    // The line must hold this word alone. With a frame in front, as in "120 relaunch", it stays in
    // its part and fails there as an unknown command.
    if (words.size() == 1 && words[0] == "relaunch") {
      parts.emplace_back(text.substr(partStart, start - partStart), partLine);
      // If the relaunch line ends the text without a newline, the next part is empty rather than
      // starting past the end.
      partStart = end + 1 <= text.size() ? end + 1 : text.size();
      partLine = line + 1;
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  parts.emplace_back(text.substr(std::min(partStart, text.size())), partLine);
  std::optional<InputScriptFile> first;
  for (const auto& [partText, firstLine] : parts) {
    std::optional<InputScriptFile> part = ParsePart(partText, firstLine, error);
    if (!part) return std::nullopt;
    if (!first) {
      first = std::move(part);
    } else {
      first->later_.push_back(std::move(*part));
    }
  }
  return first;
}

// Index 0 is the first part, 1 the one after the first relaunch. The result is a copy without
// later parts and with its cursor at the start, so it plays from its beginning however far this
// object has been applied.
std::optional<InputScriptFile> InputScriptFile::Part(int index) const {
  if (index < 0 || index >= PartCount()) return std::nullopt;
  InputScriptFile part = index == 0 ? *this : later_[std::size_t(index - 1)];
  part.later_.clear();
  part.next_ = 0;
  return part;
}

std::optional<InputScriptFile> InputScriptFile::ParsePart(std::string_view text, int firstLine, ParseError* error) {
  InputScriptFile script;
  // A tap's release, kept apart until the steps are merged in frame order.
  std::vector<Step> releases;
  LineReader reader;
  reader.error = error;
  // One less than the first line, because the loop counts up before it reads each line.
  reader.line = firstLine - 1;
  // Starts at 0 for each part, so frames count anew after a relaunch.
  int lastFrame = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++reader.line;
    // A '#' starts a comment wherever it stands, so paths and written text cannot contain one.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Tested after the comment is cut, so a NUL inside a comment does not fail the line.
    if (line.find('\0') != std::string_view::npos) {
      reader.Fail("the line holds a NUL byte");
      return std::nullopt;
    }
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    // Blank and comment lines have already been skipped, so those may still follow the end line.
    if (script.end_) {
      reader.Fail("a step after the end line");
      return std::nullopt;
    }
    Step step;
    step.line = reader.line;
    if (!reader.Frame(words[0], step.frame)) return std::nullopt;
    // Equal frames are allowed and keep their written order. This check is what makes steps_
    // sorted, which the merge below needs.
    if (step.frame < lastFrame) {
      reader.Fail("frame " + std::to_string(step.frame) + " comes before the frame " + std::to_string(lastFrame) +
                  " of an earlier line");
      return std::nullopt;
    }
    lastFrame = step.frame;
    if (words.size() < 2) {
      reader.Fail("a frame without a command");
      return std::nullopt;
    }
    const std::string_view command = words[1];
    if (command == "press" || command == "release") {
      if (!reader.Arity(words, 3, 3, "press|release KEY") || !reader.KeyNamed(words[2], step.key)) return std::nullopt;
      step.kind = command == "press" ? StepKind::Press : StepKind::Release;
      script.steps_.push_back(step);
    } else if (command == "tap") {
      int held = 1;
      if (!reader.Arity(words, 3, 4, "tap KEY [FRAMES]") || !reader.KeyNamed(words[2], step.key)) return std::nullopt;
      if (words.size() == 4 && !reader.Count(words[3], 1, MaxFrame, "frame count", held)) return std::nullopt;
      step.kind = StepKind::Press;
      script.steps_.push_back(step);
      // The copy carries the key and the line number over. "10 tap Space 3" presses at 10 and
      // releases at 13.
      Step release = step;
      release.kind = StepKind::Release;
      release.frame = step.frame + held;
      releases.push_back(release);
    } else if (command == "axis") {
      if (!reader.Arity(words, 4, 4, "axis NAME VALUE") || !reader.Value(words[3], step.value)) return std::nullopt;
      step.kind = StepKind::Axis;
      // The name is taken as written; no check here tells whether such an axis exists.
      step.axis = std::string(words[2]);
      script.steps_.push_back(step);
    } else if (command == "stick") {
      if (!reader.Arity(words, 5, 5, "stick SLOT INDEX VALUE") ||
          !reader.Count(words[2], 1, JoystickSlots, "joystick slot", step.slot) ||
          !reader.Count(words[3], 0, JoystickAxisCount - 1, "axis index", step.index) ||
          !reader.Value(words[4], step.value)) {
        return std::nullopt;
      }
      step.kind = StepKind::Stick;
      script.steps_.push_back(step);
    } else if (command == "pointer") {
      if (words.size() < 3) {
        reader.Fail("expected: FRAME pointer press|release|tap|move X Y");
        return std::nullopt;
      }
      const std::string_view what = words[2];
      const bool tap = what == "tap";
      if (what != "press" && what != "release" && what != "move" && !tap) {
        reader.Fail("unknown pointer step " + Quoted(what) + " (press, release, tap, move)");
        return std::nullopt;
      }
      if (!reader.Arity(words, 5, tap ? 6 : 5, tap ? "pointer tap X Y [FRAMES]" : "pointer press|release|move X Y") ||
          !reader.Pixel(words[3], step.position.x) || !reader.Pixel(words[4], step.position.y)) {
        return std::nullopt;
      }
      int held = 1;
      // A sixth word can only belong to a tap, since Arity has already held the other pointer
      // steps to 5.
      if (words.size() == 6 && !reader.Count(words[5], 1, MaxFrame, "frame count", held)) return std::nullopt;
      // A tap ends up as a press here, and its release is added below.
      step.kind = what == "release" ? StepKind::PointerRelease
                  : what == "move"  ? StepKind::PointerMove
                                    : StepKind::PointerPress;
      script.steps_.push_back(step);
      if (tap) {
        Step release = step;
        release.kind = StepKind::PointerRelease;
        release.frame = step.frame + held;
        releases.push_back(release);
      }
    } else if (command == "pick") {
      // A bare "pick" gives an empty word, which matches no kind and ends in the usage message.
      const std::string_view what = words.size() >= 3 ? words[2] : std::string_view();
      if (what == "cancel") {
        if (!reader.Arity(words, 3, 3, "pick cancel")) return std::nullopt;
        step.pick = PickKind::Cancel;
      } else if (what == "folder" || what == "file") {
        step.path = std::string(RestAfter(line, 3));
        if (step.path.empty()) {
          reader.Fail("expected: FRAME pick folder|file PATH");
          return std::nullopt;
        }
        step.pick = what == "folder" ? PickKind::Folder : PickKind::File;
      } else {
        reader.Fail("expected: FRAME pick folder|file PATH, or FRAME pick cancel");
        return std::nullopt;
      }
      step.kind = StepKind::Pick;
      script.steps_.push_back(step);
    } else if (command == "write") {
      if (words.size() < 3) {
        reader.Fail("expected: FRAME write FILE TEXT");
        return std::nullopt;
      }
      step.path = std::string(words[2]);
      // The text may be empty, so "5 write notes.txt" is accepted. The file name is a single word
      // and cannot hold blanks, unlike a picked path.
      step.text = std::string(RestAfter(line, 3));
      step.kind = StepKind::Write;
      script.steps_.push_back(step);
    } else if (command == "touch2") {
      if (!ParseTouch(reader, words, step, script.steps_, releases)) return std::nullopt;
    } else if (command == "end") {
      if (!reader.Arity(words, 2, 2, "end")) return std::nullopt;
      // Adds no step; the frame is used after the merge to cut the list.
      script.end_ = step.frame;
    } else {
      reader.Fail("unknown command " + Quoted(command) +
                  " (press, release, tap, axis, stick, pointer, pick, write, touch2, end)");
      return std::nullopt;
    }
    if (end == text.size()) break;
  }
  // A tap's release goes before the lines written for its frame, so those lines have the
  // last word on that frame.
  std::stable_sort(releases.begin(), releases.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
  std::vector<Step> merged;
  merged.reserve(script.steps_.size() + releases.size());
  std::size_t r = 0;
  // Both lists are sorted by now. With "5 tap Space" and "6 press Space", the release at 6 goes
  // first and the press follows, so the key ends up held.
  for (const Step& step : script.steps_) {
    while (r < releases.size() && releases[r].frame <= step.frame) merged.push_back(releases[r++]);
    merged.push_back(step);
  }
  while (r < releases.size()) merged.push_back(releases[r++]);
  if (script.end_) {
    // Steps on the end frame itself go too, and so do releases past it: with an end at 100, a tap
    // at 99 keeps its press and loses its release at 100.
    std::erase_if(merged, [&](const Step& step) { return step.frame >= *script.end_; });
  }
  script.steps_ = std::move(merged);
  return script;
}

int InputScriptFile::ApplyUpTo(int frame) { return ApplyUpTo(frame, Host{}); }

// The cursor stays between calls, so a frame at or below one already played applies nothing new.
// After a jump from frame 4 to 9, the steps of 5 to 9 all run in this one call; a key pressed and
// released among them is left released before the next input update. Returns how many steps ran.
int InputScriptFile::ApplyUpTo(int frame, const Host& host) {
  int applied = 0;
  for (; next_ < steps_.size() && steps_[next_].frame <= frame; ++next_, ++applied) {
    const Step& step = steps_[next_];
    // Input positions count rows from the bottom.
    const Vec2 pointer(step.position.x, host.screenHeight - step.position.y);
    switch (step.kind) {
      case StepKind::PointerMove:
        InputScript::SetMousePosition(pointer);
        break;
      case StepKind::PointerPress:
      case StepKind::PointerRelease:
        // Presses and releases carry a position of their own, so a script needs no move step
        // before a click. Button 0 is the left one.
        InputScript::SetMousePosition(pointer);
        InputScript::SetMouseButton(0, step.kind == StepKind::PointerPress);
        break;
      case StepKind::Pick:
        // Without a callback the step has no effect but still counts as applied.
        if (host.pick) host.pick(step);
        break;
      case StepKind::Write:
        if (host.write) host.write(step);
        break;
      case StepKind::Press:
        InputScript::Press(step.key);
        break;
      case StepKind::Release:
        InputScript::Release(step.key);
        break;
      case StepKind::Axis:
        InputScript::SetAxis(step.axis, step.value);
        break;
      case StepKind::Stick:
        InputScript::SetJoystickAxis(step.slot, step.index, step.value);
        break;
      case StepKind::TouchDown:
      // The - 1 keeps the top row on the display: with a height of 1080, row 0 becomes 1079, while
      // 1080 would be outside and ignored by TouchDown. Row 1079 becomes 0.
      case StepKind::TouchUp: {
        // The script counts rows from the top, as the pictures show them; input from the bottom.
        const Vec2 at(step.position.x, float(Displays::Get(step.display).systemHeight - 1) - step.position.y);
        if (step.kind == StepKind::TouchDown) {
          InputScript::TouchDown(step.display, step.finger, at);
        } else {
          InputScript::TouchUp(step.display, step.finger, at);
        }
        break;
      }
    }
  }
  return applied;
}

}  // namespace engine
