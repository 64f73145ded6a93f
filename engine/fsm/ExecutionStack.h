#pragma once

#include <vector>

namespace engine {

class Machine;

// The machines executing right now, innermost on top: a machine is pushed while it processes
// events or calls its actions, and popped when it is done. Main thread only.
class ExecutionStack {
 public:
  static int Count();
  // The innermost executing machine, or null.
  static Machine* Top();
  // Removes the top entry (the machine's own pop then finds it gone and does nothing).
  static void PopTop();

  // The machines' own bracket.
  static void Push(Machine& machine);
  static void Pop(Machine& machine);

 private:
  static std::vector<Machine*>& Entries();
};

}  // namespace engine
