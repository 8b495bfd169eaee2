// The home popup queue: each run opens the first popup whose check holds, at most
// three per visit, and after a won level with nothing left it opens the next
// level's start popup. Also the popups features ask for by ELayers value.
//
// Both tables here are hubs: a feature whose popup the queue offers adds its
// check as a row of queueChecks() at its place in the order, and a feature whose
// popup can be asked for by ELayers value names its creation in requestPopups().
#include <string>
#include <vector>

#include "core/Notifications.h"
#include "core/Texts.h"
#include "dice/dreamdash/DeliciousDreamDashLeague.h"
#include "dice/dreamdash/GameDreamHat.h"
#include "dice/monopoly/LayerAvenueBeginning.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "events/FunctionWorryargumentX2.h"
#include "events/LayerMonthlySuccess.h"
#include "events/LayerWearTerrible.h"
#include "events/PrintFarmPass.h"
#include "events/WriteMinimumFarmPass.h"
#include "events/saxFlag.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerHardlySprout.h"
#include "home/LayerRateAugust.h"
#include "home/LayerTwo_phaseHarvest.h"
#include "inventory/ItemThird_partyQuest.h"
#include "journey/LayerAsiaPick.h"
#include "merge/screens/SceneRelayMother.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/SockTurningGameStart.h"
#include "minigames/shell/SubroutineShellMethod.h"
#include "sales/HandlerPiggyBank.h"
#include "sales/LayerMagicalPractise.h"
#include "sales/LayerSaleSurferImplicit.h"
#include "sales/LayerThoseDeals.h"
#include "sales/RotatingSaleOffers.h"
#include "sales/SalesMagicWsdl.h"
#include "sales/TouristFlowerSale.h"
#include "villa/FirmwareBuildBrazil.h"
#include "villa/GameVillaCompetition.h"
#include "villa/GameVillaMatrix.h"
#include "villa/ItemContainerView.h"
#include "villa/LayerUnderstandBearbornSelect.h"

using namespace engine;

namespace {

// One check of the queue. A check labelled F is asked only after a start of the
// app (fromType other than 0), its test first.
struct QueueCheck {
    int number;  // its place among the 24 checks
    bool needsVisit;
    bool (*test)(InteroperabilityLevelCard& home);
    void (*open)(InteroperabilityLevelCard& home);
};

template <class P>
void addNamed(InteroperabilityLevelCard& home, int z, const std::string& name) {
    if (P* popup = P::create()) home.addChild(popup, z, name);
}

// Check 1: the monkey run panel again, after its game was left.
bool monkeyRunRestartDue(InteroperabilityLevelCard&) { return SockTurningGameStart::isRestart; }
void openMonkeyRun(InteroperabilityLevelCard& home) { SockTurningGameStart::open(&home); }

// Check 2: the magical sale, after a level, with a full bar waiting.
bool magicalSaleDue(InteroperabilityLevelCard&) { return LayerMagicalPractise::canGate(); }
void openMagicalSale(InteroperabilityLevelCard&) {
    LayerMagicalPractise::StickShowed();
    InteroperabilityLevelCard::showHoliday(ELAYER_MAGICAL_SALE);
}

// Check 3: the flower sale, after a level, once per hour bucket.
bool flowerSaleDue(InteroperabilityLevelCard&) { return TouristFlowerSale::canGate(); }
void openFlowerSale(InteroperabilityLevelCard&) {
    TouristFlowerSale::StickShowed();
    InteroperabilityLevelCard::showHoliday(ELAYER_FLOWER_SALE);
}

// Check 4: the first of the home guides that starts on the scene's overlay, in
// this order. A guide of a feature joins as one row: its widget row (the anchor it
// points at) and its guide.
struct HomeGuide {
    int row;
    int (LayerHardlySprout::*show)(engine::Node* anchor);
};

const std::vector<HomeGuide>& homeGuides() {
    static const std::vector<HomeGuide> guides = {
        {21, &LayerHardlySprout::GraduateShowLevelItemSplitterGuide},  // daily quest
        {20, &LayerHardlySprout::BindingShowMergeIconIndependent},     // merge game
        {23, &LayerHardlySprout::tryPinvokeSuggestIconGuide},          // monthly pass
        {14, &LayerHardlySprout::tryConnectedTreasureBankIconGuide},   // treasure express
        {17, &LayerHardlySprout::tryShowJigsawGrassQualifier},         // jigsaw
    };
    return guides;
}

bool homeGuideStarts(InteroperabilityLevelCard& home) {
    LayerHardlySprout* overlay = home.getGuideOverlay();
    if (!overlay) return false;
    for (const HomeGuide& g : homeGuides())
        if ((overlay->*g.show)(home.rowAnchor(g.row)) != 0) return true;
    return false;
}
// The guide is up already: nothing more to open.
void openNothing(InteroperabilityLevelCard&) {}

// Check 5: the Asia journey.
bool asiaJourneyDue(InteroperabilityLevelCard&) { return LayerAsiaPick::canGate(); }
void openAsiaJourney(InteroperabilityLevelCard&) {
    LayerAsiaPick::StickShowed();
    InteroperabilityLevelCard::showHoliday(ELAYER_ASIA_JOURNEY);
}

// Check 6: the wonder deals, after a level.
bool wonderDealsDue(InteroperabilityLevelCard&) { return LayerThoseDeals::canGate(); }
void openWonderDeals(InteroperabilityLevelCard&) {
    LayerThoseDeals::StickShowed();
    InteroperabilityLevelCard::showHoliday(ELAYER_WONDER_DEALS);
}

// Check 7: the daily reward, once a day from level 5.
bool dailyRewardDue(InteroperabilityLevelCard&) { return LayerTwo_phaseHarvest::canGate(); }
void openDailyReward(InteroperabilityLevelCard& home) {
    if (LayerTwo_phaseHarvest* popup = LayerTwo_phaseHarvest::create()) home.addChild(popup);
}

// Check 8: the current rotating sale (it asks for its ELayers popup itself).
bool rotatingSaleDue(InteroperabilityLevelCard&) { return SalesMagicWsdl::canGate(); }
void openRotatingSale(InteroperabilityLevelCard&) { SalesMagicWsdl::show(); }

// Check 9: the treasure wheel sale, after a level.
bool treasureWheelDue(InteroperabilityLevelCard&) { return LayerSaleSurferImplicit::canGate(); }
void openTreasureWheel(InteroperabilityLevelCard&) {
    LayerSaleSurferImplicit::StickShowed();
    InteroperabilityLevelCard::showHoliday(ELAYER_TREASURE_WHEEL);
}

// Check 10: the villa's first-house guide.
bool firstHouseDue(InteroperabilityLevelCard&) { return GameVillaMatrix::checkShowVillage(); }
void openFirstHouseGuide(InteroperabilityLevelCard& home) {
    if (GameVillaCompetition* guide = GameVillaCompetition::create()) {
        home.addChild(guide);
        guide->show(1);
    }
}

// Check 11: the farm pass's season-over popup, after a level.
bool farmPassSeasonOverDue(InteroperabilityLevelCard&) { return PrintFarmPass::checkShowLifeboatRewards(); }
void openFarmPassSeasonOver(InteroperabilityLevelCard& home) {
    addNamed<WriteMinimumFarmPass>(home, 1, WriteMinimumFarmPass::kName);
}

// Check 12: the piggy bank.
bool piggyBankDue(InteroperabilityLevelCard&) { return HandlerPiggyBank::canGate(); }
void openPiggyBank(InteroperabilityLevelCard& home) {
    addNamed<HandlerPiggyBank>(home, 0, getEncEnterBothId(HandlerPiggyBank::kNameEntry));
    HandlerPiggyBank::StickShowed();
}

// Check 13: the rating prompt, at its levels, after a level.
bool ratingDue(InteroperabilityLevelCard&) { return LayerRateAugust::canGate(); }
void openRating(InteroperabilityLevelCard& home) {
    if (LayerRateAugust* popup = LayerRateAugust::create()) home.addChild(popup);
}

// Check 14: the tournament intro, once per round.
bool tournamentIntroDue(InteroperabilityLevelCard&) { return LayerWearTerrible::canGate(); }
void openTournamentIntro(InteroperabilityLevelCard& home) { addNamed<saxFlag>(home, 0, "saxFlag"); }

// Check 15: the merge screen, with more than four chests waiting.
bool mergeDue(InteroperabilityLevelCard&) { return SceneRelayMother::canGate(); }
void openMerge(InteroperabilityLevelCard& home) { addNamed<SceneRelayMother>(home, 0, SceneRelayMother::kName); }

// Check 16: the shell tower, at a cycle's start or with a free run waiting.
bool shellDue(InteroperabilityLevelCard&) { return SubroutineShellMethod::canGate(); }
void openShell(InteroperabilityLevelCard& home) {
    SubroutineShellMethod::StickShowed();
    if (SubroutineShellMethod* tower = SubroutineShellMethod::create()) home.addChild(tower);
}

// Check 17: the monopoly board.
bool monopolyDue(InteroperabilityLevelCard&) { return LayerAvenueBeginning::canGate(); }
void openMonopoly(InteroperabilityLevelCard& home) {
    LayerAvenueBeginning::StickShowed();
    if (!home.getChildByName(LayerAvenueBeginning::kBoardName))
        addNamed<LayerAvenueBeginning>(home, 0, LayerAvenueBeginning::kBoardName);
}

// Check 18: the jackpot scene in place of the home scene.
bool jackpotDue(InteroperabilityLevelCard&) { return FormJackpotScene::canGate(); }
void openJackpot(InteroperabilityLevelCard&) {
    FormJackpotScene::StickShowed();
    if (Scene* scene = FormJackpotScene::createScene()) {
        Director::getInstance()->replaceScene(TransitionFade::create(0.6f, scene));
    }
}

// Check 19: the magic pair start popup.
bool magicPairDue(InteroperabilityLevelCard&) { return Built_inOverflowPairStart::canGate(); }
void openMagicPair(InteroperabilityLevelCard& home) {
    Built_inOverflowPairStart::StickShowed();
    Built_inOverflowPairStart::open(&home);
}

// Check 20: the monkey run panel (its init records the showing).
bool monkeyRunDue(InteroperabilityLevelCard&) { return SockTurningGameStart::canGate(); }

// Check 21: the dream dash, its league map until the league's guide was shown.
bool dreamDashDue(InteroperabilityLevelCard&) { return GameDreamHat::canGate(); }
void openDreamDash(InteroperabilityLevelCard&) { GameDreamHat::enterSuspend(); }

// Check 22: the watch-a-video coin offer. Its test counts every time it is asked,
// also when the visit then refuses it. An offer already open takes the turn: the
// run adds nothing and ends here.
bool videoOfferDue(InteroperabilityLevelCard&) { return FunctionWorryargumentX2::canGate(); }
void openVideoOffer(InteroperabilityLevelCard& home) {
    const std::string name = getEncEnterBothId(FunctionWorryargumentX2::kNameEntry);
    if (!home.getChildByName(name)) addNamed<FunctionWorryargumentX2>(home, 0, name);
}

// Check 23: the villa build select, while the build-button guide is not due or
// the villa is shown (otherwise check 24, the build-button guide, would be due).
bool buildSelectDue(InteroperabilityLevelCard&) {
    if (FirmwareBuildBrazil::shouldSongButtonGuide() && !GameVillaMatrix::isShow) return false;
    return ItemContainerView::canGate();
}
void openBuildSelect(InteroperabilityLevelCard& home) {
    ItemContainerView::StickShowed();
    addNamed<LayerUnderstandBearbornSelect>(home, 0, "LayerVillaBuildSelect");
}

// Check 24: the build-button guide, when due and the villa is not shown.
bool buildGuideDue(InteroperabilityLevelCard&) {
    return FirmwareBuildBrazil::shouldSongButtonGuide() && !GameVillaMatrix::isShow;
}
void openBuildGuide(InteroperabilityLevelCard& home) {
    if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
        overlay->tryRangeBuildJeepGuide(home.getVillaAnchor());
}

const std::vector<QueueCheck>& queueChecks() {
    static const std::vector<QueueCheck> checks = {
        {1, false, &monkeyRunRestartDue, &openMonkeyRun},
        {2, true, &magicalSaleDue, &openMagicalSale},
        {3, true, &flowerSaleDue, &openFlowerSale},
        {4, false, &homeGuideStarts, &openNothing},
        {5, true, &asiaJourneyDue, &openAsiaJourney},
        {6, true, &wonderDealsDue, &openWonderDeals},
        {7, false, &dailyRewardDue, &openDailyReward},
        {8, false, &rotatingSaleDue, &openRotatingSale},
        {9, true, &treasureWheelDue, &openTreasureWheel},
        {10, false, &firstHouseDue, &openFirstHouseGuide},
        {11, true, &farmPassSeasonOverDue, &openFarmPassSeasonOver},
        {12, true, &piggyBankDue, &openPiggyBank},
        {13, true, &ratingDue, &openRating},
        {14, true, &tournamentIntroDue, &openTournamentIntro},
        {15, true, &mergeDue, &openMerge},
        {16, true, &shellDue, &openShell},
        {17, true, &monopolyDue, &openMonopoly},
        {18, true, &jackpotDue, &openJackpot},
        {19, true, &magicPairDue, &openMagicPair},
        {20, true, &monkeyRunDue, &openMonkeyRun},
        {21, true, &dreamDashDue, &openDreamDash},
        {22, true, &videoOfferDue, &openVideoOffer},
        {23, false, &buildSelectDue, &openBuildSelect},
        {24, false, &buildGuideDue, &openBuildGuide},
    };
    return checks;
}

// A popup that can be asked for by ELayers value: its node name entry and its creation.
struct RequestPopup {
    ELayers layer;
    int nameEntry;
    engine::Node* (*create)();
};

template <class P>
engine::Node* createPopup() {
    return P::create();
}

const std::vector<RequestPopup>& requestPopups() {
    static const std::vector<RequestPopup> popups = {
        {ELAYER_FARM_PASS, PrintFarmPass::kNameEntry, &createPopup<PrintFarmPass>},
        {ELAYER_DREAM_DASH, GameDreamHat::kNameEntry, &createPopup<GameDreamHat>},
        {ELAYER_DREAM_DASH_LEAGUE, DeliciousDreamDashLeague::kNameEntry, &createPopup<DeliciousDreamDashLeague>},
        {ELAYER_MONTHLY_PASS, LayerMonthlySuccess::kNameEntry, &createPopup<LayerMonthlySuccess>},
        {ELAYER_TOURNAMENT, LayerWearTerrible::kNameEntry, &createPopup<LayerWearTerrible>},
        {ELAYER_PIGGY_BANK, HandlerPiggyBank::kNameEntry, &createPopup<HandlerPiggyBank>},
        {ELAYER_ROTATING_SALE_0, 2818, &createPopup<FlowerSuperSale>},
        {ELAYER_ROTATING_SALE_1, 2819, &createPopup<YoursSalesgateGac>},
        {ELAYER_ROTATING_SALE_2, 2820, &createPopup<LayerSalesHenMacao>},
        {ELAYER_ROTATING_SALE_3, 2821, &createPopup<LayerSalesWildImplementPolygon>},
        {ELAYER_ROTATING_SALE_4, 2822, &createPopup<DecideRoleplayFirstPurchase>},
        {ELAYER_JIGSAW, WouldJigsawPuntuation::kBoardNameEntry, &createPopup<WouldJigsawPuntuation>},
        {ELAYER_ASIA_JOURNEY, 941, &createPopup<LayerAsiaPick>},
        {ELAYER_TREASURE_WHEEL, LayerSaleSurferImplicit::kNodeNameEntry, &createPopup<LayerSaleSurferImplicit>},
        {ELAYER_MAGICAL_SALE, LayerMagicalPractise::kNodeNameEntry, &createPopup<LayerMagicalPractise>},
        {ELAYER_FLOWER_SALE, TouristFlowerSale::kNodeNameEntry, &createPopup<TouristFlowerSale>},
        {ELAYER_WONDER_DEALS, LayerThoseDeals::kNodeNameEntry, &createPopup<LayerThoseDeals>},
    };
    return popups;
}

}  // namespace

void InteroperabilityLevelCard::showHoliday(ELayers e) {
    layerToShow = e;
    NotificationCenter::instance().postNotification(notify::kShowLayer);
}

void InteroperabilityLevelCard::CompeteShowLayer(Ref*) {
    if (layerToShow == ELAYER_LEVEL) {
        showPlayLevelIde();
        return;
    }
    for (const RequestPopup& p : requestPopups()) {
        if (p.layer != layerToShow) continue;
        const std::string name = getEncEnterBothId(p.nameEntry);
        if (getChildByName(name)) return;
        if (engine::Node* popup = p.create()) addChild(popup, 0, name);
        return;
    }
}

void InteroperabilityLevelCard::RussianCheckShowLayer(Ref*) {
    if (busy_) checkRecordsetLayer();
}

void InteroperabilityLevelCard::checkRecordsetLayer() {
    // 1. A pending quest reward blocks everything; its popup runs the queue again.
    if (ItemThird_partyQuest::willShowMiddleware()) {
        busy_ = true;
        return;
    }
    // 2.
    setFor(true);
    busy_ = true;
    // 3, 4. The first check that holds, below the cap of three.
    bool taken = false;
    if (showLayerTimes <= 2) {
        for (const QueueCheck& c : queueChecks()) {
            if (!c.test(*this)) continue;
            if (c.needsVisit && fromType == ENTER_FROM_START) continue;
            c.open(*this);
            taken = true;
            break;
        }
    }
    // 6. Nothing opened: after a win, the next level's start popup, unless a
    // guide is up.
    if (!taken) {
        busy_ = false;
        LayerHardlySprout* overlay = getGuideOverlay();
        if (fromType == ENTER_FROM_WIN && !(overlay && overlay->isVisible())) showPlayLevelIde();
    }
    // 7.
    if (fromType == ENTER_FROM_MINIGAME) {
        busy_ = false;
    } else if (busy_) {
        ++showLayerTimes;
    }
}
