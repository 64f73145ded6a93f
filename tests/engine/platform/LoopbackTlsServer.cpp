#include "tests/engine/platform/LoopbackTlsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string_view>

namespace testsupport {

namespace {

// A P-256 key and a certificate for 127.0.0.1 signed by itself, written as PEM files.
bool MakeCertificate(const std::string& certFile, const std::string& keyFile) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  if (key == nullptr) return false;
  X509* cert = X509_new();
  // The field counts from zero, so 2 means X.509 version 3, the one that can carry extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Offsets in seconds from now: valid since an hour ago, for 24 hours ahead. The hour back allows
  // for a clock that is slightly off.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equal to subject is what makes the certificate self-signed.
  X509_set_issuer_name(cert, name);
  X509V3_CTX v3;
  X509V3_set_ctx_nodb(&v3);
  X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
  // Clients match an IP address against subjectAltName, not against the common name. CA:TRUE lets
  // the same certificate serve as the authority in the client's CA file.
  const char* extensions[][2] = {{"subjectAltName", "IP:127.0.0.1"}, {"basicConstraints", "critical,CA:TRUE"}};
  for (const auto& e : extensions) {
    X509_EXTENSION* ext = X509V3_EXT_conf(nullptr, &v3, e[0], e[1]);
    if (ext != nullptr) {
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
  }
  // Signing comes last because the signature covers the fields and extensions set above.
  X509_sign(cert, key, EVP_sha256());
  bool ok = false;
  if (FILE* f = std::fopen(certFile.c_str(), "wb")) {
    ok = PEM_write_X509(f, cert) == 1;
    std::fclose(f);
  }
  if (FILE* f = std::fopen(keyFile.c_str(), "wb")) {
    ok = ok && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

bool WriteAll(SSL* ssl, std::string_view data) {
  while (!data.empty()) {
    // SSL_write takes its length as an int, so the data goes out in pieces of at most 65536 bytes:
    // 150000 bytes are offered as 65536, 65536 and 18928. A write may also take less than offered,
    // so the loop moves on by what was really written.
    const int n = SSL_write(ssl, data.data(), int(std::min<size_t>(data.size(), 1 << 16)));
    if (n <= 0) return false;
    data.remove_prefix(size_t(n));
  }
  return true;
}

std::string HeaderValue(const std::string& request, const std::string& name) {
  // The leading line break ties the name to the start of a line, and the colon ends it, so
  // "Accept" matches neither "X-Accept" nor "Accept-Encoding". The match is case-sensitive.
  const std::string key = "\r\n" + name + ": ";
  const size_t at = request.find(key);
  if (at == std::string::npos) return {};
  const size_t start = at + key.size();
  return request.substr(start, request.find("\r\n", start) - start);
}

}  // namespace

LoopbackTlsServer::LoopbackTlsServer(const std::string& folder, size_t bodyCap)
    : certFile_(folder + "/loopback-cert.pem"), keyFile_(folder + "/loopback-key.pem"), cap_(bodyCap) {
  // A client that hangs up mid-answer must not end the test program.
  signal(SIGPIPE, SIG_IGN);
  if (!MakeCertificate(certFile_, keyFile_)) return;
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  if (ctx == nullptr || SSL_CTX_use_certificate_file(ctx, certFile_.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, keyFile_.c_str(), SSL_FILETYPE_PEM) != 1) {
    // SSL_CTX_free accepts null, so this also serves the case where no context was made.
    SSL_CTX_free(ctx);
    return;
  }
  ctx_ = ctx;
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free one; getsockname reads the choice back after the bind.
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || listen(fd, 16) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (fd >= 0) close(fd);
    return;
  }
  port_ = ntohs(addr.sin_port);
  listener_ = fd;
  // Starts last, since the thread reads the listener and its workers use the context and the port.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackTlsServer::~LoopbackTlsServer() {
  stop_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  {
    std::lock_guard lock(mutex_);
    for (std::thread& t : workers_) t.join();
  }
  // The socket and the context are in use by the threads, so they are released after the joins.
  if (listener_ >= 0) close(listener_);
  SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
  std::remove(certFile_.c_str());
  std::remove(keyFile_.c_str());
}

std::string LoopbackTlsServer::Url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackTlsServer::AcceptLoop() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // A time-out and an error both lead back to the check of the stop flag.
    if (poll(&p, 1, 20) <= 0) continue;
    const int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    // Counted at accept, before the TLS handshake, so a test can see that a client has arrived
    // even if no request follows.
    ++connections_;
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

void LoopbackTlsServer::Serve(int fd) {
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
  SSL_set_fd(ssl, fd);
  // Waits for readable data in short slices so that the server can stop.
  auto readable = [&] {
    while (!stop_) {
      // Bytes that OpenSSL has already taken off the socket no longer show in poll, so they are
      // asked for first; otherwise the wait could go on with data at hand.
      if (SSL_pending(ssl) > 0) return true;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) return true;
    }
    return false;
  };
  std::string request;
  bool handshaken = false;
  while (!stop_ && readable()) {
    if (!handshaken) {
      if (SSL_accept(ssl) != 1) break;  // a client that does not trust us goes away here
      handshaken = true;
      continue;
    }
    char buffer[4096];
    const int n = SSL_read(ssl, buffer, sizeof(buffer));
    if (n <= 0) break;
    request.append(buffer, size_t(n));
    // The blank line ends the request headers. A request body is not waited for, and a client that
    // leaves earlier gets no answer.
    if (request.find("\r\n\r\n") != std::string::npos) break;
  }
  if (request.find("\r\n\r\n") != std::string::npos) {
    // For "GET /ok HTTP/1.1" the path starts at 4 and the next blank is at 7, which gives "/ok".
    const size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    // The length is taken from the body. Lines passed in extra must end with their own line break,
    // because the blank line that closes the headers follows directly.
    auto answer = [&](const std::string& status, const std::string& body, const std::string& extra = {}) {
      WriteAll(ssl, "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n" + extra + "\r\n" + body);
    };
    std::optional<std::pair<std::string, std::string>> added;
    {
      std::lock_guard guard(mutex_);
      lastRequest_ = request;
      // Copies the route out, so the lock is not held while the answer is written. A route added
      // by a test is used ahead of a built-in one with the same path.
      if (auto it = routes_.find(path); it != routes_.end()) added = it->second;
    }
    if (added) {
      answer(added->first, added->second);
    } else if (path == "/ok") {
      answer("200 OK", "hello");
    } else if (path == "/headers") {
      answer("200 OK", HeaderValue(request, "User-Agent") + "|" + HeaderValue(request, "Accept"));
    } else if (path == "/missing") {
      answer("404 Not Found", "no such release");
    } else if (path == "/big") {
      answer("200 OK", std::string(cap_ + 1, 'b'));
    } else if (path == "/cap") {
      answer("200 OK", std::string(cap_, 'c'));
    } else if (path == "/big-undeclared") {
      // Without a Content-Length the close of the connection marks the end of the body, so the
      // client learns the size only by reading.
      if (WriteAll(ssl, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) WriteAll(ssl, std::string(cap_ + 1, 'u'));
    } else if (path == "/to-http") {
      answer("302 Found", "", "Location: http://127.0.0.1:" + std::to_string(port_) + "/ok\r\n");
    } else if (path == "/to-https") {
      answer("302 Found", "", "Location: " + Url("/ok") + "\r\n");
    } else if (path == "/silent") {
      // Holds the connection until the client gives up or the server stops.
      char buffer[256];
      // Reads and drops whatever arrives; the loop ends when the client closes or the stop flag is
      // seen.
      while (readable() && SSL_read(ssl, buffer, sizeof(buffer)) > 0) {
      }
    } else {
      answer("500 Internal Server Error", "unknown route");
    }
    // Sends the TLS closing notice, by which a client can tell a finished answer from one that was
    // cut off.
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  // SSL_set_fd does not hand over the socket, so SSL_free leaves it open.
  close(fd);
}

void LoopbackTlsServer::SetRoute(const std::string& path, const std::string& status, const std::string& body) {
  std::lock_guard guard(mutex_);
  // Setting a path again replaces its answer for requests looked up from then on.
  routes_[path] = {status, body};
}

std::string LoopbackTlsServer::LastRequest() const {
  std::lock_guard guard(mutex_);
  // Returns a copy made under the lock, since a worker may store the next request at the same
  // moment.
  return lastRequest_;
}

}  // namespace testsupport
