/*
 * Runs HTTPS GET requests on one shared curl multi handle. Get builds the request and lists the
 * operation; Pump moves the bytes, turns curl's outcome or a passed deadline into a result through
 * Finish, and only then calls Complete. Requests refused in Get take the same path, so their
 * callers also learn of the failure from Pump. The list holds raw pointers and owns nothing, which
 * is why the destructor takes its operation out. No state here is locked, so calls must not
 * overlap across threads.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

namespace engine {

// Lives on the heap because curl keeps the address of errorBuffer, and the body sink that of the
// whole object; neither may move while the transfer runs.
struct HttpOp::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool overCap = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

struct HttpState {
  CURLM* multi = nullptr;
  std::vector<HttpOp*> live;  // ops with a transfer or a result still to complete
  std::string caFile;
  int hookToken = 0;
};

HttpState& S() {
  static HttpState state;
  return state;
}

// Created on first use and again after Reset, which leaves the pointer null; the global curl setup
// runs once for the process.
CURLM* Multi() {
  HttpState& s = S();
  if (s.multi == nullptr) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    s.multi = curl_multi_init();
  }
  return s.multi;
}

// The scheme matches in either letter case; a text of just the 8 scheme characters is refused
// because no host follows.
bool IsHttpsUrl(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  // No control characters or spaces in what goes on the request line.
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

// A CR or LF would start a further header line, and a NUL would cut the text short at c_str() in
// Get. A colon in the name would move the split between name and value.
bool HeaderIsClean(const HttpHeader& h) {
  auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  return !h.name.empty() && std::none_of(h.name.begin(), h.name.end(), bad) &&
         std::none_of(h.value.begin(), h.value.end(), bad) && h.name.find(':') == std::string::npos;
}

HttpErrorKind KindOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpErrorKind::Timeout;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_GOT_NOTHING:
    case CURLE_URL_MALFORMAT:
      return HttpErrorKind::Protocol;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
      return HttpErrorKind::Data;
    default:
      return HttpErrorKind::Connection;  // resolve, connect, TLS and verification failures
  }
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* op = static_cast<std::pair<std::string*, HttpOp::Transfer*>*>(user);
  const size_t bytes = size * count;
  // A body of exactly 1048576 bytes passes: with 1048000 held, 576 more fit and 577 stop the
  // transfer.
  if (op->first->size() + bytes > Http::kMaxBody) {
    op->second->overCap = true;
    return 0;  // curl stops with a write error
  }
  op->first->append(data, bytes);
  return bytes;
}

}  // namespace

const char* HttpErrorKindName(HttpErrorKind kind) {
  switch (kind) {
    case HttpErrorKind::None: return "none";
    case HttpErrorKind::Connection: return "connection";
    case HttpErrorKind::Protocol: return "protocol";
    case HttpErrorKind::Data: return "data";
    case HttpErrorKind::Timeout: return "time-out";
  }
  return "unknown";
}

// Body sink and the transfer it belongs to, for the write callback.
struct BodySink {
  std::pair<std::string*, HttpOp::Transfer*> target;
};

namespace {
// Order matters: the handle leaves the multi before its cleanup, and the sink is read from it
// while it still exists. The header list goes after the handle, since curl uses it without
// copying.
void FreeTransfer(std::unique_ptr<HttpOp::Transfer>& transfer) {
  if (!transfer) return;
  if (transfer->easy != nullptr) {
    curl_multi_remove_handle(Multi(), transfer->easy);
    BodySink* sink = nullptr;
    curl_easy_getinfo(transfer->easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&sink));
    curl_easy_cleanup(transfer->easy);
    delete sink;
  }
  if (transfer->headers != nullptr) curl_slist_free_all(transfer->headers);
  transfer.reset();
}
}  // namespace

HttpOp::~HttpOp() {
  FreeTransfer(transfer_);
  std::erase(S().live, this);
}

// The first result wins, so a cancel or deadline after it changes nothing. The transfer is freed
// first, which ends any writing into body_. Complete is left to Pump, so no handler runs inside
// Get or Cancel.
void HttpOp::Finish(HttpErrorKind kind, std::string text) {
  if (finished_) return;
  FreeTransfer(transfer_);
  finished_ = true;
  error_ = kind;
  errorText_ = std::move(text);
  if (kind != HttpErrorKind::None) body_.clear();  // a failure hands out no partial body
}

void HttpOp::Cancel() {
  if (finished_) return;
  Finish(HttpErrorKind::Connection, "cancelled");
}

std::shared_ptr<HttpOp> Http::Get(std::string url, std::vector<HttpHeader> headers, double timeoutSeconds) {
  std::shared_ptr<HttpOp> op(new HttpOp());
  op->url_ = url;
  S().live.push_back(op.get());
  // Written as a negation to catch NaN as well; zero, negative and infinite values also become 30
  // seconds.
  if (!(timeoutSeconds > 0.0) || !std::isfinite(timeoutSeconds)) timeoutSeconds = 30.0;
  op->deadline_ = Time::RealTimeDouble() + timeoutSeconds;
  if (!IsHttpsUrl(url)) {
    op->Finish(HttpErrorKind::Protocol, engine::Format("only https addresses are fetched: '{0}'", url));
    return op;
  }
  auto transfer = std::make_unique<HttpOp::Transfer>();
  for (const HttpHeader& h : headers) {
    if (!HeaderIsClean(h)) {
      op->Finish(HttpErrorKind::Protocol, engine::Format("bad request header '{0}'", h.name));
      return op;
    }
    transfer->headers = curl_slist_append(transfer->headers, (h.name + ": " + h.value).c_str());
  }
  CURL* easy = curl_easy_init();
  transfer->easy = easy;
  // Raw pointers into the operation and its transfer; they hold because the destructor frees the
  // transfer before body_ goes. FreeTransfer finds the sink again through CURLOPT_PRIVATE.
  auto* sink = new BodySink{{&op->body_, transfer.get()}};
  curl_easy_setopt(easy, CURLOPT_PRIVATE, sink);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!S().caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, S().caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBody));
  // Wall-clock backstop; the engine clock decides first in a running game.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::min(timeoutSeconds, 3600.0) * 1000.0) + 1000L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink->target);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  if (transfer->headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  op->transfer_ = std::move(transfer);
  curl_multi_add_handle(Multi(), easy);
  return op;
}

void Http::SetCaFile(std::string path) { S().caFile = std::move(path); }

int Http::InFlight() {
  return int(std::count_if(S().live.begin(), S().live.end(), [](const HttpOp* op) { return !op->IsDone(); }));
}

void Http::Pump() {
  HttpState& s = S();
  if (s.live.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = std::find_if(s.live.begin(), s.live.end(), [&](const HttpOp* op) {
      return op->transfer_ && op->transfer_->easy == msg->easy_handle;
    });
    if (it == s.live.end()) continue;
    HttpOp* op = *it;
    // Copied now because Finish removes the handle, after which msg may no longer be read.
    const CURLcode code = msg->data.result;
    long status = 0;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    op->status_ = status;
    if (code == CURLE_OK) {
      if (status >= 200 && status < 300) {
        op->Finish(HttpErrorKind::None, {});
      } else {
        op->Finish(HttpErrorKind::Protocol, engine::Format("HTTP status {0}", status));
      }
    } else if (op->transfer_->overCap || code == CURLE_FILESIZE_EXCEEDED) {
      op->Finish(HttpErrorKind::Data, engine::Format("response body over {0} bytes", kMaxBody));
    } else {
      // A string copy, because Finish frees the errorBuffer it may come from.
      const std::string detail = op->transfer_->errorBuffer[0] != '\0' ? op->transfer_->errorBuffer
                                                                       : curl_easy_strerror(code);
      op->Finish(KindOf(code), detail);
    }
  }
  // Checked after the finished transfers, so an answer read in this call beats a deadline that
  // passed meanwhile.
  const double now = Time::RealTimeDouble();
  for (HttpOp* op : s.live) {
    if (!op->finished_ && now >= op->deadline_) op->Finish(HttpErrorKind::Timeout, "timed out");
  }
  // Complete outside the loops: a completion handler may start or drop requests.
  std::vector<std::shared_ptr<HttpOp>> done;
  for (HttpOp* op : s.live) {
    if (op->finished_ && !op->IsDone()) {
      // The strong reference keeps the operation alive while handlers drop theirs; lock() gives
      // null for one already being destroyed, which is skipped.
      if (auto held = op->weak_from_this().lock()) done.push_back(std::move(held));
    }
  }
  for (const auto& op : done) {
    if (!op->IsDone()) op->Complete();
  }
  std::erase_if(s.live, [](const HttpOp* op) { return op->IsDone(); });
}

// Only waits; the bytes move in the next Pump. A negative wait becomes 0, which returns at once.
bool Http::WaitForActivity(int milliseconds) {
  if (InFlight() == 0) return false;
  int fds = 0;
  curl_multi_poll(Multi(), nullptr, 0, std::max(0, milliseconds), &fds);
  return true;
}

// Transfers are freed before the multi handle they are attached to. Operations still held
// elsewhere lose their transfer here, so their destructors find nothing left to free.
void Http::Reset() {
  HttpState& s = S();
  for (HttpOp* op : std::vector<HttpOp*>(s.live)) FreeTransfer(op->transfer_);
  s.live.clear();
  s.caFile.clear();
  if (s.multi != nullptr) {
    curl_multi_cleanup(s.multi);
    s.multi = nullptr;
  }
}

namespace {
// Registers the module during static initialisation. On the way down the hook goes first, so the
// frame loop cannot call Pump after Reset.
const bool httpRegistered = [] {
  Engine::RegisterModule(EngineModule{
      "http", -90,
      [] { S().hookToken = Engine::AddHook(FramePoint::AfterFrameCalls, 40, &Http::Pump); },
      [] {
        Engine::RemoveHook(S().hookToken);
        Http::Reset();
      }});
  return true;
}();
}  // namespace

}  // namespace engine
