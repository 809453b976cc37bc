#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace ui {
class PanelStack;
}

namespace shell {

// The menu's panel about the studio's other game: a small feed of announcement posts read from the
// document store (views, likes, pictures), its store links, and a pre-registration offer worth 50 gems.
// What must outlive the screen (views, likes, the pre-registration) lives in the settings record.
class OrlimastDevelopmentPanel : public engine::Component {
public:
    struct Post {
        std::string key;
        std::string text_en;
        std::string text_ru;
        std::string image_url;
        std::string date;
        int views = 0;
        int likes = 0;
    };

    static const std::string& GooglePlayLink();
    static const std::string& AppStoreLink();
    static const std::string& SteamLink();

    // Interface elements, set by the builder.
    engine::GameObject* postLoadingBar = nullptr;
    engine::Graphic* loadingErrorImage = nullptr;
    engine::CanvasGroup* tryAgainButton = nullptr;
    engine::CanvasGroup* postCg = nullptr;
    engine::CanvasGroup* pageTextCg = nullptr;
    engine::Text* pageText = nullptr;
    engine::Button* downButton = nullptr;
    engine::Button* upButton = nullptr;
    engine::Graphic* downButtonImage = nullptr;  // what dims on the first post (the button's own graphic if unset)
    engine::Graphic* upButtonImage = nullptr;
    engine::Text* postText = nullptr;
    engine::Text* dateText = nullptr;
    engine::Text* viewsText = nullptr;
    engine::Text* likesText = nullptr;
    engine::Image* likesFill = nullptr;
    engine::Button* likesButton = nullptr;
    engine::Graphic* postImageLoadingError = nullptr;
    engine::Image* postImagePreview = nullptr;
    engine::Image* postImageLoadingBar = nullptr;
    engine::CanvasGroup* backgroundCg = nullptr;
    engine::CanvasGroup* preRegisterPanel = nullptr;
    engine::CanvasGroup* preRegisterButtonCg = nullptr;
    engine::CanvasGroup* preRegisterWaitCg = nullptr;
    engine::GameObject* preRegisterLoadingBar = nullptr;
    engine::CanvasGroup* preRegisterSuccess = nullptr;
    engine::GameObject* ping = nullptr;
    ui::PanelStack* panels = nullptr;  // the screen's stack: the offer opens through it and takes the keys
    bool checkOnStart = false;         // run the menu-open checks when the component starts

    // Builds the panel (hidden) and the pre-registration card under `parent`; closing goes through
    // the screen's panel stack. `panelGroup` receives the panel's group for opening it.
    static OrlimastDevelopmentPanel* Build(engine::GameObject* parent, ui::PanelStack* stack, engine::CanvasGroup** panelGroup = nullptr);

    void Start() override;
    void Update() override;

    // Controls.
    void PreRegisterClick();
    void OpenGooglePlay();
    void OpenAppStore();
    void OpenSteam();
    void OpenDevelopmentPanel();
    void TryAgainButtonClick();
    void LikeClick();

    // The first opening of the panel starts the fetch; later openings show what was fetched.
    void OnPanelOpened();
    // Run when the menu opens: the pre-registration offer 0.25 s later, and the ping while a newer post may wait.
    void CheckPreRegisterShowPanel();
    void ShowPing();
    void SwitchPost(int id);
    void UpdatePost(int id);

    // The most recent Friday 17:00 UTC on or before the given UTC moment's day (seconds since 1970).
    static double GetLastPostTime(double utcSeconds);
    // A post from a document; false (with the reason) when a field is missing or malformed.
    static bool ReadPost(const std::string& id, const std::string& fieldsJson, Post& post, std::string& reason);

    const std::vector<Post>& Posts() const { return _posts; }
    int SelectedPost() const { return _selPost; }
    bool PostsFetched() const { return _postsFetched; }
    bool FetchError() const { return _fetchError; }
    bool HasPicture(int id) const;

private:
    static engine::Routine FetchPostsIEnumerator(OrlimastDevelopmentPanel* self);
    static engine::Routine SwitchRoutine(OrlimastDevelopmentPanel* self, int id);
    static engine::Routine LoadPostImage(OrlimastDevelopmentPanel* self, int id);
    static engine::Routine RetryRoutine(OrlimastDevelopmentPanel* self);
    static engine::Routine PreRegisterCheck(OrlimastDevelopmentPanel* self);
    void FetchPosts();
    void AddView(const std::string& key);
    void AddLike(const std::string& key, int id);
    void TurnMark(engine::GameObject* mark);
    Post* FindPost(const std::string& key);

    std::vector<Post> _posts;
    std::vector<std::shared_ptr<engine::Sprite>> _sprites;
    bool _fetchError = false;
    bool _postsFetched = false;
    bool _fetchStarted = false;
    int _selPost = 0;
    bool _preRegisterClicked = false;
    float _preRegisterTime = 0;
    std::set<std::string> _viewsInFlight;
    std::set<int> _picturesLoading;
};

}  // namespace shell
