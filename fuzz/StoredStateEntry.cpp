// The stored-state entry: random numbers, doubles, texts and "*"-joined lists
// written into the stored keys of every feature, then a launch of the app on that
// profile, the home scene, a tap on every home icon that shows and some seconds of
// frames after each. The coins and the boosters never end below what the profile
// held, and the profile loads again afterwards.
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzEntries.h"
#include "core/GameClock.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/JavaBridge.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/UIWidget.h"
#include "core/PopupKit.h"
#include "home/AppDelegate.h"
#include "home/InteroperabilityLevelCard.h"
#include "home/LayerHardlySprout.h"
#include "inventory/GameItem.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "level/LevelPennypenceCorner.h"

namespace fuzz {

namespace {

using engine::KeyValueStore;

// Every key a feature keeps its state under. The player's coins, boosters and
// level are set by the entry itself: they are what must not be lost.
const char* const kKeys[] = {
    "100x_coins", "JackpotGoodTime", "a_test_bubble", "activities_valid", "amusic", "asiajourney_config",
    "asiajourney_endtime", "asound", "bCompleteAllBoards", "build_config", "collect_money", "daily_time_day",
    "daily_time_index", "dice_count", "dice_index", "dice_level_1", "dice_level_2", "dice_level_old", "dream_endTime",
    "dream_showtime", "dream_ticket", "dropFreeCount", "firstClearHouse", "firstDashTool", "flower_collect_index",
    "flower_reset", "flower_sale_config", "flower_sale_endtime", "flower_show_index", "flower_vcollect_index",
    "flower_vip0", "flower_vip1", "free_coins_add_start_time", "free_coins_w_times", "getGiftTime", "ghost_floor",
    "giftTime_endTime", "gold_star_0", "gold_star_1", "goodPercentIndex", "good_time", "guestIndex", "hasRun",
    "inbox_mails", "initDeamData", "intervalFirstBuyTime", "intervalFlyTime", "intervalTime", "jackpot_drop_pending",
    "jackpot_endTime", "jackpot_ticket", "jigsaw_config", "jigsaw_endtime", "last_jack_showtime",
    "last_shell_showtime", "last_win_time", "level_chest_guide", "level_chest_level", "level_play_times",
    "level_quest", "livesNum", "lose_lives_time", "m_arrowIndex", "magic_booster_count", "magical_sale_config",
    "magical_sale_endtime", "magicpair_level", "magicpair_level_finish", "magicpair_run_endtime",
    "magicpair_run_showtime", "magicpair_run_ticket", "mahjong_config", "maxPetIndex", "merge_bubbles",
    "merge_build_all", "merge_build_finished", "merge_build_guide", "merge_build_index", "merge_buy_item_guide",
    "merge_chest_count", "merge_endtime", "merge_guide", "merge_item_claim", "merge_item_unlock", "merge_order_datas",
    "merge_order_end", "merge_order_guide", "merge_plate", "merge_showtime", "merge_storage", "merge_storage_count",
    "merge_storage_guide", "merge_store_disconut", "merge_ticket", "monkey_level", "monkey_level_finish",
    "monkey_restart_times", "monkey_run_endtime", "monkey_run_showtime", "monkey_run_ticket", "monopoly_cash_count",
    "monopoly_dice_count", "monopoly_endTime", "monopoly_extra_coin", "monopoly_finish_count", "monopoly_showtime",
    "monopoly_ticket", "monopoly_user_pos", "monthly_collected", "monthly_collected_vip", "monthly_finished_level",
    "monthly_guide", "monthly_index", "monthly_vip", "no_ad", "pair_path_tick", "petIndex", "piggy_buy",
    "piggy_coins", "piggy_endtime", "piggy_guide", "piggy_show", "quest_current_count", "quest_end_time",
    "quest_finish_count", "quest_next_finish_count", "quest_reward_item", "quest_reward_item_count", "quest_type",
    "sales_canshow", "sales_endtime", "sales_show_times0", "sales_show_times1", "sales_show_times2",
    "sales_show_times3", "sales_show_times4", "sales_type", "shell_endTime", "shell_floor", "shell_ghost_pending",
    "shell_rewards", "shell_ticket", "showDiceGuideTimes", "showDiceLevelAni", "showDreamDashGuide",
    "showDreamDashLevelGuide", "showGiftTime", "show_reward_times", "star_chest_guide", "star_chest_star",
    "start_time", "start_times", "te_guide", "timeGiftPos", "top_star_num", "tournament_end_stars",
    "tournament_endtime", "tournament_idx", "tournament_names", "tournament_showed", "tournament_user_star",
    "treasure_express_config", "treasure_express_endtime", "treasure_wheel_bought", "treasure_wheel_bought_times",
    "treasure_wheel_canshow", "treasure_wheel_elite", "treasure_wheel_endtime", "treat_idx",
    "unlimitied_live_end_time", "versions", "villa2InIndex", "watchx2", "wish_wheel_endtime", "wonder_deals_endtime",
    "wonderdeals_config", "ww_spin_times", "wwreward", "wwt",
};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// The levels a profile is tried at: before and after the gates of the features.
const int kLevels[] = {1, 6, 12, 20, 32, 36, 40, 67, 70, 100, 150, 300, 801, 1500, 1760};
constexpr int kCoins = 7000;
constexpr int kBoosters = 5;
constexpr int kRows = 31;

// Reads the input front to back; bytes past its end read as 0.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint32_t word() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | byte();
        return v;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The numbers that find faults: the ends of int, and times around the clock.
int pickInt(uint8_t b, int now) {
    const int table[] = {0,         1,           -1,      2,          3,           7,        10,        31,
                         100,       366,         1000,    86400,      172800,      1 << 30,  INT_MAX,   INT_MIN,
                         INT_MAX - 1, INT_MIN + 1, 1000000000, -1000000000, now, now + 3600, now - 3600, now + 999999};
    return table[b % (sizeof table / sizeof table[0])];
}

double pickDouble(Reader& in, int now) {
    const uint8_t b = in.byte();
    switch (b % 6) {
        case 0: return NAN;
        case 1: return b & 8 ? INFINITY : -INFINITY;
        case 2: return b & 8 ? 1e300 : -1e300;
        case 3: return pickInt(in.byte(), now) + 0.5;
        default: {
            const uint64_t bits = uint64_t(in.word()) << 32 | in.word();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
    }
}

// One value of the input into one key.
void writeValue(Reader& in, int now) {
    KeyValueStore& kv = KeyValueStore::instance();
    const std::string key = kKeys[in.byte() % kKeyCount];
    switch (in.byte() % 6) {
        case 0: kv.setInt(key, pickInt(in.byte(), now)); break;
        case 1: kv.setInt(key, int32_t(in.word())); break;
        case 2: kv.setDouble(key, pickDouble(in, now)); break;
        case 3: {
            // A list: up to 255 values, or that many repeated 64 times (a long list).
            const uint8_t n = in.byte();
            const bool longList = n & 1;
            std::string text;
            for (int i = 0; i < n; ++i) {
                const std::string v = std::to_string(pickInt(in.byte(), now));
                for (int r = 0; r < (longList ? 64 : 1); ++r) text += (text.empty() ? "" : "*") + v;
            }
            kv.setString(key, text);
            break;
        }
        case 4: {
            std::string text;
            for (int n = in.byte(); n > 0 && !in.done(); --n) text += char(in.byte());
            kv.setString(key, text);
            break;
        }
        default: kv.setBool(key, in.byte() & 1); break;
    }
}

// The boosters the profile holds (a month's bonuses are cleared by a new month,
// so they are not counted).
bool isHeld(int item) { return item < ITEM_BONUS_LEVEL_COINS || item > ITEM_BONUS_STAR_CHEST; }

void checkHoldings() {
    KeyValueStore& kv = KeyValueStore::instance();
    if (kv.getInt(ItemSouthCount::kBalanceKey, 0) < kCoins) broken("no coins are lost");
    for (int item = 0; item <= ITEM_REVEAL; ++item) {
        if (!isHeld(item)) continue;
        if (kv.getInt(PaletteRefresh::countKey(GameItem(item)), 0) < kBoosters) broken("no boosters are lost");
    }
}

// The first widget a finger can reach below node (the icon's button), or null.
engine::Node* tappable(engine::Node* node) {
    if (!node || !node->isVisible()) return nullptr;
    if (auto* w = dynamic_cast<engine::ui::Widget*>(node); w && w->isTouchEnabled() && w->isEnabled()) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* hit = tappable(child)) return hit;
    return nullptr;
}

// Closes every open popup on the home scene; false when there was none.
bool closePopups(InteroperabilityLevelCard* home) {
    bool any = false;
    for (engine::Node* child : home->getChildren()) {
        auto* popup = dynamic_cast<PopupLayer*>(child);
        if (popup && popup->isVisible() && !popup->isClosing()) any = popup->close(CloseSound::Silent) || any;
    }
    return any;
}

InteroperabilityLevelCard* openHome() {
    InteroperabilityLevelCard::fromType = ENTER_FROM_LEFT;
    InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
    if (!home) broken("the home scene is created");
    engine::Director::getInstance()->replaceScene(home);
    engine::Director::getInstance()->advance(0.7);
    return home;
}

}  // namespace

void storedState(const uint8_t* data, size_t size) {
    Reader in(data, size);
    const std::string& dir = storeDir();
    KeyValueStore& kv = KeyValueStore::instance();
    kv.reset("");
    removeStoreFiles();
    const int month = 1 + in.byte() % 12, day = 1 + in.byte() % 28, hour = in.byte() % 24;
    const unsigned seed = in.byte();
    auto java = std::make_shared<engine::RecordingJavaSide>();
    // A process on the profile at the input's date, with draws that repeat.
    const auto startProcess = [&] {
        freshEngine(dir);
        engine::platform::setLocalDateTime(2026, month, day, hour, 0, 0);
        engine::platform::setFollowDirector(true);
        engine::platform::useRandGenerator(seed);
        std::vector<uint32_t> device(8192);
        for (size_t i = 0; i < device.size(); ++i) device[i] = uint32_t(i * 2654435761u);
        engine::platform::scriptRandomDevice(device);
        engine::JavaBridge::instance().installJavaSide(java);
    };
    startProcess();

    // The player's holdings, then the features' state from the input.
    LevelPennypenceCorner::CladssicalLevel(kLevels[in.byte() % (sizeof kLevels / sizeof kLevels[0])]);
    kv.setInt(ItemSouthCount::kBalanceKey, kCoins);
    for (int item = 0; item <= ITEM_REVEAL; ++item) kv.setInt(PaletteRefresh::countKey(GameItem(item)), kBoosters);
    const int now = getLoopSecs();
    while (!in.done()) writeValue(in, now);
    if (!kv.flush()) broken("the fuzzed profile is written");

    // A new process on the profile: launch, home, every icon that shows.
    startProcess();
    {
        AppDelegate app;
        if (!app.launch()) broken("the app launches");
        engine::Director* director = engine::Director::getInstance();
        director->advance(2.0);
        InteroperabilityLevelCard* home = openHome();
        for (int row = 1; row <= kRows; ++row) {
            // Popups and guides over the icon go first, as a player closes them
            // or follows the guide, a few at most.
            for (int attempt = 0; attempt < 4; ++attempt) {
                if (director->getRunningScene() != home) home = openHome();
                engine::Node* button = tappable(home->rowAnchor(row));
                if (!button) break;
                const engine::TapResult tap = engine::tapNode(button);
                if (!tap.ok && !closePopups(home)) {
                    LayerHardlySprout* guide = home->getGuideOverlay();
                    engine::Node* next = guide ? tappable(guide) : nullptr;
                    if (!next || !engine::tapNode(next).ok) break;
                }
                director->advance(1.0);
                checkHoldings();
                if (tap.ok) break;
            }
            home = openHome();
        }
        director->advance(2.0);
        checkHoldings();
        if (!kv.flush()) broken("the profile is written after the run");
    }

    // The profile loads again, with what it held.
    const int coins = kv.getInt(ItemSouthCount::kBalanceKey, 0);
    kv.reset(dir);
    if (!kv.open().usable) broken("the profile loads again");
    if (kv.getInt(ItemSouthCount::kBalanceKey, 0) != coins) broken("the coins load again as they were");
    engine::JavaBridge::instance().installJavaSide(nullptr);
    kv.reset("");
    removeStoreFiles();
    freshEngine("");
}

}  // namespace fuzz
