/*
 * Keeps owned objects in a vector where removed ones leave null slots, while each object's
 * transform stores its slot number. Take and IndexOf use that number instead of searching, so a
 * step that shifts slots must renumber them. An index in range is used only after Close, because a
 * slot number equals a place in order only when there are no holes.
 */
#include "engine/core/ChildList.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Holes below this many are left even when they outnumber the objects: closing them would
// cost more than walking past them.
constexpr size_t FewHoles = 16;

}  // namespace

ChildList::~ChildList() { DestroyFromFront(); }

// Each slot from `from` on is dereferenced, so the holes must be closed before this runs.
void ChildList::Renumber(size_t from) const {
  for (size_t i = from; i < slots_.size(); ++i) slots_[i]->Transform().listSlot_ = uint32_t(i);
}

void ChildList::Close() const {
  if (holes_ == 0) return;
  // Slots before the first hole do not shift. With A, null, B, C the renumbering starts at 1, and
  // B and C get 1 and 2.
  const size_t first = size_t(std::find(slots_.begin(), slots_.end(), nullptr) - slots_.begin());
  const auto kept = std::remove(slots_.begin(), slots_.end(), nullptr);
  slots_.erase(kept, slots_.end());
  holes_ = 0;
  Renumber(first);
}

SceneObject* ChildList::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  Close();
  return slots_[size_t(index)].get();
}

int ChildList::IndexOf(const SceneObject& object) const {
  const uint32_t slot = object.Transform().listSlot_;
  // The number may refer to another list, so it counts only if this slot holds the very same
  // object.
  if (slot >= slots_.size() || slots_[slot].get() != &object) return -1;
  Close();
  // Read again, since Close may have moved the object and left `slot` stale.
  return int(object.Transform().listSlot_);
}

void ChildList::Insert(std::unique_ptr<SceneObject> object, int index) {
  if (index < 0 || index >= Count()) {
    // Appending shifts nothing, so the holes can stay; the slot is therefore the vector's size,
    // not Count().
    object->Transform().listSlot_ = uint32_t(slots_.size());
    slots_.push_back(std::move(object));
    return;
  }
  Close();
  slots_.insert(slots_.begin() + index, std::move(object));
  Renumber(size_t(index));
}

std::unique_ptr<SceneObject> ChildList::Take(const SceneObject& object) {
  const uint32_t slot = object.Transform().listSlot_;
  if (slot >= slots_.size() || slots_[slot].get() != &object) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(slots_[slot]);
  if (slot + 1 == slots_.size()) {
    slots_.pop_back();
    // Holes at the end go too, so that Back() finds an object in the last slot.
    while (!slots_.empty() && slots_.back() == nullptr) {
      slots_.pop_back();
      --holes_;
    }
  } else {
    ++holes_;
    // With 40 slots the 21st hole closes the list; with 20 slots, the 17th.
    if (holes_ > FewHoles && holes_ > slots_.size() / 2) Close();
  }
  return owned;
}

void ChildList::Move(int from, int to) {
  Close();
  if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count()) return;
  std::unique_ptr<SceneObject> owned = std::move(slots_[size_t(from)]);
  slots_.erase(slots_.begin() + from);
  // `to` is the final place: moving 0 to 2 turns A B C D into B C A D.
  slots_.insert(slots_.begin() + to, std::move(owned));
  Renumber(size_t(std::min(from, to)));
}

void ChildList::DestroyFromBack() {
  while (!slots_.empty()) {
    // Taken off the list before it is destroyed, so its destructor no longer finds it there.
    std::unique_ptr<SceneObject> last = std::move(slots_.back());
    slots_.pop_back();
    if (last == nullptr) --holes_;
    last.reset();
  }
  holes_ = 0;
}

void ChildList::DestroyFromFront() {
  // Moved out first: a destructor that reads this list sees it empty, as a cleared vector.
  std::vector<std::unique_ptr<SceneObject>> all = std::move(slots_);
  slots_.clear();
  holes_ = 0;
  all.clear();
}

}  // namespace engine
