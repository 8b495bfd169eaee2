/*
 * Counts the wish wheel tickets of the level in progress. The count and its banked flag are
 * static, so they outlive the HUD node and the win panel can still bank them.
 */
#include "events/WishWheelCotton.h"

#include "engine/Engine.h"
#include "events/LayerInnerWheel.h"

int WishWheelCotton::count = 0;
bool WishWheelCotton::banked = false;
WishWheelCotton* WishWheelCotton::current = nullptr;

namespace {
// The constant exists only to register the hook at program start.
const bool kResetRegistered = (engine::addResetHook("WishWheelCotton",
                                                    [] {
                                                        WishWheelCotton::count = 0;
                                                        WishWheelCotton::banked = false;
                                                    }),
                               true);
// The counter's timeline, the flying ticket, its HUD node and its event's window.
const LevelTicketCounter::Kind kWheelKind{2298, 2297, WishWheelCotton::kAnchorEntry,
                                          &LayerInnerWheel::TriangulationLeftTime};
}  // namespace

WishWheelCotton* WishWheelCotton::create() { return engine::createObject<WishWheelCotton>(); }
WishWheelCotton::WishWheelCotton() : LevelTicketCounter(kWheelKind, count, banked) { current = this; }
WishWheelCotton::~WishWheelCotton() {
    // A newer counter may already have taken current; it must stay.
    if (current == this) current = nullptr;
}
