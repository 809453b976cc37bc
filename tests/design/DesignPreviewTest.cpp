// The design app's preview follows the product in design: every change of a characteristic, a design
// value, a colour or a dragged element redraws the device at once, and the rules the drawing reports
// show on the wizard's warning controls.
#include "CreationFixture.h"

#include <algorithm>
#include <string>

#include "core/Data.h"
#include "design/ComponentDesigns.h"
#include "design/DefaultDesigns.h"
#include "core/DesignString.h"
#include "design/FloatingHandle.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "fixtures/market-db/MarketDb.h"

namespace {

class DesignPreview : public CreationFixture {
protected:
    // A phone of the given form named and confirmed on the name page.
    Creation& DesignPhone(int type) {
        Data::SetBool("FlipPhonesUnlocked", true);
        Data::SetBool("FoldPhonesUnlocked", true);
        auto& c = OpenWizard();
        market_db::Install();
        c.SelectOffice(0);
        c.SelectSmartphoneType(type);
        Type(c.seriesInput.Get(), "Nova");
        Type(c.modelInput.Get(), "1");
        c.ConfirmName();
        EXPECT_TRUE(c._inCreation);
        Settle();
        return c;
    }
    static bool Warned() { return Creation::warningButton && Creation::warningButton->ActiveSelf(); }
};

TEST_F(DesignPreview, APhonesPreviewFollowsEveryChangeAndShowsItsRules) {
    auto& c = DesignPhone(1);
    auto* view = c.componentDesigns.Get();
    auto* drawing = DefaultDesigns::Instance();
    ASSERT_TRUE(view && drawing);
    const auto& p = drawing->Phone();
    EXPECT_TRUE(p.halves->ActiveSelf()) << "drawn as the flip chosen on the name page";
    EXPECT_EQ(view->_componentName, c._productName);
    EXPECT_FALSE(Warned()) << "a new flip starts without a warning";

    // A characteristic: the body's width level. The side buttons stay on their edge of the wider body.
    const float width = p.W;
    const int level = c._values[0] > 0 ? 0 : Data::ComponentMaxLevel(0, 0);
    const float powerRotation = p.powerFront->Owner()->Transform().Rotation();
    c.SetValue(0, level);
    EXPECT_NE(p.W, width);
    EXPECT_EQ(view->addValues[0], level);
    EXPECT_EQ(DesignString::Read(0, view->GetDesignString()).addValues[0], level);
    EXPECT_FLOAT_EQ(p.powerFront->Owner()->Transform().Rotation(), powerRotation);
    EXPECT_NEAR(p.volumeFront->Owner()->Transform().AnchoredPosition().x,
                p.W / 2 + p.volumeFront->Owner()->Transform().SizeDelta().x / 2, 1e-3f);

    // A design value: the title on the back.
    c.SetDesignValue(3, 0);
    EXPECT_FALSE(p.title->Owner()->ActiveSelf());
    c.SetDesignValue(3, 1);
    EXPECT_TRUE(p.title->Owner()->ActiveSelf());
    EXPECT_EQ(p.title->GetText(), c._productName);

    // A colour: the body.
    c.SetColor(0, 0.8f, 0.2f, 0.1f, 1);
    for (const auto& half : p.half) {
        const engine::Color body = half.texture->GetColor();
        EXPECT_NEAR(body.r, 0.8f, 1e-4f);
        EXPECT_NEAR(body.g, 0.2f, 1e-4f);
    }

    // A dragged element: the volume button let go across the hinge is kept there, written into the
    // design string and warned about; dragged back onto the top half, the warning goes.
    auto& volume = p.volumeFront->Owner()->Transform();
    const engine::Vector2 rest = volume.AnchoredPosition();
    auto drop = [&](engine::Vector2 at) {
        volume.SetAnchoredPosition(at);
        p.volumeHandle->onDragEvent.Invoke();
        p.volumeHandle->onDragEnd.Invoke();
        Settle();
    };
    drop({rest.x, 0});
    EXPECT_NEAR(volume.AnchoredPosition().y, 0, 1e-3f);
    EXPECT_NEAR(DesignString::Read(0, view->GetDesignString()).positions[1].y, 0, 0.01f);
    EXPECT_TRUE(Warned());
    ASSERT_TRUE(Creation::warningText);
    EXPECT_FALSE(Creation::warningText->GetText().empty());
    drop(rest);
    EXPECT_FALSE(Warned());
}

}  // namespace
