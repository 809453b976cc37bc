/*
 * Drives a headless engine application frame by frame and checks the simulated system preview that
 * MobileOSPreview::Build creates, plus two static helpers that need no application. A test fills a
 * Design, hands it to UpdateDesign through Apply, changes view or presses something, then steps
 * frames until the tweens have had time to finish and reads the scene objects back. The expected
 * times are therefore frame counts at 60 a second, not wall-clock waits. The scene, input, event
 * system, language and the registered previews are global state, so the fixture resets the engine
 * singletons before each test and again afterwards. Card contents come from the random generator,
 * which is seeded with a fixed number for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "core/CompanyLogoImage.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "previews/MobileOSColorElement.h"
#include "previews/MobileOSLiveActivity.h"
#include "previews/MobileOSNotification.h"
#include "previews/MobileOSPreview.h"
#include "previews/OSInstallPanel.h"
#include "support/StoreFixture.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The level, value and colour lists of one UpdateDesign call, at full length and neutral. A test
// changes only the entries it is about, so whatever differs from an all-zero, all-white design
// comes from those.
struct Design {
    std::vector<int> levels = std::vector<int>(36, 0);
    std::vector<int> values = std::vector<int>(8, 0);
    std::vector<Color> colors = std::vector<Color>(8, Color::White());
};

// The same 60 frames a second that Seconds() counts with. Changing one without the other would
// make every waiting time in the tests wrong.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

class MobileOSPreviewTest : public StoreFixture {
protected:
    // The order matters: database and English texts are in place and the singletons are reset
    // before the application starts, and the preview is built only once it runs. Seeding comes
    // last, so the draws in a test body start from the same state however many Build itself used.
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        engine::World::Instance().Reset();
        engine::Input::Reset();
        engine::EventSystem::Instance().Reset();
        const auto english = engine::Resources::LoadText("Languages/lang-0");
        // A failed ASSERT leaves SetUp at once. The test body is then skipped but TearDown still
        // runs, so it must cope with an application that was never made; resetting an empty
        // unique_ptr does nothing.
        ASSERT_TRUE(english && LanguageController::LoadFromText(*english));
        engine::Application::Options o;
        o.headless = true;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->Start());
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
        area = GameObject::Create("PhoneOsArea", canvas);
        area->Transform().SetSizeDelta({505, 900});
        buttons = GameObject::Create("PhoneOsButtons", canvas);
        buttons->Transform().SetSizeDelta({475, 100});
        handles = GameObject::Create("PhoneOsHandles", canvas);
        handles->Transform().SetSizeDelta({505, 900});
        preview = MobileOSPreview::Build(area, false);
        engine::Random::Instance().Seed(7);
    }
    // Undoes SetUp from the inside out: the scene goes while the application still exists, then
    // the application, and the base fixture last.
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        app.reset();
        LanguageController::Reset();
        StoreFixture::TearDown();
    }
    // Rounds to the nearest whole frame: 0.25 s is 15 + 0.5, cut to 15 frames, and 0.15 s is 9.
    // Zero or a negative time steps nothing.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) app->StepFrame(kFrame);
    }
    // Mostly used for a spare frame or two after Seconds(), because a tween may start a little
    // after the call that asks for it and would otherwise still be short of its end value.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepFrame(kFrame);
    }
    // Without areas all three parents are passed as null together. A test that wants only one of
    // them missing has to call UpdateDesign itself.
    void Apply(const Design& d, bool withAreas = true) {
        preview->UpdateDesign("North Cedar", "Wave 7", d.levels, d.values, d.colors, withAreas ? area : nullptr,
                              withAreas ? buttons : nullptr, withAreas ? handles : nullptr);
    }
    // The view must carry a CanvasGroup; the result of the lookup is used unchecked.
    static float Alpha(GameObject* view) { return view->GetComponent<engine::CanvasGroup>()->Alpha(); }

    std::unique_ptr<engine::Application> app;
    // These are plain pointers the fixture does not delete. They belong to one test only, since
    // TearDown resets the world the objects live in.
    GameObject* canvas = nullptr;
    GameObject* area = nullptr;
    GameObject* buttons = nullptr;
    GameObject* handles = nullptr;
    MobileOSPreview* preview = nullptr;
};

TEST_F(MobileOSPreviewTest, EachKindRegistersAndTheTablesMatchTheDatabase) {
    // SetUp has already built the phone. The same check is repeated after the tablet is built,
    // because the two kinds must register in separate slots.
    EXPECT_EQ(MobileOSPreview::SmartphoneOS, preview);
    // Built outside a screen build, a tablet still registers as the tablet.
    auto* tabletArea = GameObject::Create("TabletOsArea", canvas);
    tabletArea->Transform().SetSizeDelta({1200, 900});
    auto* tablet = MobileOSPreview::Build(tabletArea, true);
    EXPECT_EQ(MobileOSPreview::TabletOS, tablet);
    EXPECT_EQ(MobileOSPreview::SmartphoneOS, preview);

    // Levels count from 0, so a highest level of 3 needs 4 entries. A level added to the database
    // without a matching design here makes these comparisons fail.
    EXPECT_EQ(static_cast<int>(preview->iconSets.size()), Data::ComponentMaxLevel(3, 0) + 1);
    EXPECT_EQ(static_cast<int>(preview->taskbars.size()), Data::ComponentMaxLevel(3, 1) + 1);
    EXPECT_EQ(static_cast<int>(preview->lockScreens.size()), Data::ComponentMaxLevel(3, 2) + 1);
    EXPECT_EQ(static_cast<int>(preview->installers.size()), Data::ComponentMaxLevel(3, 3) + 1);
    EXPECT_EQ(preview->wallpapers.size(), 24u);
    EXPECT_EQ(preview->osLogos.size(), 51u);
    for (const auto& set : preview->iconSets) {
        ASSERT_EQ(set.icons.size(), 20u);
        for (const auto& icon : set.icons) EXPECT_NE(icon, nullptr);
    }
    for (const auto& logo : preview->osLogos) EXPECT_NE(logo, nullptr);
    // The notification draw test copies the first 8 entries by iterator, so a shorter list would
    // run past its end there.
    EXPECT_GE(preview->notifications.size(), 8u);
    for (const auto& n : preview->notifications) EXPECT_FALSE(n.text.empty());
    EXPECT_GE(preview->songs.size(), 6u);
    for (const auto& s : preview->songs) EXPECT_NE(s.albumCover, nullptr);
    std::set<MobileOSPreview::ProgressUnit> units;
    for (const auto& a : preview->liveActivities) units.insert(a.progressUnit);
    EXPECT_GE(preview->liveActivities.size(), 4u);
    // Both units, time and distance, have to occur among the activities, so each way of writing
    // progress is in use.
    EXPECT_EQ(units.size(), 2u);
    // Cards are present or absent in turn across the lock-screen designs.
    std::set<std::vector<bool>> shapes;
    // Each design is reduced to four yes/no answers. The set drops duplicates, so equal sizes mean
    // no two designs show the same mix of cards; four answers allow 16 mixes at most.
    for (const auto& l : preview->lockScreens)
        shapes.insert({!l.notifications.empty(), l.musicPlayer.Alive(), l.widgets.Alive(), l.liveActivity.Alive()});
    EXPECT_EQ(shapes.size(), preview->lockScreens.size());
}

TEST_F(MobileOSPreviewTest, DecodesADesign) {
    // With values[0] held at 1, only dark-mode level 1 turns the theme dark; levels 0 and 2 both
    // give the light one.
    struct Theme { int darkLevel; bool light; };
    for (Theme c : {Theme{0, true}, Theme{1, false}, Theme{2, true}}) {
        Design d;
        d.levels[4] = c.darkLevel;
        d.values[0] = 1;
        Apply(d);
        EXPECT_EQ(preview->IsLight, c.light) << "dark-mode level " << c.darkLevel;
    }
    // Dock 0 carries four apps; the grid's masks show the apps after them. The phone app is there at
    // level 0 (its value is 1), the notes app (app 7, mask 3) only from level 1.
    Design d;
    Apply(d);
    EXPECT_TRUE(preview->AppsAvailable()[0]);
    EXPECT_FALSE(preview->AppsAvailable()[7]);
    EXPECT_FALSE(preview->HomeMask(3)->ActiveSelf());
    d.levels[23] = 1;
    Apply(d);
    EXPECT_TRUE(preview->AppsAvailable()[7]);
    EXPECT_TRUE(preview->HomeMask(3)->ActiveSelf());
    EXPECT_FLOAT_EQ(preview->HomeMaskCornerScale(3), 1000.0f);
    // Changing the dock keeps mask 3 on the same app, 4 + 3 = 7, and changes only the corner scale
    // of the mask, from 1000 to 2.
    d.levels[1] = 3;
    Apply(d);
    EXPECT_FLOAT_EQ(preview->HomeMaskCornerScale(3), 2.0f);
    EXPECT_TRUE(preview->HomeMask(3)->ActiveSelf());  // dock 3 holds four icons too: mask 3 is app 7 again

    // 30 levels: the rest read as 0.
    Design shortLevels;
    // App 7 is switched by levels[23], 16 places further on. By the same step app 19 has index 35,
    // which a list of 30 does not hold.
    shortLevels.levels.resize(30);
    Apply(shortLevels);
    EXPECT_FALSE(preview->AppsAvailable()[19]);

    // The value is one-based: 0 means the company's own logo, 1 is osLogos[0], and 99 is held to
    // the last entry instead of reading past the list.
    struct Logo { int value; std::shared_ptr<engine::Sprite> expected; };
    for (const Logo& c : {Logo{0, CompanyLogoImage::SpriteOf(Data::LogoSprite)}, Logo{1, preview->osLogos[0]},
                          Logo{99, preview->osLogos.back()}}) {
        Design l;
        l.values[4] = c.value;
        Apply(l);
        EXPECT_EQ(preview->logoImage->GetSprite(), c.expected) << "logo " << c.value;
    }
    // Type 1 shows the full name, 2 the series, 3 the version and 4 series and version as separate
    // texts. Types 0 and 5 show none, so a type past the known ones hides everything.
    struct Texts { int type; bool full, series, version; };
    for (Texts c : {Texts{0, false, false, false}, Texts{1, true, false, false}, Texts{2, false, true, false},
                    Texts{3, false, false, true}, Texts{4, false, true, true}, Texts{5, false, false, false}}) {
        Design t;
        t.values[6] = c.type;
        Apply(t);
        EXPECT_EQ(preview->osNameText->Owner()->ActiveSelf(), c.full) << "text type " << c.type;
        EXPECT_EQ(preview->osSeriesText->Owner()->ActiveSelf(), c.series) << "text type " << c.type;
        EXPECT_EQ(preview->osVersionText->Owner()->ActiveSelf(), c.version) << "text type " << c.type;
    }
    // The last design applied was type 5, so this object is inactive now. Its text is still there:
    // series, a space, version.
    EXPECT_EQ(preview->osNameText->GetText(), "North Cedar Wave 7");
    // A rival's house design uses built-in logo 51: the last of the list.
    Design rival;
    rival.values[4] = 51;
    Apply(rival);
    EXPECT_EQ(preview->logoImage->GetSprite(), preview->osLogos[50]);
}

TEST_F(MobileOSPreviewTest, ViewChangesFollowTheAnimationLevel) {
    // Times are seconds after the click. At level 0 the change is immediate, at level 1 both views
    // finish at 0.25 s, and at level 2 the old view is gone at 0.15 s while the new one needs
    // until 0.30 s.
    struct Timing { int level; float oldHidden, newFull, handles; };
    for (Timing c : {Timing{0, 0, 0, 0}, Timing{1, 0.25f, 0.25f, 0.25f}, Timing{2, 0.15f, 0.30f, 0.30f}}) {
        Design d;
        d.levels[6] = c.level;
        Apply(d);
        preview->ChangePreviewTypeInstantly(0);
        preview->ClickPreviewTypeButton(3);
        EXPECT_EQ(preview->GetPreviewType(), 3);
        Frames(1);
        // One frame in, an animated change must be visibly under way: old view still active, new
        // one not yet opaque, handles held back. Level 0 has no such middle state.
        if (c.level > 0) {
            EXPECT_TRUE(preview->View(0)->ActiveSelf()) << c.level;
            EXPECT_LT(Alpha(preview->View(3)), 1.0f) << c.level;
            EXPECT_FALSE(preview->handlesGroup->ActiveSelf()) << c.level;
        }
        // For level 2 this makes 1 + 9 + 1 = 11 frames up to the first check and 9 + 1 more up to
        // the second, 21 against the 18 that 0.30 s takes. The spare frames absorb a late start.
        Seconds(c.oldHidden);
        Frames(1);
        EXPECT_FALSE(preview->View(0)->ActiveSelf()) << c.level;
        Seconds(c.newFull - c.oldHidden);
        Frames(1);
        EXPECT_FLOAT_EQ(Alpha(preview->View(3)), 1.0f) << c.level;
        EXPECT_TRUE(preview->handlesGroup->ActiveSelf()) << c.level;
        // The buttons have their own tint: alpha 20/255 for a view not shown, 75/255 for the one
        // shown.
        Seconds(0.3f);
        EXPECT_NEAR(preview->ViewButton(0)->GetColor().a, 20.0f / 255.0f, 1e-4f);
        EXPECT_NEAR(preview->ViewButton(3)->GetColor().a, 75.0f / 255.0f, 1e-4f);
        // The view shown again: nothing moves, not even the buttons.
        preview->ViewButton(3)->SetAlpha(0.5f);
        preview->ClickPreviewTypeButton(3);
        preview->ChangePreviewTypeInstantly(3);
        Frames(2);
        EXPECT_FLOAT_EQ(preview->ViewButton(3)->GetColor().a, 0.5f);
        preview->ClickPreviewTypeButton(0);
        // No frame has been stepped since the click, so leaving view 3 hides the handles in the
        // call itself. The half second after it lets the fade end before the next level is
        // applied.
        EXPECT_FALSE(preview->handlesGroup->ActiveSelf());
        Seconds(0.5f);
    }
    // A design given a handles area shows them in whatever view it lands; a view change then shows them
    // only in view 3, and a design without the area keeps them away even there.
    preview->ChangePreviewTypeInstantly(1);
    Apply(Design{});
    EXPECT_TRUE(preview->handlesGroup->ActiveSelf());
    EXPECT_EQ(preview->handlesGroup->Parent(), handles);
    preview->ChangePreviewTypeInstantly(0);
    EXPECT_FALSE(preview->handlesGroup->ActiveSelf());
    preview->ChangePreviewTypeInstantly(3);
    EXPECT_TRUE(preview->handlesGroup->ActiveSelf());
    const Design plain;
    preview->UpdateDesign("North Cedar", "Wave 7", plain.levels, plain.values, plain.colors, area, buttons, nullptr);
    EXPECT_FALSE(preview->handlesGroup->ActiveSelf());
    preview->ChangePreviewTypeInstantly(0);
    preview->ClickPreviewTypeButton(3);
    Seconds(0.5f);
    EXPECT_FALSE(preview->handlesGroup->ActiveSelf());
}

TEST_F(MobileOSPreviewTest, BackgroundZoomAndTheLockContent) {
    Design d;
    d.levels[6] = 2;
    Apply(d);
    // Reads the transform anew on each call, so every check sees the scale of that moment.
    auto scale = [&] { return preview->background->Owner()->Transform().LocalScale().x; };
    preview->ClickPreviewTypeButton(1);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(scale(), 1.25f);
    preview->ClickPreviewTypeButton(3);  // the logo panel leaves the zoom
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(scale(), 1.25f);
    Apply(d);  // re-applied in view 3: untouched
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(scale(), 1.25f);
    preview->ChangePreviewTypeInstantly(0);  // the instant form leaves it too
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(scale(), 1.25f);
    // Two clicks with no frame between them: the second one decides, and the scale settles at 1.0
    // whatever the first had started.
    preview->ClickPreviewTypeButton(2);
    preview->ClickPreviewTypeButton(0);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    // The zoom belongs to animation level 2. At level 1 the lock screen opens with the background
    // left at 1.0.
    d.levels[6] = 1;
    Apply(d);
    preview->ClickPreviewTypeButton(1);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    // A swipe left half way: coming back to the lock screen puts the content back.
    preview->LockContent()->Transform().SetAnchoredPosition({0, 140});
    preview->ClickPreviewTypeButton(0);
    preview->ClickPreviewTypeButton(1);
    EXPECT_EQ(preview->LockContent()->Transform().AnchoredPosition(), (Vector2{0, 0}));
    // The same again through the instant form. No frame is stepped in either case, so the content
    // is put back by the view change itself and not by a tween.
    preview->LockContent()->Transform().SetAnchoredPosition({0, 140});
    preview->ChangePreviewTypeInstantly(0);
    preview->ChangePreviewTypeInstantly(1);
    EXPECT_EQ(preview->LockContent()->Transform().AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(MobileOSPreviewTest, PlacementOnADeviceAndFullScreen) {
    Apply(Design{});
    auto* screen = GameObject::Create("Screen", canvas);
    // The size is the smallest one with the screen's proportions that still covers 505 x 900. For
    // 1080 x 2400, width 505 gives height 505 * 2400 / 1080 = 1122.2, which is enough. For 1200 x
    // 1600 it would give only 673.3, so height 900 sets the width, 900 * 1200 / 1600 = 675. The
    // scale then brings that width up to the screen's.
    struct Case { Vector2 target, size; float scale; };
    for (Case c : {Case{{1080, 2400}, {505, 1122.2222f}, 1080.0f / 505.0f}, Case{{1200, 1600}, {675, 900}, 1200.0f / 675.0f}}) {
        screen->Transform().SetSizeDelta(c.target);
        // The second round calls this while the preview is already on the device, so placement
        // must start from the new target and not build on the previous scale.
        ASSERT_TRUE(preview->RunOnDevice(screen));
        auto& rt = preview->Owner()->Transform();
        EXPECT_EQ(preview->Owner()->Parent(), screen);
        EXPECT_NEAR(rt.SizeDelta().x, c.size.x, 0.01f);
        EXPECT_NEAR(rt.SizeDelta().y, c.size.y, 0.01f);
        EXPECT_NEAR(rt.LocalScale().x, c.scale, 1e-5f);
        EXPECT_EQ(preview->areaSize, c.target);
        // A device starts on the lock screen and has no view buttons, even though the design was
        // applied with a buttons area.
        EXPECT_EQ(preview->GetPreviewType(), 1);
        EXPECT_FALSE(preview->buttonsGroup->ActiveSelf());
    }
    // Full screen is refused on a device.
    preview->OpenFullScreenPreview();
    // The move to full screen is delayed when it is accepted, so only waiting shows that none was
    // queued.
    Seconds(0.5f);
    EXPECT_FALSE(preview->FullScreen());
    EXPECT_EQ(preview->Owner()->Parent(), screen);
    preview->DisableOnDevice();
    EXPECT_EQ(preview->Owner()->Parent(), area);
    EXPECT_EQ(preview->Owner()->Transform().LocalScale(), Vector2::One());
    EXPECT_EQ(preview->areaSize, (Vector2{505, 900}));

    // No width or height: refused.
    screen->Transform().SetSizeDelta({0, 600});
    EXPECT_FALSE(preview->RunOnDevice(screen));
    EXPECT_FALSE(preview->RunOnDevice(nullptr));
    EXPECT_FALSE(preview->OnDevice());
    EXPECT_EQ(preview->Owner()->Parent(), area);

    preview->CloseFullScreenPreview();  // not full screen: nothing
    EXPECT_FALSE(preview->loadingBackground->Owner()->ActiveSelf());
    preview->OpenFullScreenPreview();
    preview->OpenFullScreenPreview();  // twice: the second is refused
    // The move happens behind the loading background: after 0.3 s preview and buttons have their
    // new parents, and by 1.9 s the background is gone. The buttons change from a 475 x 100 row to
    // a 100 x 550 column.
    Seconds(0.3f);
    EXPECT_EQ(preview->Owner()->Parent(), preview->fullScreenPreviewArea.Get());
    EXPECT_EQ(preview->buttonsGroup->Parent(), preview->fullScreenButtonsArea.Get());
    EXPECT_EQ(preview->buttonsGroup->Transform().SizeDelta(), (Vector2{100, 550}));
    Seconds(1.6f);
    EXPECT_FALSE(preview->loadingBackground->Owner()->ActiveSelf());
    preview->CloseFullScreenPreview();
    Seconds(0.6f);
    EXPECT_EQ(preview->Owner()->Parent(), area);
    EXPECT_EQ(preview->buttonsGroup->Parent(), buttons);
    EXPECT_EQ(preview->buttonsGroup->Transform().SizeDelta(), (Vector2{475, 100}));
    EXPECT_FALSE(preview->fullScreenPanel->ActiveSelf());

    // Opened and closed within its fade: the open's step never lands after the close.
    preview->OpenFullScreenPreview();
    Seconds(0.1f);
    preview->CloseFullScreenPreview();
    // Longer than the 1.9 s a complete opening was given above, so a step left over from it would
    // have shown itself by now.
    Seconds(2.0f);
    EXPECT_FALSE(preview->FullScreen());
    EXPECT_EQ(preview->Owner()->Parent(), area);
    EXPECT_FALSE(preview->fullScreenPanel->ActiveSelf());
    EXPECT_FALSE(preview->loadingBackground->Owner()->ActiveSelf());

    // No area: the full-screen area; no buttons area: no buttons.
    Apply(Design{}, false);
    EXPECT_EQ(preview->Owner()->Parent(), preview->fullScreenPreviewArea.Get());
    EXPECT_FALSE(preview->buttonsGroup->ActiveSelf());
}

TEST_F(MobileOSPreviewTest, DrawsAvoidTheLastTwoNotifications) {
    Apply(Design{});
    // A copy, because the loop below overwrites the preview's list and still needs the full set
    // for the longer counts. A vector may not be assigned from a range of its own elements either.
    const auto all = preview->notifications;
    // With 2 entries both may have been used just before, so a repeat cannot be avoided and the
    // draw must still return something. With 3, exactly one entry is free each time; 8 leaves a
    // real choice.
    for (std::size_t count : {std::size_t{2}, std::size_t{3}, std::size_t{8}}) {
        preview->notifications.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
        std::vector<std::string> drawn;
        for (int i = 0; i < 60; ++i) drawn.push_back(preview->GetRandomNotification().second);
        bool repeated = false;
        for (std::size_t i = 2; i < drawn.size(); ++i) {
            const bool again = drawn[i] == drawn[i - 1] || drawn[i] == drawn[i - 2];
            repeated = repeated || again;
            if (count > 2) {
                EXPECT_FALSE(again) << count << " entries, draw " << i;
            }
        }
        if (count == 2) {
            EXPECT_TRUE(repeated);
        }
    }
    // Empty lists: nothing drawn, and the cards stay hidden.
    preview->notifications.clear();
    preview->songs.clear();
    preview->liveActivities.clear();
    EXPECT_EQ(preview->GetRandomNotification().second, "");
    EXPECT_FALSE(preview->GetRandomSong());
    EXPECT_FALSE(preview->GetRandomActivity());
    Design d;
    d.levels[2] = 4;  // notifications, music and live activity
    Apply(d);
    preview->ChangePreviewTypeInstantly(1);  // cards fill when they are shown
    const auto* lock = preview->GetLockScreen();
    // Makes sure this design really owns all three kinds of card. Without them the checks below
    // would dereference null or an empty list.
    ASSERT_TRUE(lock && lock->musicPlayer && lock->liveActivity && !lock->notifications.empty());
    EXPECT_FALSE(lock->musicPlayer->ActiveSelf());
    EXPECT_FALSE(lock->liveActivity->ActiveSelf());
    EXPECT_FALSE(lock->notifications[0]->ActiveSelf());
}

TEST_F(MobileOSPreviewTest, TogglesHoldAcrossDesignsAndTheVoiceAssistant) {
    Design d;
    d.levels[2] = 4;
    Apply(d);
    preview->OnToggleDisabled(1);
    preview->OnToggleChanged(9, false);  // no such toggle
    // Applying the design again must not bring back a card the player switched off. Only the music
    // player is off; the live activity of the same design stays.
    Apply(d);
    EXPECT_FALSE(preview->Toggle(1));
    EXPECT_FALSE(preview->GetLockScreen()->musicPlayer->ActiveSelf());
    EXPECT_TRUE(preview->GetLockScreen()->liveActivity->ActiveSelf());
    // Takes effect at once, with no new design applied.
    preview->OnToggleEnabled(1);
    EXPECT_TRUE(preview->GetLockScreen()->musicPlayer->ActiveSelf());

    // Argument 0 opens nothing, so the panel that belongs to argument 2 must still be hidden.
    preview->ShowVoiceAssistant(0);
    auto* panel = preview->Owner()->Find("VoiceAssistant2");
    EXPECT_FALSE(panel->ActiveSelf());
    preview->ShowVoiceAssistant(2);
    // Timeline from the call: opaque by 0.3 s, still opaque at 1.5 s, and inactive by 1.8 s.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    Seconds(1.2f);  // 1.5 s after the call it starts to fade
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    Seconds(0.3f);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(MobileOSPreviewTest, OsDataOfThePlayerAndOfARival) {
    // -1 is the player and 5 below is a rival; -2 and 12 lie outside the accepted companies and
    // give an empty optional.
    for (int company : {-2, 12}) EXPECT_FALSE(MobileOSPreview::GetOsData(company, 0).has_value()) << company;
    EXPECT_FALSE(MobileOSPreview::GetOsData(-1, 4).has_value());  // never stored
    Data::SetStringArray("OSNames", {"Aurora", "Nova"});
    // The 4 closing each key is the system's index. The series is stored as a position in OSNames,
    // so 1 gives "Nova".
    Data::SetInt("OSSeries4", 1);
    Data::SetString("OSVersionName4", "Ten");
    Data::SetString("OSDesign4", "0;0|x");
    Data::SetIntArray("OSValues4", std::vector<int>(36, 2));
    auto mine = MobileOSPreview::GetOsData(-1, 4);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->seriesName, "Nova");
    EXPECT_EQ(mine->versionName, "Ten");
    EXPECT_EQ(mine->designString, "0;0|x");
    EXPECT_EQ(mine->addValues, std::vector<int>(36, 2));

    // A rival's system is stored under one name, and GetOsData splits it at the last space: "North
    // Cedar Wave 7" becomes "North Cedar Wave" and "7". "Pebble" has no space, so all of it is the
    // version and the series stays empty.
    NewsComponent os;
    os.name = "North Cedar Wave 7";
    os.valuesArr.value = std::vector<int>(36, 1);
    Data::SetNewComponent(3, 5, 0, os);
    os.name = "Pebble";
    Data::SetNewComponent(3, 5, 1, os);
    MobileOSPreview::companyDesigns = [](int office, int company) { return office == 3 && company == 5 ? "house" : ""; };
    auto rival = MobileOSPreview::GetOsData(5, 0);
    auto oneWord = MobileOSPreview::GetOsData(5, 1);
    const bool missing = MobileOSPreview::GetOsData(5, 3).has_value();
    // The hook is static and outlives this test. It is cleared before the first ASSERT, because a
    // failing one returns at once and would leave the hook set for the tests that follow.
    MobileOSPreview::companyDesigns = nullptr;
    ASSERT_TRUE(rival && oneWord);
    EXPECT_EQ(rival->seriesName, "North Cedar Wave");
    EXPECT_EQ(rival->versionName, "7");
    EXPECT_EQ(rival->designString, "house");
    EXPECT_EQ(rival->addValues, std::vector<int>(36, 1));
    EXPECT_EQ(oneWord->seriesName, "");
    EXPECT_EQ(oneWord->versionName, "Pebble");
    EXPECT_FALSE(missing);
}

TEST_F(MobileOSPreviewTest, InstallerRunsToTheLockScreen) {
    // The animation level varies here. 0, 1 and 2 run the same timeline, while at 7 a press starts
    // nothing: the bar stays empty and the installer stays on screen.
    for (int level : {0, 1, 2, 7}) {
        Design d;
        d.levels[6] = level;
        Apply(d);
        preview->ChangePreviewTypeInstantly(2);
        OSInstallPanel* panel = preview->CurrentInstaller();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->icon->Owner()->Transform().AnchoredPosition(), panel->logoPositions[0]);
        EXPECT_TRUE(panel->installPanel->Owner()->ActiveSelf());
        panel->InstallClick();
        Seconds(1.5f);
        // If this press restarted the install, every later mark would come 1.5 s late and the
        // checks at 2.9 s and 3.0 s would fail.
        panel->InstallClick();  // a second press does nothing
        Seconds(1.4f);
        // Taken 2.9 s after the press, just before the bar is due to be full at 3.0 s. It is
        // judged further down, once level 7 has left this round.
        const float fill = panel->installProgressBar->FillAmount();
        Seconds(0.1f);
        Frames(2);
        if (level == 7) {
            EXPECT_FLOAT_EQ(panel->installProgressBar->FillAmount(), 0.0f);
            // Brings the wait to about 5 s, past the 4.0 s at which the other levels go to the
            // lock screen.
            Seconds(2.0f);
            EXPECT_EQ(preview->GetPreviewType(), 2);
            continue;
        }
        EXPECT_LT(fill, 1.0f) << level;
        EXPECT_GT(fill, 0.9f) << level;
        EXPECT_FLOAT_EQ(panel->installProgressBar->FillAmount(), 1.0f) << level;
        EXPECT_TRUE(panel->installedPanel->Owner()->ActiveSelf()) << level;
        EXPECT_EQ(preview->GetPreviewType(), 2);
        Seconds(1.0f);
        Frames(3);  // 4.0 s after the press, give or take the frames a tween waits to start
        EXPECT_EQ(preview->GetPreviewType(), 1) << level;
        // The view changes first; the extra half second gives the icon time to arrive at its last
        // position, index 2.
        Seconds(0.5f);
        EXPECT_EQ(panel->icon->Owner()->Transform().AnchoredPosition(), panel->logoPositions[2]) << level;
    }
}

TEST_F(MobileOSPreviewTest, InitializeStopsAnInstallAndShortArraysKeepTheIcon) {
    Design d;
    d.levels[6] = 1;
    Apply(d);
    preview->ChangePreviewTypeInstantly(2);
    OSInstallPanel* panel = preview->CurrentInstaller();
    panel->InstallClick();
    Seconds(1.5f);
    Apply(d);  // the wizard re-applies the design mid-install
    // Ends 5.5 s after the press, beyond the 4.0 s of a whole install, so any step the new design
    // failed to cancel would have landed.
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(panel->installProgressBar->FillAmount(), 0.0f);
    EXPECT_TRUE(panel->installPanel->Owner()->ActiveSelf());
    EXPECT_FALSE(panel->installedPanel->Owner()->ActiveSelf());
    EXPECT_EQ(preview->GetPreviewType(), 2);
    EXPECT_FALSE(panel->InstallClicked());

    // The icon's goal is index 2, which lists of two entries lack. The icon then keeps its place
    // and size, yet the install must still run through to the lock screen.
    panel->logoPositions.resize(2);
    panel->logoSizeDeltas.resize(2);
    const Vector2 at = panel->icon->Owner()->Transform().AnchoredPosition();
    const Vector2 size = panel->icon->Owner()->Transform().SizeDelta();
    panel->InstallClick();
    Seconds(4.5f);
    EXPECT_EQ(panel->icon->Owner()->Transform().AnchoredPosition(), at);
    EXPECT_EQ(panel->icon->Owner()->Transform().SizeDelta(), size);
    EXPECT_EQ(preview->GetPreviewType(), 1);
}

// Both helpers are static and work on plain values, so this test needs neither the fixture nor a
// running application.
TEST(MobileOSWidgets, ThemeTintAndActivityTexts) {
    MobileOSColorElement accent;
    accent.accentOnNonTransparent = true;
    const Color white = Color::White(), black = Color::Black(), lightGrey{0.9f, 0.9f, 0.9f, 1};
    const Color grey = MobileOSColorElement::ColorFor(accent, true, white, white);
    EXPECT_NEAR(grey.r, 50.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);
    // The same accent element, now as text or icon: it comes out white in the light theme and in
    // the dark one, where the light background form above gave dark grey.
    accent.isTextOrIcon = true;
    EXPECT_EQ(MobileOSColorElement::ColorFor(accent, true, lightGrey, white), white);
    EXPECT_EQ(MobileOSColorElement::ColorFor(accent, false, black, black), white);
    MobileOSColorElement opaque;
    // An element without alpha is fully opaque: neither the 0.2 of the colour nor the 0.3
    // multiplier counts. The next element multiplies the two, 0.8 * 0.5 = 0.4.
    opaque.hasAlpha = false;
    opaque.alphaMultiplier = 0.3f;
    EXPECT_FLOAT_EQ(MobileOSColorElement::ColorFor(opaque, true, Color{1, 0, 0, 0.2f}, black).a, 1.0f);
    MobileOSColorElement faded;
    faded.alphaMultiplier = 0.5f;
    EXPECT_FLOAT_EQ(MobileOSColorElement::ColorFor(faded, true, Color{1, 0, 0, 0.8f}, black).a, 0.4f);
    MobileOSColorElement custom;
    custom.customColor = true;
    custom.lightThemeColor = Color{0, 1, 0, 1};
    EXPECT_EQ(MobileOSColorElement::ColorFor(custom, true, white, black), (Color{0, 1, 0, 1}));
    EXPECT_EQ(MobileOSColorElement::ColorFor(custom, false, white, black), black);

    using Unit = MobileOSPreview::ProgressUnit;
    // r1 times max is the total, whole minutes or kilometres cut down to a multiple of 5, and at
    // least 5; r2 is the share done. Time: 20 * 0.8 = 16, half is 8; 5 * 0.75 = 3.75 shows 3; 3 *
    // 0.5 is raised to 5. Distance: 42 * 0.9 = 37.8 becomes 35; 24 * 0.55 = 13.2 becomes 10, and
    // 2.6 done shows 2.5; 4 is raised to 5, and 1.35 shows 1.25.
    struct Case { Unit unit; int max; float r1, r2; const char* text; };
    for (Case c : {Case{Unit::Time, 20, 0.8f, 0.5f, "8 min / 16 min"}, Case{Unit::Time, 5, 1.0f, 0.75f, "3 min / 5 min"},
                   Case{Unit::Time, 3, 0.5f, 0.25f, "1 min / 5 min"}, Case{Unit::Distance, 42, 0.9f, 0.5f, "17.5km / 35km"},
                   Case{Unit::Distance, 60, 0.7f, 0.33f, "13km / 40km"}, Case{Unit::Distance, 24, 0.55f, 0.26f, "2.5km / 10km"},
                   Case{Unit::Distance, 4, 1.0f, 0.27f, "1.25km / 5km"}}) {
        MobileOSPreview::LiveActivity a;
        a.progressUnit = c.unit;
        a.maxValue = c.max;
        EXPECT_EQ(MobileOSLiveActivity::Progress(a, c.r1, c.r2, "was"), c.text) << c.max;
    }
    MobileOSPreview::LiveActivity odd;
    // A unit outside the enumeration's known values returns the text passed in, so a card keeps
    // what it showed before.
    odd.progressUnit = static_cast<Unit>(5);
    EXPECT_EQ(MobileOSLiveActivity::Progress(odd, 0.7f, 0.5f, "was"), "was");
}

TEST_F(MobileOSPreviewTest, WidgetsFollowThePreviewAndTabletCardsTakeThePhones) {
    Design d;
    d.levels[4] = 1;
    d.values[0] = 1;
    d.colors[1] = Color{0.1f, 0.1f, 0.2f, 0.5f};
    d.colors[2] = Color{0.9f, 0.9f, 1.0f, 1.0f};
    d.values[2] = 1;
    Apply(d);
    auto* clock = preview->GetLockScreen()->content->Find("Clock")->GetComponent<engine::Text>();
    // The clock takes colors[2], the light one, and not the near-black colors[1].
    EXPECT_EQ(clock->GetColor(), d.colors[2]);
    EXPECT_EQ(clock->FontName(), MobileOSPreview::Font);

    auto* tabletArea = GameObject::Create("TabletOsArea", canvas);
    tabletArea->Transform().SetSizeDelta({1200, 900});
    auto* tablet = MobileOSPreview::Build(tabletArea, true);
    Design phone;
    // Gives the phone icon set 2 while the tablet's own design keeps level 0, so the icons on the
    // tablet's cards show which device they came from. The phone has to be updated first, because
    // the cards are filled when the tablet's lock screen opens.
    phone.levels[0] = 2;
    Apply(phone);
    Design tab;
    tab.levels[2] = 1;  // two notification cards
    tablet->UpdateDesign("Slate", "One", tab.levels, tab.values, tab.colors, tabletArea, nullptr, nullptr);
    tablet->ChangePreviewTypeInstantly(1);
    ASSERT_EQ(tablet->GetLockScreen()->notifications.size(), 2u);
    std::set<std::string> phoneTexts;
    for (const auto& n : preview->notifications) phoneTexts.insert(n.text);
    const auto& phoneIcons = preview->iconSets[2].icons;
    for (const auto& card : tablet->GetLockScreen()->notifications) {
        auto* n = card->GetComponent<MobileOSNotification>();
        EXPECT_TRUE(phoneTexts.count(n->text->GetText()));
        EXPECT_NE(std::find(phoneIcons.begin(), phoneIcons.end(), n->icon->GetSprite()), phoneIcons.end());
    }
}
