#pragma once
// Developer builds only: the console of the developer screen. One input line, one output text that
// reads as a running log, and a few decorations tinted with the save colour "DevUtileColor". A line is
// split at every "."; part 0 (lower-cased) is the command, the parts after it its arguments, as typed.
// Every failure of a command appends one exception reply and stores nothing.
#ifdef PF_DEVELOPER_BUILD
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Data.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Graphic;
class InputField;
class ScrollRect;
class Text;
}  // namespace engine

namespace Utils {

// A command's failure: its reply reads "Exception occured: " + kind + ": " + message.
struct ConsoleError : std::runtime_error {
    ConsoleError(std::string kind, const std::string& message) : std::runtime_error(message), kind(std::move(kind)) {}
    std::string kind;
};

class DevellopingUtile : public engine::Component {
public:
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Text> output;
    engine::Ref<engine::ScrollRect> outputScroll;  // follows the newest reply
    engine::Ref<engine::GameObject> logPanel;      // shown by "log"
    std::vector<engine::Ref<engine::Graphic>> tinted;
    std::string commandsList;                      // the text "commands" shows

    static constexpr std::size_t ShownLines = 240;  // the newest lines of the output the view shows

    static DevellopingUtile* Instance() { return _instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    // Runs the input line (the submit control), clears the field and keeps its focus.
    void Launch();
    // Runs one line: appends its reply to the output (or replaces the output for "clear" and "commands").
    void Execute(std::string_view line);
    // Tints every decoration with "DevUtileColor".
    void UpdateColor();
    // The timed quit: a countdown of three seconds in the output, then the application quits.
    void CloseApp();

    const std::string& Output() const { return _output; }
    const std::map<std::string, Data::Color>& Colors() const { return _colors; }

    // Locale-free parsers of the console ("setfloat" takes "," as its decimal mark); throw ConsoleError.
    static int ParseInt(const std::string& text);
    static std::int64_t ParseLong(const std::string& text);
    static float ParseFloat(const std::string& text);
    static bool ParseBool(const std::string& text);
    // The shortest text that reads back as the same float ("1", "1.5", "1e+20").
    static std::string FloatText(float value);
    // The day number of a date: day + 365 x year - 734380 + the lengths of the months before it.
    static std::int64_t TotalDays(std::int64_t day, int month, std::int64_t year);

private:
    void Run(const std::vector<std::string>& parts);
    void Append(const std::string& reply);
    void ShowOutput();
    engine::Routine CloseRoutine();

    static inline DevellopingUtile* _instance = nullptr;
    std::map<std::string, Data::Color> _colors;
    std::string _output;
    int _scrollToEnd = 0;  // frames left to follow the newest reply while the layout grows
    bool _refocus = false;
};

}  // namespace Utils
#endif
