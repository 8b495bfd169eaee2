/*
 * Gives names to the string table indexes with which the shell event's code finds its layouts,
 * nodes and timelines. The home icon and the level-win panel pull in the namespace and pass the
 * constants to lookups such as childByEntry, wireButton and buildPanel. A value is an index into
 * the table, so changing one makes the lookup search for a different name.
 */
#pragma once
// Built-in string table entries that name the shell event's layouts and nodes
// (the tower layer, its dialogs, the home icon and the level-win popup).
namespace shell_layout {

// The tower layer.
constexpr int kLayerLayout = 1287;
constexpr int kTopArea = 597;
constexpr int kDecoration = 1291;
constexpr int kDecorationTimeline = 1292;
constexpr int kIntroPanel = 1293;
constexpr int kIntroTitle = 1294;
constexpr int kIntroBody = 1295;
constexpr int kIntroHint = 547;
constexpr int kRunPanel = 1297;
constexpr int kShellsBox = 1298;
// Only the beginning of a name: the shell's number has to be appended before it matches a node.
constexpr int kShellPrefix = 1299;  // followed by 1..4
// Not limited to the tower: the home icon wires its own button with this entry too.
constexpr int kButtonEntry = 56;
constexpr int kShellBadge = 1301;
constexpr int kShellHolder = 1302;
constexpr int kShellLayout = 1303;
constexpr int kWonBadge = 81;
constexpr int kContentBox = 1305;
constexpr int kContentHolder = 1306;
constexpr int kContentTint = 1308;
constexpr int kGhostPanel = 1310;
constexpr int kTreatButton = 1312;
constexpr int kTreatLabel = 1313;
constexpr int kTreatCoin = 1359;
constexpr int kTreatPrice = 1360;
constexpr int kGiveUpButton = 501;
constexpr int kGiveUpLabel = 505;
constexpr int kTopPanel = 1316;
constexpr int kTopLightHolder = 78;
constexpr int kTopLight = 830;
constexpr int kRewardList = 1319;
constexpr int kStartLabel = 1322;
constexpr int kCashLabel = 1064;
constexpr int kGreyCashLabel = 1324;
constexpr int kPricePanel = 1325;
constexpr int kTicketIcon = 1326;
constexpr int kTower = 1327;
constexpr int kPointer = 1328;
constexpr int kFloorLight = 1329;
constexpr int kFloorBurst = 1355;
constexpr int kRewardBurst = 1357;

// Reward icons and the dialogs.
constexpr int kRewardIcon = 1361;
constexpr int kRewardLabel = 1347;
constexpr int kLeaveLayout = 1330;
constexpr int kQuitLayout = 1338;
constexpr int kCashOutLayout = 1348;
constexpr int kDialogTitle = 640;
constexpr int kDialogMessage = 1335;
constexpr int kConfirmButton = 1336;
constexpr int kCancelButton = 1337;
constexpr int kCollectButton = 1353;

// The home icon.
constexpr int kIconTimeline = 1376;
// Looked up below the icon's button; the countdown label is in turn looked up inside this box.
constexpr int kIconTimeBox = 190;
constexpr int kIconTimeLabel = 1379;
// The same entry as kWinFullBadge. The two are searched for in different layouts, so the shared
// number is no clash.
constexpr int kIconBadge = 186;

// The level-win popup.
constexpr int kWinLayout = 1363;
// Handed to buildPanel together with kWinLayout when the level-win panel is built.
constexpr int kWinPanel = 116;
constexpr int kWinTitle = 412;
constexpr int kWinCounter = 414;
constexpr int kWinBar = 416;
constexpr int kWinFullBadge = 186;
constexpr int kWinPointerHolder = 421;
constexpr int kWinPointer = 177;

}  // namespace shell_layout
