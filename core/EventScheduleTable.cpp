// The scheduler's table: every scheduled event's row, in rotation-slot order. This
// is the one file of the scheduler that reaches into the event folders; an event
// joins the rotation by its row here. A row is built from its event's class (end
// key, window, time left, window start), so each window is stated once, in the
// class.
#include "core/EventScheduleTable.h"

#include "dice/dreamdash/GameDreamHat.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/LayerWearTerrible.h"
#include "journey/LayerAsiaPick.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "minigames/shell/SubroutineShellMethod.h"
#include "sales/LayerMagicalPractise.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/LayerThoseDeals.h"
#include "sales/TouristFlowerSale.h"

namespace {

// The row of Event: its end key, its window (the duration of a start), its time left
// and its window start are the class's own (core/TimedEvent); the row adds what the
// scheduler decides, the level, the cooldown and the reset called on a start.
template <class Event>
EventScheduleRow scheduleRowOf(EActivitiesType type, int minLevel, int cooldown, void (*reset)(),
                               bool (*ownStartTest)() = nullptr) {
    int (*leftTime)() = &Event::TriangulationLeftTime;
    void (*start)(int) = &Event::startWindow;
    return {type, Event::kEndKey, minLevel, Event::kWindow, cooldown, leftTime, start, reset, ownStartTest};
}

}  // namespace

const std::vector<EventScheduleRow>& eventScheduleRows() {
    // class; type, min level, cooldown, reset on start (, own start test)
    static const std::vector<EventScheduleRow> rows = {
        // Slot 0: the tournament decides its start with its own test (its minimum level,
        // and one window after the last end) and writes its own end in its reset; the
        // row's level and times only describe it.
        scheduleRowOf<LayerWearTerrible>(kActivityTournament, LayerWearTerrible::kMinLevel, LayerWearTerrible::kWindow,
                                         &LayerWearTerrible::reset, &LayerWearTerrible::checkSax),
        scheduleRowOf<LayerSaleSurferImplicit>(kActivityTreasureWheelSale, 31, 432000, &LayerSaleSurferImplicit::reset),
        // The monkey run's minimum level lies above the last level: it never starts.
        scheduleRowOf<SockTurningGameStart>(kActivityMonkeyRun, 3000, 604800, &SockTurningGameStart::resetThanksgiving),
        scheduleRowOf<Built_inOverflowPairStart>(kActivityMagicPair, 31, 691200,
                                                 &Built_inOverflowPairStart::resetThanksgiving),
        scheduleRowOf<SubroutineShellMethod>(kActivityShell, 31, 604800, &SubroutineShellMethod::resetThanksgiving),
        scheduleRowOf<LayerAvenueBeginning>(kActivityMonopoly, 29, 691200, &LayerAvenueBeginning::reset),
        // The jackpot has no reset: its drops and tickets carry over between rounds.
        scheduleRowOf<FormJackpotScene>(kActivityJackpot, 26, 432000, nullptr),
        scheduleRowOf<GameDreamHat>(kActivityDreamDash, 31, 518400, &GameDreamHat::resetThanksgiving),
        scheduleRowOf<LayerInnerWheel>(kActivityWishWheel, 31, 432000, &LayerInnerWheel::reset),
        scheduleRowOf<BenefitJumperTreasureExpress>(kActivityTreasureExpress, 31, 432000,
                                                    &BenefitJumperTreasureExpress::reset),
        scheduleRowOf<LayerMagicalPractise>(kActivityMagicalSale, 31, 432000, &LayerMagicalPractise::reset),
        scheduleRowOf<TouristFlowerSale>(kActivityFlowerSale, 31, 432000, &TouristFlowerSale::reset),
        scheduleRowOf<WouldJigsawPuntuation>(kActivityJigsaw, 31, 432000, &WouldJigsawPuntuation::reset),
        scheduleRowOf<LayerAsiaPick>(kActivityAsiaJourney, 31, 432000, &LayerAsiaPick::reset),
        scheduleRowOf<LayerThoseDeals>(kActivityWonderDeals, 31, 432000, &LayerThoseDeals::reset),
    };
    return rows;
}

const EventScheduleRow* eventScheduleRow(EActivitiesType t) {
    for (const EventScheduleRow& row : eventScheduleRows()) {
        if (row.type == t) return &row;
    }
    return nullptr;
}
