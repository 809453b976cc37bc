/*
 * Sends mail over SMTP with libcurl, one worker thread per message. Send checks the host and
 * addresses, stamps an id and date on the calling thread, then starts a worker that composes the
 * MIME text, transfers it, calls the handler and marks its Transfer done. The list of transfers is
 * shared between threads and guarded by mutex_; finished workers stay in it until a later Send or
 * Shutdown joins them. Shutdown raises an abort flag that libcurl's progress callback polls, so a
 * running transfer can be cut short.
 */
#include "engine/SmtpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/Device.h"

namespace engine {

namespace {

// Workers may get here at the same time; call_once runs the initialisation once and makes the
// others wait until it is complete.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Quoted-printable form of one byte, high half first and in capitals: a line feed (10) gives
// "=0A".
std::string Hex(unsigned char c) {
    static constexpr char digits[] = "0123456789ABCDEF";
    return {'=', digits[c >> 4], digits[c & 15]};
}

// Only letters, digits, '.', '-' and '_' in a file name that goes into a header.
std::string SafeFileName(std::string_view name) {
    std::string out;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        // Replacement is per byte, so "my save.dat" becomes "my_save.dat" and a two-byte UTF-8
        // letter becomes two underscores.
        out += ok ? c : '_';
    }
    return out.empty() ? std::string("attachment") : out;
}

std::string Scrub(std::string text, const std::string& secret) {
    // An empty secret would match at every position, and the loop below would never end.
    if (secret.empty()) return text;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) text.replace(at, secret.size(), "***");
    return text;
}

// Read position in the composed mail. The text is only pointed to, so it must outlive the
// transfer.
struct Upload {
    const std::string* text;
    std::size_t offset = 0;
};

// libcurl calls this repeatedly for the next piece. Once the text is used up n is 0, which libcurl
// takes as the end of the mail.
std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    const std::size_t room = size * count;
    const std::size_t left = upload->text->size() - upload->offset;
    const std::size_t n = left < room ? left : room;
    if (n) std::memcpy(buffer, upload->text->data() + upload->offset, n);
    upload->offset += n;
    return n;
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. The flag is atomic because
// Shutdown sets it from another thread while this runs on the worker.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Blocks until the transfer succeeds, fails, times out or is aborted. The options hold pointers to
// locals such as upload, errorBuffer and recipients, so these have to stay alive until
// curl_easy_perform returns.
SmtpResult Perform(const SmtpSettings& settings, const SmtpMessage& message, const std::string& wire, std::atomic<bool>* abort) {
    GlobalInit();
    SmtpResult result;
    CURL* easy = curl_easy_init();
    if (!easy) {
        result.error = "mail client unavailable";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port);
    const std::string from = "<" + message.from + ">";
    const std::string to = "<" + message.to + ">";
    curl_slist* recipients = curl_slist_append(nullptr, to.c_str());
    Upload upload{&wire};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));  // STARTTLS or nothing
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file of its own, libcurl's default certificate store applies.
    if (!settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_USERNAME, settings.user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, settings.password.c_str());
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients);
    // Upload mode makes libcurl send a message, with its text pulled through ReadUpload.
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, ReadUpload);
    curl_easy_setopt(easy, CURLOPT_READDATA, &upload);
    // Keeps libcurl from using signals for timeouts, which do not mix with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, settings.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Progress reporting is off by default, and then Progress would never be called and an abort
    // would go unnoticed.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, abort);
    const CURLcode code = curl_easy_perform(easy);
    if (code == CURLE_OK) {
        result.ok = true;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "aborted at quit";
    } else {
        // libcurl does not fill the buffer for every failure, so the generic text for the code
        // stands in. Server replies can end up in this text, and it goes to the handler, hence the
        // masking of the password.
        result.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
        result.error = Scrub(result.error, settings.password);
    }
    curl_slist_free_all(recipients);
    curl_easy_cleanup(easy);
    return result;
}

}  // namespace

// Aborts what is still running without a grace period, but still joins: the workers use this
// object, and destroying a joinable std::thread terminates the program.
SmtpClient::~SmtpClient() { Shutdown(0.0); }

// Requires exactly one '@' with something on both sides, so "a@b" passes and "a@b@c" does not. The
// characters refused below include line breaks and angle brackets, because Compose and Perform put
// the address between "<" and ">" in header lines and mail commands.
bool SmtpClient::ValidAddress(std::string_view address) {
    const auto at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string_view::npos)
        return false;
    for (unsigned char c : address)
        if (c <= ' ' || c >= 127 || c == '<' || c == '>' || c == ',' || c == '"' || c == '\\' || c == '(' || c == ')' || c == ';' ||
            c == ':')
            return false;
    return true;
}

// Three bytes form 24 bits, read out as four 6-bit indices; absent bytes count as 0 and their
// characters become '='. "Hi" gives indices 18, 6 and 36, so "SGk=". A lineLength of 0 means no
// line breaks.
std::string SmtpClient::Base64(const std::uint8_t* data, std::size_t size, std::size_t lineLength) {
    std::string out;
    out.reserve(size * 4 / 3 + size / 40 + 8);
    std::size_t column = 0;
    for (std::size_t i = 0; i < size; i += 3) {
        const std::uint32_t a = data[i];
        const std::uint32_t b = i + 1 < size ? data[i + 1] : 0;
        const std::uint32_t c = i + 2 < size ? data[i + 2] : 0;
        const std::uint32_t triple = (a << 16) | (b << 8) | c;
        char quad[4] = {kBase64[(triple >> 18) & 63], kBase64[(triple >> 12) & 63], i + 1 < size ? kBase64[(triple >> 6) & 63] : '=',
                        i + 2 < size ? kBase64[triple & 63] : '='};
        for (char q : quad) {
            // Breaking before a character rather than after one leaves no line break at the end of
            // the output.
            if (lineLength && column == lineLength) {
                out += "\r\n";
                column = 0;
            }
            out += q;
            ++column;
        }
    }
    return out;
}

std::string SmtpClient::QuotedPrintable(std::string_view text) {
    // Every byte outside printable ASCII is encoded, line breaks included, so the text decodes to exactly
    // what was typed; a soft break follows each encoded line feed to keep the source readable. A point
    // opening a line is encoded too, so no line of the body ever is "." on the wire.
    std::string out;
    std::size_t column = 0;
    auto put = [&](const std::string& piece) {
        // A piece is kept whole, so an "=0A" is never split over two lines. 75 columns leave room
        // for the "=" of the soft break within the 76 that quoted-printable allows.
        if (column + piece.size() > 75) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool last = i + 1 == text.size();
        if (c == '\n') {
            put(Hex(c));
            // "a\nb" becomes "a=0A=", a line break and "b"; the decoder drops the soft break and
            // keeps the encoded line feed.
            if (!last) {
                out += "=\r\n";
                column = 0;
            }
        } else if (c == '=' || c < 32 || c >= 127 || (c == '.' && column == 0) || ((c == ' ' || c == '\t') && (last || column >= 74))) {
            put(Hex(c));
        } else {
            put(std::string(1, static_cast<char>(c)));
        }
    }
    return out;
}

// Short printable ASCII goes out as it stands. Control characters, line breaks among them, force
// encoding, so a subject cannot start a new header line; text containing "=?" is encoded as well,
// since a mail reader could take it for an encoded word.
std::string SmtpClient::HeaderText(std::string_view text) {
    bool plain = text.size() <= 900;
    for (unsigned char c : text)
        if (c < 32 || c >= 127) plain = false;
    if (plain && text.find("=?") == std::string_view::npos) return std::string(text);
    // One encoded word per chunk of whole UTF-8 characters, so each stays within the line limit.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        // 45 bytes become 60 base64 characters, 72 with the 12 of the wrapper, under the limit of
        // 75 for an encoded word.
        while (end < text.size() && end - i < 45) {
            std::size_t next = end + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            // Stops before a character that would not fit: after 44 ASCII bytes a two-byte letter
            // would make 46, so it opens the next word. The end > i test guarantees progress even
            // on a long run of stray continuation bytes.
            if (next - i > 45 && end > i) break;
            end = next;
        }
        // A line break plus a space continues the header; readers drop the gap between adjacent
        // encoded words.
        if (!out.empty()) out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(text.substr(i, end - i), 0) + "?=";
        i = end;
    }
    return out;
}

std::string SmtpClient::DateNow() {
    const auto t = Device::UtcNow();
    // Fixed English names, as the mail date format requires whatever the locale. The table takes
    // weekday 0 as Sunday, and the modulo below keeps a value outside 0..6 within it.
    static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[(t.weekday % 7 + 7) % 7],
                  t.day, months[(t.month - 1 + 12) % 12], t.year, t.hour, t.minute, t.second);
    return buffer;
}

// Builds the full mail text, with CRLF line ends, from its arguments alone, which lets it run on a
// worker.
std::string SmtpClient::Compose(const SmtpMessage& message, std::string_view date, std::string_view messageId) {
    const auto at = message.from.find('@');
    const std::string domain = at == std::string::npos ? std::string("localhost") : message.from.substr(at + 1);
    // "=_" cannot occur in the encoded parts: quoted-printable follows '=' with hex digits or a
    // line break, and base64 has no '_'. The boundary therefore never matches content.
    const std::string boundary = "=_pf_" + std::string(messageId);
    std::string out;
    out += "From: <" + message.from + ">\r\n";
    out += "To: <" + message.to + ">\r\n";
    out += "Subject: " + HeaderText(message.subject) + "\r\n";
    out += "Date: " + std::string(date) + "\r\n";
    out += "Message-ID: <" + std::string(messageId) + "@" + domain + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    // Begins with its own content headers, so it can either complete the top-level header or serve
    // as the first part of a multipart mail.
    const std::string textPart = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
                                 QuotedPrintable(message.body) + "\r\n";
    if (message.attachments.empty()) {
        out += textPart;
        return out;
    }
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n" + textPart;
    for (const auto& attachment : message.attachments) {
        const std::string name = SafeFileName(attachment.fileName);
        out += "--" + boundary + "\r\n";
        out += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        out += Base64(attachment.bytes.data(), attachment.bytes.size()) + "\r\n";
    }
    // The trailing "--" marks the end of the last part.
    out += "--" + boundary + "--\r\n";
    return out;
}

// Returning true means that a worker was started, not that the mail went out; that result reaches
// onDone on the worker thread. On false, onDone is not called and refusal, if given, holds the
// reason.
bool SmtpClient::Send(const SmtpSettings& settings, SmtpMessage message, Handler onDone, std::string* refusal) {
    auto refuse = [&](const char* why) {
        if (refusal) *refusal = why;
        return false;
    };
    if (settings.host.empty()) return refuse("no mail host");
    // These characters would change how the URL built in Perform is split into its parts.
    for (unsigned char c : settings.host)
        if (c <= ' ' || c == '/' || c == '@' || c == '?' || c == '#' || c >= 127) return refuse("the mail host is not a host name");
    if (!ValidAddress(message.from) || !ValidAddress(message.to)) return refuse("a mail address is not a plain address");

    static std::atomic<std::uint64_t> counter{0};
    // The clock is read here (it belongs to the main thread); the composing, with its base64 of a save,
    // is the worker's.
    const auto id = std::to_string(static_cast<std::uint64_t>(Device::UtcSeconds() * 1000.0)) + "." + std::to_string(++counter);
    const std::string date = DateNow();

    std::lock_guard lock(mutex_);
    // Workers that have finished are joined here, so threads never pile up.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        // done is set under this same mutex, so a worker seen as done no longer needs the lock and
        // joining it here cannot deadlock.
        if ((*it)->done) {
            (*it)->worker.join();
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    auto transfer = std::make_unique<Transfer>();
    Transfer* raw = transfer.get();
    transfers_.push_back(std::move(transfer));
    // The worker owns copies of its inputs, so the caller's may go away. The lock is still held
    // while the thread is assigned, so Finished cannot mark the transfer done before raw->worker
    // is set.
    raw->worker = std::thread([this, raw, settings, message = std::move(message), date, id, onDone = std::move(onDone)] {
        const std::string wire = Compose(message, date, id);
        const SmtpResult result = Perform(settings, message, wire, &raw->abort);
        // Runs before the transfer counts as done, so when WaitIdle returns true the handlers have
        // returned too.
        if (onDone) onDone(result);
        Finished(raw);
    });
    return true;
}

// The worker's last step. Once the lock is released another thread may join and erase the
// transfer, so it must not be touched after this. Changing done under the mutex keeps WaitIdle
// from missing the wake-up.
void SmtpClient::Finished(Transfer* transfer) {
    std::lock_guard lock(mutex_);
    transfer->done = true;
    changed_.notify_all();
}

std::size_t SmtpClient::Running() const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& t : transfers_) n += t->done ? 0 : 1;
    return n;
}

// True if the transfers finished in time, or if there were none. Zero or a negative time just
// checks the current state.
bool SmtpClient::WaitIdle(double seconds) {
    std::unique_lock lock(mutex_);
    const auto idle = [this] {
        for (const auto& t : transfers_)
            if (!t->done) return false;
        return true;
    };
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds < 0 ? 0 : seconds), idle);
}

// Gives running transfers the stated time, then asks the rest to abort. The joins can still take a
// moment, until libcurl next calls Progress.
void SmtpClient::Shutdown(double seconds) {
    if (!WaitIdle(seconds)) {
        std::lock_guard lock(mutex_);
        for (auto& t : transfers_) t->abort = true;
    }
    // The list is moved out so the joins happen without the lock, which the workers need in
    // Finished; joining while holding it would deadlock. The Transfer objects stay alive in the
    // local list meanwhile.
    std::list<std::unique_ptr<Transfer>> all;
    {
        std::lock_guard lock(mutex_);
        all.swap(transfers_);
    }
    for (auto& t : all)
        if (t->worker.joinable()) t->worker.join();
}

}  // namespace engine
