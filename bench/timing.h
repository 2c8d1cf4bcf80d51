#pragma once
// Times two jobs alike, so that a figure and its baseline are measured the
// same way in the same run: one untimed run of each first (caches warm on both
// sides), then `runs` timed runs taken in turns (both meet the same load of the
// machine); the best run of each counts. Times are the CPU time of the running
// thread (the kernel's work for it included), which other programs on a busy
// machine disturb far less than the clock on the wall. Answers milliseconds.

#include <algorithm>
#include <ctime>
#include <utility>

namespace bench {

inline double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

template <typename Work>
double milliseconds(Work& work)
{
    const double start = threadMilliseconds();
    work();
    return threadMilliseconds() - start;
}

// As below, with `prepare` run untimed before every run of `first`: for a job
// that would otherwise find the traces of its last run in its way.
template <typename First, typename Second, typename Prepare>
std::pair<double, double> bestWarmMs(int runs, First&& first, Second&& second, Prepare&& prepare)
{
    prepare();
    first();
    second();
    double bestFirst = 1e300, bestSecond = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        bestFirst = std::min(bestFirst, milliseconds(first));
        bestSecond = std::min(bestSecond, milliseconds(second));
    }
    return {bestFirst, bestSecond};
}

template <typename First, typename Second>
std::pair<double, double> bestWarmMs(int runs, First&& first, Second&& second)
{
    return bestWarmMs(runs, first, second, [] {});
}

} // namespace bench
