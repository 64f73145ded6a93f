#pragma once
// Side-by-side pairs: a floor row notes its time per iteration and our row prints "ratio", ours
// over the floor. Google Benchmark calls a row several times (short probe runs, then one run per
// repetition), so every run of a floor is kept and weighted by its iterations: with repetitions
// our rows are divided by the floor's time over all its runs, not by whichever run came last.

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <string>

namespace bench {

// Processor time of this thread: both sides of a pair run on one thread, and a machine shared
// with other work colours the ratios less than by wall-clock time.
inline double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class PairFloors {
 public:
  static PairFloors& Get() {
    static PairFloors floors;
    return floors;
  }

  void Note(const std::string& key, double secondsPerIteration, benchmark::IterationCount iterations) {
    Runs& runs = runs_[key];
    runs.seconds += secondsPerIteration * double(iterations);
    runs.iterations += double(iterations);
  }

  // Seconds per iteration over every run of the floor so far; 0 before it has run.
  double PerIteration(const std::string& key) const {
    auto it = runs_.find(key);
    return it != runs_.end() && it->second.iterations > 0 ? it->second.seconds / it->second.iterations : 0.0;
  }

  void SetRatio(benchmark::State& state, const std::string& key, double oursPerIteration) const {
    if (const double floor = PerIteration(key); floor > 0) state.counters["ratio"] = oursPerIteration / floor;
  }

 private:
  struct Runs {
    double seconds = 0;
    double iterations = 0;
  };
  std::map<std::string, Runs> runs_;
};

}  // namespace bench
