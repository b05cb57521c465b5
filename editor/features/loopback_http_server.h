#pragma once
// A tiny HTTP server for tests: listens on 127.0.0.1 at an ephemeral port, answers each request from
// a table of canned replies, records the requests and stops by itself (on destruction, or after a
// bounded idle time so a stuck test cannot leave it running).

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace editor::testing {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // The reply sent whole for requests whose method and path are key ("GET /files/roomvale.ver").
  // Requests without a reply are answered with a 404. A reply of kSilent sends nothing at all.
  void SetReply(const std::string& key, std::string reply);
  static inline const std::string kSilent = "<silent>";

  uint16_t Port() const { return port_; }
  std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
  // Every request received so far, as sent.
  std::vector<std::string> Requests();

  // A complete reply with the given body.
  static std::string Ok(const std::string& body);

 private:
  void Serve();
  void Answer(int fd);

  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::map<std::string, std::string> replies_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace editor::testing
