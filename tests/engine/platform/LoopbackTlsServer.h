#pragma once

// A small HTTPS server on 127.0.0.1 for the HTTP client's tests, with a self-signed
// certificate for "127.0.0.1" made when it starts. Each connection gets its own thread; the
// routes are fixed answers:
//   /ok                200 "hello"
//   /headers           200 with the request's User-Agent and Accept values as the body
//   /missing           404
//   /big               200 declaring and sending kMaxBody + 1 bytes
//   /big-undeclared    200 sending kMaxBody + 1 bytes with no length (closes to end)
//   /cap               200 of exactly kMaxBody bytes
//   /to-http           302 to the same server over http
//   /to-https          302 to /ok
//   /silent            reads the request and never answers
// and any route a test adds with SetRoute, which is looked up first.
// Everything stops, and every thread is joined, when the server is destroyed.

#include <atomic>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackTlsServer {
 public:
  explicit LoopbackTlsServer(const std::string& folder, size_t bodyCap);
  ~LoopbackTlsServer();
  LoopbackTlsServer(const LoopbackTlsServer&) = delete;
  LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

  bool Started() const { return listener_ >= 0; }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  // The PEM file of the server's certificate, which is its own authority.
  const std::string& CertificateFile() const { return certFile_; }
  int Connections() const { return connections_.load(); }
  // Answers `path` with `status` (such as "200 OK") and `body` from now on.
  void SetRoute(const std::string& path, const std::string& status, const std::string& body);
  // The head of the last request read, as sent.
  std::string LastRequest() const;

 private:
  void AcceptLoop();
  void Serve(int fd);

  std::string certFile_;
  std::string keyFile_;
  size_t cap_;
  void* ctx_ = nullptr;  // SSL_CTX
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> workers_;
  std::map<std::string, std::pair<std::string, std::string>> routes_;  // under mutex_
  std::string lastRequest_;                                             // under mutex_
};

}  // namespace testsupport
