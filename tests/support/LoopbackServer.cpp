/*
 * Runs an httplib server on a thread of its own, where one catch-all GET handler looks each path
 * up in a table that the test may change while the server runs. The handler also records hits and
 * query parameters, and one mutex guards all of these maps on both threads.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

LoopbackServer::LoopbackServer() {
  server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
  // Binding before the thread starts means port_ is set before any request can arrive, so Url is
  // usable once the constructor returns.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    // Set under the lock, so a handler that has just tested stopping_ cannot miss the notification
    // that follows and sit out its whole wait.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::Serve(const std::string& path, std::string body, int status) {
  std::lock_guard lock(mutex_);
  routes_[path] = Route{std::move(body), status, false};
}

void LoopbackServer::Hang(const std::string& path) {
  std::lock_guard lock(mutex_);
  routes_[path] = Route{{}, 200, true};
}

int LoopbackServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

std::string LoopbackServer::LastParam(const std::string& path, const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = lastParams_.find(path);
  if (it == lastParams_.end()) return {};
  auto p = it->second.find(name);
  return p == it->second.end() ? std::string() : p->second;
}

void LoopbackServer::Handle(const httplib::Request& req, httplib::Response& res) {
  std::unique_lock lock(mutex_);
  // Counted before the route lookup, so a path without a route still has hits although it answers
  // 404.
  ++hits_[req.path];
  lastParams_[req.path] = req.params;
  auto it = routes_.find(req.path);
  if (it == routes_.end()) {
    res.status = 404;
    return;
  }
  // A copy, because the wait below gives up the mutex and Serve or Hang may replace the entry
  // meanwhile.
  Route route = it->second;
  if (route.hang) {
    released_.wait_for(lock, std::chrono::seconds(5), [this] { return stopping_; });
    res.status = 503;
    return;
  }
  res.status = route.status;
  res.set_content(route.body, "application/json");
}

int LoopbackServer::ClosedPort() {
  // Bind a socket to a free port without listening, then close it: nothing listens there now.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero from the braces, which asks the kernel to pick a free one; getsockname
  // then reads the choice back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace testsupport
