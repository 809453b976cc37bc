/*
 * Runs a feed of announcement posts and a timed pre-registration offer on a menu panel. Opening
 * the panel starts one routine that reads the posts from the document store, sorts them by date
 * and gives UpdatePost an index; UpdatePost fills the widgets, counts a view and starts the
 * picture download. _posts and _sprites run in parallel, so an index means the same post in both,
 * and _selPost tells a late download whether its post is still on display. Counters are read from
 * the store, changed by one and written back; the settings flags and the post's own count follow
 * only once that write succeeds.
 */
#include "shell/OrlimastDevelopmentPanel.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include <nlohmann/json.hpp>

#include "core/Animations.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "platform/BuildSettings.h"
#include "platform/DocumentStore.h"
#include "shell/MainMenuUI.h"
#include "shell/PictureLoader.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

namespace shell {

namespace {
// Shared by the fades and by the waits that have to cover them: SwitchRoutine waits one length,
// RetryRoutine two.
constexpr float kFade = 0.25f;
constexpr float kTurnSpeed = 200.0f;  // degrees a second, clockwise
constexpr std::size_t kPictureBytes = 4u * 1024u * 1024u;
// LoadPostImage's error text spells this number out, so the two have to change together.
constexpr int kPictureSide = 4096;
constexpr const char* kCheckTimeKey = "last_post_check_time";

// Strings come back without their quotes; other values become their JSON text, so a key stored as
// the number 7 reads as "7".
std::string TextOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// A whole number stored as a number or as its text; false for anything else.
bool ReadCount(const nlohmann::json& value, int& out) {
    if (value.is_number_integer()) {
        // Taken as 64 bits first, so that 3000000000 is refused rather than cut down to fit an
        // int.
        const auto n = value.get<std::int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!value.is_string()) return false;
    const std::string text = value.get<std::string>();
    // from_chars stops at the first character it can't use, so the end must be reached as well:
    // "12" passes, "12x" and " 12" do not. After a refusal the output may already have been
    // overwritten, so callers rely on the return value.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Accepts exactly three whole numbers separated by dots, such as "12.05.2024". Only the shape is
// tested, not whether the day or month exists.
bool ValidDate(const std::string& date) {
    int parts = 0;
    std::size_t start = 0;
    // The bound includes size() so that a trailing dot is noticed: "1.2.3." leaves start at 6,
    // equal to the length, and the empty piece found there rejects the date. With a plain
    // less-than the loop would end with three parts and accept it.
    while (start <= date.size()) {
        const std::size_t dot = date.find('.', start);
        const std::string piece = date.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        int value = 0;
        const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 3;
}

// The general date-and-time form the check time is written and read back in: "MM/dd/yyyy HH:mm:ss".
std::string FormatUtc(double seconds) {
    // Fractions of a second are dropped here; the written form has no place for them.
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M:%S", &tm);
    return buffer;
}

// Reverses FormatUtc; seconds stays untouched when fewer than six numbers are found.
bool ParseUtc(const std::string& text, double& seconds) {
    std::tm tm{};
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute, &second) != 6) return false;
    // tm counts years from 1900 and months from zero, so "03/08/2024 17:00:00" gives year 124 and
    // month 2.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm reads the fields as UTC, where mktime would shift them by the device's time zone.
    seconds = static_cast<double>(timegm(&tm));
    return true;
}

// Fades to white at the given alpha, using the button's own graphic when no image is set; with
// neither it does nothing.
void Tint(engine::Graphic* image, engine::Button* button, float alpha) {
    if (!image && button) image = button->TargetGraphic();
    if (image) engine::Tweens::GraphicColor(image, {1, 1, 1, alpha}, kFade).SetEase(engine::Ease::InOutQuad);
}
}  // namespace

// The link is looked up on the first call and kept in a static, so the returned reference stays
// valid between calls. The two getters below work the same way.
const std::string& OrlimastDevelopmentPanel::GooglePlayLink() {
    static const std::string link = platform::BuildSettings::Get().Link("other_game_google_play");
    return link;
}
const std::string& OrlimastDevelopmentPanel::AppStoreLink() {
    static const std::string link = platform::BuildSettings::Get().Link("other_game_app_store");
    return link;
}
const std::string& OrlimastDevelopmentPanel::SteamLink() {
    static const std::string link = platform::BuildSettings::Get().Link("other_game_steam");
    return link;
}

bool OrlimastDevelopmentPanel::ReadPost(const std::string& id, const std::string& fieldsJson, Post& post, std::string& reason) {
    // The false argument turns exceptions off: broken JSON gives a discarded value, which fails
    // the object test below.
    const auto fields = nlohmann::json::parse(fieldsJson, nullptr, false);
    if (!fields.is_object()) {
        reason = "fields are not an object";
        return false;
    }
    // Presence has to be checked before the reads below, because operator[] on a const JSON object
    // is undefined for an absent key.
    for (const char* name : {"key", "text_en", "text_ru", "image_url", "date", "views", "likes"})
        if (!fields.contains(name)) {
            reason = std::string("missing field ") + name;
            return false;
        }
    post.key = TextOf(fields["key"]);
    post.text_en = TextOf(fields["text_en"]);
    post.text_ru = TextOf(fields["text_ru"]);
    post.image_url = TextOf(fields["image_url"]);
    post.date = TextOf(fields["date"]);
    if (!ReadCount(fields["views"], post.views) || !ReadCount(fields["likes"], post.likes)) {
        reason = "views or likes is not a whole number";
        return false;
    }
    if (!ValidDate(post.date)) {
        reason = "bad date " + post.date;
        return false;
    }
    if (post.key != id) post.key = id;  // the key addresses the document its counters are written to
    return true;
}

// Pins the given day to 17:00 UTC, then steps back a day at a time until weekday 5, Friday. From a
// Wednesday that takes five steps, from a Friday none, and the input's time of day does not
// matter.
double OrlimastDevelopmentPanel::GetLastPostTime(double utcSeconds) {
    const std::time_t now = static_cast<std::time_t>(utcSeconds);
    std::tm tm{};
    gmtime_r(&now, &tm);
    tm.tm_hour = 17;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    std::time_t t = timegm(&tm);
    for (;;) {
        std::tm day{};
        gmtime_r(&t, &day);
        if (day.tm_wday == 5) return static_cast<double>(t);
        // Days in UTC have no clock changes, so subtracting 86400 seconds keeps the time at 17:00.
        t -= 24 * 60 * 60;
    }
}

// Posts are sorted oldest first, so down moves towards older ones and up towards newer ones.
void OrlimastDevelopmentPanel::Start() {
    if (downButton) downButton->onClick.AddListener([this] { SwitchPost(-1); });
    if (upButton) upButton->onClick.AddListener([this] { SwitchPost(1); });
    if (likesButton) likesButton->onClick.AddListener([this] { LikeClick(); });
    if (checkOnStart) CheckPreRegisterShowPanel();
}

void OrlimastDevelopmentPanel::TurnMark(engine::GameObject* mark) {
    if (!mark) return;
    auto& t = mark->Transform();
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02 s
    // turns the mark by 4 degrees.
    t.SetRotation(t.Rotation() - kTurnSpeed * engine::Time::DeltaTime());
}

void OrlimastDevelopmentPanel::Update() {
    // Polled before the early return below, so the store is served even when no pre-registration
    // is under way.
    platform::DocumentStore::Instance().Poll();
    if (!_preRegisterClicked) return;
    TurnMark(preRegisterLoadingBar);
    _preRegisterTime += engine::Time::DeltaTime();
    // Four seconds after the click the wait gives way to the success text. Jumping the clock to 10
    // leaves this range at once, so the gems are added a single time.
    if (_preRegisterTime >= 4 && _preRegisterTime < 10) {
        _preRegisterTime = 10;
        ui::Fade::Out(preRegisterWaitCg, kFade);
        ui::Fade::In(preRegisterSuccess, kFade, kFade);
        Data::AddIntSetting("Gems", 50, 0);
        Data::SetBoolSetting("orlimast_pre_registered", true);
    }
    // About one more second passes, from 10 to 11, in which the spinner keeps turning while it
    // fades. The clock keeps its value afterwards, and that is what stops PreRegisterClick from
    // starting again.
    if (_preRegisterTime > 11) _preRegisterClicked = false;
}

void OrlimastDevelopmentPanel::OnPanelOpened() {
    // Set before the routine starts, so reopening the panel during a fetch does not start a second
    // one. After a failure the way back is TryAgainButtonClick, which does not look at this flag.
    if (_fetchStarted) return;
    _fetchStarted = true;
    StartRoutine(FetchPostsIEnumerator(this));
}

// Bridges the store's callback and the screen: FetchPosts sets one of two flags, and this routine
// turns the ring each frame until it sees either. Success shows the feed, failure the error text
// and the retry button.
engine::Routine OrlimastDevelopmentPanel::FetchPostsIEnumerator(OrlimastDevelopmentPanel* self) {
    // A retry comes through here too; an error left over from the last attempt would end the wait
    // below at once.
    self->_fetchError = false;
    self->FetchPosts();
    while (!self->_postsFetched && !self->_fetchError) {
        self->TurnMark(self->postLoadingBar);
        co_await engine::NextFrame();
    }
    if (self->postLoadingBar) Animations::CloseImage(self->postLoadingBar->GetComponent<engine::Image>(), kFade);
    // The ring goes on turning while it fades out.
    for (float t = 0; t < kFade; t += engine::Time::DeltaTime()) {
        self->TurnMark(self->postLoadingBar);
        co_await engine::NextFrame();
    }
    if (self->_fetchError) {
        Animations::OpenImage(self->loadingErrorImage, kFade, 0, 1);
        ui::Fade::In(self->tryAgainButton, kFade);
        co_return;
    }
    // One empty slot per post, made before UpdatePost can look for a cached picture; null means
    // not loaded yet.
    self->_sprites.assign(self->_posts.size(), nullptr);
    ui::Fade::In(self->postCg, kFade);
    ui::Fade::In(self->pageTextCg, kFade);
    if (self->_posts.empty()) co_return;
    // Starts at the oldest post not yet viewed, or at the newest if the others have all been seen.
    // With five posts of which 0 and 1 are viewed, index 2 is chosen. The empty feed has already
    // returned, so the index cannot be -1.
    int chosen = static_cast<int>(self->_posts.size()) - 1;
    for (int i = 0; i + 1 < static_cast<int>(self->_posts.size()); ++i)
        if (!Data::GetBoolSetting("post_viewed." + self->_posts[static_cast<std::size_t>(i)].key)) {
            chosen = i;
            break;
        }
    self->UpdatePost(chosen);
}

void OrlimastDevelopmentPanel::FetchPosts() {
    engine::Log::Info("Fetching posts!");
    // The answer can arrive after the panel is gone, so the callback holds a Ref and tests it
    // before touching any member.
    engine::Ref<OrlimastDevelopmentPanel> self(this);
    platform::DocumentStore::Instance().ReadCollection(
        "posts", [self](bool ok, std::vector<platform::DocumentStore::Document> documents, std::string error) {
            if (!self) return;
            engine::Log::Info("Fetch task finished!");
            if (!ok) {
                engine::Log::Info("Fetch not finished successfully: " + error);
                self->_fetchError = true;
                return;
            }
            for (const auto& document : documents) {
                engine::Log::Info("Adding post: " + document.id);
                Post post;
                std::string reason;
                // A malformed document is skipped, so one bad post cannot keep the feed loading for ever.
                if (!ReadPost(document.id, document.fields.dump(), post, reason)) {
                    engine::Log::Warning("Skipping post " + document.id + ": " + reason);
                    continue;
                }
                self->_posts.push_back(std::move(post));
            }
            // Stable, so posts of the same day keep the order in which the store returned them.
            // ReadPost has already refused dates that are not three numbers.
            std::stable_sort(self->_posts.begin(), self->_posts.end(), [](const Post& a, const Post& b) {
                return TimeController::GetTotalDays(a.date) < TimeController::GetTotalDays(b.date);
            });
            engine::Log::Info("Posts fetched!");
            // Set last, because the waiting routine uses the list as soon as it sees this flag. It
            // is also set when no document was usable, which gives an empty feed and not an error.
            self->_postsFetched = true;
        });
}

void OrlimastDevelopmentPanel::SwitchPost(int id) {
    // id is a step, -1 or 1 from the arrows, and not an index. A step past either end is ignored
    // before any fade starts.
    const int target = _selPost + id;
    if (target < 0 || target >= static_cast<int>(_posts.size())) return;
    StartRoutine(SwitchRoutine(this, id));
}

engine::Routine OrlimastDevelopmentPanel::SwitchRoutine(OrlimastDevelopmentPanel* self, int id) {
    if (self->postCg) engine::Tweens::Fade(self->postCg, 0, kFade).SetEase(engine::Ease::InOutQuad);
    co_await engine::WaitSeconds(kFade);
    // The target is worked out after the wait, when another switch may have finished. With four
    // posts and index 2 shown, two quick presses both pass the first check; the first lands on 3,
    // the second asks for 4 and UpdatePost turns it away.
    self->UpdatePost(self->_selPost + id);
    if (self->postCg) engine::Tweens::Fade(self->postCg, 1, kFade).SetEase(engine::Ease::InOutQuad);
}

// Puts one post on screen: page number, text, counters and picture. An index outside the list
// changes nothing.
void OrlimastDevelopmentPanel::UpdatePost(int id) {
    if (id < 0 || id >= static_cast<int>(_posts.size())) return;
    const Post& post = _posts[static_cast<std::size_t>(id)];
    const int last = static_cast<int>(_posts.size()) - 1;
    engine::Log::Info("Updating post: " + std::to_string(id));
    if (pageText) pageText->SetText(std::to_string(id + 1) + "/" + std::to_string(_posts.size()));
    // The arrow that has nowhere to go dims to 0.2: the down arrow on the first post, the up arrow
    // on the last.
    Tint(downButtonImage, downButton, id == 0 ? 0.2f : 1.0f);
    Tint(upButtonImage, upButton, id == last ? 0.2f : 1.0f);

    std::string body = Data::Language == 1 ? post.text_ru : post.text_en;
    // Post texts carry line breaks as a backslash followed by the letter n; each pair becomes one
    // real newline. The search resumes just after the inserted character.
    for (std::size_t at = body.find("\\n"); at != std::string::npos; at = body.find("\\n", at + 1)) body.replace(at, 2, "\n");
    if (postText) postText->SetText(body);
    if (dateText) dateText->SetText(post.date);

    const bool viewed = Data::GetBoolSetting("post_viewed." + post.key);
    // The reader's own view is shown before it is stored: with 41 on record the label says 42.
    // Once AddView's write succeeds the post holds 42 and is flagged as viewed, so the next
    // showing says 42 again. The 64-bit sum leaves room for the added one.
    if (viewsText) viewsText->SetText(CustomMath::FormatInt(viewed ? post.views : static_cast<std::int64_t>(post.views) + 1));
    if (!viewed) AddView(post.key);

    if (likesText) likesText->SetText(CustomMath::FormatInt(post.likes));
    if (likesFill) {
        // The fill is one widget shared by all posts, so its state and alpha are reset here after
        // whatever fade LikeClick left on it.
        likesFill->Owner()->SetActive(Data::GetBoolSetting("post_liked." + post.key));
        likesFill->SetAlpha(1);
    }

    if (postImageLoadingError) postImageLoadingError->Owner()->SetActive(false);
    // A fade still running for the post shown before (its picture just arrived) must not hide this one's.
    if (postImageLoadingBar) engine::Tweens::Kill(postImageLoadingBar);
    if (postImagePreview) engine::Tweens::Kill(postImagePreview);
    const bool cached = static_cast<std::size_t>(id) < _sprites.size() && _sprites[static_cast<std::size_t>(id)];
    if (cached) {
        if (postImagePreview) {
            postImagePreview->SetSprite(_sprites[static_cast<std::size_t>(id)]);
            postImagePreview->SetColor({1, 1, 1, 1});
        }
        if (postImageLoadingBar) postImageLoadingBar->Owner()->SetActive(false);
    } else {
        // Hides the previous post's picture until LoadPostImage has this one.
        if (postImagePreview) postImagePreview->SetAlpha(0);
        if (postImageLoadingBar) {
            postImageLoadingBar->Owner()->SetActive(true);
            postImageLoadingBar->SetColor({1, 1, 1, 1});
        }
        StartRoutine(LoadPostImage(this, id));
    }
    // Reaching the newest post counts as being up to date; CheckPreRegisterShowPanel compares this
    // time with the last Friday release to decide on the ping.
    if (id == last) Data::SetStringSetting(kCheckTimeKey, FormatUtc(engine::Device::UtcSeconds()));
    _selPost = id;
}

// Lets the store callbacks find a post by key when they finish, without holding a pointer into the
// vector meanwhile. Null when no post has the key.
OrlimastDevelopmentPanel::Post* OrlimastDevelopmentPanel::FindPost(const std::string& key) {
    for (auto& post : _posts)
        if (post.key == key) return &post;
    return nullptr;
}

// Reads the stored counter, writes it back raised by one, and only then marks the post as viewed.
// After a failed read or write the flag stays unset, so the next showing tries again.
void OrlimastDevelopmentPanel::AddView(const std::string& key) {
    // A view still being written is not sent again, so showing the post twice counts it once.
    if (!_viewsInFlight.insert(key).second) return;
    engine::Ref<OrlimastDevelopmentPanel> self(this);
    auto& store = platform::DocumentStore::Instance();
    store.ReadDocument("posts", key, [self, key](bool ok, platform::DocumentStore::Document document, std::string error) {
        if (!self) return;
        int views = 0;
        if (!ok || !document.fields.contains("views") || !ReadCount(document.fields["views"], views)) {
            engine::Log::Warning("Could not read the views of post " + key + ": " + error);
            // Each outcome has to release the key, or later showings would be taken for a write
            // still under way.
            self->_viewsInFlight.erase(key);
            return;
        }
        // Counts on from the value just read, since the one fetched with the feed may be out of
        // date by now.
        platform::DocumentStore::Instance().UpdateField("posts", key, "views", views + 1, [self, key](bool written, std::string) {
            if (!self) return;
            self->_viewsInFlight.erase(key);
            if (!written) return;
            Data::SetBoolSetting("post_viewed." + key, true);
            if (Post* post = self->FindPost(key)) ++post->views;
        });
    });
}

// Switches the like on the current post: a liked post loses one, any other gains one. The label
// moves at once, from 10 to 11 for a new like, while the stored value is left to AddLike.
void OrlimastDevelopmentPanel::LikeClick() {
    if (_selPost < 0 || _selPost >= static_cast<int>(_posts.size())) return;
    const Post& post = _posts[static_cast<std::size_t>(_selPost)];
    // Locked until AddLike has its answer; a second click before then would still read the old
    // flag and send the same change again.
    if (likesButton) likesButton->SetInteractable(false);
    const bool liked = Data::GetBoolSetting("post_liked." + post.key);
    int change = 0;
    if (liked) {
        Animations::CloseImage(likesFill, kFade);
        change = -1;
    } else {
        if (likesFill) {
            likesFill->Owner()->SetActive(true);
            likesFill->SetAlpha(0);
            engine::Tweens::GraphicAlpha(likesFill, 1, kFade);
        }
        if (likesButton) {
            // A small pop: up to 110 percent in 0.15 s, then back to full size in 0.1 s.
            engine::Tweens::NewSequence()
                .Append(engine::Tweens::Scale(&likesButton->Transform(), 1.1f, 0.15f).SetEase(engine::Ease::OutBack))
                .Append(engine::Tweens::Scale(&likesButton->Transform(), 1.0f, 0.1f).SetEase(engine::Ease::OutQuad));
        }
        change = 1;
    }
    if (likesText) likesText->SetText(CustomMath::FormatInt(static_cast<std::int64_t>(post.likes) + change));
    AddLike(post.key, change);
}

// id is the change, 1 or -1, and its sign also decides the new flag. The steps follow AddView:
// read, write, then update the flag and the local count.
void OrlimastDevelopmentPanel::AddLike(const std::string& key, int id) {
    engine::Ref<OrlimastDevelopmentPanel> self(this);
    // Unlocks the button that LikeClick locked. It runs on failure as well as success, otherwise
    // one lost request would leave the button dead.
    auto release = [self] {
        if (self && self->likesButton) self->likesButton->SetInteractable(true);
    };
    platform::DocumentStore::Instance().ReadDocument(
        "posts", key, [self, key, id, release](bool ok, platform::DocumentStore::Document document, std::string error) {
            if (!self) return;
            int likes = 0;
            if (!ok || !document.fields.contains("likes") || !ReadCount(document.fields["likes"], likes)) {
                engine::Log::Warning("Could not read the likes of post " + key + ": " + error);
                release();
                return;
            }
            platform::DocumentStore::Instance().UpdateField(
                "posts", key, "likes", likes + id, [self, key, id, release](bool written, std::string) {
                    if (self && written) {
                        Data::SetBoolSetting("post_liked." + key, id > 0);
                        if (Post* post = self->FindPost(key)) post->likes += id;
                    }
                    release();
                });
        });
}

// False for an index out of range, and also before the fetch, when _sprites is still empty.
bool OrlimastDevelopmentPanel::HasPicture(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < _sprites.size() && _sprites[static_cast<std::size_t>(id)] != nullptr;
}

// Downloads and decodes one picture, caches its sprite, and shows it only if its post is still
// selected. The waits run frame by frame, so the player can page on meanwhile.
engine::Routine OrlimastDevelopmentPanel::LoadPostImage(OrlimastDevelopmentPanel* self, int id) {
    if (!self->_picturesLoading.insert(id).second) co_return;  // one download per picture at a time
    const std::string url = self->_posts[static_cast<std::size_t>(id)].image_url;
    // The bytes come from the network or the game's resources; either way they decode on a worker.
    // Each step's result lives in a task, so nothing dangles if the panel goes meanwhile.
    PictureLoader::Limits limits;
    limits.maxBytes = kPictureBytes;
    limits.maxSide = kPictureSide;
    engine::Task<PictureLoader::Bytes> download = PictureLoader::Fetch(url, limits);
    // All downloads share one ring, so only the selected post's routine turns it; two at once
    // would double its speed.
    auto turn = [self, id] {
        if (self->_selPost == id && self->postImageLoadingBar) self->TurnMark(self->postImageLoadingBar->Owner());
    };
    while (!download.IsDone()) {
        turn();
        co_await engine::NextFrame();
    }
    std::string error = download.Error();
    std::shared_ptr<engine::Texture> texture;
    if (download.Succeeded()) {
        auto decode = PictureLoader::Decode(download.Result(), kPictureSide);
        while (!decode.IsDone()) {
            turn();
            co_await engine::NextFrame();
        }
        if (decode.Succeeded() && decode.Result()) texture = engine::Texture::FromBitmap(std::move(*decode.Result()));
        else error = "not a picture of at most 4096 pixels a side";
    }
    // Released on failure too, so that showing the post again starts a new attempt.
    self->_picturesLoading.erase(id);
    if (!texture) {
        engine::Log::Info("Error loading post image!");
        if (!error.empty()) engine::Log::Warning("Post picture " + url + ": " + error);
        co_return;
    }
    auto sprite = engine::Sprite::Create(texture);
    // Cached even if the player has paged on, so coming back finds the picture ready.
    if (static_cast<std::size_t>(id) < self->_sprites.size()) self->_sprites[static_cast<std::size_t>(id)] = sprite;
    // From here on the shared widgets are touched, and they belong to whichever post is selected.
    if (self->_selPost != id) co_return;
    if (self->postImageLoadingBar) Animations::CloseImage(self->postImageLoadingBar, kFade);
    if (self->postImagePreview) {
        self->postImagePreview->SetSprite(sprite);
        Animations::OpenImage(self->postImagePreview, kFade, 0, 1);
    }
    for (float t = 0; t < kFade; t += engine::Time::DeltaTime()) {
        turn();
        co_await engine::NextFrame();
    }
}

void OrlimastDevelopmentPanel::TryAgainButtonClick() {
    Animations::CloseImage(loadingErrorImage, kFade);
    ui::Fade::Out(tryAgainButton, kFade);
    if (postLoadingBar) Animations::OpenImage(postLoadingBar->GetComponent<engine::Image>(), kFade, kFade, 1);
    StartRoutine(RetryRoutine(this));
}

engine::Routine OrlimastDevelopmentPanel::RetryRoutine(OrlimastDevelopmentPanel* self) {
    // Half a second, to let the fades begun by TryAgainButtonClick finish before a quick failure
    // can start new ones on the same elements.
    co_await engine::WaitSeconds(kFade * 2);
    co_await FetchPostsIEnumerator(self);
}

void OrlimastDevelopmentPanel::CheckPreRegisterShowPanel() {
    StartRoutine(PreRegisterCheck(this));
    double checked = 0;
    const std::string stored = Data::GetStringSetting(kCheckTimeKey);
    // The ping shows when no readable check time is stored or when it lies before the latest
    // Friday 17:00 UTC. Having read the newest post on Thursday, the player sees it on Saturday;
    // after reading again that day, it stays away on Sunday.
    if (stored.empty() || !ParseUtc(stored, checked) || checked < GetLastPostTime(engine::Device::UtcSeconds())) ShowPing();
}

engine::Routine OrlimastDevelopmentPanel::PreRegisterCheck(OrlimastDevelopmentPanel* self) {
    co_await engine::WaitSeconds(kFade);
    // Tested after the wait, so that what happened during that quarter second counts, including
    // panels opened meanwhile.
    if (MainMenuUI::FirstOpen || Data::GetBoolSetting("orlimast_pre_registered") || !self->preRegisterPanel) co_return;
    // Never over a panel the menu opened first (store notices, the poll): those must be read.
    if (self->panels && self->panels->Count() > 0) co_return;
    if (self->panels) self->panels->Open(self->preRegisterPanel);
    else ui::Fade::In(self->preRegisterPanel, kFade);
}

void OrlimastDevelopmentPanel::ShowPing() {
    if (!ping) return;
    ping->SetActive(true);
    // Shrunk to nothing first, so the active object stays invisible for the one second delay
    // before it pops up.
    ping->Transform().SetLocalScale({0, 0});
    engine::Tweens::Scale(&ping->Transform(), 1.0f, 0.25f).SetDelay(1.0f).SetEase(engine::Ease::OutBack);
}

void OrlimastDevelopmentPanel::PreRegisterClick() {
    if (_preRegisterClicked || _preRegisterTime > 0) return;  // the flow runs once per screen
    ui::Fade::Out(preRegisterButtonCg, kFade);
    ui::Fade::In(preRegisterWaitCg, 0.5f, 0.5f);
    // Starts the clock that Update advances; the success text and the gems follow from there.
    _preRegisterClicked = true;
    // The button fades away: keys that were on it go on to the offer's close button.
    auto& events = engine::EventSystem::Instance();
    if (preRegisterPanel && preRegisterButtonCg && events.CurrentSelectedGameObject() == preRegisterButtonCg->Owner())
        if (engine::GameObject* close = preRegisterPanel->Owner()->Find("Panel/Close")) events.SetSelectedGameObject(close);
    engine::Device::OpenURL(engine::Device::PlatformName() == "Android" ? GooglePlayLink() : AppStoreLink());
}

void OrlimastDevelopmentPanel::OpenGooglePlay() { engine::Device::OpenURL(GooglePlayLink()); }
void OrlimastDevelopmentPanel::OpenAppStore() { engine::Device::OpenURL(AppStoreLink()); }
void OrlimastDevelopmentPanel::OpenSteam() { engine::Device::OpenURL(SteamLink()); }

// The platform name has to match exactly; every name other than these two leads to Steam.
void OrlimastDevelopmentPanel::OpenDevelopmentPanel() {
    const std::string platform = engine::Device::PlatformName();
    if (platform == "IPhone") OpenAppStore();
    else if (platform == "Android") OpenGooglePlay();
    else OpenSteam();
}

}  // namespace shell
