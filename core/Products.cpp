/*
 * Gates purchase requests by product number: 12 goes to the Java side as 62, while 7 is only
 * logged.
 */
#include "core/Products.h"

#include "core/AndroidBridge.h"
#include "engine/Log.h"

void sendBuyRequest(int product) {
    if (!isSoldProduct(product)) {
        engine::log("sendBuyRequest: %d is no product the game sells; nothing sent", product);
        return;
    }
    sendDelegateToAndroid(buyMessageCode(product));
}
