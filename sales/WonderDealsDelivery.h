#pragma once
// Delivery of product 46, a step of the purchase fulfilment pass: once the pass has
// taken the paid unit, the deal last requested (configs[2]) is granted here and the
// chain moved on past it; the purchase-complete popup then shows it and the open
// offer layer is refreshed.
class SceneRateDynamic;

void deliverWonderDeal(SceneRateDynamic& scene, int product);
