/*
 * Shows one song in the player's lists, with a pulsing indicator while it is the current one and a
 * heart for its like. The row keeps only its index and the indicator's state. Song data, likes and
 * the current song are read from OSMusicApp, and clicks are passed back to it. Play() and Stop()
 * are driven by the player, and Update() animates the indicator between them.
 */
#include "previews/OSMusicTrackRow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSMusicApp.h"

using engine::Color;

void OSMusicTrackRow::Initialize(int id) {
    _id = id;
    const auto& song = OSMusicApp::GetTrack(id);
    if (cover) cover->SetSprite(song.albumCover);
    if (title) title->SetText(song.title);
    if (author) author->SetText(song.author);
    // A negative id becomes a huge unsigned number in the cast, so this one comparison rejects
    // both ends of the range.
    const bool liked = static_cast<std::size_t>(id) < OSMusicApp::Likes.size() && OSMusicApp::Likes[static_cast<std::size_t>(id)];
    if (likeButton) OSDesktopParts::Paint(likeButton.Get(), liked ? likeColor : Color{1, 1, 1, 50.0f / 255.0f});
}

void OSMusicTrackRow::UpdateDesign(int designLevel, bool isLight, const std::string& font) {
    _inactiveLikeColor = isLight ? Color{0, 0, 0, 30.0f / 255.0f} : Color{1, 1, 1, 50.0f / 255.0f};
    const bool liked = static_cast<std::size_t>(_id) < OSMusicApp::Likes.size() && OSMusicApp::Likes[static_cast<std::size_t>(_id)];
    if (auto* like = likeButton.Get()) {
        engine::Tweens::Kill(like);
        OSDesktopParts::Paint(like, LikeColour(liked));
    }
    const bool rounded = designLevel >= 1;
    if (background) {
        // The multiplier of 100 shrinks the sliced corners until they look square, and 2 keeps
        // them rounded.
        background->SetPixelsPerUnitMultiplier(rounded ? 2.0f : 100.0f);
        OSDesktopParts::Paint(background.Get(), isLight ? Color{0, 0, 0, 20.0f / 255.0f} : Color{1, 1, 1, 30.0f / 255.0f});
    }
    if (coverMask) coverMask->SetPixelsPerUnitMultiplier(rounded ? 2.5f : 100.0f);
    const Color base = isLight ? Color::Black() : Color::White();
    if (title) {
        title->SetColor(Color{base.r, base.g, base.b, isLight && rounded ? 200.0f / 255.0f : 1.0f});
        title->SetFont(font);
    }
    if (author) {
        author->SetColor(Color{base.r, base.g, base.b, rounded ? (isLight ? 150.0f : 200.0f) / 255.0f : 1.0f});
        author->SetFont(font);
    }
}

// On a paused row this only lifts the pause, so the indicator goes on from its present size.
// Otherwise it starts anew from scale 0 and grows in Update().
void OSMusicTrackRow::Play() {
    if (_isPaused) {
        _isPaused = false;
        return;
    }
    _isPlaying = true;
    _isUp = true;
    if (auto* i = indicator.Get()) {
        // A shrink still running from Stop() would hide the indicator when it completes.
        engine::Tweens::Kill(&i->Owner()->Transform());
        i->Owner()->SetActive(true);
        i->Owner()->Transform().SetLocalScale({0, 0});
    }
}

// Both flags are cleared, so the next Play() counts as a new start and not as a resume. Without
// animations the indicator vanishes at once, otherwise it shrinks for 0.1 s and is then hidden.
void OSMusicTrackRow::Stop() {
    _isPlaying = false;
    _isPaused = false;
    auto* i = indicator.Get();
    if (!i) return;
    auto* rect = &i->Owner()->Transform();
    engine::Tweens::Kill(rect);
    auto* app = OSMusicApp::Instance;
    if (!app || app->AnimationsLevel() == 0) {
        i->Owner()->SetActive(false);
        return;
    }
    engine::Tweens::Scale(rect, 0.0f, 0.1f).OnComplete([ref = engine::Ref<engine::Image>(i)] {
        if (auto* g = ref.Get()) g->Owner()->SetActive(false);
    });
}

// Swings the scale between 0.3 and 1, with the first rise coming from 0. Clamping turns the
// direction exactly at the limit: from 0.95 a step of 0.1 gives 1, and the next frame shrinks.
void OSMusicTrackRow::Update() {
    if (!_isPlaying || _isPaused) return;
    auto* i = indicator.Get();
    if (!i) return;
    auto& rect = i->Owner()->Transform();
    float scale = rect.LocalScale().x;
    const float step = animSpeed * engine::Time::DeltaTime();
    if (_isUp) {
        scale = std::min(1.0f, scale + step);
        if (scale >= 1.0f) _isUp = false;
    } else {
        scale = std::max(0.3f, scale - step);
        if (scale <= 0.3f) _isUp = true;
    }
    rect.SetLocalScale({scale, scale});
}

void OSMusicTrackRow::OnClick() {
    auto* app = OSMusicApp::Instance;
    if (!app) return;
    if (_id == app->_currentSong) app->ClickPlayButton();
    else app->PlaySong(_id);
}

void OSMusicTrackRow::OnLikeClick() {
    auto* app = OSMusicApp::Instance;
    if (!app || static_cast<std::size_t>(_id) >= OSMusicApp::Likes.size()) return;
    // The player flips the stored like, so it has to be read after this call.
    app->ListLikeClick(_id);
    const bool liked = OSMusicApp::Likes[static_cast<std::size_t>(_id)];
    if (auto* like = likeButton.Get()) {
        engine::Tweens::Kill(like);
        if (app->AnimationsLevel() == 0) OSDesktopParts::Paint(like, LikeColour(liked));
        else
            engine::Tweens::Colour([like] { return like->GetColor(); }, [like](Color c) { OSDesktopParts::Paint(like, c); }, LikeColour(liked), 0.25f,
                                   like, like, "color")
                .SetEase(engine::Ease::InOutSine);
    }
    // In the liked list an unliked row leaves at once, and it must be inactive before the others
    // close up.
    if (isFavourite && !liked) {
        Owner()->SetActive(false);
        app->LayOutRows();
    }
}
