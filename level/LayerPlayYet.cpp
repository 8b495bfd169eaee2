#include "level/LayerPlayYet.h"

#include "engine/Engine.h"

std::array<bool, 4> LayerPlayYet::isSelect = {false, false, false, false};
int LayerPlayYet::videoFinalBooster = -1;

namespace {

const bool kResetRegistered = (engine::addResetHook("LayerPlayYet",
                                                    [] {
                                                        LayerPlayYet::isSelect.fill(false);
                                                        LayerPlayYet::videoFinalBooster = -1;
                                                    }),
                               true);

}  // namespace
