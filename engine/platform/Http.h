#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOp.h"

namespace engine {

enum class HttpErrorKind { None, Connection, Protocol, Data, Timeout };
const char* HttpErrorKindName(HttpErrorKind kind);

struct HttpHeader {
  std::string name;
  std::string value;
};

// One HTTP GET, awaited by a routine (`co_await op`). It completes once, in the frame phase
// after the answer or the failure, with a status code, an error kind and the body. Success is
// a 2xx answer with a body within the cap; anything else is a failure with its kind (a non-2xx
// answer is a protocol failure that keeps its status). Dropping the last reference (as when the
// awaiting routine stops) cancels the transfer and frees it.
class HttpOp final : public AsyncOp, public std::enable_shared_from_this<HttpOp> {
 public:
  ~HttpOp() override;
  HttpOp(const HttpOp&) = delete;
  HttpOp& operator=(const HttpOp&) = delete;

  const std::string& Url() const noexcept { return url_; }
  long Status() const noexcept { return status_; }  // 0 without an answer
  HttpErrorKind Error() const noexcept { return error_; }
  const std::string& ErrorText() const noexcept { return errorText_; }
  const std::string& Body() const noexcept { return body_; }
  bool Succeeded() const noexcept { return IsDone() && error_ == HttpErrorKind::None; }
  // Stops the transfer now; it completes at the next pump as a connection failure.
  void Cancel();

  struct Transfer;

 private:
  friend class Http;
  HttpOp() = default;
  void Finish(HttpErrorKind kind, std::string text);

  std::string url_;
  long status_ = 0;
  HttpErrorKind error_ = HttpErrorKind::None;
  std::string errorText_;
  std::string body_;
  double deadline_ = 0.0;  // engine real time
  bool finished_ = false;  // result set; Complete() follows in the pump
  std::unique_ptr<Transfer> transfer_;
};

// The HTTP client. https only, TLS peers and host names verified, redirects followed only to
// https, bodies capped at `kMaxBody`. Transfers advance in the frame phase (after the OnFrame
// calls, before routines); the time-out counts on the engine's real-time clock, so a manual
// clock drives it.
class Http {
 public:
  static constexpr size_t kMaxBody = size_t(1) << 20;

  static std::shared_ptr<HttpOp> Get(std::string url, std::vector<HttpHeader> headers = {},
                                     double timeoutSeconds = 30.0);
  // A PEM file of certificate authorities trusted instead of the system's; empty for the
  // system's. Tests use it for their loopback server's certificate; verification stays on.
  static void SetCaFile(std::string path);
  static int InFlight();
  // Advances the transfers and completes the finished ones. The engine calls it every frame.
  static void Pump();
  // Waits up to `milliseconds` for network activity of the running transfers (for a caller
  // that has nothing else to do between frames); false when none is running.
  static bool WaitForActivity(int milliseconds);
  // Cancels and forgets every transfer (engine shutdown).
  static void Reset();
};

}  // namespace engine
