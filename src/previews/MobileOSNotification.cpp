/*
 * Draws a notification from the smartphone preview each time the card is enabled, and hides the
 * card when there is no such preview or its list is empty.
 */
#include "previews/MobileOSNotification.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "previews/MobileOSPreview.h"

void MobileOSNotification::OnEnable() {
    MobileOSPreview* phone = MobileOSPreview::SmartphoneOS;
    if (!phone || phone->notifications.empty()) {
        Owner()->SetActive(false);  // nothing to tell: the card stays hidden
        return;
    }
    auto [sprite, message] = phone->GetRandomNotification();
    if (icon) icon->SetSprite(sprite);
    if (text) text->SetText(message);
}
