#include "engine/fsm/ExecutionStack.h"

namespace engine {

namespace {
// Only touched at run time (never during static initialisation), so a plain global is safe.
std::vector<Machine*> g_entries;
}  // namespace

std::vector<Machine*>& ExecutionStack::Entries() { return g_entries; }

int ExecutionStack::Count() { return int(Entries().size()); }

Machine* ExecutionStack::Top() { return Entries().empty() ? nullptr : Entries().back(); }

void ExecutionStack::PopTop() {
  if (!Entries().empty()) Entries().pop_back();
}

void ExecutionStack::Push(Machine& machine) { Entries().push_back(&machine); }

void ExecutionStack::Pop(Machine& machine) {
  // Address comparison only: the machine may be gone by now.
  auto& e = Entries();
  if (!e.empty() && e.back() == &machine) e.pop_back();
}

}  // namespace engine
