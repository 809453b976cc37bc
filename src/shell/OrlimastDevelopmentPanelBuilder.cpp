// The promotion panel's window and the small pre-registration card, built with the UI kit.
#include <memory>
#include <utility>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "ui/ButtonClickOnKey.h"
#include "shell/OrlimastDevelopmentPanel.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

namespace shell {

namespace {
// Adds a group with its starting alpha, so that a whole block can be faded as one.
engine::CanvasGroup* Group(engine::GameObject* object, float alpha) {
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}
}  // namespace

// Creates the component first, then hangs both windows under its holder and stores the widgets the
// component drives. The arrows and the like button get their click handlers in Start, not here;
// adding them here too would make one click act twice.
OrlimastDevelopmentPanel* OrlimastDevelopmentPanel::Build(engine::GameObject* parent, ui::PanelStack* stack, engine::CanvasGroup** panelGroup) {
    // The component lives on an object that stays active, so its fetch and checks run while the panel is shut.
    auto* holder = ui::Child(parent, "Promotion");
    auto* self = holder->AddComponent<OrlimastDevelopmentPanel>();
    // Kept for PreRegisterCheck, which looks at the stack's count before opening the offer through
    // it.
    self->panels = stack;
    // The close handler has to be passed in before BuildPanel has returned the group it closes. It
    // therefore captures a shared slot that is filled right afterwards; the shared pointer keeps
    // that slot alive once Build has returned, where a reference to a local would dangle.
    auto group = std::make_shared<engine::CanvasGroup*>();
    ui::Panel panel = ui::BuildPanel(holder, {.name = "PromotionPanel", .titleKey = "other_game_title", .size = {1240, 760},
                                              .onClose = [stack, group] { if (stack) stack->Close(*group); }});
    *group = panel.group;
    // Optional: a caller that passes no pointer just doesn't get the group.
    if (panelGroup) *panelGroup = panel.group;
    auto* card = panel.content;
    ui::Label(card, {.name = "Tagline", .key = "other_game_tagline", .anchor = {0.5f, 1}, .position = {0, -100}, .size = {1000, 36},
                     .fontSize = ui::type::Small, .color = ui::palette::TextDim});

    // The post: picture on the left, text, date and counters on the right.
    auto* post = ui::Placed(card, "Post", {0.5f, 0.5f}, {0, 10}, {1120, 440});
    // Transparent until FetchPostsIEnumerator has posts to show.
    self->postCg = Group(post, 0);
    auto* frame = ui::Placed(post, "PictureFrame", {0, 0.5f}, {330, 0}, {640, 360});
    ui::Rounded(frame, ui::palette::Ghost, 18);
    // White but with alpha 0, as there is no sprite yet; LoadPostImage or the cached branch of
    // UpdatePost supplies one and makes it visible.
    self->postImagePreview = ui::Picture(frame, {.name = "Picture", .size = {640, 360}, .color = {1, 1, 1, 0}});
    self->postImageLoadingBar = ui::Picture(frame, {.name = "PictureLoading", .sprite = "sprites/icons/ring", .size = {64, 64}});
    self->postImageLoadingError = ui::Label(frame, {.name = "PictureError", .key = "post_picture_error", .size = {600, 40},
                                                   .color = ui::palette::TextDim});
    self->postImageLoadingError->Owner()->SetActive(false);
    // Date and body share the x position 900 and the width 420, so their left-aligned lines start
    // at the same edge.
    self->dateText = ui::Label(post, {.name = "Date", .anchor = {0, 1}, .position = {900, -40}, .size = {420, 36}, .fontSize = ui::type::Small,
                                      .color = ui::palette::AccentCyan, .align = engine::TextAnchor::MiddleLeft});
    // Post texts come from the document store: never markup.
    self->postText = ui::Label(post, {.name = "Body", .anchor = {0, 1}, .position = {900, -190}, .size = {420, 260},
                                      .fontSize = ui::type::Body, .align = engine::TextAnchor::UpperLeft, .wrap = true, .fit = true});
    ui::Picture(post, {.name = "ViewsIcon", .sprite = "sprites/promo/eye", .anchor = {0, 0}, .position = {670, 40}, .size = {36, 36},
                       .color = ui::palette::TextDim});
    self->viewsText = ui::Label(post, {.name = "Views", .anchor = {0, 0}, .position = {760, 40}, .size = {120, 36},
                                       .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft});
    self->likesButton = ui::Button(post, {.name = "Like", .anchor = {0, 0}, .position = {880, 40}, .size = {56, 56},
                                          .color = ui::palette::Ghost});
    // The outline stays in place, and the filled heart of the same size lies over it, switched on
    // for a liked post. Liking therefore only has to show or hide the fill.
    ui::Picture(self->likesButton->Owner(), {.name = "Heart", .sprite = "sprites/promo/heart", .size = {34, 34}, .color = ui::palette::Danger});
    self->likesFill = ui::Picture(self->likesButton->Owner(), {.name = "HeartFill", .sprite = "sprites/promo/heart-fill", .size = {34, 34},
                                                               .color = ui::palette::Danger});
    self->likesFill->Owner()->SetActive(false);
    self->likesText = ui::Label(post, {.name = "Likes", .anchor = {0, 0}, .position = {980, 40}, .size = {120, 36},
                                       .align = engine::TextAnchor::MiddleLeft});

    // Arrows and the page number under the post.
    self->downButton = ui::Button(card, {.name = "Older", .text = "‹", .anchor = {0.5f, 0}, .position = {-120, 150}, .size = {64, 64},
                                         .color = ui::palette::Ghost, .fontSize = 40});
    // Drawn as text glyphs, which is what the dimming at the ends of the feed works on.
    self->upButton = ui::Button(card, {.name = "Newer", .text = "›", .anchor = {0.5f, 0}, .position = {120, 150}, .size = {64, 64},
                                       .color = ui::palette::Ghost, .fontSize = 40});
    // Left and right (arrows, stick, d-pad) page through the posts wherever the keys are in the panel.
    for (auto [arrow, direction] : {std::pair{self->downButton, -1}, std::pair{self->upButton, 1}}) {
        auto* press = arrow->Owner()->AddComponent<ui::ButtonClickOnKey>();
        press->type = ui::ButtonClickOnKey::Type::Axis;
        press->button = "Horizontal";
        // The sign picks the side of the axis: -1 presses the older arrow, 1 the newer one, the
        // same steps Start gives to SwitchPost.
        press->neededValue = direction;
    }
    // Naming the labels makes Tint dim the glyph alone; left unset, it would fall back to the
    // button's own graphic.
    self->downButtonImage = ui::ButtonLabel(self->downButton);
    self->upButtonImage = ui::ButtonLabel(self->upButton);
    auto* page = ui::Placed(card, "Page", {0.5f, 0}, {0, 150}, {140, 40});
    // A group of its own, because the page number sits on the card and not inside the post block;
    // both fade in together after the fetch.
    self->pageTextCg = Group(page, 0);
    self->pageText = ui::LabelOn(page, {.color = ui::palette::TextDim});

    // Loading, error and retry in the middle while no post is shown.
    self->postLoadingBar = ui::Picture(card, {.name = "Loading", .sprite = "sprites/icons/ring", .position = {0, 10}, .size = {80, 80}})->Owner();
    self->loadingErrorImage = ui::Label(card, {.name = "LoadError", .key = "posts_error", .position = {0, 60}, .size = {800, 40},
                                               .color = ui::palette::Danger});
    // Invisible but active; a failed fetch fades it in.
    self->loadingErrorImage->SetAlpha(0);
    auto* retry = ui::Button(card, {.name = "Retry", .key = "try_again", .position = {0, -30}, .size = {260, 60}});
    retry->onClick.AddListener([self] { self->TryAgainButtonClick(); });
    // Transparent and inactive at first, so neither a click nor a key can start a retry before a
    // fetch has failed.
    self->tryAgainButton = Group(retry->Owner(), 0);
    retry->Owner()->SetActive(false);

    // The other game's store pages.
    struct Store {
        const char* name;
        const char* key;
        float x;
        // A pointer to a member function, so one loop can build all three buttons and each still
        // opens its own page.
        void (OrlimastDevelopmentPanel::*open)();
    };
    // Steps of 300 with buttons 270 wide leave a gap of 30 between neighbours.
    for (const Store& s : {Store{"Steam", "store_steam", -300, &OrlimastDevelopmentPanel::OpenSteam},
                           Store{"AppStore", "store_app_store", 0, &OrlimastDevelopmentPanel::OpenAppStore},
                           Store{"GooglePlay", "store_google_play", 300, &OrlimastDevelopmentPanel::OpenGooglePlay}}) {
        // Copied out because s refers to an entry of a temporary list that is gone after the loop,
        // while the click handler lives on.
        auto open = s.open;
        ui::Button(card, {.name = s.name, .key = s.key, .anchor = {0.5f, 0}, .position = {s.x, 60}, .size = {270, 60},
                          .onClick = [self, open] { (self->*open)(); }, .color = ui::palette::Ghost});
    }

    // The pre-registration card opens by itself over the menu; it is not part of the panel.
    auto pre = std::make_shared<engine::CanvasGroup*>();
    // The same shared slot as for the main window, but a separate one, so each close handler shuts
    // its own window.
    ui::Panel offer = ui::BuildPanel(holder, {.name = "PreRegisterPanel", .titleKey = "pre_register_title", .size = {760, 440},
                                              .onClose = [stack, pre] { if (stack) stack->Close(*pre); }});
    *pre = offer.group;
    self->preRegisterPanel = offer.group;
    ui::Picture(offer.content, {.name = "Icon", .sprite = "sprites/promo/other-game", .anchor = {0.5f, 1}, .position = {0, -150},
                                .size = {96, 96}});
    ui::Label(offer.content, {.name = "Offer", .key = "pre_register_offer", .position = {0, -30}, .size = {640, 90},
                              .color = ui::palette::TextDim, .wrap = true});
    auto* button = ui::Button(offer.content, {.name = "PreRegister", .key = "pre_register", .anchor = {0.5f, 0}, .position = {0, 70},
                                              .size = {320, 64}, .onClick = [self] { self->PreRegisterClick(); }});
    // Starts fully visible, unlike the other groups. It sits on the button's own object, which
    // PreRegisterClick compares with the current selection before moving the keys to the close
    // button.
    self->preRegisterButtonCg = Group(button->Owner(), 1);
    // Button, waiting line and success line share the same anchor and position, so each takes the
    // place of the one before as they fade in turn.
    auto* wait = ui::Placed(offer.content, "Waiting", {0.5f, 0}, {0, 70}, {640, 64});
    self->preRegisterWaitCg = Group(wait, 0);
    // The object again, for Update to turn while the offer's clock runs.
    self->preRegisterLoadingBar = ui::Picture(wait, {.name = "Spinner", .sprite = "sprites/icons/ring", .anchor = {0, 0.5f},
                                                     .position = {60, 0}, .size = {48, 48}})->Owner();
    ui::Label(wait, {.name = "Text", .key = "pre_register_wait", .position = {40, 0}, .size = {500, 48}, .color = ui::palette::TextDim});
    wait->SetActive(false);
    auto* success = ui::Placed(offer.content, "Success", {0.5f, 0}, {0, 70}, {640, 64});
    self->preRegisterSuccess = Group(success, 0);
    ui::Label(success, {.name = "Text", .key = "pre_register_done", .size = {640, 64}, .color = ui::palette::Success, .bold = true});
    // Stays off until Update reaches the four-second mark.
    success->SetActive(false);
    return self;
}

}  // namespace shell
