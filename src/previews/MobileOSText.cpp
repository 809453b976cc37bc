/*
 * Keeps a text in the preview font: it is applied once on waking and again whenever the phone or
 * tablet preview fires its font event, until destruction removes the listener.
 */
#include "previews/MobileOSText.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "previews/MobileOSPreview.h"

void MobileOSText::Awake() {
    _preview = isTablet ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS;
    if (auto* p = _preview.Get()) _listener = p->fontUpdatedEvent.AddListener([this] { UpdateFont(); });
    UpdateFont();
}

void MobileOSText::OnDestroy() {
    if (auto* p = _preview.Get()) p->fontUpdatedEvent.RemoveListener(_listener);
}

void MobileOSText::UpdateFont() {
    if (auto* text = Owner()->GetComponent<engine::Text>()) text->SetFont(MobileOSPreview::Font);
}
