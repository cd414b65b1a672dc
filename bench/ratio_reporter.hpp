#pragma once
// A main() for benchmark programs that compares each measured benchmark with its baseline from
// the same run and prints the ratio next to its goal, and each absolute figure next to its goal.
//
//     int main(int argc, char** argv) {
//         return bench::runAndCompare(argc, argv,
//             {{"BM_DispatchUpdate/10000", "BM_RawVirtualUpdate/10000", 2.0}},
//             {{"BM_SequenceStartWaitResume", 200e-9}});
//     }

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    std::string measured;
    std::string baseline;
    double goal;  // the ratio should be at most this; 0: printed for reading only
};

struct Figure {
    std::string measured;
    double goalSeconds;  // per iteration, at most
};

class CapturingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> secondsPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                secondsPerIteration[r.benchmark_name()] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

inline int runAndCompare(int argc, char** argv, const std::vector<Ratio>& ratios,
                         const std::vector<Figure>& figures = {}) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.secondsPerIteration;
    for (const Ratio& r : ratios) {
        auto m = t.find(r.measured), b = t.find(r.baseline);
        if (m == t.end() || b == t.end() || b->second <= 0) continue;
        const double ratio = m->second / b->second;
        if (r.goal <= 0) {  // a comparison to read, with no goal of its own
            std::printf("ratio %s / %s = %.2f\n", r.measured.c_str(), r.baseline.c_str(), ratio);
            continue;
        }
        std::printf("ratio %s / %s = %.2f (goal <= %.2f) %s\n", r.measured.c_str(),
                    r.baseline.c_str(), ratio, r.goal, ratio <= r.goal ? "met" : "MISSED");
    }
    for (const Figure& f : figures) {
        auto m = t.find(f.measured);
        if (m == t.end()) continue;
        std::printf("figure %s = %.1f ns (goal <= %.1f ns) %s\n", f.measured.c_str(),
                    m->second * 1e9, f.goalSeconds * 1e9,
                    m->second <= f.goalSeconds ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
