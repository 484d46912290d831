// A stand-in for the part of Google Benchmark's interface the benchmarks
// use, for the WebAssembly build (there is no Google Benchmark for it):
// BENCHMARK, BENCHMARK_CAPTURE, ->Unit, ->Arg, ->Args, ->Iterations,
// ->MeasureProcessCPUTime (wall time here), State (its loop, range,
// iterations, counters, SetItemsProcessed, SkipWithError), DoNotOptimize
// and BENCHMARK_MAIN. Each benchmark runs for about half a second (or the
// iterations asked) and prints its time per iteration and its counters.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

// Carries one timed attempt: the iteration count is fixed on construction, and leaving the
// range-for early does not change what iterations() reports.
class State {
 public:
  State(int64_t iterations, std::vector<int64_t> args) : Iterations_(iterations), Args_(std::move(args)) {}
  // What the loop variable holds: nothing, but a type the compiler does
  // not call unused.
  struct Value {
    Value() {}
    ~Value() {}
  };
  struct Iterator {
    int64_t Left;
    // The argument is ignored: the count held in Left ends the loop, so a count of zero runs no
    // pass.
    bool operator!=(const Iterator&) const { return Left > 0; }
    void operator++() { --Left; }
    Value operator*() const { return Value(); }
  };
  Iterator begin() { return Iterator{Iterations_}; }
  Iterator end() { return Iterator{0}; }
  // An index past the given arguments yields 0.
  int64_t range(size_t i) const { return i < Args_.size() ? Args_[i] : 0; }
  int64_t iterations() const { return Iterations_; }
  void SetItemsProcessed(int64_t) {}
  // Only stores the text for the result line; the loop runs on, and a later message replaces an
  // earlier one.
  void SkipWithError(const char* message) { Error = message; }
  std::map<std::string, double> counters;
  std::string Error;

 private:
  int64_t Iterations_;
  std::vector<int64_t> Args_;
};

template <typename T>
inline void DoNotOptimize(T const& value) {
  // Emits no instruction, but naming the value as an input forces it to be computed, and the
  // memory clobber keeps stores from being dropped as unused.
  asm volatile("" : : "r,m"(value) : "memory");
}

struct Benchmark {
  std::string Name;
  std::function<void(State&)> Function;
  TimeUnit Unit_ = kNanosecond;
  std::vector<std::vector<int64_t>> ArgSets;
  Benchmark* Unit(TimeUnit u) {
    Unit_ = u;
    return this;
  }
  int64_t FixedIterations = 0;
  Benchmark* Args(std::initializer_list<int64_t> args) {
    // Each call adds one more run: Args({50, 5}) followed by Args({110, 1}) gives two result
    // lines, ending in /50/5 and /110/1.
    ArgSets.emplace_back(args);
    return this;
  }
  Benchmark* Arg(int64_t a) { return Args({a}); }
  Benchmark* Iterations(int64_t n) {
    FixedIterations = n;
    return this;
  }
  Benchmark* MeasureProcessCPUTime() { return this; }
};

inline std::vector<Benchmark*>& Registry() {
  // Built on first use, so that registrations made during static initialization find it ready
  // whatever their order.
  static std::vector<Benchmark*> all;
  return all;
}

inline Benchmark* Register(const char* name, std::function<void(State&)> f) {
  // Never freed: the registry and the pointers the macros define refer to it until the program
  // ends.
  auto* b = new Benchmark;
  b->Name = name;
  b->Function = std::move(f);
  Registry().push_back(b);
  return b;
}

inline int RunAll() {
  using Clock = std::chrono::steady_clock;
  std::printf("%-50s %15s %12s\n", "Benchmark", "Time", "Iterations");
  for (Benchmark* b : Registry()) {
    std::vector<std::vector<int64_t>> sets = b->ArgSets;
    // One empty set makes a benchmark without arguments run once.
    if (sets.empty()) sets.emplace_back();
    for (const std::vector<int64_t>& args : sets) {
      std::string name = b->Name;
      for (int64_t a : args) name += "/" + std::to_string(a);
      int64_t n = b->FixedIterations > 0 ? b->FixedIterations : 1;
      double seconds = 0;
      std::string extra;
      // Calls the whole function again with a fresh State and a larger count until the time is
      // long enough; only the last attempt is printed. The clock also covers the function's own
      // setup outside its loop.
      for (;;) {
        State state(n, args);
        const auto start = Clock::now();
        b->Function(state);
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        extra.clear();
        for (const auto& [key, value] : state.counters) extra += " " + key + "=" + std::to_string(value);
        if (!state.Error.empty()) extra += " ERROR: " + state.Error;
        if (b->FixedIterations > 0 || seconds >= 0.5 || n >= (int64_t{1} << 30)) break;
        // Aims at 0.6 s to clear the 0.5 s limit: 100 iterations in 0.25 s lead to 240. The n + 1
        // guarantees progress when the estimate rounds down to n.
        n = seconds <= 0 ? n * 10 : std::max(n + 1, static_cast<int64_t>(static_cast<double>(n) * 0.6 / seconds));
      }
      const double each = seconds / static_cast<double>(n);
      const char* unit = b->Unit_ == kSecond ? "s" : b->Unit_ == kMillisecond ? "ms" : b->Unit_ == kMicrosecond ? "us" : "ns";
      const double scaled =
          each * (b->Unit_ == kSecond ? 1 : b->Unit_ == kMillisecond ? 1e3 : b->Unit_ == kMicrosecond ? 1e6 : 1e9);
      std::printf("%-50s %12.3f %s %12lld%s\n", name.c_str(), scaled, unit, static_cast<long long>(n),
                  extra.c_str());
    }
  }
  return 0;
}

}  // namespace benchmark

// The second level lets __LINE__ expand before ## pastes it; pasted directly, every variable would
// get the same name.
#define BENCHMARK_NAME_CAT2(a, b) a##b
#define BENCHMARK_NAME_CAT(a, b) BENCHMARK_NAME_CAT2(a, b)
// Registers before main starts. The macro ends in the returned pointer, so ->Unit or ->Arg can
// follow it.
#define BENCHMARK(f) \
  static ::benchmark::Benchmark* BENCHMARK_NAME_CAT(benchmark_, __LINE__) = ::benchmark::Register(#f, f)
// The label appears only in the name, as in EvalText/circle; the remaining arguments are evaluated
// anew at each call.
#define BENCHMARK_CAPTURE(f, label, ...)                                                   \
  static ::benchmark::Benchmark* BENCHMARK_NAME_CAT(benchmark_, __LINE__) =              \
      ::benchmark::Register(#f "/" #label, [](::benchmark::State& s) { f(s, __VA_ARGS__); })
#define BENCHMARK_MAIN() \
  int main() { return ::benchmark::RunAll(); }
