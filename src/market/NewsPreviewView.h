#pragma once
// What the news app asks of the panel that draws a rival product's preview. The app keeps the preview's
// state (the product, its page, its section) and decides its flow; the panel, which draws devices and
// characteristic rows, lies above the market and is handed in by the assembly (News::previewView).
#include "core/NewsComponent.h"

class NewsPreviewView {
public:
    virtual ~NewsPreviewView() = default;
    // The product's page: backdrop, section buttons, name, page text, width, device and performance. With
    // openPanel the panel fades in.
    virtual void ShowPage(const NewsComponent& record, int officeID, int companyID, int page, int maxPage, bool openPanel) = 0;
    virtual void SetOsBackground(bool shown) = 0;
    // The section buttons' look from the old section to the new one, and the new section's content.
    virtual void SelectSection(int oldSection, int newSection) = 0;
    // Fades the panel out (at once: hides it).
    virtual void Hide(bool atOnce) = 0;
    virtual bool Shown() const = 0;
};
