// Runs every benchmark, then sets the editor's figures beside SISL's from the same run:
// the machine is shared, so only ratios measured together mean much.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Figures {
    double milliseconds = 0;  // CPU time of the fastest repetition: the least disturbed by other load
    std::map<std::string, double> counters;
};

class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            if (!figures_.count(run.run_name.args))
                sizes_.push_back(run.run_name.args);
            Figures& f = figures_[run.run_name.args][run.run_name.function_name];
            const double ms = run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (f.milliseconds == 0 || ms < f.milliseconds)
                f.milliseconds = ms;
            for (const auto& [name, counter] : run.counters)
                f.counters[name] = counter.value;
        }
    }

    void summary() const
    {
        std::printf("\n%-22s %9s %9s %9s %9s | %6s %6s %6s | %8s %9s %8s\n", "size", "drag ms", "plot ms", "eval ms",
                    "SISL ms", "drag/S", "plot/S", "eval/S", "fallback", "pixels", "ns/pixel");
        for (const std::string& size : sizes_) {
            const auto& byname = figures_.at(size);
            auto ms = [&](const char* name) {
                const auto f = byname.find(name);
                return f == byname.end() ? 0.0 : f->second.milliseconds;
            };
            auto counter = [&](const char* name, const char* key) {
                const auto f = byname.find(name);
                if (f == byname.end())
                    return 0.0;
                const auto c = f->second.counters.find(key);
                return c == f->second.counters.end() ? 0.0 : c->second;
            };
            const double sisl = ms("BM_Sisl");
            if (sisl == 0)
                continue;
            const double pixels = counter("BM_DragStep", "pixels");
            std::printf("%-22s %9.3f %9.3f %9.3f %9.3f | %6.2f %6.2f %6.2f | %7.2f%% %9.0f %8.2f\n", size.c_str(),
                        ms("BM_DragStep"), ms("BM_Plot"), ms("BM_DragSampling"), sisl, ms("BM_DragStep") / sisl,
                        ms("BM_Plot") / sisl, ms("BM_DragSampling") / sisl,
                        100 * counter("BM_DragSampling", "fallback_share"), pixels,
                        pixels > 0 ? ms("BM_DragStep") * 1e6 / pixels : 0.0);
        }
    }

private:
    std::map<std::string, std::map<std::string, Figures>> figures_;
    std::vector<std::string> sizes_;  // in the order they first ran
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.summary();
    benchmark::Shutdown();
    return 0;
}
