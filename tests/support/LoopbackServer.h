#pragma once
// An HTTP server on 127.0.0.1 for tests of network code: routes that answer, that hang past a
// client's time-out, and a port where nothing listens. Never binds another address.
#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackServer {
 public:
  /// Starts serving on a free port of 127.0.0.1.
  LoopbackServer();
  /// Releases hanging requests and stops.
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  /// "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;
  /// GET path answers status with body.
  void Serve(const std::string& path, std::string body, int status = 200);
  /// GET path accepts and answers nothing until the server stops (at most 5 s).
  void Hang(const std::string& path);
  /// Requests received for path (any query).
  int Hits(const std::string& path) const;
  /// The query parameter of the last request to path ("" when none).
  std::string LastParam(const std::string& path, const std::string& name) const;
  /// A loopback port with nothing listening: connections are refused.
  static int ClosedPort();

 private:
  struct Route {
    std::string body;
    int status = 200;
    bool hang = false;
  };
  void Handle(const httplib::Request& req, httplib::Response& res);

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
  std::map<std::string, httplib::Params> lastParams_;
};

}  // namespace testsupport
