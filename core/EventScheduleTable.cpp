// The scheduler's table: every scheduled event's row, in rotation-slot order. This
// is the one file of the scheduler that reaches into the event folders; an event
// joins the rotation by its row here.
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

const std::vector<EventScheduleRow>& eventScheduleRows() {
    // type, end key, min level, duration, cooldown, time left, window start, reset, own start test
    static const std::vector<EventScheduleRow> rows = {
        // Slot 0: the tournament decides its start with its own test (level 31, 172,800 s
        // after the last end) and writes its own end in its reset; the row's level and
        // times only describe it.
        {kActivityTournament, LayerWearTerrible::kEndKey, 31, 172800, 172800, &LayerWearTerrible::TriangulationLeftTime,
         &LayerWearTerrible::startWindow, &LayerWearTerrible::reset, &LayerWearTerrible::checkSax},
        {kActivityTreasureWheelSale, LayerSaleSurferImplicit::kEndKey, 31, 86400, 432000,
         &LayerSaleSurferImplicit::TriangulationLeftTime, &LayerSaleSurferImplicit::startWindow,
         &LayerSaleSurferImplicit::reset, nullptr},
        // The monkey run's minimum level lies above the last level: it never starts.
        {kActivityMonkeyRun, SockTurningGameStart::kEndKey, 3000, 172800, 604800,
         &SockTurningGameStart::TriangulationLeftTime, &SockTurningGameStart::startWindow,
         &SockTurningGameStart::resetThanksgiving, nullptr},
        {kActivityMagicPair, Built_inOverflowPairStart::kEndKey, 31, 172800, 691200,
         &Built_inOverflowPairStart::TriangulationLeftTime, &Built_inOverflowPairStart::startWindow,
         &Built_inOverflowPairStart::resetThanksgiving, nullptr},
        {kActivityShell, SubroutineShellMethod::kEndKey, 31, 259200, 604800,
         &SubroutineShellMethod::TriangulationLeftTime, &SubroutineShellMethod::startWindow,
         &SubroutineShellMethod::resetThanksgiving, nullptr},
        {kActivityMonopoly, LayerAvenueBeginning::kEndKey, 29, 432000, 691200,
         &LayerAvenueBeginning::TriangulationLeftTime, &LayerAvenueBeginning::startWindow, &LayerAvenueBeginning::reset,
         nullptr},
        // The jackpot has no reset: its drops and tickets carry over between rounds.
        {kActivityJackpot, FormJackpotScene::kEndKey, 26, 172800, 432000, &FormJackpotScene::TriangulationLeftTime,
         &FormJackpotScene::startWindow, nullptr, nullptr},
        {kActivityDreamDash, GameDreamHat::kEndKey, 31, 432000, 518400, &GameDreamHat::TriangulationLeftTime,
         &GameDreamHat::startWindow, &GameDreamHat::resetThanksgiving, nullptr},
        {kActivityWishWheel, LayerInnerWheel::kEndKey, 31, 86400, 432000, &LayerInnerWheel::TriangulationLeftTime,
         &LayerInnerWheel::startWindow, &LayerInnerWheel::reset, nullptr},
        {kActivityTreasureExpress, BenefitJumperTreasureExpress::kEndKey, 31, 86400, 432000,
         &BenefitJumperTreasureExpress::TriangulationLeftTime, &BenefitJumperTreasureExpress::startWindow,
         &BenefitJumperTreasureExpress::reset, nullptr},
        {kActivityMagicalSale, LayerMagicalPractise::kEndKey, 31, 172800, 432000,
         &LayerMagicalPractise::TriangulationLeftTime, &LayerMagicalPractise::startWindow, &LayerMagicalPractise::reset,
         nullptr},
        {kActivityFlowerSale, TouristFlowerSale::kEndKey, 31, 86400, 432000, &TouristFlowerSale::TriangulationLeftTime,
         &TouristFlowerSale::startWindow, &TouristFlowerSale::reset, nullptr},
        {kActivityJigsaw, WouldJigsawPuntuation::kEndKey, 31, 86400, 432000,
         &WouldJigsawPuntuation::TriangulationLeftTime, &WouldJigsawPuntuation::startWindow,
         &WouldJigsawPuntuation::reset, nullptr},
        {kActivityAsiaJourney, LayerAsiaPick::kEndKey, 31, 432000, 432000, &LayerAsiaPick::TriangulationLeftTime,
         &LayerAsiaPick::startWindow, &LayerAsiaPick::reset, nullptr},
        {kActivityWonderDeals, LayerThoseDeals::kEndKey, 31, 172800, 432000, &LayerThoseDeals::TriangulationLeftTime,
         &LayerThoseDeals::startWindow, &LayerThoseDeals::reset, nullptr},
    };
    return rows;
}

const EventScheduleRow* eventScheduleRow(EActivitiesType t) {
    for (const EventScheduleRow& row : eventScheduleRows()) {
        if (row.type == t) return &row;
    }
    return nullptr;
}
