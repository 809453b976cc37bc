#pragma once
// The mock desktop's music player: a catalogue of our own songs, a player view, all songs, liked songs
// and, at app level 3, the lyrics. No sound plays: playing is a timer that fills the progress bar over
// the song's length and then moves on. It writes the current song into the desktop's music widget,
// whose button plays and pauses. It sits on the mock layer's always-active root with its window by
// reference, so the widget works before the player first opens and a song goes on while it is hidden.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class OSApp;
class OSMusicTrackRow;

class OSMusicApp : public engine::Component {
public:
    struct Song {
        std::string title, author;
        std::shared_ptr<engine::Sprite> albumCover;
        int length = 0;  // seconds
        std::string text;
    };

    static inline OSMusicApp* Instance = nullptr;
    static inline std::vector<bool> Likes;

    // The catalogue of resources/MockDesktop/songs.json (empty, and logged, when it cannot be read).
    static std::vector<Song> LoadSongs();
    static OSMusicApp* Build(OSApp* window, engine::GameObject* content, engine::GameObject* host, engine::GameObject* widget,
                             std::vector<Song> songs);
    static const Song& GetTrack(int id);
    // The seconds a song's bar fills over: below 1 s reads as 1 s.
    static float Length(const Song& song);

    std::vector<Song> songs;
    std::vector<engine::Ref<OSMusicTrackRow>> rows;
    bool _inited = false;
    int _currentSong = 0;
    float _songTime = 0.0f;
    bool _isPlaying = false;
    int _selSection = 0;
    int _level = 0, _appsDesignLevel = 0;
    bool _isLight = true;
    engine::Color accentColor{0.98f, 0.33f, 0.45f, 1};

    // The player view.
    engine::Ref<engine::CanvasGroup> playerView, songList;
    engine::Ref<engine::GameObject> coverGroup, rowsParent, sectionsPanel;
    engine::Ref<engine::Image> cover, progressBar, likeButton, previousButton, playButton, nextButton;
    engine::Ref<engine::Text> title, author, lyrics;
    std::array<engine::Ref<engine::Image>, 4> sectionButtons;
    // The desktop widget.
    engine::Ref<engine::Text> widgetTitle, widgetAuthor;
    engine::Ref<engine::Image> widgetPauseIcon, widgetPlayIcon, widgetCover, widgetPlayed;
    engine::Ref<OSApp> _osApp;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OpenApp(int appDesignLevel, bool isLight);
    void CloseApp();
    void ClickPlayButton();
    void ChangeSong(int id);
    void PlaySong(int id);
    void SelectSection(int id);
    void LikeClick();
    void ListLikeClick(int id);
    // Rows shown in a list close up over hidden ones.
    void LayOutRows();
    int AnimationsLevel() const;

private:
    engine::Color SectionColour() const;
    void ShowProgress();
};
