/*
 * Drives one frame of the engine and the lifecycle of its objects. Frame moves the clock, then
 * runs physics steps, starts, per-component steps, routines, delayed calls, GUI, destroys and
 * scene loads in a fixed order. Components reach the phase lists only through the start queue:
 * activation creates and enables them, a later frame starts them, and starting joins them to the
 * lists. Game code may change nearly anything while it runs, so loops over objects hold Refs and
 * check them again after each call. Destroyed objects lose their handles at once, but their memory
 * waits in the graveyard until a flush outside game calls.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/core/TypeHooks.h"

namespace engine {

Runtime* Runtime::instance_ = nullptr;

// Returns a reference, so there is no null for a caller to test: use outside the lifetime of the
// Runtime ends the process with a message.
Runtime& Runtime::Get() {
  if (instance_ == nullptr) {
    std::fprintf(stderr, "engine used before Engine::Init or after Engine::Shutdown\n");
    std::abort();
  }
  return *instance_;
}

Runtime::Runtime(EngineConfig config) : config_(std::move(config)) {
  if (config_.manualClock) {
    auto manual = std::make_unique<ManualClock>(config_.frameDelta);
    // A plain pointer into the clock that clock_ owns; it is set only when the manual clock was
    // asked for.
    manual_ = manual.get();
    clock_ = std::move(manual);
  } else {
    clock_ = std::make_unique<MeasuredClock>();
  }
  time.fixedDelta = config_.fixedDelta;
  // Set before the first scenes are made, so code reached from their constructors can already call
  // Get.
  instance_ = this;
  persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent);
  assets = std::make_unique<Scene>("Assets", -1, Scene::Kind::Assets);
  scenes.push_back(std::make_unique<Scene>("Untitled", -1, Scene::Kind::Normal));
  active = scenes.back().get();
  activationHistory.push_back(active);
  // Frame hands this driver the whole GUI dispatch as a callable. With this default, an enabled
  // component's OnGui runs twice a frame.
  guiDriver = [](const std::function<void()>& pass) {
    pass();  // layout
    pass();  // repaint
  };
}

Runtime::~Runtime() {
  // Tear down without lifecycle calls beyond what destruction itself does.
  for (PhaseList* list : {&physicsList_, &frameList_, &lateList_, &guiList_}) list->entries.clear();
  // The lists were just emptied because they hold plain pointers to components that the scenes
  // below free. With nothing left to purge, the flush further down can skip PurgePhases.
  phasesHoldDestroyed_ = false;
  routines.Clear();
  calls_.clear();
  scenes.clear();
  persistent.reset();
  assets.reset();
  FlushGraveyard();
  // Cleared last, so destructors run by the steps above can still reach the runtime through Get.
  instance_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Per-phase dispatch

template <void (Component::*Step)()>
void Runtime::Dispatch(PhaseList& list) {
  // Entries are only added by RunPendingStarts and taken out after a pass or at a flush, never
  // while game code runs, so the list's storage holds still for the whole pass. Only types that
  // override the step are listed (JoinPhases), so every entry is a real call.
  Component* const* const entries = list.entries.data();
  const size_t count = list.entries.size();
  bool destroyedSeen = false;
  {
    // One span for the pass: between the calls only this loop runs, and the calls need not
    // each count themselves in and out.
    const CallbackSpan span(*this);
    for (size_t i = 0; i < count; ++i) {
      Component* component = entries[i];
      // Tested just before each call, so a component disabled or destroyed by an earlier one in
      // this pass is skipped. A disabled component keeps its place in the list, and enabling it
      // again needs no new join.
      if (!component->enableCalled_ || component->destroyed_) [[unlikely]] {
        destroyedSeen |= component->destroyed_;
        continue;
      }
      // Caught per component, so one that throws is logged and the rest of the pass still runs.
      try {
        (component->*Step)();
      } catch (...) {
        LogEscaped(component);
      }
    }
  }
  if (destroyedSeen || list.dirty) {
    std::erase_if(list.entries, [](const Component* c) { return c->destroyed_; });
    list.dirty = false;
  }
}

// Rethrows the exception being handled to sort it by type, so it may only be called from inside a
// catch block; with no current exception the bare throw would terminate the program.
void Runtime::LogEscaped(const Object* context) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Exception(e.what(), context);
  } catch (...) {
    Log::Exception("unknown exception", context);
  }
}

// Only a started component can be in a phase list, since JoinPhases runs after started_ is set.
// Destroying one that never started therefore asks for no purge.
void Runtime::NoteDestroyed(Component& component) {
  component.destroyed_ = true;
  if (component.started_) phasesHoldDestroyed_ = true;
}

void Runtime::PurgePhases() {
  phasesHoldDestroyed_ = false;
  for (PhaseList* list : {&physicsList_, &frameList_, &lateList_, &guiList_}) {
    std::erase_if(list->entries, [](const Component* c) { return c->destroyed_; });
    list->dirty = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Frame

void Runtime::Frame() {
  // Counted up first, because starts and delayed calls compare the frame they were queued in with
  // this number to hold back anything queued in the current frame.
  ++time.frameCount;
  time.unscaledDelta = clock_->NextFrameDelta();
  time.delta = time.unscaledDelta * double(time.timeScale);
  // A running average that gives the newest frame a fifth of the weight: a smooth delta of 0.020
  // followed by a frame of 0.030 gives 0.016 + 0.006 = 0.022. The first frame has no past and
  // takes its delta as it is.
  time.smoothDelta = time.frameCount == 1 ? time.delta : time.smoothDelta * 0.8 + time.delta * 0.2;
  time.now += time.delta;
  time.unscaledNow += time.unscaledDelta;

  RunPhysicsSteps();
  FlushGraveyard();

  RunHooks(FramePoint::InputUpdate);

  RunPendingStarts();
  Dispatch<&Component::OnFrame>(frameList_);
  RunHooks(FramePoint::AfterFrameCalls);
  FlushGraveyard();

  routines.ResumeFrameWaiters();
  RunCalls();
  FlushGraveyard();

  Dispatch<&Component::OnLateFrame>(lateList_);
  RunHooks(FramePoint::CameraPass);
  FlushGraveyard();

  guiDriver([this] { Dispatch<&Component::OnGui>(guiList_); });
  FlushGraveyard();

  // Destroy only queues, so routines resumed here still find objects whose destruction was asked
  // for earlier in the frame, and whatever they destroy themselves goes in the RunDestroys pass
  // just below.
  routines.ResumeEndOfFrame();
  RunHooks(FramePoint::PluginEvents);
  RunDestroys();
  FlushGraveyard();

  RunHooks(FramePoint::SceneLoads);
  FlushGraveyard();

  if (quitRequested && !hasQuit) FireQuit();
}

void Runtime::RunPhysicsSteps() {
  int steps = 0;
  if (auto forced = clock_->ForcedPhysicsSteps()) {
    steps = std::max(0, *forced);
  } else if (time.fixedDelta > 0) {
    time.accumulator += time.delta;
    // A small tolerance keeps equal frame and physics steps at exactly one step a frame.
    const double tolerance = 1e-9;
    while (time.accumulator + tolerance >= time.fixedDelta) {
      time.accumulator -= time.fixedDelta;
      ++steps;
    }
    // The tolerance can let a step through slightly early and leave a tiny negative rest, which is
    // dropped here.
    if (time.accumulator < 0) time.accumulator = 0;
  }
  const double frameNow = time.now;
  for (int i = 0; i < steps; ++i) {
    time.fixedNow += time.fixedDelta;
    time.inPhysics = true;
    // Starts come before the dispatch, so a component started here joins the physics list in time
    // for this very step. In a frame with no physics step, the same queue is served later by
    // Frame.
    RunPendingStarts();
    Dispatch<&Component::OnPhysicsStep>(physicsList_);
    RunHooks(FramePoint::PhysicsSimulation);
    routines.ResumePhysicsStep();
    time.inPhysics = false;
    FlushGraveyard();
  }
  time.now = frameNow;
}

// Because the run keeps its own list, a hook removed by another hook is still called in this run,
// and one added waits for the next run of its point.
void Runtime::RunHooks(FramePoint point) {
  // Held for the run: a hook may add or remove hooks, which makes a new list and leaves this
  // one as it was.
  const std::shared_ptr<const std::vector<Hook>> run = hooks_;
  for (const Hook& h : *run) {
    if (h.point == point) Guarded(nullptr, h.fn);
  }
}

int Runtime::AddHook(FramePoint point, int order, std::function<void()> hook) {
  const int token = nextHookToken_++;
  Hook h{token, point, order, std::move(hook)};
  auto next = std::make_shared<std::vector<Hook>>(*hooks_);
  // The one list serves all frame points and is sorted by order alone. upper_bound puts a new hook
  // after those of equal order, so ties run in the order they were added.
  auto at = std::upper_bound(next->begin(), next->end(), h, [](const Hook& a, const Hook& b) { return a.order < b.order; });
  next->insert(at, std::move(h));
  hooks_ = std::move(next);
  return token;
}

void Runtime::RemoveHook(int token) {
  auto next = std::make_shared<std::vector<Hook>>(*hooks_);
  std::erase_if(*next, [token](const Hook& h) { return h.token == token; });
  hooks_ = std::move(next);
}

// Gathers Refs to all components before calling any, since a quit call may destroy others; those
// then read as null and are skipped. Components whose OnCreate never ran are not told.
void Runtime::FireQuit() {
  hasQuit = true;
  std::vector<Ref<Component>> all;
  auto collect = [&all](Scene& scene) {
    for (SceneObject* root : scene.RootObjects()) {
      for (Component* c : root->CollectInChildren([](const Component&) { return true; }, true)) all.emplace_back(c);
    }
  };
  for (auto& scene : scenes) collect(*scene);
  collect(*persistent);
  for (const Ref<Component>& ref : all) {
    if (Component* c = ref.Get(); c != nullptr && c->created_) Guarded(c, [c] { c->OnAppQuit(); });
  }
  FlushGraveyard();
}

// Keeps each list sorted by execution order, then by creation sequence: with (0, 5) and (10, 2)
// listed, (0, 7) goes between them. Inserting may move the list's storage, so this must not run
// during a Dispatch over the same list.
void Runtime::JoinPhases(Component& component) {
  auto join = [&component](PhaseList& list) {
    auto at = std::upper_bound(list.entries.begin(), list.entries.end(), &component,
                               [](const Component* a, const Component* b) {
                                 return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                                                 : a->sequence_ < b->sequence_;
                               });
    list.entries.insert(at, &component);
  };
  // A phase whose step the type inherits from Component would be an empty call.
  const uint16_t used = component.steps_;
  if ((used & PhysicsBit) != 0) join(physicsList_);
  if ((used & FrameBit) != 0) join(frameList_);
  if ((used & LateBit) != 0) join(lateList_);
  if ((used & GuiBit) != 0) join(guiList_);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Runtime::QueueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  // Transforms are never started and so never enter a phase list.
  if (&component == &component.Object().Transform()) return;
  component.startQueued_ = true;
  // Frame numbers enter in rising order, which lets RunPendingStarts stop at the first entry that
  // is too new.
  startQueue_.emplace_back(Ref<Component>(component), time.frameCount);
}

void Runtime::RunPendingStarts() {
  // Only components queued before this frame start now; the rest wait for the next frame.
  size_t ready = 0;
  while (ready < startQueue_.size() && startQueue_[ready].second < time.frameCount) ++ready;
  if (ready == 0) return;
  // Taken out of the queue before any OnStart runs, because OnStart may enable other components
  // and so append to the queue.
  std::vector<std::pair<Ref<Component>, int>> batch(startQueue_.begin(), startQueue_.begin() + long(ready));
  startQueue_.erase(startQueue_.begin(), startQueue_.begin() + long(ready));
  // Starts follow the execution order like every phase.
  std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
    const Component* x = a.first.Get();
    const Component* y = b.first.Get();
    // Dead references sort behind live ones, and two dead ones compare equal, which keeps the
    // ordering valid for the sort.
    if (x == nullptr || y == nullptr) return x != nullptr;
    return x->ExecutionOrder() != y->ExecutionOrder() ? x->ExecutionOrder() < y->ExecutionOrder()
                                                      : x->CreationSequence() < y->CreationSequence();
  });
  for (auto& [ref, frame] : batch) {
    Component* c = ref.Get();
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->enableCalled_) continue;  // queued again on its next enable
    // Set before the call, so that disabling and enabling the component inside OnStart does not
    // queue a second start.
    c->started_ = true;
    Guarded(c, [c] { c->OnStart(); });
    // A component that did not survive its own OnStart must not be listed. One that merely
    // disabled itself still joins, and Dispatch passes over it until it is enabled again.
    if (ref.Get() != nullptr) JoinPhases(*c);
  }
}

// Sequence and execution order are set before any lifecycle call, since starts and phase lists
// sort by them. On an inactive object nothing else happens until Activate reaches the component.
void Runtime::OnAttached(Component& component) {
  component.sequence_ = NextSequence();
  component.executionOrder_ = Engine::ExecutionOrderOf(component.TypeName());
  SceneObject& object = component.Object();
  if (object.activeInTree_) {
    CreateAndEnable(component);
    FlushGraveyardIfIdle();
  }
}

// Each flag is set before its call, so a nested activation from inside OnCreate or OnEnable does
// not repeat that call. OnCreate runs once in a component's life, OnEnable on each change to
// enabled and active.
void Runtime::CreateAndEnable(Component& component) {
  Ref<Component> ref(component);
  if (!component.created_) {
    component.created_ = true;
    Guarded(&component, [&component] { component.OnCreate(); });
    if (!ref) return;  // destroyed itself in OnCreate
  }
  // Read after OnCreate, which may have disabled the component or deactivated its object.
  if (component.enabled_ && !component.enableCalled_ && component.Object().activeInTree_) {
    component.enableCalled_ = true;
    Guarded(&component, [&component] { component.OnEnable(); });
    // OnEnable may have destroyed or disabled the component; in both cases no start is queued.
    if (ref && component.enableCalled_) QueueStart(component);
  }
}

namespace {

// The subtree of `root` that is (or becomes) active with it, pre-order.
void CollectActivating(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
  // An object switched off itself cuts off its whole branch, whatever its children's own flags
  // say.
  if (!object.OwnActive()) return;
  out.emplace_back(object);
  Transform& t = object.Transform();
  for (int i = 0; i < t.ChildCount(); ++i) CollectActivating(t.Child(i)->Object(), out);
}

void CollectActive(SceneObject& object, std::vector<Ref<SceneObject>>& out) {
  // Goes by the effective state, not the own flag: by the time an object is deactivated, its own
  // flag may already be off while it still counts as active in the tree.
  if (!object.ActiveInTree()) return;
  out.emplace_back(object);
  Transform& t = object.Transform();
  for (int i = 0; i < t.ChildCount(); ++i) CollectActive(t.Child(i)->Object(), out);
}

// A snapshot to loop over while lifecycle calls add or remove components of the same object.
std::vector<Ref<Component>> ComponentRefs(const SceneObject& object) {
  std::vector<Ref<Component>> refs;
  refs.reserve(object.Components().size());
  for (const auto& c : object.Components()) refs.emplace_back(c.get());
  return refs;
}

// Looks only one level up, so the parent's activeInTree_ must be up to date before a child is
// refreshed.
bool ShouldBeActive(const SceneObject& object) {
  if (!object.OwnActive()) return false;
  if (object.Scene() == nullptr || !object.Scene()->RunsLifecycle()) return false;
  const Transform* parent = object.Transform().Parent();
  return parent == nullptr || parent->Object().ActiveInTree();
}

}  // namespace

void Runtime::RefreshActive(SceneObject& object) {
  const bool should = ShouldBeActive(object);
  if (should == object.activeInTree_) return;
  if (should) {
    Activate(object);
  } else {
    Deactivate(object);
  }
  FlushGraveyardIfIdle();
}

void Runtime::Activate(SceneObject& root) {
  std::vector<Ref<SceneObject>> subtree;
  CollectActivating(root, subtree);
  // The whole subtree is marked before the first call, so an OnCreate that looks at a child or
  // sibling already sees it active.
  for (auto& ref : subtree) ref->activeInTree_ = true;
  // Creation and enable of the whole subtree run here; starts follow next frame.
  for (auto& ref : subtree) {
    SceneObject* object = ref.Get();
    if (object == nullptr || !object->activeInTree_) continue;
    for (const Ref<Component>& c : ComponentRefs(*object)) {
      if (c && ref && object->activeInTree_) CreateAndEnable(*c);
    }
  }
}

void Runtime::Deactivate(SceneObject& root) {
  const RoutineScheduler::HostsLeaving leaving(routines);
  std::vector<Ref<SceneObject>> subtree;
  CollectActive(root, subtree);
  for (auto& ref : subtree) ref->activeInTree_ = false;
  for (auto& ref : subtree) {
    if (!ref) continue;
    for (const Ref<Component>& ref2 : ComponentRefs(*ref)) {
      Component* c = ref2.Get();
      if (c == nullptr) continue;
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        Guarded(c, [c] { c->OnDisable(); });
      }
      // Runs after OnDisable, so routines started there are stopped as well. It also covers
      // components that were already disabled, whose routines may still be running.
      if (ref2 && c->hostedRoutines_ > 0) routines.StopHostedBy(*c);
    }
  }
}

// On an inactive object only the flag changes, and Activate reads it later. Disabling a component
// alone does not stop its routines; deactivating its object does.
void Runtime::SetComponentEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  if (!component.Object().activeInTree_) return;
  if (enabled) {
    CreateAndEnable(component);
  } else if (component.enableCalled_) {
    component.enableCalled_ = false;
    Guarded(&component, [&component] { component.OnDisable(); });
  }
  FlushGraveyardIfIdle();
}

// ---------------------------------------------------------------------------------------------
// Destroy

void Runtime::Destroy(Object& object) {
  if (object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  pendingDestroys_.emplace_back(&object);
}

void Runtime::DestroyAfter(Object& object, double seconds) {
  // Written as a negation so that NaN, like zero and negative delays, means destroy at the end of
  // the frame.
  if (!(seconds > 0)) {
    Destroy(object);
    return;
  }
  // Due on the scaled clock: asked for at 10 with 2 seconds, it falls due at 12, and the wait
  // stands still while the time scale is 0.
  timedDestroys_.push_back({Ref<Object>(&object), time.now + seconds});
}

void Runtime::RunDestroys() {
  for (auto& timed : timedDestroys_) {
    if (timed.object && time.now >= timed.due) {
      Destroy(*timed.object);
      timed.object.Reset();
    }
  }
  std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });
  // Destroy steps may queue more destroys; those are handled in this same pass. What they free
  // goes at the flush after the pass, once, instead of after each object.
  ++callbackDepth_;
  // The size is read on each round and the Ref is copied out, because a destroy step may append to
  // this list and move its storage.
  for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
    Ref<Object> ref = pendingDestroys_[i];
    if (Object* object = ref.Get()) DestroyNow(*object);
  }
  --callbackDepth_;
  pendingDestroys_.clear();
}

void Runtime::DestroyNow(Object& object) {
  if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
    DestroyObjectNow(*sceneObject);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*component);
  } else {
    Log::Error("Destroy: only scene objects and components can be destroyed this way", &object);
    return;
  }
  FlushGraveyardIfIdle();
}

void Runtime::DestroyComponentNow(Component& component) {
  if (component.destroyed_) return;
  if (&component == &component.Object().Transform()) {
    Log::Error("Destroy: a transform goes with its object and cannot be destroyed alone", &component);
    return;
  }
  // Marked before any call goes out, so a nested destroy of the same component returns at once and
  // a running Dispatch skips it.
  NoteDestroyed(component);
  Ref<Component> ref(component);
  if (component.enableCalled_) {
    component.enableCalled_ = false;
    Guarded(&component, [&component] { component.OnDisable(); });
  }
  if (component.hostedRoutines_ > 0) routines.StopHostedBy(component);
  if (component.created_) Guarded(&component, [&component] { component.OnDestroy(); });
  if (!ref) return;
  SceneObject& owner = component.Object();
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it == list.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  list.erase(it);
  // From here on every Ref to the component reads null, while its memory lives on in the graveyard
  // for any of its methods still on the call stack.
  owned->ReleaseSlot();
  Bury(std::move(owned));
}

// Works in rounds over the subtree: mark all, disable all, call OnDestroy on all, then release the
// handles. Every OnDisable therefore comes before the first OnDestroy, and each OnDestroy can
// still reach the other objects through their Refs.
void Runtime::DestroyObjectNow(SceneObject& root) {
  Ref<SceneObject> rootRef(root);
  // Mark the whole subtree first, so destroy steps that touch siblings see it going.
  std::vector<Ref<SceneObject>> subtree;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    subtree.emplace_back(o);
    for (int i = 0; i < o.Transform().ChildCount(); ++i) collect(o.Transform().Child(i)->Object());
  };
  collect(root);
  for (auto& ref : subtree) {
    if (ref) ref->pendingDestroy_ = true;
  }
  if (root.activeInTree_) Deactivate(root);
  for (auto& ref : subtree) {
    if (!ref) continue;
    for (const Ref<Component>& cref : ComponentRefs(*ref)) {
      Component* c = cref.Get();
      if (c == nullptr || c->destroyed_) continue;
      NoteDestroyed(*c);
      if (c->hostedRoutines_ > 0) routines.StopHostedBy(*c);
      if (c->created_) Guarded(c, [c] { c->OnDestroy(); });
    }
  }
  // A destroy step may itself have finished off the root in a nested call; then there is nothing
  // left to detach.
  if (!rootRef) return;
  // Detach from the owner and release every handle of the subtree now.
  Transform* parent = root.Transform().Parent();
  std::unique_ptr<SceneObject> owned = root.Transform().TakeFromOwner();
  for (auto& ref : subtree) {
    SceneObject* o = ref.Get();
    if (o == nullptr) continue;
    for (auto& c : o->components_) c->ReleaseSlot();
    o->ReleaseSlot();
  }
  // The parent hears of the change only after the subtree is detached and its handles are
  // released, so OnChildrenChanged no longer finds the lost child. Each such call may destroy the
  // parent, hence the check on every round.
  if (parent != nullptr) {
    Ref<SceneObject> parentRef(parent->Object());
    for (const Ref<Component>& c : ComponentRefs(parent->Object())) {
      if (c && parentRef) Guarded(c.Get(), [&c] { c->OnChildrenChanged(); });
    }
  }
  if (owned) Bury(std::move(owned));
}

// A depth above zero means that game code, or a destroy pass, is on the stack, and freeing now
// could pull an object out from under its own running method.
void Runtime::FlushGraveyardIfIdle() {
  if (callbackDepth_ == 0) FlushGraveyard();
}

void Runtime::FlushGraveyard() {
  while (!graveyard_.empty()) {
    // The phase lists point at components: none may point into what is freed now.
    if (phasesHoldDestroyed_) PurgePhases();
    // Moved to a local list first, since the destructors run by clear may bury more objects; the
    // loop then takes those in another round.
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
  }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Runtime::SetActiveScene(Scene& scene) {
  if (active == &scene) return;
  Scene* previous = active;
  active = &scene;
  // Keeps each scene in the history once, the latest at the back: with A, B recorded, activating A
  // gives B, A. RemoveScene falls back to the back entry.
  std::erase(activationHistory, &scene);
  activationHistory.push_back(&scene);
  activeChanged.Raise(previous, &scene);
}

void Runtime::RemoveScene(Scene& scene) {
  if (scene.SceneKind() != Scene::Kind::Normal) {
    Log::Error("The persistent set and the asset scene cannot be unloaded");
    return;
  }
  scene.SetLoaded(false);
  for (SceneObject* root : scene.RootObjects()) {
    if (Ref<SceneObject> ref(root); ref) DestroyObjectNow(*root);
  }
  std::erase(activationHistory, &scene);
  Scene* previous = active;
  auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; });
  std::unique_ptr<Scene> owned;
  if (it != scenes.end()) {
    owned = std::move(*it);
    scenes.erase(it);
  }
  if (previous == &scene) {
    // The successor is the most recently active scene that remains, else the last one loaded, else
    // a new empty one. The removed scene is still owned locally while activeChanged is raised, so
    // handlers may read it.
    active = activationHistory.empty() ? nullptr : activationHistory.back();
    if (active == nullptr && !scenes.empty()) active = scenes.back().get();
    if (active == nullptr) {
      // There is always an active scene to create objects in.
      scenes.push_back(std::make_unique<Scene>("Untitled", -1, Scene::Kind::Normal));
      active = scenes.back().get();
      activationHistory.push_back(active);
    }
    activeChanged.Raise(previous == nullptr ? nullptr : previous, active);
  }
  if (owned) {
    owned->ReleaseSlot();
    Bury(std::move(owned));
  }
  FlushGraveyardIfIdle();
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Runtime::AddCall(Component& component, std::string_view method, double delay, double interval,
                      bool repeating) {
  // The frame number keeps a call from running in the frame that made it, even with no delay. A
  // delay that is not above zero makes it immediate, so it skips the clock test.
  PendingCall call{Ref<Component>(component), std::string(method), time.now + delay, interval, ++callSequence_,
                   time.frameCount,  !(delay > 0), repeating};
  calls_.push_back(std::move(call));
}

// Only marks the calls, because RunCalls may be walking the list by index; they are erased at its
// end. An empty name matches every call of the component.
void Runtime::CancelCalls(Component& component, std::string_view method) {
  const Ref<Component> target(component);
  for (auto& call : calls_) {
    if (call.target == target && (method.empty() || call.method == method)) call.cancelled = true;
  }
}

bool Runtime::HasCall(const Component& component, std::string_view method) const {
  const Ref<Component> target(const_cast<Component*>(&component));
  return std::any_of(calls_.begin(), calls_.end(), [&](const PendingCall& call) {
    return !call.cancelled && call.target == target && (method.empty() || call.method == method);
  });
}

void Runtime::RunCalls() {
  std::vector<size_t> ready;
  for (size_t i = 0; i < calls_.size(); ++i) {
    const PendingCall& call = calls_[i];
    if (call.cancelled || !call.target) continue;
    if (call.issuedFrame >= time.frameCount) continue;
    if (call.immediate || time.now >= call.due) ready.push_back(i);
  }
  std::stable_sort(ready.begin(), ready.end(), [this](size_t a, size_t b) {
    const PendingCall& x = calls_[a];
    const PendingCall& y = calls_[b];
    // Puts immediate calls ahead of all timed ones; equal times fall back to the order of issue.
    const double dx = x.immediate ? -1e300 : x.due;
    const double dy = y.immediate ? -1e300 : y.due;
    return dx != dy ? dx < dy : x.sequence < y.sequence;
  });
  // Calls made while these run are only appended and nothing is erased before the end, so the
  // indices stay valid (references into the list do not: it may reallocate).
  for (size_t i : ready) {
    PendingCall& call = calls_[i];
    if (call.cancelled) continue;
    Component* target = call.target.Get();
    if (target == nullptr) continue;
    // Copied, because the invoked method may add calls and move the list, leaving the reference to
    // this entry dangling.
    const std::string method = call.method;
    if (call.repeating) {
      // Counts on from the due time, not from now, so the rhythm does not drift. A late call runs
      // once a frame until it catches up: due at 1.0 with interval 0.1 in a frame at 1.35, it runs
      // once and is next due at 1.1.
      call.due += call.interval;
      call.immediate = false;
      call.issuedFrame = time.frameCount;
    } else {
      // Marked before the call, so HasCall no longer reports a one-time call while its own method
      // runs, and the method may schedule itself anew.
      call.cancelled = true;
    }
    bool found = false;
    Guarded(target, [&] { found = TypeHooks::invoke != nullptr && TypeHooks::invoke(*target, method); });
    // Not found means no game code ran, so the target is as it was.
    if (!found) Log::Error("Delayed call: " + std::string(target->TypeName()) + " has no method \"" + method + "\"", target);
  }
  std::erase_if(calls_, [](const PendingCall& c) { return c.cancelled || !c.target; });
}

}  // namespace engine
