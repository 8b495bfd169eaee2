#pragma once
// What a test of the home scene sets so that the popup queue's everyday offers stay
// out of its way, leaving the queue's other checks to the test.
#include "core/GameClock.h"
#include "core/TimedEvent.h"
#include "engine/KeyValueStore.h"
#include "sales/SalesMagicWsdl.h"
#include "villa/ItemContainerView.h"

namespace mjtest {

// The villa's first-house offer and its build select were seen, today's daily
// reward is claimed and the game was rated.
inline void quietEverydayPopups() {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setBool("firstClearHouse", true);
    store.setInt("daily_time_day", LongYearDay());
    store.setInt("good_time", 2);
    ItemContainerView::selectHasShowed = true;
}

// A rotating sale runs for ten more minutes and was offered already.
inline void rotatingSaleOffered() {
    timed_event::writeEndTime(SalesMagicWsdl::kEndKey, timed_event::now() + 600);
    engine::KeyValueStore::instance().setInt(SalesMagicWsdl::kShownKey, 1);
}

}  // namespace mjtest
