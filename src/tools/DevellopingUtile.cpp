/*
 * Turns typed lines into reads and writes of the data store, small application actions and a
 * growing text log. Launch takes the line from the input field, Execute splits it, and Run picks
 * the command and calls the store. The parsers and Part report bad input by throwing ConsoleError,
 * which Execute alone turns into a reply. Replies collect in _output; ShowOutput puts its tail on
 * screen and sets a frame counter that Update uses to keep the view at the end. Awake has to run
 * before any command, as it fills the colour table and takes over the initial text.
 */
#include "tools/DevellopingUtile.h"

#ifdef PF_DEVELOPER_BUILD
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "core/CustomDebug.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "shell/SceneController.h"

namespace Utils {

namespace {

// A text no store entry can hold by accident: "absent" for the string reads.
const std::string kAbsent("\x01\x02" "absent" "\x02\x01", 10);

// Changes only the letters A to Z, so the result doesn't depend on the locale and the bytes of
// UTF-8 characters stay as they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Trim(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(begin, end - begin);
}

// Returns at least one part and keeps empty ones: "a..b" gives "a", "" and "b", and an empty text
// gives one empty part. Run relies on this when it reads parts[0] without a check.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Stands in for plain indexing so that a missing argument becomes a reply in the log. Index 0 is
// the command, so "setint.coins" fails on part 2.
const std::string& Part(const std::vector<std::string>& parts, std::size_t index) {
    if (index >= parts.size())
        throw ConsoleError("IndexOutOfRangeException", "the command needs part " + std::to_string(index) + ", none was typed");
    return parts[index];
}

// The whole text has to be a number: "12x" stops before the end and is a format error, as is an
// empty text. A leading plus is skipped by hand because from_chars accepts only a minus.
template <typename T>
T ParseInteger(const std::string& typed, const char* kind) {
    const std::string text = Trim(typed);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    T value{};
    const auto [ptr, error] = std::from_chars(begin, end, value);
    // Tested first because from_chars leaves value unchanged when it is out of range; 99999999999
    // read as an int ends here.
    if (error == std::errc::result_out_of_range)
        throw ConsoleError("OverflowException", "\"" + typed + "\" is out of range for " + kind);
    if (begin == end || error != std::errc() || ptr != end)
        throw ConsoleError("FormatException", "\"" + typed + "\" is not " + kind);
    return value;
}

// The quote goes around each element by way of the separator: with a double quote, a and b become
// "a", "b". An empty list still yields the two outer quotes, so callers test for emptiness
// themselves.
template <typename T>
std::string Join(const std::vector<T>& values, const char* quote) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += std::string(quote) + ", " + quote;
        if constexpr (std::is_same_v<T, std::string>) out += values[i];
        else out += std::to_string(values[i]);
    }
    return std::string(quote) + out + quote;
}

// February has 28 days in every year, so the day number counts no leap days.
constexpr std::array<int, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

int DevellopingUtile::ParseInt(const std::string& text) { return ParseInteger<int>(text, "an int"); }

std::int64_t DevellopingUtile::ParseLong(const std::string& text) { return ParseInteger<std::int64_t>(text, "a long"); }

// The comma exists because Execute cuts the line at dots: "setfloat.speed.1,5" stores 1.5, while
// "setfloat.speed.1.5" reaches this parser as just "1". A second mark, as in "1,000,5", is a
// format error.
float DevellopingUtile::ParseFloat(const std::string& typed) {
    std::string text = Trim(typed);
    for (auto& c : text)
        if (c == ',') c = '.';
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    float value = 0;
    // The fixed format takes no exponent, so "1e5" stops at the e and is refused, even though
    // FloatText may print a value in that form.
    const auto [ptr, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    // Words such as "inf" and "nan" parse without an error, so the finite test is what keeps them
    // out of the store.
    if (error == std::errc::result_out_of_range || (error == std::errc() && !std::isfinite(value)))
        throw ConsoleError("OverflowException", "\"" + typed + "\" is out of range for a float");
    if (begin == end || error != std::errc() || ptr != end) throw ConsoleError("FormatException", "\"" + typed + "\" is not a float");
    return value;
}

// Case and outer blanks don't matter, but "1", "0" and "yes" are refused.
bool DevellopingUtile::ParseBool(const std::string& typed) {
    const std::string text = Lower(Trim(typed));
    if (text == "true") return true;
    if (text == "false") return false;
    throw ConsoleError("FormatException", "\"" + typed + "\" is not true or false");
}

// Without a format or precision, to_chars picks the shortest digits that give the same float back,
// independent of the locale.
std::string DevellopingUtile::FloatText(float value) {
    char buffer[64];
    const auto [ptr, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

// Only the month is checked, because it bounds the loop over the table; the day is added as given.
// For day 1, month 3, year 2024 the sum is 1 + 738760 - 734380 + 31 + 28 = 4440.
std::int64_t DevellopingUtile::TotalDays(std::int64_t day, int month, std::int64_t year) {
    if (month < 1 || month > 12) throw ConsoleError("ArgumentOutOfRangeException", "month " + std::to_string(month) + " is not 1..12");
    std::int64_t total = day + 365 * year - 734380;
    for (int m = 0; m < month - 1; ++m) total += kMonthDays[static_cast<std::size_t>(m)];
    return total;
}

void DevellopingUtile::Awake() {
    _instance = this;
    // The names have to be lower case, because "setcolor" lowers what was typed before it looks
    // here.
    _colors = {
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"yellow", {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
        {"purple", {1, 0, 1, 1}},
        {"orange", {1, 0.5f, 0, 1}},
    };
    // The text already on the output component becomes the start of the log, so the first reply is
    // added below it.
    if (auto* text = output.Get()) _output = text->GetText();
}

void DevellopingUtile::Start() {
    UpdateColor();
    if (auto* field = input.Get()) {
        // The submitted text is ignored because Launch reads the field itself, which lets another
        // control call Launch too.
        field->onSubmit.AddListener([this](const std::string&) { Launch(); });
        engine::EventSystem::Instance().SetSelectedGameObject(field->Owner());
        field->ActivateInputField();
    }
}

void DevellopingUtile::OnDestroy() {
    // The test matters when a new console wakes before the old one is destroyed: the old one must
    // not clear the pointer to its successor.
    if (_instance == this) _instance = nullptr;
}

void DevellopingUtile::Update() {
    // The layout has grown by then: the view follows the newest reply.
    if (_scrollToEnd > 0) {
        // Position 0 is the bottom of the scroll view.
        if (auto* scroll = outputScroll.Get()) scroll->SetVerticalNormalizedPosition(0);
        --_scrollToEnd;
    }
    // Focus returns here, on a later update, because Launch can run inside the field's own submit
    // event.
    if (_refocus) {
        _refocus = false;
        if (auto* field = input.Get()) {
            engine::EventSystem::Instance().SetSelectedGameObject(field->Owner());
            field->ActivateInputField();
        }
    }
}

void DevellopingUtile::UpdateColor() {
    // White is the fallback while no colour has been saved.
    const auto c = Data::GetColor("DevUtileColor", Data::Color{1, 1, 1, 1});
    for (auto& ref : tinted)
        if (auto* graphic = ref.Get()) graphic->SetColor(engine::Color{c.r, c.g, c.b, c.a});
}

void DevellopingUtile::Launch() {
    std::string line;
    if (auto* field = input.Get()) {
        line = field->GetText();
        // Cleared before the command runs, and without raising the field's change event. With no
        // input field the line stays empty and gets the unknown command reply.
        field->SetTextWithoutNotify("");
    }
    Execute(line);
    _refocus = true;
}

// No standard exception leaves this method, so a bad command costs one reply and the console goes
// on. ConsoleError has to be caught first: it derives from std::exception, and the general handler
// would lose its kind.
void DevellopingUtile::Execute(std::string_view line) {
    try {
        Run(Split(line, '.'));
    } catch (const ConsoleError& error) {
        Append("\n\n> Exception occured: " + error.kind + ": " + error.what());
    } catch (const std::exception& error) {
        Append(std::string("\n\n> Exception occured: Exception: ") + error.what());
    }
    ShowOutput();
}

void DevellopingUtile::Append(const std::string& reply) { _output += reply; }

void DevellopingUtile::ShowOutput() {
    // The view shows the newest lines only: a log of thousands of replies would cost every frame its
    // layout and drawing. The output itself keeps everything until "clear" or "commands".
    std::size_t start = 0, lines = 0;
    // Walks back from the end and stops at the 240th line break, so exactly 240 lines follow it.
    // Replies usually open with two breaks, and the blank line counts too, which leaves room for
    // about 120 short replies. A start of 0 means that nothing was cut.
    for (std::size_t i = _output.size(); i-- > 0;)
        if (_output[i] == '\n' && ++lines == ShownLines) {
            start = i + 1;
            break;
        }
    if (auto* text = output.Get()) text->SetText(start == 0 ? _output : "(older replies are not shown)\n" + _output.substr(start));
    // Scrolling is repeated for three updates because the layout may not have its new height on
    // the first.
    _scrollToEnd = 3;
}

// Dispatches on the first part, ignoring its case; keys and values keep theirs. Parts beyond those
// a command reads are ignored.
void DevellopingUtile::Run(const std::vector<std::string>& parts) {
    const std::string command = Lower(parts[0]);
    // The arguments are fetched on demand, so commands without any, such as "clear", don't fail
    // for lack of them.
    auto key = [&]() -> const std::string& { return Part(parts, 1); };
    auto value = [&]() -> const std::string& { return Part(parts, 2); };
    auto boolText = [](bool b) { return b ? std::string("True") : std::string("False"); };
    // Comparing with kAbsent tells an entry that was never stored from one that holds an empty
    // text, which prints as nothing after the colon.
    auto stringReply = [&](const std::string& k, const std::string& stored) {
        Append("\n\n> " + k + ": " + (stored == kAbsent ? std::string("not initialized") : stored));
    };
    auto setReply = [&](const std::string& k, const std::string& v) { Append("\n\n> Variable " + k + " set to " + v); };
    auto arrayReply = [&](const char* prefix, const std::string& k, const std::string& joined, bool empty) {
        if (empty) Append("\n\n> Array " + k + " is empty");
        else Append(std::string(prefix) + k + ": [" + joined + "]");
    };

    // Number and bool reads fall back to 0 or false, so an absent entry looks like a stored zero.
    if (command == "getint") Append("\n\n> " + key() + ": " + std::to_string(Data::GetInt(key(), 0)));
    else if (command == "getlong") Append("\n\n> " + key() + ": " + std::to_string(Data::GetLong(key(), 0)));
    else if (command == "getfloat") Append("\n\n> " + key() + ": " + FloatText(Data::GetFloat(key(), 0.0f)));
    else if (command == "getbool") Append("\n\n> " + key() + ": " + boolText(Data::GetBool(key(), false)));
    else if (command == "getstring") stringReply(key(), Data::GetString(key(), kAbsent));
    else if (command == "getintsetting") Append("\n\n> " + key() + ": " + std::to_string(Data::GetIntSetting(key(), 0)));
    else if (command == "getlongsetting") Append("\n\n> " + key() + ": " + std::to_string(Data::GetLongSetting(key(), 0)));
    else if (command == "getboolsetting") Append("\n\n> " + key() + ": " + boolText(Data::GetBoolSetting(key(), false)));
    else if (command == "getstringsetting") stringReply(key(), Data::GetStringSetting(key(), kAbsent));
    else if (command == "getintarray") {
        const auto array = Data::GetIntArray(key());
        arrayReply("\n\n> Array ", key(), Join(array, ""), array.empty());
    } else if (command == "getlongarray") {
        const auto array = Data::GetLongArray(key());
        arrayReply("\n\n Array ", key(), Join(array, ""), array.empty());
    } else if (command == "getstringarray") {
        const auto array = Data::GetStringArray(key());
        arrayReply("\n\n Array ", key(), Join(array, "\""), array.empty());
    } else if (command == "hasint") {
        // Tells a stored 0 from an absent int, which "getint" answers alike.
        Append("\n\n> Int " + key() + " exists: [" + boolText(Data::HasInt(key())) + "]");
    } else if (command == "setint") {
        // The value is parsed before the store is touched, so a bad one changes nothing; the other
        // typed setters follow the same order. The reply repeats the typed text: "+5" is stored as
        // 5 but reported as "+5".
        const int v = ParseInt(value());
        Data::SetInt(key(), v);
        setReply(key(), value());
    } else if (command == "setlong") {
        const auto v = ParseLong(value());
        Data::SetLong(key(), v);
        setReply(key(), value());
    } else if (command == "setfloat") {
        const float v = ParseFloat(value());
        Data::SetFloat(key(), v);
        setReply(key(), value());
    } else if (command == "setbool") {
        const bool v = ParseBool(value());
        Data::SetBool(key(), v);
        setReply(key(), value());
    } else if (command == "setstring") {
        // The value is kept as typed, blanks included, but ends at the next dot:
        // "setstring.name.v1.2" stores "v1".
        Data::SetString(key(), value());
        setReply(key(), value());
    } else if (command == "setintsetting") {
        const int v = ParseInt(value());
        Data::SetIntSetting(key(), v);
        setReply(key(), value());
    } else if (command == "setlongsetting") {
        const auto v = ParseLong(value());
        Data::SetLongSetting(key(), v);
        setReply(key(), value());
    } else if (command == "setboolsetting") {
        const bool v = ParseBool(value());
        Data::SetBoolSetting(key(), v);
        setReply(key(), value());
    } else if (command == "setstringsetting") {
        Data::SetStringSetting(key(), value());
        setReply(key(), value());
    } else if (command == "setintarray") {
        std::vector<int> array;
        // The pieces of "1|2|3" are all parsed before the array is stored, so one bad piece stores
        // none. An empty value still gives one empty piece, which is a format error, so an empty
        // array cannot be set here.
        for (const auto& piece : Split(value(), '|')) array.push_back(ParseInt(piece));
        Data::SetIntArray(key(), array);
        Append("\n\n> Int array " + key() + " set to " + value());
    } else if (command == "setlongarray") {
        std::vector<std::int64_t> array;
        for (const auto& piece : Split(value(), '|')) array.push_back(ParseLong(piece));
        Data::SetLongArray(key(), array);
        Append("\n\n> Long array " + key() + " set to " + value());
    } else if (command == "setcolor") {
        // The first argument is the colour's name, since the entry written is fixed. Success adds
        // no reply; the new tint is the answer.
        const auto it = _colors.find(Lower(key()));
        if (it == _colors.end()) throw ConsoleError("KeyNotFoundException", "\"" + key() + "\" is not a colour of the table");
        Data::SetColor("DevUtileColor", it->second);
        UpdateColor();
    } else if (command == "debug") {
        // Without an argument the command switches debugging on; switching it off takes
        // "debug.false".
        if (parts.size() > 1) {
            const bool on = ParseBool(parts[1]);
            Data::SetBoolSetting("debug", on);
            Append("\n\n> Debug: " + parts[1]);
        } else {
            Data::SetBoolSetting("debug", true);
            Append("\n\n> Debug: true");
        }
        CustomDebug::CheckDebug();
    } else if (command == "log") {
        if (auto* panel = logPanel.Get()) panel->SetActive(true);
    } else if (command == "clear") {
        // Assigns instead of appending, so the earlier log is gone for good; "commands" does the
        // same.
        _output = "> Cleared";
    } else if (command == "commands") {
        _output = commandsList;
    } else if (command == "fps") {
        const int fps = ParseInt(key());
        if (auto* app = engine::Application::Current()) app->SetTargetFrameRate(fps);
        Append("\n\n> Target frame rate: " + key());
    } else if (command == "home") {
        Append("\n\n> Success");
        shell::SceneController::LoadScene("SampleScene");
    } else if (command == "start") {
        // Sets the four flags AppUnlocked5 to AppUnlocked8, both ends included.
        for (int slot = 5; slot <= 8; ++slot) Data::SetBool("AppUnlocked" + std::to_string(slot), true);
        Append("\n\n> Success");
    } else if (command == "persistentdatapath") {
        Append("\n\n> " + engine::FileSystem::DataFolder().string());
    } else if (command == "totaldays") {
        // The order is day, month, year: "totaldays.1.3.2024" answers 4440.
        const auto day = ParseLong(key());
        const int month = ParseInt(value());
        const auto year = ParseLong(Part(parts, 3));
        const auto total = TotalDays(day, month, year);
        // The sum is kept in 64 bits so that a result too large for an int can be refused instead
        // of wrapping.
        if (total < INT_MIN || total > INT_MAX)
            throw ConsoleError("OverflowException", "the day number " + std::to_string(total) + " is out of range for an int");
        Append("\n\n> Total days: " + std::to_string(total));
    } else if (command == "steamachievement") {
        // Nothing on this platform.
    } else {
        Append("\n\n> This command doesn't exists! Type \"commands\" to see commands list");
    }
}

void DevellopingUtile::CloseApp() { StartRoutine(CloseRoutine()); }

// Each step replaces the whole log, including replies added during the countdown. The first wait
// comes before the first message, so the texts appear after 1, 2 and 3 seconds and the application
// quits after 4.
engine::Routine DevellopingUtile::CloseRoutine() {
    static constexpr const char* steps[] = {"App will be closed in 3 seconds", "App will be closed in 2 seconds",
                                            "App will be closed in 1 second"};
    for (const char* step : steps) {
        co_await engine::WaitSeconds(1);
        _output = step;
        ShowOutput();
    }
    co_await engine::WaitSeconds(1);
    engine::Device::Quit();
}

}  // namespace Utils
#endif
