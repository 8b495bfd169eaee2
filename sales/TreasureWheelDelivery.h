#pragma once
// Delivery of product 12, a step of the purchase fulfilment pass: the pass has
// taken the paid unit; here it becomes one more paid spin of the treasure wheel,
// the open wheel layer shows it and an open leave-confirm popup goes. Nothing is
// granted and no popup opens: the spin result popup pays the prize.
class SceneRateDynamic;

void deliverTreasureWheelSpin(SceneRateDynamic& scene, int product);
