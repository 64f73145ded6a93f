#pragma once

namespace engine {
class SceneObject;
}

// A component whose set-up steps can be run on demand, for objects that start inactive (their
// engine steps would otherwise wait until they are first activated). Each step runs once:
// it answers true when it ran and false on later calls.
//
// The start step is OnStartInit: the engine's own OnStart of a component has the name, so the
// interface cannot take it.
class IInitialisable {
 public:
  virtual ~IInitialisable() = default;

  virtual bool OnAwake() = 0;
  virtual bool OnStartInit() = 0;
  // The scene object of the implementing component.
  virtual engine::SceneObject& GameObject() = 0;

  // Runs OnAwake then OnStartInit of each IInitialisable on `object` and its descendants
  // (inactive ones included), one component after the other, then has the object's personal
  // pool create what it still lacks (forced when the object itself is inactive).
  static void DoFullInit(engine::SceneObject& object);
  // The same, always forcing the personal pool.
  static void DoFullInitForcePool(engine::SceneObject& object);

 private:
  static void Run(engine::SceneObject& object, bool forcePool);
};
