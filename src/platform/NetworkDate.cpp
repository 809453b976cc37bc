/*
 * Converts calendar dates to and from Unix seconds and two fixed text forms, and answers date
 * requests from a source kept in one static slot. Each source takes one request at a time and
 * passes its callback an answer whose header text ParseHttpDate can read. The HTTP source answers
 * from its client's callback, while the device and scripted sources hold the callback until
 * Update. A source clears its pending state before it calls back, so the callback may start the
 * next fetch.
 */
#include "platform/NetworkDate.h"

#include <array>
#include <cstdio>
#include <utility>

#include "engine/Device.h"
#include "engine/Log.h"
#include "platform/BuildSettings.h"

namespace platform {

namespace {

constexpr std::array<std::string_view, 7> kWeekdays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps it out of the month formula.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March, month lengths included: 1 March gives 0, 1 April 31 and 1 January 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Integer division rounds towards zero, so a negative z is shifted first to round down and
    // keep doe within 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460 is a 29 February: 1459 /
    // 365 gives year 3, where 1460 / 365 would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula, with March as 0: day 31 gives 157 / 153 = 1, which is April, and
    // the next line makes it day 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The month must already be 1..12, because it indexes the table. Century years are leap only when
// divisible by 400: 2000 is, 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The caller must have checked the text's length. Signs and spaces are refused, and on failure
// value holds whatever was read so far.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ValidTime(const UtcDateTime& t) {
    // The month range is tested before DaysInMonth, so a month of 0 or 13 never reaches its table.
    return t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
           t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

int Weekday(const UtcDateTime& t) {
    const std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
    // The remainder lies in -6..6, and adding 11 (4 + 7) keeps it positive: day 0 gives 4, day -1
    // gives 10 % 7 = 3, a Wednesday.
    return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
}

std::unique_ptr<NetworkDate>& Current() {
    static std::unique_ptr<NetworkDate> source;
    return source;
}

}  // namespace

std::int64_t UtcDateTime::ToUnixSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

UtcDateTime UtcDateTime::FromUnixSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Instants before 1970 leave a negative remainder. Second -1 becomes day -1 with 86399
    // seconds, 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    UtcDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::optional<UtcDateTime> NetworkDate::ParseHttpDate(std::string_view text) {
    // "Tue, 15 Nov 1994 08:12:31 GMT": 29 characters, every one in its place.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    UtcDateTime t;
    int weekday = -1;
    for (int i = 0; i < 7; ++i)
        if (text.substr(0, 3) == kWeekdays[static_cast<std::size_t>(i)]) weekday = i;
    t.month = 0;
    for (int i = 0; i < 12; ++i)
        if (text.substr(8, 3) == kMonths[static_cast<std::size_t>(i)]) t.month = i + 1;
    if (weekday < 0 || t.month == 0) return std::nullopt;
    if (!Digits(text, 5, 2, t.day) || !Digits(text, 12, 4, t.year) || !Digits(text, 17, 2, t.hour) ||
        !Digits(text, 20, 2, t.minute) || !Digits(text, 23, 2, t.second))
        return std::nullopt;
    if (t.second == 60 && t.hour == 23 && t.minute == 59) t.second = 59;  // a leap second reads as its minute's end
    // A valid date under the wrong weekday is refused too: 15 Nov 1994 reads only with "Tue".
    if (!ValidTime(t) || Weekday(t) != weekday) return std::nullopt;
    return t;
}

std::string NetworkDate::FormatHttpDate(const UtcDateTime& t) {
    char buffer[40];
    // The names come from the fixed English tables, so the locale has no influence. The month must
    // be 1..12, as it is used as an index.
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                  std::string(kWeekdays[static_cast<std::size_t>(Weekday(t))]).c_str(), t.day,
                  std::string(kMonths[static_cast<std::size_t>(t.month - 1)]).c_str(), t.year, t.hour, t.minute,
                  t.second);
    return buffer;
}

std::optional<UtcDateTime> NetworkDate::ParseIso8601(std::string_view text) {
    // The length is tested first, so the fixed positions exist. Unlike ParseHttpDate, this form
    // has no weekday to check and refuses second 60.
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    UtcDateTime t;
    if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
        !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second))
        return std::nullopt;
    if (!ValidTime(t)) return std::nullopt;
    return t;
}

std::string NetworkDate::FormatIso8601(const UtcDateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buffer;
}

NetworkDate& NetworkDate::Instance() {
    auto& source = Current();
    // The environment is consulted only while the slot is empty, so a later change counts only
    // after Set(nullptr).
    if (!source) {
        if (engine::Device::Environment("NETWORK_DATE").value_or("") == "device") {
            engine::Log::Info("Network date: the device's clock (offline play)");
            source = std::make_unique<DeviceNetworkDate>();
        } else {
            source = std::make_unique<HttpNetworkDate>(BuildSettings::Get().networkDateUrl);
        }
    }
    return *source;
}

// The former source is destroyed here, so references obtained earlier from Instance become
// invalid.
void NetworkDate::Set(std::unique_ptr<NetworkDate> source) { Current() = std::move(source); }

// The client is borrowed, not owned, and must outlive this object because the destructor may still
// call it.
HttpNetworkDate::HttpNetworkDate(std::string url, engine::HttpClient* client)
    : url_(std::move(url)), client_(client ? client : &engine::HttpClient::Instance()) {}

HttpNetworkDate::~HttpNetworkDate() {
    *alive_ = false;
    if (request_) client_->Cancel(request_);
}

bool HttpNetworkDate::Fetch(Done done) {
    if (pending_) return false;
    pending_ = true;
    engine::HttpRequestOptions options;
    options.timeoutSeconds = TimeoutSeconds;
    options.maxBytes = 1024u * 1024u;  // only the header matters
    // The callback holds only a weak reference, which expires with this object, so a late response
    // returns before it touches any member.
    std::weak_ptr<bool> alive = alive_;
    request_ = client_->GetBytes(
        url_,
        [this, alive, done = std::move(done)](const engine::HttpResponse& response) {
            if (alive.expired()) return;
            pending_ = false;
            request_ = 0;
            NetworkDateAnswer answer;
            // Any answer of the server carries its date; no answer (refused, timed out) is a failure.
            if (response.status > 0) {
                // The status code itself is not judged: a 404 with a "Date" header is as good as a
                // 200.
                answer.header = response.Header("Date");
                answer.kind = answer.header.empty() ? NetworkDateAnswer::Kind::NoHeader : NetworkDateAnswer::Kind::Header;
            } else {
                engine::Log::Info("Network date not fetched: " + response.error);
            }
            if (done) done(answer);
        },
        options);
    return true;
}

bool DeviceNetworkDate::Fetch(Done done) {
    if (done_) return false;
    // done_ doubles as the pending flag, so an empty callback is replaced by one that does
    // nothing.
    done_ = done ? std::move(done) : Done([](const NetworkDateAnswer&) {});
    return true;
}

void DeviceNetworkDate::Update() {
    if (!done_) return;
    auto done = std::move(done_);
    // A moved-from std::function has no specified state, so it is emptied explicitly. Otherwise
    // Pending could stay true.
    done_ = nullptr;
    // The clock is read when the answer is given, not when Fetch was called.
    const auto now = UtcDateTime::FromUnixSeconds(static_cast<std::int64_t>(engine::Device::UtcSeconds()));
    done({NetworkDateAnswer::Kind::Header, FormatHttpDate(now)});
}

void ScriptedNetworkDate::Answer(NetworkDateAnswer answer, int frames) {
    script_.emplace_back(std::move(answer), frames);
}

bool ScriptedNetworkDate::Fetch(Done done) {
    if (done_) return false;
    ++fetches_;
    done_ = done ? std::move(done) : Done([](const NetworkDateAnswer&) {});
    if (script_.empty()) {
        // With no script left the answer keeps its default kind, Failed, and comes on the next
        // Update.
        current_ = {};
        framesLeft_ = 1;
    } else {
        current_ = script_.front().first;
        framesLeft_ = script_.front().second;
        script_.pop_front();
    }
    return true;
}

void ScriptedNetworkDate::Update() {
    // The count runs down only while a fetch is outstanding. A value of 3 answers on the third
    // Update; 1 or less answers on the first.
    if (!done_ || --framesLeft_ > 0) return;
    auto done = std::move(done_);
    done_ = nullptr;
    done(current_);
}

}  // namespace platform
