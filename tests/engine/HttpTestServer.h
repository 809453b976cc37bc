/*
 * An accept thread watches the listening socket and hands each connection to a worker thread of
 * its own, which reads the request, looks up its path, writes the answer and closes. One mutex
 * guards the routes, the worker list and the stop flag, while the request counter is atomic.
 * Routes may be added while the server runs, because a worker copies its route under the lock
 * before using it.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for the HTTP client's tests.
// Each route answers with fixed bytes; a route marked `hang` reads the request and never answers,
// until the server stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpTestServer {
public:
    // An aggregate that tests fill by position, so the order of the fields matters.
    struct Route {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool sendLength = true;  // false: the body ends when the connection closes
        bool hang = false;
    };

    HttpTestServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because the thread uses the listening socket at once.
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~HttpTestServer() {
        {
            // The flag is set under the mutex so that a worker about to sleep on wake_ cannot miss
            // the notification.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // The accept thread is joined first because it is the one that appends to workers_; after
        // that the list can be walked without the lock.
        acceptor_.join();
        for (auto& worker : workers_) worker.join();
        ::close(listener_);
    }

    void Add(const std::string& path, Route route) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(route);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requestCount() const { return requests_.load(); }

private:
    void AcceptLoop() {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            pollfd entry{listener_, POLLIN, 0};
            // Waits at most 20 ms, so the stop flag is looked at again even when nobody connects.
            if (::poll(&entry, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            // One thread per connection, so a hanging route does not hold up other requests.
            workers_.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string request;
        char buffer[4096];
        // One recv may bring only part of the headers, so pieces are appended until the blank line
        // shows up.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        // Counted before the answer goes out, so a test that has its response also sees the
        // request counted.
        ++requests_;
        std::string path;
        const auto space = request.find(' ');
        // For "GET /hello HTTP/1.1" the spaces are at 3 and 10, so 6 characters from position 4
        // give "/hello".
        if (space != std::string::npos) path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
        Route route;
        {
            std::lock_guard lock(mutex_);
            auto it = routes_.find(path);
            route = it != routes_.end() ? it->second : Route{404, "not here", {}, true, false};
        }
        if (route.hang) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_; });
            ::close(client);
            return;
        }
        std::string answer = "HTTP/1.1 " + std::to_string(route.status) + " Answer\r\nConnection: close\r\n";
        for (const auto& [name, value] : route.headers) answer += name + ": " + value + "\r\n";
        if (route.sendLength) answer += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
        answer += "\r\n" + route.body;
        std::size_t sent = 0;
        while (sent < answer.size()) {
            // send may accept only a part, so the loop goes on from the offset. MSG_NOSIGNAL turns
            // a connection closed by the client into an error return instead of a signal that
            // would end the test process.
            const ssize_t put = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) break;
            sent += static_cast<std::size_t>(put);
        }
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};
