// The translation tool against a loopback fake of the translation service.
// Developer builds only.
#ifdef PF_DEVELOPER_BUILD
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/HttpClient.h"
#include "engine/World.h"
#include "platform/BuildSettings.h"
#include "support/StepFrames.h"
#include "support/StoreFixture.h"
#include "tools/DatabaseInitializer.h"
#include "tools/GoogleTranslator.h"

using Utils::DatabaseInitializer;
using Utils::GoogleTranslator;

namespace {

// Decodes %XX byte by byte, so a UTF-8 character sent as several escapes comes back whole. In
// "a%20b" the digits "20" give 32, a space, and i += 2 plus the loop's own step lands on "b". A
// percent sign with fewer than two characters after it is copied as it is; two characters that are
// not hex digits make std::stoi throw.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Answers every GET: the text "q" comes back as two segments, "<tl>:" + its first half and its second
// half. A text in `fail` gets an HTTP error, one in `junk` a reply that is not the service's array.
class TranslationServer {
public:
    // Matched against the decoded source text, not the entry id, and fail is looked up first. The
    // server thread reads both sets without the mutex, so a test changes them only while no
    // request is under way.
    std::set<std::string> fail, junk;

    TranslationServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Zeroed, so the port is 0 and the system picks a free one at bind; getsockname then reads
        // back which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 32);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last: the socket already listens, and a client that connects before the loop
        // runs waits in the backlog.
        thread_ = std::thread([this] { Loop(); });
    }
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // socket closed, so Loop never polls a closed descriptor.
    ~TranslationServer() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Returns a copy taken under the lock, because Serve appends to the list from the server
    // thread.
    std::vector<std::string> paths() const {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    void Loop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms timeout lets the loop look at stopping_ again when nobody connects; a
            // blocking accept would hang the destructor.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) Serve(client);
        }
    }
    void Serve(int client) {
        std::string request;
        char buffer[4096];
        // The header may arrive in pieces, so reading goes on until the blank line that ends a GET
        // request, or until the peer closes or an error occurs.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const auto space = request.find(' ');
        // The path lies between the first two spaces. For "GET /a HTTP/1.1" they are at 3 and 6,
        // so the length is 6 - 3 - 1 = 2, giving "/a".
        const std::string path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
        {
            std::lock_guard lock(mutex_);
            // Recorded before the answer is sent, so a test that has seen the answer also finds
            // its path here.
            paths_.push_back(path);
        }
        // Finds only parameters that follow an "&", not the first one after "?". In "&tl=ru&dt=t"
        // the value starts at 0 + 2 + 2 = 4 and ends at the next "&" at 6, giving "ru". For the
        // last parameter the length exceeds what is left, and substr stops at the end.
        auto param = [&](const std::string& name) {
            const auto at = path.find("&" + name + "=");
            if (at == std::string::npos) return std::string();
            const auto start = at + name.size() + 2;
            return path.substr(start, path.find('&', start) - start);
        };
        const std::string text = Unescape(param("q"));
        const std::string target = param("tl");
        int status = 200;
        std::string body;
        if (fail.count(text)) {
            status = 500;
            body = "down";
        } else if (junk.count(text)) {
            body = "{\"not\":\"a list\"}";
        } else {
            // Counts bytes, not characters. A cut inside a UTF-8 character would make dump()
            // throw, so test texts have to split cleanly: "один" has 8 bytes and is cut at 4,
            // after two letters.
            const auto half = text.size() / 2;
            nlohmann::json reply = nlohmann::json::array();
            // Element 0 is the list of segments, each holding the translation and then its source.
            // The explicit array() calls matter: a braced list of pairs that begin with strings
            // would otherwise become a JSON object.
            reply.push_back(nlohmann::json::array({nlohmann::json::array({target + ":" + text.substr(0, half), text.substr(0, half)}),
                                                   nlohmann::json::array({text.substr(half), text.substr(half)})}));
            reply.push_back(nullptr);
            reply.push_back("en");
            body = reply.dump();
        }
        // One request per connection: Serve reads a single header and then closes, and the close
        // header tells the client so.
        const std::string answer = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\n\r\n" + body;
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it on the test's thread while Loop reads it on the
    // server's.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> paths_;
};

// Keeps the entries as given, repeated ids and order included; the fill-mode test needs both.
std::string LanguageText(const std::vector<std::pair<std::string, std::string>>& entries) {
    LanguageController::Language language;
    for (const auto& [id, value] : entries) language.values.push_back({id, value});
    return DatabaseInitializer::LanguageFileText(language);
}

class Translation : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        client.AllowLoopbackHttp(true);
        auto* object = engine::GameObject::Create("Data");
        translator = object->AddComponent<GoogleTranslator>();
        translator->client = &client;
        translator->endpoint = server.Base();
        folder = DataFolder() / "Languages";
        std::filesystem::create_directories(folder);
        initializer.folderInput = folder.string();
        // Kept apart from the input folder, so a file found by Output was written by the job and
        // not by Write.
        initializer.langSaveInput = (DataFolder() / "out").string();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the world is reset while
        // the client that the translator points to still exists.
        engine::World::Instance().Reset();
        StoreFixture::TearDown();
    }
    void Write(int language, const std::string& text) { engine::FileSystem::WriteAtomic(folder / ("lang-" + std::to_string(language) + ".json"), text); }
    std::optional<std::string> Output(int language) const {
        return engine::FileSystem::ReadText(DataFolder() / "out" / ("lang-" + std::to_string(language) + ".json"));
    }
    // Frames and network until the job ends (or a generous number of frames passed).
    void Run() {
        // Each pass needs both calls: StepFrames advances the engine and Poll the network. If the
        // frame limit is reached the loop just ends, and the checks in the calling test have to
        // notice.
        for (int frame = 0; frame < 20000 && initializer.Translation().running; ++frame) {
            StepFrames(1, 1.0f / 50);
            client.Poll(1.0 / 50, 5);
            EXPECT_LE(translator->InFlight(), GoogleTranslator::MaxInFlight);
        }
        StepFrames(1, 1.0f / 50);
    }
    static std::vector<std::pair<std::string, std::string>> Source(int count) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (int i = 0; i < count; ++i) entries.push_back({"id" + std::to_string(i), "text number " + std::to_string(i)});
        return entries;
    }

    // Declared first and so destroyed last: the client is gone before the server joins its thread
    // and closes its socket.
    TranslationServer server;
    engine::HttpClient client;
    GoogleTranslator* translator = nullptr;
    DatabaseInitializer initializer;
    std::filesystem::path folder;
};

TEST_F(Translation, OneHundredStringsIntoTwoLanguagesNeedTwoHundredAndWriteBothFilesAtTheEnd) {
    Write(0, LanguageText(Source(100)));
    initializer.rewrite = true;
    initializer.languagesForTranslation[1] = initializer.languagesForTranslation[2] = true;
    initializer.languagesForTranslation[0] = true;  // the source itself is never a target
    ASSERT_TRUE(initializer.Translate(*translator));
    EXPECT_EQ(initializer.Translation().needed, 200);
    EXPECT_FALSE(initializer.Translate(*translator));  // a second press while it runs starts nothing
    EXPECT_EQ(initializer.Translation().needed, 200);
    // Several answers can land in one poll, so the files are checked after every poll until the last.
    bool early = false;
    for (int frame = 0; frame < 20000 && initializer.Translation().finished < 200; ++frame) {
        StepFrames(1, 1.0f / 50);
        client.Poll(1.0 / 50, 5);
        if (initializer.Translation().finished < 200 && Output(1)) early = true;
    }
    EXPECT_FALSE(early);  // nothing before the last string
    // The loop above stops at the 200th string; this steps on until the job itself reports its
    // end, before the files are read.
    Run();
    EXPECT_EQ(initializer.Translation().finished, 200);
    const auto ru = Output(1);
    ASSERT_TRUE(ru);
    EXPECT_TRUE(Output(2));
    EXPECT_FALSE(Output(0));
    const auto parsed = DatabaseInitializer::ParseLanguage(*ru);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->values.size(), 100u);
    EXPECT_EQ(parsed->values[7].id, "id7");
    // "text number 7" has 13 bytes and is cut at 6, so the segments are "ru:text n" and "umber 7".
    // The expected value shows that both were joined, in order and with nothing between them.
    EXPECT_EQ(parsed->values[7].value, "ru:text nu" "mber 7");
    // One entry per line.
    EXPECT_EQ(std::count(ru->begin(), ru->end(), '\n'), 99);
    // The match stops at "tl=" because the test does not fix which of the two languages is asked
    // for first.
    EXPECT_NE(server.paths()[0].find("translate_a/single?client=gtx&sl=en&tl="), std::string::npos);
    EXPECT_TRUE(Logged("Success"));
}

TEST_F(Translation, FillModeKeepsWhatTheTargetHasAndMarksWhatItMissed) {
    Write(0, LanguageText({{"a", "one"}, {"b", "two"}, {"c", "three"}, {"d", "four, {x},{y}"}}));
    // "b" twice: the later wins; "+c" does not stand for "c"; a stray "+a" is folded into "a".
    Write(3, LanguageText({{"b", "deux?"}, {"a", "un"}, {"b", "deux"}, {"+c", "old"}, {"+a", "un!"}}));
    initializer.languagesForTranslation[3] = true;
    initializer.markNewStrings[3] = true;
    ASSERT_TRUE(initializer.Translate(*translator));
    Run();
    const auto fr = DatabaseInitializer::ParseLanguage(Output(3).value_or(""));
    ASSERT_TRUE(fr);
    ASSERT_EQ(fr->values.size(), 4u);
    EXPECT_EQ(fr->values[0].id, "a");
    EXPECT_EQ(fr->values[0].value, "un!");
    EXPECT_EQ(fr->values[1].id, "b");
    EXPECT_EQ(fr->values[1].value, "deux");
    // The old "+c" entry did not count as a translation, so "c" was requested again, and the plus
    // sign here is the mark for a new string.
    EXPECT_EQ(fr->values[2].id, "+c");
    EXPECT_EQ(fr->values[2].value, "fr:th" "ree");
    EXPECT_EQ(fr->values[3].id, "+d");
    EXPECT_EQ(fr->values[3].value, "fr:four, {" "x},{y}");  // a value holding "},{" survives
    // Only "c" and "d" were sent; "a" and "b" were taken from the target file.
    EXPECT_EQ(server.paths().size(), 2u);
}

TEST_F(Translation, ACompleteTargetSendsNothingAndMarksOffKeepPlainIds) {
    Write(0, LanguageText({{"a", "one"}, {"b", "two"}}));
    Write(4, LanguageText({{"b", "dos"}, {"a", "uno"}}));
    Write(5, LanguageText({{"a", "um"}}));
    initializer.languagesForTranslation[4] = initializer.languagesForTranslation[5] = true;
    ASSERT_TRUE(initializer.Translate(*translator));
    Run();
    const auto es = DatabaseInitializer::ParseLanguage(Output(4).value_or(""));
    ASSERT_TRUE(es);
    EXPECT_EQ(es->values[0].id, "a");  // the source's order
    EXPECT_EQ(es->values[0].value, "uno");
    const auto pt = DatabaseInitializer::ParseLanguage(Output(5).value_or(""));
    ASSERT_TRUE(pt);
    EXPECT_EQ(pt->values[1].id, "b");
    EXPECT_EQ(pt->values[1].value, "pt:t" "wo");
    // The one request is "b" for language 5. Language 4 had both ids and needed none, yet its file
    // was still written.
    EXPECT_EQ(server.paths().size(), 1u);
}

TEST_F(Translation, FailedRequestsAreCountedAndNoFileIsWritten) {
    Write(0, LanguageText({{"a", "one"}, {"b", "two"}, {"c", "three"}}));
    server.fail = {"two"};
    server.junk = {"three"};
    initializer.rewrite = true;
    initializer.languagesForTranslation[1] = true;
    ASSERT_TRUE(initializer.Translate(*translator));
    Run();
    const auto& job = initializer.Translation();
    EXPECT_FALSE(job.running);
    // Counts successes only: 1 finished and 2 failed make up the 3 strings. An HTTP error and an
    // unreadable reply both count as failures.
    EXPECT_EQ(job.finished, 1);
    EXPECT_EQ(job.failed, 2);
    EXPECT_EQ(job.failedIds, (std::vector<std::string>{"lang-1: b", "lang-1: c"}));
    EXPECT_NE(job.message.find("2 failed"), std::string::npos);
    // "one" was translated, but a file lacking the other two strings is not written at all.
    EXPECT_FALSE(Output(1));
    // A new press starts again once the job has ended.
    server.fail.clear();
    server.junk.clear();
    EXPECT_TRUE(initializer.Translate(*translator));
    Run();
    EXPECT_TRUE(Output(1));
}

TEST_F(Translation, TheSourceNumberIsANumberThatNamesTheFile) {
    Write(1, LanguageText({{"a", "один"}}));
    initializer.languagesForTranslation[0] = true;
    initializer.rewrite = true;
    for (const char* typed : {" 1", "01", "1 "}) {
        initializer.sourceLangInput = typed;
        ASSERT_TRUE(initializer.Translate(*translator)) << typed;
        Run();
    }
    const auto en = DatabaseInitializer::ParseLanguage(Output(0).value_or(""));
    ASSERT_TRUE(en);
    EXPECT_EQ(en->values[0].value.substr(0, 3), "en:");
    // The number 1 selects both lang-1.json and the code "ru". Each UTF-8 byte of the text is
    // escaped on its own, in upper-case hex.
    EXPECT_NE(server.paths()[0].find("&sl=ru&tl=en&dt=t&q=%D0%BE%D0%B4%D0%B8%D0%BD"), std::string::npos);
    for (const char* typed : {"13", "-1", "x", "", "1.0", "../1"}) {
        initializer.sourceLangInput = typed;
        EXPECT_FALSE(initializer.Translate(*translator)) << typed;
    }
    // The settings are shared by the whole process, so they are saved here and put back at the
    // end. The checks in between are EXPECT, which does not leave the test, so the last line is
    // reached.
    const platform::BuildSettings kept = platform::BuildSettings::Get();
    translator->endpoint.clear();
    platform::BuildSettings::Set(platform::BuildSettings{});  // none committed
    initializer.sourceLangInput = "1";
    EXPECT_FALSE(initializer.Translate(*translator));
    EXPECT_NE(initializer.Translation().message.find("translation_endpoint"), std::string::npos);
    platform::BuildSettings::Set(kept);
}

TEST(TranslatorReply, OnlyTheServicesArrayOfSegmentsIsAResult) {
    std::string result;
    EXPECT_TRUE(GoogleTranslator::ParseReply(R"([[["Hal","Hel"],["lo","lo"]],null,"en"])", result));
    // Only the first string of each segment is joined: "Hal" and "lo".
    EXPECT_EQ(result, "Hallo");
    // The case with "a" and then null matters most: a reply with an unusable segment fails as a
    // whole and does not pass as a shorter text.
    for (const char* bad : {"", "null", "{}", "[]", "[[]]", "[\"x\"]", "[[[1,2]]]", "[[[\"a\"],[null]]]", "[[\"a\"]]", "not json"})
        EXPECT_FALSE(GoogleTranslator::ParseReply(bad, result)) << bad;
    // An unescaped "&" would end the q value early. A space becomes %20 and not a plus sign, which
    // Unescape above would leave as it is; "é" is two bytes and gives two escapes.
    EXPECT_EQ(GoogleTranslator::Escape("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
}

}  // namespace
#endif
