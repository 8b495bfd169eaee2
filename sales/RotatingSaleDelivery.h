#pragma once
// Delivery of the five rotating sale products (13 to 17), a step of the purchase
// fulfilment pass: once the pass has taken a paid unit, the offer popup is removed,
// the goods are granted here and the purchase-complete popup shows them.
class SceneRateDynamic;

// Products 13..17; any other product does nothing.
void deliverRotatingSale(SceneRateDynamic& scene, int product);
