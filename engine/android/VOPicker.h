#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/android/AndroidConfig.h"
#include "engine/platform/JavaValue.h"

namespace engine {
class Executor;
}

namespace engine::android {

// What the user does with one picker.
struct PickAnswer {
  enum class Kind {
    Line,     // the result file holds `line` and a line break (an empty line cancels)
    NoLines,  // the result file is empty
    Never,    // no result file is written
  };
  Kind kind = Kind::Never;
  std::string line;

  static PickAnswer Folder(std::string_view folder);  // its tree URI
  static PickAnswer File(std::string_view path);      // its document URI
  static PickAnswer Text(std::string line);
  static PickAnswer Cancel() { return Text(""); }
  static PickAnswer Empty() { return {Kind::NoLines, {}}; }
  static PickAnswer Never() { return {}; }
};

// The stand-in for the port's Java helper com.zorvet.voaux.VOPicker: pickers reported through
// result files, the folder index, sizes, copying, patching with the VCDIFF decoder, digests,
// build identities and relaunch. The blocking work runs on the executor and touches only
// atomics and locked state; the getters describe the latest copy and the latest patch.
class VOPicker final {
 public:
  static constexpr std::string_view ClassName = "com.zorvet.voaux.VOPicker";
  static constexpr std::string_view FolderResult = "vo_gog_folder.txt";
  static constexpr std::string_view FileResult = "vo_pick_file.txt";

  VOPicker(const AndroidConfig& config, Executor& executor);
  ~VOPicker();
  VOPicker(const VOPicker&) = delete;
  VOPicker& operator=(const VOPicker&) = delete;

  void Register();

  // Scripted answers, taken in order by pick and pickFile (an empty queue never answers).
  void QueueAnswer(PickAnswer answer);
  // Answers the pick that is waiting without one, or else queues the answer for the next.
  void Answer(PickAnswer answer);
  int PendingAnswers() const;
  int PickCount() const;
  int RestartCount() const;
  bool HasApplier() const;

  // What the stand-in shares with its Java peers and background work; opaque outside.
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine::android
