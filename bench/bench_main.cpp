// Runs every benchmark, then sets the editor's figures beside SISL's from the same run:
// the machine is shared, so only ratios measured together mean much.
#include "benchcurve.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What one benchmark gave at one size, merged over its repetitions.
struct Figures {
    double milliseconds = 0;  // CPU time of the fastest repetition: the least disturbed by other load
    std::map<std::string, double> counters;
};

// Prints the usual console output while it collects times and counters by size and benchmark name;
// summary() then sets them side by side, so it has to come after the run.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates under the same name; a standard
            // deviation, being small, would otherwise pass for the fastest time.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // Tested before the operator[] below creates the entry, so each size is listed once.
            if (!figures_.count(run.run_name.args))
                sizes_.push_back(run.run_name.args);
            Figures& f = figures_[run.run_name.args][run.run_name.function_name];
            // The adjusted time is per iteration in the run's own unit, and the multiplier is
            // units per second: for nanoseconds the factor is 1e3 / 1e9, for milliseconds 1.
            const double ms = run.GetAdjustedCPUTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Zero stands for no time yet.
            if (f.milliseconds == 0 || ms < f.milliseconds)
                f.milliseconds = ms;
            // The last run reported wins here, which need not be the fastest one that gave the
            // time.
            for (const auto& [name, counter] : run.counters)
                f.counters[name] = counter.value;
        }
    }

    void summary()
    {
        // In the order the sizes are declared: by point set, then points, then order.
        std::sort(sizes_.begin(), sizes_.end(), [](const std::string& a, const std::string& b) {
            // Compared as numbers: as text, "points:201" would come before "points:30".
            return key(a) < key(b);
        });
        std::printf("\n%-16s %-12s %9s %9s %9s %9s %9s | %6s %6s %6s %6s\n", "size", "points", "drag ms", "first ms",
                    "plot ms", "eval ms", "SISL ms", "drag/S", "first/S", "plot/S", "eval/S");
        for (const std::string& size : sizes_) {
            const double sisl = ms(size, "BM_Sisl");
            // Without a SISL time there is nothing to divide by, so the size is left out of both
            // tables.
            if (sisl == 0)
                continue;
            const double drag = ms(size, "BM_DragStep"), first = ms(size, "BM_FirstMove"), plot = ms(size, "BM_Plot");
            const double eval = ms(size, "BM_DragSampling");
            std::printf("%-16s %-12s %9.3f %9.3f %9.3f %9.3f %9.3f | %6.3f %6.3f %6.3f %6.3f\n", label(size).c_str(),
                        pointset(size), drag, first, plot, eval, sisl, drag / sisl, first / sisl, plot / sisl,
                        eval / sisl);
        }
        std::printf("\nneeding extended, %% of samples / of trace coordinates\n");
        std::printf("%-16s %-12s %15s %15s %15s | %8s %8s %9s %8s\n", "size", "points", "drag step", "first move",
                    "eval alone", "pixels", "ns/pixel", "stores ms", "stores/S");
        for (const std::string& size : sizes_) {
            if (ms(size, "BM_Sisl") == 0)
                continue;
            // The counters are fractions of 1: 0.0125 prints as 1.25.
            auto shares = [&](const char* name) {
                char text[32];
                std::snprintf(text, sizeof text, "%6.2f / %6.2f", 100 * counter(size, name, "sample_share"),
                              100 * counter(size, name, "coordinate_share"));
                return std::string(text);
            };
            const double pixels = counter(size, "BM_DragStep", "pixels");
            const double stores = ms(size, "BM_PixelStores");
            // Milliseconds times 1e6 are nanoseconds: a step of 0.5 ms over 100000 pixels gives 5
            // ns per pixel. The pixel count is 0 where BM_DragStep did not run.
            std::printf("%-16s %-12s %15s %15s %15s | %8.0f %8.2f %9.3f %8.3f\n", label(size).c_str(), pointset(size),
                        shares("BM_DragStep").c_str(), shares("BM_FirstMove").c_str(),
                        shares("BM_DragSampling").c_str(), pixels,
                        pixels > 0 ? ms(size, "BM_DragStep") * 1e6 / pixels : 0.0, stores,
                        stores / ms(size, "BM_Sisl"));
        }
    }

private:
    // Gives 0 where the benchmark has no run at this size, but at() throws for a size never
    // recorded; summary() passes only entries of sizes_.
    double ms(const std::string& size, const char* name) const
    {
        const auto& byname = figures_.at(size);
        const auto f = byname.find(name);
        return f == byname.end() ? 0.0 : f->second.milliseconds;
    }
    double counter(const std::string& size, const char* name, const char* key) const
    {
        const auto& byname = figures_.at(size);
        const auto f = byname.find(name);
        if (f == byname.end())
            return 0.0;
        const auto c = f->second.counters.find(key);
        return c == f->second.counters.end() ? 0.0 : c->second;
    }
    // "points:30/order:16/set:1" as its point set, points and order.
    static std::tuple<int, int, int> key(const std::string& size)
    {
        // A field that does not parse stays 0, as do those after it.
        int points = 0, order = 0, set = 0;
        std::sscanf(size.c_str(), "points:%d/order:%d/set:%d", &points, &order, &set);
        return {set, points, order};
    }
    // As "(30, 16)".
    static std::string label(const std::string& size)
    {
        const auto [set, points, order] = key(size);
        return "(" + std::to_string(points) + ", " + std::to_string(order) + ")";
    }
    static const char* pointset(const std::string& size) { return pointsetname(std::get<0>(key(size))); }

    // By size, then by benchmark name; sizes_ holds the same size keys, once each.
    std::map<std::string, std::map<std::string, Figures>> figures_;
    std::vector<std::string> sizes_;
};

} // namespace

int main(int argc, char** argv)
{
    // Repetitions of every benchmark interleaved at random, so that a slow spell of the machine
    // falls on SISL and on the editor alike; a flag given on the command line still wins.
    std::vector<char*> args(argv, argv + argc);
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    // Right after the program name: flags are read in order, so a later one from the user
    // overrides it.
    args.insert(args.begin() + 1, interleaved);
    argc = static_cast<int>(args.size());
    // Keeps argv[argc] null and outside the count; data() is taken afterwards, since growing the
    // vector may move it.
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains ends the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.summary();
    benchmark::Shutdown();
    return 0;
}
