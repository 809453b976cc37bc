/*
 * Plays the server side of a mail dialogue on background threads and records what the client
 * sends. An acceptor thread gives each connection its own worker, which reads a line, records it
 * and answers it until QUIT, a lost connection or shutdown. Workers add to the shared lists under
 * one mutex, and tests read copies of them. Waiting is done in 20 ms polls that check a stop flag,
 * which is how the destructor can join every thread even while a client is silent.
 */
#pragma once
// A small SMTP server on 127.0.0.1 and an ephemeral port, for the mail tests: it offers STARTTLS with
// the certificate of tests/fixtures/smtp (signed by ca.pem), takes AUTH PLAIN after the upgrade and
// keeps every message it receives. Modes: `offerTls = false` never offers the upgrade; `hangAfterGreeting`
// greets and then never answers (a send that can only end by being aborted).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SmtpTestServer {
public:
    // The fields hold raw text: from and to are whatever follows the colon, angle brackets
    // included, and auth stays encoded as it was sent. With several recipients, to keeps the last.
    struct Received {
        std::string from, to, auth, data;  // data without the final "." line, dot-stuffing undone
    };

    // Both switches are plain bools read by the worker threads, so set them before a client
    // connects.
    bool offerTls = true;
    bool hangAfterGreeting = false;

    SmtpTestServer() {
        ctx_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(ctx_, PF_FIXTURES_DIR "/smtp/server.pem");
        SSL_CTX_use_PrivateKey_file(ctx_, PF_FIXTURES_DIR "/smtp/server.key", SSL_FILETYPE_PEM);
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port stays zero, which lets the system pick a free one; getsockname below reads back
        // which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because the loop uses the listener and its workers use the TLS context.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~SmtpTestServer() {
        // The order matters: once the acceptor has been joined nothing adds to workers_, so the
        // list can be walked without a lock. The listener and the context go last, when no thread
        // uses them.
        stopping_ = true;
        acceptor_.join();
        for (auto& w : workers_) w.join();
        ::close(listener_);
        SSL_CTX_free(ctx_);
    }

    int port() const { return port_; }
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    int handshakeFailures() const { return handshakeFailures_; }
    // Every command line the server read, in order (AUTH lines included).
    std::vector<std::string> commands() const {
        std::lock_guard lock(mutex_);
        return commands_;
    }

private:
    // One connection. While ssl is null the traffic is plain; buffer holds bytes received but not
    // yet returned as lines.
    struct Link {
        int fd = -1;
        SSL* ssl = nullptr;
        std::string buffer;
    };

    void AcceptLoop() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // The timeout brings the loop back to check stopping_ when nobody connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            workers_.emplace_back([this, fd] { Serve(fd); });
        }
    }

    bool Write(Link& link, const std::string& text) {
        if (link.ssl) return SSL_write(link.ssl, text.data(), static_cast<int>(text.size())) > 0;
        // MSG_NOSIGNAL turns a write to a closed peer into a false result instead of a SIGPIPE
        // that would end the test process.
        return ::send(link.fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }

    // One line without its CR LF; false when the peer went away or the server stops.
    bool ReadLine(Link& link, std::string& line) {
        while (true) {
            // One read may bring several lines: from "A\r\nB\r\n" this returns "A" and leaves
            // "B\r\n" for the next call, which then needs no read.
            const auto end = link.buffer.find("\r\n");
            if (end != std::string::npos) {
                line = link.buffer.substr(0, end);
                link.buffer.erase(0, end + 2);
                return true;
            }
            // OpenSSL may already hold decrypted bytes while the socket is quiet; polling then
            // would wait for data that has already arrived.
            if (!link.ssl || SSL_pending(link.ssl) == 0) {
                pollfd p{link.fd, POLLIN, 0};
                int ready = 0;
                while (!stopping_ && (ready = ::poll(&p, 1, 20)) == 0) {
                }
                if (stopping_ || ready < 0) return false;
            }
            char chunk[4096];
            const int n = link.ssl ? SSL_read(link.ssl, chunk, sizeof chunk) : static_cast<int>(::recv(link.fd, chunk, sizeof chunk, 0));
            if (n <= 0) return false;
            link.buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    void Serve(int fd) {
        Link link;
        link.fd = fd;
        // Lives as long as the connection, so one login's auth is stored with each mail sent after
        // it.
        Received message;
        Write(link, "220 loopback ESMTP\r\n");
        std::string line;
        while (ReadLine(link, line)) {
            {
                std::lock_guard lock(mutex_);
                commands_.push_back(line);
            }
            // The line is already recorded, so a test can see what the client sent before it got
            // stuck. Reading on keeps the connection open.
            if (hangAfterGreeting) continue;
            const std::string verb = line.substr(0, 4);
            if (verb == "EHLO" || verb == "HELO") {
                // AUTH is held back only while an upgrade is on offer; with offerTls false it is
                // offered on the plain connection.
                if (!link.ssl && offerTls) Write(link, "250-loopback\r\n250-STARTTLS\r\n250 8BITMIME\r\n");
                else if (link.ssl) Write(link, "250-loopback\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n");
                else Write(link, "250-loopback\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n");
            } else if (line == "STARTTLS" && offerTls && !link.ssl) {
                // This reply must leave before link.ssl is set, since Write encrypts as soon as it
                // is.
                Write(link, "220 go ahead\r\n");
                link.ssl = SSL_new(ctx_);
                SSL_set_fd(link.ssl, fd);
                if (SSL_accept(link.ssl) <= 0) {
                    ++handshakeFailures_;
                    break;
                }
            } else if (line.rfind("AUTH PLAIN", 0) == 0) {
                // "AUTH PLAIN" and a space make 11 characters. Without credentials on the line,
                // the 334 reply asks for them on the next one, which does not appear in
                // commands(). Any credentials are accepted.
                std::string credentials = line.size() > 11 ? line.substr(11) : std::string();
                if (credentials.empty()) {
                    Write(link, "334 \r\n");
                    if (!ReadLine(link, credentials)) break;
                }
                message.auth = credentials;
                Write(link, "235 accepted\r\n");
            } else if (line.rfind("MAIL FROM:", 0) == 0) {
                message.from = line.substr(10);
                Write(link, "250 ok\r\n");
            } else if (line.rfind("RCPT TO:", 0) == 0) {
                message.to = line.substr(8);
                Write(link, "250 ok\r\n");
            } else if (line == "DATA") {
                Write(link, "354 go on\r\n");
                std::string data;
                // Body lines are read here rather than by the outer loop, so they stay out of
                // commands() and are not taken for commands.
                while (ReadLine(link, line) && line != ".") {
                    // A client doubles a leading dot so that a text line cannot look like the end:
                    // "..x" becomes ".x" again.
                    if (!line.empty() && line[0] == '.') line.erase(0, 1);
                    data += line + "\r\n";
                }
                message.data = data;
                {
                    std::lock_guard lock(mutex_);
                    // Stored before the 250 reply, so a client that has seen "queued" will find
                    // the message in received().
                    received_.push_back(message);
                }
                Write(link, "250 queued\r\n");
            } else if (line == "QUIT") {
                Write(link, "221 bye\r\n");
                break;
            } else {
                Write(link, "250 ok\r\n");
            }
        }
        if (link.ssl) {
            SSL_shutdown(link.ssl);
            // The worker owns both the TLS session and the socket; the session goes first because
            // it uses the descriptor.
            SSL_free(link.ssl);
        }
        ::close(fd);
    }

    SSL_CTX* ctx_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> handshakeFailures_{0};
    std::thread acceptor_;
    // Touched only by the acceptor thread until the destructor has joined it, so it needs no lock.
    std::vector<std::thread> workers_;
    // Guards received_ and commands_.
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    std::vector<std::string> commands_;
};
