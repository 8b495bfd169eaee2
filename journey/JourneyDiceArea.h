#pragma once
// Built-in string table entries of the dice area that the journey board and the
// building panel share: the bottom group, the die and its roll button, the dice
// count and hint bubble, the dice panel and the points bar.
namespace journey_dice_area {
constexpr int kBottom = 435;
constexpr int kDiceArea = 797;
constexpr int kDiceAreaTimeline = 798;
constexpr int kInner = 168;
constexpr int kPulse = 801;
constexpr int kRollButton = 802;
constexpr int kDie = 803;
constexpr int kHolder = 78;
constexpr int kDiePicture = 806;
constexpr int kDiceFlashTimeline = 804;
constexpr int kCountHolder = 252;
constexpr int kDiceCount = 808;
constexpr int kHintBubble = 809;
constexpr int kHintText = 395;
constexpr int kDicePanel = 811;
constexpr int kDicePanelTimeline = 812;
constexpr int kPanelTextHolder = 813;
constexpr int kPanelText = 276;
constexpr int kPlayButton = 815;
constexpr int kPointsHolder = 816;
constexpr int kPointsBar = 817;
constexpr int kProgressText = 250;
}  // namespace journey_dice_area
