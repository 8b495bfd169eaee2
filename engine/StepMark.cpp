/*
 * Compares marks with the director's frame count, telling things started in the running step from
 * older ones.
 */
#include "engine/StepMark.h"

#include "engine/Director.h"

namespace engine {

unsigned long currentStepMark() {
    Director* d = Director::getInstance();
    return d->isInStep() ? d->frameCount() : kNoStepMark;
}

bool freshThisStep(unsigned long mark) {
    Director* d = Director::getInstance();
    return d->isInStep() && mark == d->frameCount();
}

}  // namespace engine
