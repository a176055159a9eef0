#pragma once
// The steps, in hundredths of a second, on which a timer of the "first step of each second, then
// from the interval past it" kind runs, for fixed steps of 0.02 s from the start to `end`.

#include <vector>

namespace tarnwell_testing {

/// `from`: the first step that the interval reaches within a second (26 for 0.25 s, 50 for 0.5 s).
inline std::vector<long> SecondCadence(long from, long end) {
    std::vector<long> steps{2};
    for (long second = 0; second <= end; second += 100) {
        if (second > 0)
            steps.push_back(second);
        for (long t = second + from; t < second + 100 && t <= end; t += 2) steps.push_back(t);
    }
    return steps;
}

}  // namespace tarnwell_testing
