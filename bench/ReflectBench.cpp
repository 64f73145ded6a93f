/*
 * Times type reflection at work: a message sent by name to an object's components, a record
 * written to and read from JSON, and the registration of a large record's fields. The message case
 * starts an engine through a scope object, while the JSON and registration cases run without one.
 * The two components registered before the benchmarks are the message's audience: one offers
 * methods to call by name, the other only a field.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Reflect.h"
#include "records/BenchRecord1000.h"
#include "records/BenchRecord1400.h"

namespace reflectbench {

class Receiver final : public engine::Component {
 public:
  int hits = 0;
  void Ping() { ++hits; }
  void Hit(int amount) { hits += amount; }
};

class Bystander final : public engine::Component {
 public:
  int value = 0;
};

}  // namespace reflectbench

REFLECT_TYPE_NAMED(reflectbench::Receiver, engine::Component, "BenchReceiver") {
  REFLECT_METHOD(Ping);
  REFLECT_METHOD(Hit);
}
REFLECT_TYPE_NAMED(reflectbench::Bystander, engine::Component, "BenchBystander") { REFLECT_FIELD(value); }

namespace {

struct EngineScope {
  EngineScope() {
    engine::EngineConfig config;
    config.logToStderr = false;
    engine::Engine::Init(config);
  }
  ~EngineScope() { engine::Engine::Shutdown(); }
};

// An object with four components: the transform, two receivers and one that does not receive.
void BM_MessageToObjectWith4Components(benchmark::State& state) {
  // Declared first and so destroyed last: the engine shuts down after the other locals are gone.
  EngineScope scope;
  engine::SceneObject& object = engine::SceneObject::Create("target");
  object.AddComponent<reflectbench::Receiver>();
  object.AddComponent<reflectbench::Bystander>();
  object.AddComponent<reflectbench::Receiver>();
  const engine::Variant arg(1);
  for (auto _ : state) {
    // Row /0 sends "Ping", whose method takes no parameter, and row /1 sends "Hit", which takes
    // the int. Both pass the same argument.
    benchmark::DoNotOptimize(engine::Message(object, state.range(0) == 0 ? "Ping" : "Hit", &arg));
  }
}
BENCHMARK(BM_MessageToObjectWith4Components)->Arg(0)->Arg(1);

void BM_JsonWrite1000Fields(benchmark::State& state) {
  BenchRecord1000 record;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::Json::Write(record);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_JsonWrite1000Fields)->Unit(benchmark::kMicrosecond);

void BM_JsonRead1000Fields(benchmark::State& state) {
  const std::string text = engine::Json::Write(BenchRecord1000{});
  for (auto _ : state) {
    // Constructed anew in each pass, so the time covers building the record as well as reading it.
    BenchRecord1000 record;
    benchmark::DoNotOptimize(engine::Json::Read(text, record));
  }
}
BENCHMARK(BM_JsonRead1000Fields)->Unit(benchmark::kMicrosecond);

// The registration the generated code runs before main, into a scratch type.
void BM_Register1400Fields(benchmark::State& state) {
  for (auto _ : state) {
    // A new scratch type each pass, so the fields are always added to an empty one and never pile
    // up.
    engine::TypeInfo scratch("BenchScratch", true, engine::TypeKind::Record, {});
    engine::TypeBuilder<BenchRecord1400> builder(scratch);
    engine::detail::Reflector<BenchRecord1400>::Fill(builder);
    benchmark::DoNotOptimize(scratch.Fields().data());
  }
}
BENCHMARK(BM_Register1400Fields)->Unit(benchmark::kMicrosecond);

// Registration plus the first lookup by name, which builds the name index.
void BM_Register1400FieldsAndFirstLookup(benchmark::State& state) {
  for (auto _ : state) {
    engine::TypeInfo scratch("BenchScratch", true, engine::TypeKind::Record, {});
    engine::TypeBuilder<BenchRecord1400> builder(scratch);
    engine::detail::Reflector<BenchRecord1400>::Fill(builder);
    benchmark::DoNotOptimize(scratch.FindOwnField("field1399"));
  }
}
BENCHMARK(BM_Register1400FieldsAndFirstLookup)->Unit(benchmark::kMicrosecond);

}  // namespace
