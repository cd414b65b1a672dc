// The cost of the engine's frame: per-frame dispatch against a plain loop of virtual calls,
// starting and resuming a timed sequence, and a frame while many sequences wait.

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bench/ratio_reporter.hpp"
#include "engine/core/engine.hpp"

// Counts heap allocations, to show that waiting and resuming allocate nothing. (The global
// replacements pair malloc with free, which the compiler cannot see through.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::size_t allocations = 0;
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;
    void update() override { benchmark::DoNotOptimize(++ticks); }
};

class Sleeper : public engine::Component {
public:
    engine::TimedSequence OneFrame() { co_await engine::nextFrame(); }
    engine::TimedSequence Long() { co_await engine::seconds(1e6); }
};

}  // namespace

TC_COMPONENT(Ticker, "BenchTicker") {}
TC_COMPONENT(Sleeper, "BenchSleeper") {}

namespace {

// The baseline: what any engine must pay at least, one virtual call per live object. Its
// objects are as large as the engine's component, so that both loops walk the same memory and
// the difference is what the engine's dispatch adds.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
struct PlainTicker : PlainBase {
    int ticks = 0;
    char sameSizeAsTheComponent[sizeof(Ticker) - sizeof(PlainBase) - sizeof(int)] = {};
    void update() override { benchmark::DoNotOptimize(++ticks); }
};
static_assert(sizeof(PlainTicker) == sizeof(Ticker));

void BM_RawVirtualUpdate(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    objects.reserve(static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state)
        for (auto& o : objects) o->update();
}
BENCHMARK(BM_RawVirtualUpdate)->Arg(10000);

std::unique_ptr<engine::Engine> engineWith(const std::string& name,
                                           const std::function<void(engine::Scene&)>& fill) {
    auto e = std::make_unique<engine::Engine>();
    e->scenes().registerScene(name, [fill](engine::Engine& en, const std::string& n) {
        auto s = std::make_unique<engine::Scene>(en, n);
        fill(*s);
        return s;
    });
    e->scenes().loadNow(name);
    e->frame(0.001);
    return e;
}

void BM_DispatchUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto e = engineWith("Tickers", [count](engine::Scene& s) {
        for (int i = 0; i < count; ++i) s.createObject("t").addComponent<Ticker>();
    });
    engine::Scene& scene = *e->activeScene();
    for (auto _ : state) scene.runUpdates();
}
BENCHMARK(BM_DispatchUpdate)->Arg(10000);

void BM_SequenceStartWaitResume(benchmark::State& state) {
    auto e = engineWith("Sleepers",
                        [](engine::Scene& s) { s.createObject("s").addComponent<Sleeper>(); });
    auto& sleeper = e->activeScene()->findPath("s")->get<Sleeper>();
    engine::Scheduler& scheduler = e->scheduler();
    std::uint64_t frame = 10;
    std::size_t allocationsInResume = 0;
    for (auto _ : state) {
        sleeper.startSequence(sleeper.OneFrame(), "OneFrame");  // the coroutine frame: one
        const std::size_t before = allocations;
        scheduler.resumeDue(0, ++frame);
        allocationsInResume += allocations - before;
    }
    state.counters["allocs_per_resume"] =
        static_cast<double>(allocationsInResume) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SequenceStartWaitResume);

void BM_FrameWithWaitingSequences(benchmark::State& state) {
    auto e = engineWith("Waiting",
                        [](engine::Scene& s) { s.createObject("s").addComponent<Sleeper>(); });
    auto& sleeper = e->activeScene()->findPath("s")->get<Sleeper>();
    for (int i = 0; i < state.range(0); ++i) sleeper.startSequence(sleeper.Long(), "Long");
    for (auto _ : state) e->frame(1.0 / 60);
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
    return bench::runAndCompare(
        argc, argv, {{"BM_DispatchUpdate/10000", "BM_RawVirtualUpdate/10000", 2.0}},
        {{"BM_SequenceStartWaitResume", 200e-9}, {"BM_FrameWithWaitingSequences/100000", 10e-6}});
}
