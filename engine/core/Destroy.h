#pragma once

namespace engine {

class Object;

// Destroys a scene object (with its children) or a component at the end of the frame: until
// then it keeps getting its calls and its handles read present. Repeated calls are harmless.
void Destroy(Object& object);
// After `seconds` of scaled time.
void Destroy(Object& object, float seconds);
// At once: disable and destroy run inside the call and handles read absent on return. The
// memory itself is kept until the running callback has returned.
void DestroyNow(Object& object);

}  // namespace engine
