#pragma once

// The names of the notifications the game posts through engine::NotificationCenter,
// one constant each, so a sender and its observers cannot drift apart by a typo.
// Beside each: who posts it and who listens.
namespace notify {

// The dream dash: dice were added (the board's dice counter listens).
inline constexpr const char* kAddDiceNum = "add_dice_num";
// The journey: the dice count changed (the journey's board and build view listen).
inline constexpr const char* kAisaDiceChanged = "aisa_dice_changed";
// The journey: a task's progress changed.
inline constexpr const char* kAisaTaskChanged = "aisa_task_changed";
// A booster count changed (the level HUD's booster buttons listen).
inline constexpr const char* kBoosterCountChange = "booster_count_change";
// A popup of the home queue closed: the home scene runs the next check of its queue.
inline constexpr const char* kCheckShowLayer = "check_show_layer";
// The dream dash: the first gift was taken (the board listens).
inline constexpr const char* kDreamDashFirstGift = "dream_dash_first_gift";
// Leaving a level for the home scene (the level scene brings the home scene).
inline constexpr const char* kGoToLevel = "go_to_level";
// The coin count changed (the coin counters listen).
inline constexpr const char* kGoldCountChange = "gold_count_change";
// The inbox changed (the settings popup and the home's inbox button refresh).
inline constexpr const char* kMailChanged = "mail_changed";
// The merge board: an item of a building chain was finished.
inline constexpr const char* kMergeBuildItemFinish = "merge_build_item_finish";
// The merge board: a chest changed.
inline constexpr const char* kMergeChestChanged = "merge_chest_changed";
// The merge board: the count of chests changed (the chest icon listens).
inline constexpr const char* kMergeChestCountChange = "merge_chest_count_change";
// The merge board: the plate's data changed (the orders listen).
inline constexpr const char* kMergePlateDataChange = "merge_plate_data_change";
// The merge board: the storage's count changed.
inline constexpr const char* kMergeStorageCountChanged = "merge_storage_count_changed";
// The Java side: a rewarded video was watched (the scenes and popups that offered one listen).
inline constexpr const char* kMsgVideoWatched = "msg_video_watched";
// The piggy bank's coins changed.
inline constexpr const char* kPiggyCountChange = "piggy_count_change";
// The level chest's count changed (its home icon listens).
inline constexpr const char* kRefreshLevelChest = "refresh_level_chest";
// The star chest's count changed (its home icon listens).
inline constexpr const char* kRefreshStarChest = "refresh_star_chest";
// The jigsaw: show the flat dice.
inline constexpr const char* kShow2dDice = "show_2d_dice";
// The jigsaw: show the rolling dice.
inline constexpr const char* kShow3dDice = "show_3d_dice";
// Open the coin store (the running scene opens it).
inline constexpr const char* kShowCoinsStore = "show_coins_store";
// The home popup queue asks the home scene to show a popup by its layer value.
inline constexpr const char* kShowLayer = "show_layer";
// The level was lost: the level scene shows its lose popup.
inline constexpr const char* kShowLose = "show_lose";
// The merge board: show the tips bubble.
inline constexpr const char* kShowTips = "show_tips";
// Open the villa's view (the villa scene listens).
inline constexpr const char* kShowVillaView = "show_villa_view";
// The language picker chose a language (the settings popup redraws and posts
// "update_language").
inline constexpr const char* kTavixChanged = "tavix_changed";
// The treasure wheel's result was claimed (the wheel listens).
inline constexpr const char* kTreasureWheelClaimed = "treasure_wheel_claimed";
// The farm pass's home icon is to refresh.
inline constexpr const char* kUpdateFarmPassIcon = "update_farm_pass_icon";
// The texts are to be redrawn in the chosen language (the level HUD and the home
// scene listen).
inline constexpr const char* kUpdateLanguage = "update_language";
// The monthly pass's home icon is to refresh.
inline constexpr const char* kUpdateMonthlyIcon = "update_monthly_icon";

}  // namespace notify
