// The settings popup's inbox button (core/VariableSettingGroup.h): the unread
// badge and opening the inbox, which lives on the home scene.
#include <string>

#include "core/Texts.h"
#include "core/VariableSettingGroup.h"
#include "engine/UIText.h"
#include "home/ComponentInboxImprove.h"

using namespace engine;

void VariableSettingGroup::showUnreadBadge() {
    Node* badge = childByEntry(inboxButton_, kBadgeEntry);
    if (!badge) return;
    const int unread = ComponentInboxImprove::getUnreadJuiceCount();
    badge->setVisible(unread > 0);
    if (unread > 0) setDropString(textChild(badge), std::to_string(unread));
}

void VariableSettingGroup::openInbox(Node* parent) {
    if (!parent) return;
    if (ComponentInboxImprove* inbox = ComponentInboxImprove::create()) parent->addChild(inbox, 0, "LayerInbox");
}
