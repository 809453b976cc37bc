#pragma once
// The mock desktop's mail: two built-in mailboxes (incoming and sent) and, at app level 3, favourites
// in the order they were marked; a mail opens in a reading pane with its From/To header. Nothing is
// written, sent or stored: favourites last as long as the screen.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

class OSApp;
class OSEmailRow;

class OSEmailApp : public engine::Component {
public:
    struct Email {
        std::string Adress, Nickname, Title, Text;
        bool IsIncoming = true;
        bool operator==(const Email&) const = default;
    };
    struct Mailboxes {
        std::vector<Email> incoming, sent;
        std::string ownAddress;
    };
    static constexpr const char* CompanyName = "Halvaren Inc.";
    static constexpr const char* HeaderFormat = "From: {0}  -  {1}\nTo: {2}  -  {3}";
    // As many rows as the longest list (the favourites can hold every mail).
    static constexpr int RowCount = 7;

    // The mails of resources/MockDesktop/mails.json; empty boxes when it cannot be read (logged).
    static Mailboxes Load();
    // The reading pane's header of a mail.
    static std::string Header(const Email& mail, const std::string& ownAddress);
    static OSEmailApp* Build(OSApp* window, engine::GameObject* content);

    std::vector<Email> _incomingMails, _sentMails, _favouriteMails;
    std::string _ownAddress;
    std::vector<engine::Ref<OSEmailRow>> rows;
    int _selSection = 0;
    int _level = 0, _appDesignLevel = 0;
    bool _isLight = true;
    engine::Color _defaultColor, _selectedColor;
    std::array<engine::Ref<engine::Image>, 3> sectionButtons;
    std::array<engine::Ref<engine::Image>, 3> sectionIcons;
    engine::Ref<engine::GameObject> sectionsPanel;
    engine::Ref<engine::CanvasGroup> mailList;
    engine::Ref<engine::GameObject> rowsParent;
    engine::Ref<engine::Image> favouritesHeaderIcon;
    engine::Ref<engine::CanvasGroup> previewPanel;
    engine::Ref<engine::Text> previewTitle, previewHeader, previewText;
    engine::Ref<OSApp> _osApp;

    void OpenApp(int appDesignLevel, bool isLight);
    void CloseApp() {}
    void SelectSection(int id);
    void ClickEmail(int id);
    void CloseEmailpreview();
    // `row` is the row whose mark changed (the one to hide when unmarked in favourites).
    void Favourite(int id, bool b, OSEmailRow* row = nullptr);
    bool PreviewOpen() const;
    // The list of the selected section.
    const std::vector<Email>& Shown() const;

private:
    void ListRows();
    void LayOutRows();
};
