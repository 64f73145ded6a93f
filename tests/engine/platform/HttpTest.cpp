/*
 * Runs the engine's HTTP client against a TLS server that lives on threads of the same process.
 * Requests finish while frames run, so the tests take turns between Http::WaitForActivity and
 * Frames. Most of those frames carry zero engine time, which keeps the request time-outs out of
 * play except where a test advances the clock on purpose. The fixture names the server's
 * self-signed certificate as the CA file, so verification can pass, and resets it afterwards
 * because that setting belongs to Http and not to one request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Http.h"
#include "tests/engine/platform/LoopbackTlsServer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Http;
using engine::HttpErrorKind;
using engine::HttpOp;

class HttpTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The certificate and key are written into PersistentFolder(). Passing kMaxBody as the cap
    // makes /cap answer with exactly the client's limit and /big with one byte more.
    server = std::make_unique<testsupport::LoopbackTlsServer>(PersistentFolder(), Http::kMaxBody);
    ASSERT_TRUE(server->Started());
    Http::SetCaFile(server->CertificateFile());
  }
  void TearDown() override {
    Http::SetCaFile({});
    EngineTest::TearDown();
    // Goes last, so a connection still open during the base tear-down keeps a live peer.
    server.reset();
  }

  // Frames of no engine time while waiting on the loopback server, so no engine time-out can
  // fire; bounded in count.
  void Await(const std::shared_ptr<HttpOp>& op) {
    // The bound turns a request that never ends into a failed check instead of a hang.
    for (int i = 0; i < 400 && !op->IsDone(); ++i) {
      Http::WaitForActivity(50);
      Frames(1, 0.0);
    }
    // A fatal failure here leaves Await only; the calling test carries on with its own checks.
    ASSERT_TRUE(op->IsDone()) << op->Url();
  }

  std::unique_ptr<testsupport::LoopbackTlsServer> server;
};

TEST_F(HttpTest, A2xxAnswerOverVerifiedTlsSucceedsWithItsBodyAndHeaders) {
  // The route answers with the two header values joined by a bar, so the body proves that both
  // request headers were sent.
  auto op = Http::Get(server->Url("/headers"), {{"User-Agent", "pairwyn-updater"}, {"Accept", "application/json"}}, 12);
  EXPECT_FALSE(op->IsDone()) << "completes on a later frame";
  bool heard = false;
  op->completed.Add([&](engine::AsyncOp&) { heard = true; });
  Await(op);
  EXPECT_TRUE(heard);
  EXPECT_TRUE(op->Succeeded()) << op->ErrorText();
  EXPECT_EQ(op->Status(), 200);
  EXPECT_EQ(op->Body(), "pairwyn-updater|application/json");
  EXPECT_EQ(Http::InFlight(), 0);
}

TEST_F(HttpTest, FailuresCarryTheirKind) {
  // Status is checked apart from the kind: it keeps what the server answered even when the request
  // fails, as 200 for a body over the cap, and is 0 where no answer came. The undeclared body has
  // no Content-Length, so its size shows only as the bytes arrive.
  struct Case {
    const char* label;
    std::string url;
    HttpErrorKind kind;
    long status;
  } cases[] = {
      {"404", server->Url("/missing"), HttpErrorKind::Protocol, 404},
      {"declared body over the cap", server->Url("/big"), HttpErrorKind::Data, 200},
      {"undeclared body over the cap", server->Url("/big-undeclared"), HttpErrorKind::Data, 200},
      {"redirect to http", server->Url("/to-http"), HttpErrorKind::Protocol, 302},
      {"plain http", "http://127.0.0.1:" + std::to_string(server->Port()) + "/ok", HttpErrorKind::Protocol, 0},
      {"no scheme", "127.0.0.1/ok", HttpErrorKind::Protocol, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto op = Http::Get(c.url, {}, 12);
    Await(op);
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(op->Error(), c.kind) << engine::HttpErrorKindName(op->Error()) << ": " << op->ErrorText();
    EXPECT_EQ(op->Status(), c.status);
    EXPECT_TRUE(op->Body().empty()) << "a failure hands out no body";
  }
}

TEST_F(HttpTest, BodiesUpToTheCapAndHttpsRedirectsAreFine) {
  // Both requests are in flight together, and the frames run for the first also move the second
  // along. The cap is inclusive: a body of exactly kMaxBody bytes succeeds.
  auto cap = Http::Get(server->Url("/cap"));
  auto moved = Http::Get(server->Url("/to-https"));
  Await(cap);
  Await(moved);
  EXPECT_TRUE(cap->Succeeded()) << cap->ErrorText();
  EXPECT_EQ(cap->Body().size(), Http::kMaxBody);
  EXPECT_TRUE(moved->Succeeded()) << moved->ErrorText();
  EXPECT_EQ(moved->Body(), "hello");
}

TEST_F(HttpTest, AnUntrustedCertificateIsAConnectionFailure) {
  Http::SetCaFile({});  // the system's authorities do not know the test certificate
  auto op = Http::Get(server->Url("/ok"));
  Await(op);
  EXPECT_EQ(op->Error(), HttpErrorKind::Connection) << op->ErrorText();
  EXPECT_EQ(op->Status(), 0);
}

TEST_F(HttpTest, TimesOutOnTheEngineClock) {
  auto op = Http::Get(server->Url("/silent"), {}, 12);
  // Waits with the engine clock standing still until the server has accepted the connection, so
  // the steps below start from zero elapsed seconds.
  for (int i = 0; i < 400 && server->Connections() == 0; ++i) {
    Http::WaitForActivity(20);
    Frames(1, 0.0);
  }
  // Five frames of 2 seconds make 10, short of the limit of 12; the sixth reaches 12 exactly, and
  // that already counts as timed out.
  Frames(5, 2.0);
  EXPECT_FALSE(op->IsDone()) << "10 of 12 seconds";
  Frames(1, 2.0);
  ASSERT_TRUE(op->IsDone());
  EXPECT_EQ(op->Error(), HttpErrorKind::Timeout);
  EXPECT_EQ(Http::InFlight(), 0);
}

// Fetches in a routine, as a caller would, and keeps what it got.
class Fetcher final : public engine::Component {
 public:
  std::string url;
  int finished = 0;
  void OnStart() override { StartRoutine(Fetch()); }
  // Reads url when the routine starts, so a test sets it after AddComponent and before the next
  // frame. The count goes up after the co_await, so a routine stopped while waiting leaves it at
  // 0.
  engine::Routine Fetch() {
    auto op = Http::Get(url);
    co_await op;
    ++finished;
  }
};

TEST_F(HttpTest, StoppingTheRoutineCancelsAndFreesTheRequest) {
  engine::SceneObject& host = engine::SceneObject::Create("Checker_1");
  auto& fetcher = host.AddComponent<Fetcher>();
  fetcher.url = server->Url("/silent");
  Frames(1, 0.0);
  EXPECT_EQ(Http::InFlight(), 1);
  host.SetActive(false);  // stops its routines
  Frames(1, 0.0);
  EXPECT_EQ(Http::InFlight(), 0);
  EXPECT_EQ(fetcher.finished, 0);

  // The counterpart: a routine left running does resume once its request completes, so the 0 above
  // comes from the stop.
  engine::SceneObject& other = engine::SceneObject::Create("Checker_2");
  auto& done = other.AddComponent<Fetcher>();
  done.url = server->Url("/ok");
  for (int i = 0; i < 400 && done.finished == 0; ++i) {
    Http::WaitForActivity(50);
    Frames(1, 0.0);
  }
  EXPECT_EQ(done.finished, 1);
}

}  // namespace
