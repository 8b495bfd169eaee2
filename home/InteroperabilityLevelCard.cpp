#include "home/InteroperabilityLevelCard.h"

#include "engine/Engine.h"

int InteroperabilityLevelCard::fromType = ENTER_FROM_START;

namespace {

const bool kResetRegistered = (engine::addResetHook("InteroperabilityLevelCard:fromType",
                                                    [] { InteroperabilityLevelCard::fromType = ENTER_FROM_START; }),
                               true);

}  // namespace
