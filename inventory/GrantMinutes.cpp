#include "inventory/GrantMinutes.h"

#include <algorithm>
#include <climits>
#include <cstdint>

int minutesToSeconds(int minutes) {
    const int64_t secs = static_cast<int64_t>(minutes) * 60;
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(secs, INT_MIN), INT_MAX));
}
