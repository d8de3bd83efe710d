// The native side of "make bench-web": webbench.cpp's runs on the commands of bench_web.mjs, one
// a line on the standard input ("what points order count"), so that its runs interleave with the
// browser's in one process; each answer is the milliseconds and the picture's hash.
#include <cstdint>
#include <cstdio>

extern "C" double webbench_run(int what, int points, int order, int count);
extern "C" std::uint32_t webbench_picture();

int main()
{
    int what, points, order, count;
    while (std::scanf("%d %d %d %d", &what, &points, &order, &count) == 4) {
        const double ms = webbench_run(what, points, order, count);
        std::printf("%.6f %u\n", ms, static_cast<unsigned>(webbench_picture()));
        std::fflush(stdout);
    }
}
