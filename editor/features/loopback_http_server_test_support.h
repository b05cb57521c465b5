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

#include "editor/features/socket_calls.h"

namespace editor::testing {

class LoopbackHttpServer {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // How a reply goes out: whole by default. With StallAfter, its first StallAfter bytes (at most the
  // whole reply) and then nothing more, the connection held open; with TrickleEveryMs, one byte at a time with that
  // pause between bytes. A held or trickled connection ends when the client closes it, when the server stops, or after
  // 20 seconds.
  struct Pace {
    std::size_t StallAfter = std::string::npos;
    int TrickleEveryMs = 0;
  };

  // The reply for requests whose method and path are key ("GET /files/roomvale.ver"). Requests
  // without a reply are answered with a 404. A reply of kSilent sends nothing at all.
  void SetReply(const std::string& key, std::string reply) { SetReply(key, std::move(reply), Pace()); }
  void SetReply(const std::string& key, std::string reply, Pace pace);
  static inline const std::string kSilent = "<silent>";

  uint16_t Port() const { return port_; }
  std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
  // Every request received so far, as sent.
  std::vector<std::string> Requests();

  // A complete reply with the given body.
  static std::string Ok(const std::string& body);

 private:
  void Serve();
  void Answer(sockets::Handle fd);

  sockets::Handle listener_ = sockets::kNone;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  struct Reply {
    std::string Bytes;
    Pace How;
  };
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace editor::testing
