#pragma once
// Built-in string table entries that name the jigsaw's layouts and nodes (the
// board layer, its popups, the home icon and the level-win popup), and the rows of
// its texts in "tavix_flower_sale.csv".
namespace jigsaw_layout {

constexpr const char* kTexts = "tavix_flower_sale.csv";

// The board layer.
constexpr int kBoardLayout = 2091;
constexpr int kPiecesHolder = 2098;
constexpr int kTrack = 2101;
constexpr int kIndexedPrefix = 466;  // pieces and dots: followed by 0..15
constexpr int kChestPrefix = 1395;   // followed by 0..2
constexpr int kChestGraphic = 57;
constexpr int kChestTimeline = 1137;    // chests 0 and 1
constexpr int kLastChestTimeline = 72;  // chest 2
constexpr int kChestTip = 2109;
constexpr int kButton = 56;
constexpr int kDieArea = 1301;
constexpr int kDiePicture = 806;
constexpr int kDieBoard = 2113;
constexpr int kDieContainer = 2114;
constexpr int kTopBar = 435;
constexpr int kCloseHolder = 2116;
constexpr int kHelpButton = 439;
constexpr int kShopHolder = 2138;
constexpr int kShopButton = 1538;
constexpr int kPointsPanel = 811;
constexpr int kPointsTimeline = 2120;
constexpr int kPointsTextHolder = 813;
constexpr int kPointsText = 276;
constexpr int kPlayButton = 815;
constexpr int kPointsBar = 817;
constexpr int kPointsLabel = 250;
constexpr int kDicePanel = 797;
constexpr int kDiceTimeline = 2128;
constexpr int kDiceGroup = 372;
constexpr int kDiceBadge = 252;
constexpr int kDiceCount = 808;
constexpr int kDiceTip = 809;
constexpr int kDiceTipText = 395;
constexpr int kRollButton = 802;
constexpr int kBadgeHolderParent = 433;
constexpr int kBadgeHolder = 448;
constexpr const char* kBadgeLayout = "rank/grandma/road_bright.csb";
constexpr const char* kDieModel = "robust/aab_far_robust.c3b";
constexpr const char* kDieTexture = "robust/aab_imp_child.png";

// The roll's popups, the shop and its purchase-complete popup, the help.
constexpr int kRewardLayout = 2165;
constexpr int kConvertLayout = 2178;
constexpr int kShopLayout = 2153;
constexpr int kPackArea = 851;
constexpr int kPackPrefix = 73;  // followed by 0..2
constexpr int kPackLabelHolder = 913;
constexpr int kPackLabel = 915;
constexpr int kBuyButton = 375;
constexpr int kCompleteLayout = 2187;
constexpr int kSlotPrefix = 1034;  // followed by 0..4
constexpr int kHelpLayout = 2143;
constexpr int kTitleText = 275;
constexpr int kMessage = 395;
constexpr int kIconHolder = 172;
constexpr int kActionButton = 319;
constexpr int kHelpTexts[3] = {311, 403, 404};

// The home icon and the level-win popup.
constexpr int kIconNameEntry = 2779;
constexpr int kIconTimeline = 2211;
constexpr int kIconTimeHolder = 18;
constexpr int kIconBadge = 186;
constexpr int kWinLayout = 2197;
constexpr int kWinTitle = 412;
constexpr int kWinPoints = 414;
constexpr int kWinBar = 416;
constexpr int kWinBadge = 186;
constexpr int kWinBadgeLabel = 145;
constexpr int kWinPointerHolder = 421;
constexpr int kWinPointer = 177;

// Rows of the text table.
constexpr int kRowTitle = 6;
constexpr int kRowHomeGuide = 7;
constexpr int kRowRollGuide = 8;
constexpr int kRowRewardTitle = 9;
constexpr int kRowCollect = 10;
constexpr int kRowRewardText = 11;
constexpr int kRowRollAgainGuide = 12;
constexpr int kRowBuy = 13;
constexpr int kRowHelpTitle = 14;
constexpr int kRowHelp[3] = {15, 16, 17};
constexpr int kRowPlay = 18;
constexpr int kRowConvert = 20;
constexpr int kRowDiceTip = 22;
constexpr int kRowPointsText = 23;
constexpr int kRowPurchaseTitle = 4;

}  // namespace jigsaw_layout
