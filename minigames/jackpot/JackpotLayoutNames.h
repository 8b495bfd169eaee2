#pragma once
// Built-in string table entries of the jackpot's layouts and node names: the scene
// with its playfield, the level-win panel and the home icon.
namespace jackpot_layout {

// ---- the scene
constexpr int kSceneLayout = 2916;
constexpr int kContainer = 2918;
constexpr int kPlayfield = 2919;
constexpr int kCoinCounter = 436;
constexpr int kBackButton = 2920;
constexpr int kDropButton = 2921;
constexpr int kCoinPricePanel = 2922;
constexpr int kFreeDropPanel = 2923;
constexpr int kPriceLabel = 2924;
constexpr int kGoodLuckPanel = 2925;
constexpr int kGoodLuckButton = 2926;
constexpr int kGoodLuckBar = 2927;
constexpr int kGoodLuckText1 = 2928;
constexpr int kGoodLuckText2 = 2929;
constexpr int kGoodLuckOnceLabel = 603;
constexpr int kCupLabel = 2930;
constexpr int kCupCaptionHolder = 2931;
constexpr int kCaption = 2932;
constexpr int kGuestLabel = 2933;
constexpr int kGuestPicture = 2934;
constexpr int kVideoButton = 2935;
constexpr int kVideoText = 2936;
constexpr int kTitle = 2937;
constexpr int kRulesPanel = 2938;
constexpr int kRulesText1 = 2939;
constexpr int kRulesText2 = 2940;
constexpr int kButtonText = 2941;

// ---- the playfield
constexpr int kCup = 2949;
constexpr int kShape = 2951;  // the spinning box in the playfield, the cup piece in the cup
constexpr int kBall = 2952;
constexpr int kPegLights = 2953;
constexpr int kPaddle = 2954;
constexpr int kPaddleHalfA = 2955;
constexpr int kPaddleHalfB = 2956;
constexpr int kBar = 2958;
constexpr int kBlock = 2959;
constexpr int kWallLeft = 2960;
constexpr int kWallRight = 2961;
constexpr int kPost = 2962;
constexpr int kResultPanel = 2967;
constexpr int kResultContent = 2968;
constexpr int kResultButton = 2969;
constexpr int kResultTitle = 2971;
constexpr int kJackpotAnimHolder = 2972;
constexpr int kBoxAnimHolder = 2973;
constexpr int kVideoPanel = 2974;
constexpr int kResultShine = 2979;
constexpr int kResultStar = 2981;

// ---- the level-win panel
constexpr int kWinLayout = 2982;
constexpr int kWinPanel = 116;
constexpr int kWinTitle = 412;
constexpr int kWinProgress = 414;
constexpr int kWinBar = 416;
constexpr int kWinBadge = 186;
constexpr int kWinBadgeLabel = 145;
constexpr int kWinPointerHolder = 421;
constexpr int kWinPointer = 177;
constexpr int kWinNameEntry = 30;

// ---- the home icon
constexpr int kIconTimeline = 2996;
constexpr int kIconButton = 56;
constexpr int kIconTimeBox = 190;
constexpr int kIconTimeLabel = 1379;
constexpr int kIconBadge = 186;
constexpr int kIconBadgeLabel = 3001;

// The coin store's node name.
constexpr int kCoinStoreName = 2833;

}  // namespace jackpot_layout
