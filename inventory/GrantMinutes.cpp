/*
 * Multiplies in 64 bits, so the clamp sees the true product.
 */
#include "inventory/GrantMinutes.h"

#include <cstdint>

#include "engine/Saturate.h"

int minutesToSeconds(int minutes) { return engine::clampToInt(static_cast<int64_t>(minutes) * 60); }
