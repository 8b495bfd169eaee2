#include "events/PullTreasureExpressArm.h"

#include "engine/Engine.h"

int PullTreasureExpressArm::count = 0;

namespace {
const bool kResetRegistered =
    (engine::addResetHook("PullTreasureExpressArm", [] { PullTreasureExpressArm::count = 0; }), true);
}  // namespace
