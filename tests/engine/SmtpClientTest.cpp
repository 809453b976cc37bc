/*
 * Tests mail sending in two stages. The compose tests build the message text without a network and
 * decode it again with small independent decoders, so an encoder error cannot hide behind a
 * matching one. The loopback tests send to a local test server and read back which commands and
 * messages it received. Sending is asynchronous: Send returns at once and the result comes through
 * a callback, so tests wait for the client or shut it down before reading the result, and guard it
 * with a mutex.
 */
#include "engine/SmtpClient.h"

#include <gtest/gtest.h>

#include <mutex>

#include "support/SmtpTestServer.h"

namespace {

std::string DecodeQuotedPrintable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An equals sign before a line break is a soft break, added only to keep lines short, so
        // it vanishes. Otherwise two hex digits follow: =3D becomes an equals sign.
        if (text[i] == '=' && i + 2 < text.size() && text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 2;
        } else if (text[i] == '=' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            // Plain line breaks are copied as they are, so a body whose line feeds were rewritten
            // as CRLF would not compare equal.
            out += text[i];
        }
    }
    return out;
}

std::string DecodeBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        const auto at = alphabet.find(c);
        // Skips padding and line breaks, which carry no data.
        if (at == std::string::npos) continue;
        // Each character adds 6 bits, and a byte is taken once 8 are there. T and W give 010011
        // 010110, whose first 8 bits are M, with 4 left for the next byte. Old bits overflow out
        // of the unsigned value and are masked off.
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// The body part of a composed single-part message.
std::string BodyOf(const std::string& wire) {
    const auto start = wire.find("\r\n\r\n");
    std::string body = wire.substr(start + 4);
    // Removes just one line break, the one that closes the message, so a further one stays visible
    // to the comparison.
    if (body.size() >= 2 && body.substr(body.size() - 2) == "\r\n") body.resize(body.size() - 2);
    return body;
}

engine::SmtpMessage Message(std::string body) {
    engine::SmtpMessage message;
    message.from = "game@example.test";
    message.to = "makers@example.test";
    message.subject = "bug";
    message.body = std::move(body);
    return message;
}

}  // namespace

TEST(SmtpCompose, TypedBodiesArriveUnchangedAndNoLineIsAPointAlone) {
    // Includes what mail transport could damage or misread: a point alone on a line, which ends
    // the message in SMTP, an overlong line, text that imitates headers and commands, bytes beyond
    // ASCII and a trailing blank.
    const std::string bodies[] = {
        "hello",
        ".",
        "line one\n.\nline three",
        "carriage\r\nreturns\r\n",
        std::string(2000, 'x'),
        "Bcc: someone@else.test\r\n\r\n.\r\nQUIT",
        "emoji \xF0\x9F\x98\x80 and = signs, trailing blank ",
        "\n\n Contact information: \n\n App version: 0.1.0",
    };
    for (const auto& body : bodies) {
        const auto wire = engine::SmtpClient::Compose(Message(body), "Mon, 28 Dec 2026 12:00:00 +0000", "1.1");
        SCOPED_TRACE(body.substr(0, 40));
        const auto encoded = BodyOf(wire);
        EXPECT_EQ(DecodeQuotedPrintable(encoded), body);
        std::size_t lineStart = 0;
        // The <= lets an empty last line be looked at too. Once no break is found, end + 2 passes
        // the size and the loop stops.
        while (lineStart <= encoded.size()) {
            auto end = encoded.find("\r\n", lineStart);
            if (end == std::string::npos) end = encoded.size();
            const auto line = encoded.substr(lineStart, end - lineStart);
            // Quoted-printable allows at most 76 characters in a line.
            EXPECT_LE(line.size(), 76u);
            // rfind from position 0 tests only the start of the line. Stricter than the name of
            // the test: no line may even begin with a point.
            EXPECT_NE(line.rfind(".", 0), 0u) << "a line opens with a point: " << line;
            lineStart = end + 2;
        }
        // Only the headers the client writes, whatever the body holds.
        const auto headers = wire.substr(0, wire.find("\r\n\r\n"));
        EXPECT_EQ(headers.find("Bcc"), std::string::npos);
    }
}

TEST(SmtpCompose, HeadersNeverCarryLineBreaksAndAttachmentsAreBase64) {
    auto message = Message("text");
    message.subject = "bug\r\nBcc: x@y.test";
    std::string attachment = "{\"a\":1}\r\n.\r\n";
    message.attachments.push_back({"attachment-0.json", std::vector<std::uint8_t>(attachment.begin(), attachment.end())});
    message.attachments.push_back({"../evil\r\nname", {1, 2, 3}});
    const auto wire = engine::SmtpClient::Compose(message, "Mon, 28 Dec 2026 12:00:00 +0000", "7.2");
    EXPECT_EQ(wire.find("\r\nBcc:"), std::string::npos);
    EXPECT_NE(wire.find("Subject: =?UTF-8?B?"), std::string::npos);
    EXPECT_NE(wire.find("filename=\"attachment-0.json\""), std::string::npos);
    // The slash, the carriage return and the line feed each become an underscore, so the name can
    // neither hold a path nor start a new header.
    EXPECT_NE(wire.find("filename=\".._evil__name\""), std::string::npos);
    // The data begins after the blank line that ends the part's headers and runs to the line break
    // before the next boundary.
    const auto first = wire.find("filename=\"attachment-0.json\"\r\n\r\n") + std::string("filename=\"attachment-0.json\"\r\n\r\n").size();
    EXPECT_EQ(DecodeBase64(wire.substr(first, wire.find("\r\n--", first) - first)), attachment);
}

TEST(SmtpCompose, AddressesMustBePlain) {
    EXPECT_TRUE(engine::SmtpClient::ValidAddress("a.b@c.test"));
    for (const char* bad : {"", "a", "@b", "a@", "a@b@c", "a b@c", "a@b\r\nRCPT TO:<x@y>", "<a@b>", "a@b,c@d"})
        EXPECT_FALSE(engine::SmtpClient::ValidAddress(bad)) << bad;
    engine::SmtpClient client;
    auto message = Message("x");
    message.to = "a@b>\r\nRCPT TO:<x@y";
    std::string why;
    engine::SmtpSettings settings;
    settings.host = "127.0.0.1";
    settings.user = "u";
    settings.password = "p";
    // A bad recipient is refused by the call itself: it returns false and fills in the reason,
    // with no callback needed.
    EXPECT_FALSE(client.Send(settings, message, nullptr, &why));
    EXPECT_FALSE(why.empty());
}

class SmtpLoopback : public ::testing::Test {
protected:
    engine::SmtpSettings Settings(const char* ca = "ca.pem") const {
        engine::SmtpSettings settings;
        settings.host = "127.0.0.1";
        settings.port = server.port();
        settings.user = "game@example.test";
        settings.password = "abcdefghijklmnop";
        // Names the authority file that the server's certificate is checked against, so a test can
        // pick one that does not match.
        settings.caFile = std::string(PF_FIXTURES_DIR "/smtp/") + ca;
        return settings;
    }
    engine::SmtpResult SendAndWait(const engine::SmtpSettings& settings, engine::SmtpMessage message) {
        engine::SmtpClient client;
        std::mutex mutex;
        engine::SmtpResult result;
        EXPECT_TRUE(client.Send(settings, std::move(message), [&](const engine::SmtpResult& r) {
            std::lock_guard lock(mutex);
            result = r;
        }));
        // The callback writes to this function's locals, so the client must be idle before they
        // are read and go out of scope.
        EXPECT_TRUE(client.WaitIdle(30));
        std::lock_guard lock(mutex);
        return result;
    }
    // GoogleTest builds a new fixture for each test, so flags and recorded commands do not carry
    // over. Set the flags before sending.
    SmtpTestServer server;
};

TEST_F(SmtpLoopback, DeliversOverStartTlsWithTheLogin) {
    auto message = Message("first\n.\nlast");
    message.attachments.push_back({"attachment-1.json", {'{', '}'}});
    const auto result = SendAndWait(Settings(), message);
    ASSERT_TRUE(result.ok) << result.error;
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].from, "<game@example.test>");
    EXPECT_EQ(received[0].to, "<makers@example.test>");
    // The login is one string with a zero byte before the user and another before the password.
    // The length must be given, 1 + 17 + 1 + 16 = 35, because the leading zero would otherwise end
    // the string at once.
    EXPECT_EQ(DecodeBase64(received[0].auth), std::string("\0game@example.test\0abcdefghijklmnop", 35));
    const auto& data = received[0].data;
    const auto text = data.find("quoted-printable\r\n\r\n") + std::string("quoted-printable\r\n\r\n").size();
    EXPECT_EQ(DecodeQuotedPrintable(data.substr(text, data.find("\r\n--", text) - text)), "first\n.\nlast");
    EXPECT_NE(data.find("filename=\"attachment-1.json\""), std::string::npos);
    // The login went only over the upgraded link.
    const auto commands = server.commands();
    // Positions are stored plus one, so 0 means the command never came. Login after the upgrade
    // then shows as auth > tls.
    std::size_t tls = 0, auth = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i] == "STARTTLS") tls = i + 1;
        if (commands[i].rfind("AUTH", 0) == 0) auth = i + 1;
    }
    EXPECT_GT(tls, 0u);
    EXPECT_GT(auth, tls);
}

TEST_F(SmtpLoopback, AnUnknownAuthorityFailsBeforeTheLogin) {
    const auto result = SendAndWait(Settings("other-ca.pem"), Message("x"));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    // The error text may be shown or logged, so it must not contain the password.
    EXPECT_EQ(result.error.find("abcdefghijklmnop"), std::string::npos);
    EXPECT_TRUE(server.received().empty());
    for (const auto& command : server.commands()) EXPECT_NE(command.rfind("AUTH", 0), 0u);
}

TEST_F(SmtpLoopback, AServerWithoutStartTlsGetsNothing) {
    server.offerTls = false;
    const auto result = SendAndWait(Settings(), Message("x"));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(server.received().empty());
    // Without an upgrade on offer the client has to stop before both the login and the sender's
    // address.
    for (const auto& command : server.commands()) {
        EXPECT_NE(command.rfind("AUTH", 0), 0u);
        EXPECT_NE(command.rfind("MAIL", 0), 0u);
    }
}

TEST_F(SmtpLoopback, ShutdownAbortsASendThatHangs) {
    server.hangAfterGreeting = true;
    engine::SmtpClient client;
    std::mutex mutex;
    engine::SmtpResult result;
    bool called = false;
    ASSERT_TRUE(client.Send(Settings(), Message("x"), [&](const engine::SmtpResult& r) {
        std::lock_guard lock(mutex);
        result = r;
        called = true;
    }));
    // The server stays silent after its greeting, so the send is still running here.
    EXPECT_EQ(client.Running(), 1u);
    client.Shutdown(0.0);
    EXPECT_EQ(client.Running(), 0u);
    // Taken only after Shutdown: the callback needs the same mutex, and holding it while Shutdown
    // waits for the send to end could block both.
    std::lock_guard lock(mutex);
    EXPECT_TRUE(called);
    EXPECT_FALSE(result.ok);
}
