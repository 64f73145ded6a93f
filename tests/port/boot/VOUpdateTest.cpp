/*
 * Checks the release check in two ways: its version arithmetic as plain functions, and its whole
 * course against a loopback HTTPS server. The fixture points the API host at that server, sets the
 * installed version to 1.3.9 and supplies a host component. A test sets a route, calls Begin, then
 * runs frames until the status leaves Checking, and reads the static status, message, tag and page
 * address. These statics are shared by the tests, so the order of setup, Begin and frames matters.
 */
#include "port/boot/VOUpdate.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Http.h"
#include "tests/engine/platform/LoopbackTlsServer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Http;
using State = VOUpdate::State;

TEST(VOUpdateVersions, TrimPartsAndCompare) {
  // One leading v or V is dropped and no more, so "vv1" keeps its second v.
  EXPECT_EQ(VOUpdate::Trim(""), "");
  EXPECT_EQ(VOUpdate::Trim("v1.4.0"), "1.4.0");
  EXPECT_EQ(VOUpdate::Trim("V2.0.0"), "2.0.0");
  EXPECT_EQ(VOUpdate::Trim("vv1"), "v1");
  EXPECT_EQ(VOUpdate::Trim("1.2"), "1.2");

  struct PartsCase {
    const char* v;
    std::array<int, 3> parts;
  };
  // A missing or unreadable part counts as 0, and a fourth part is ignored. A dash after the
  // number ends the version, but a leading dash is a minus sign: "-1.2" gives -1, 2, 0. A number
  // too large for an int also becomes 0 while the parts after it are still read.
  const PartsCase parts[] = {
      {"", {0, 0, 0}},
      {"v1.4.0", {1, 4, 0}},
      {"v1.4.0-beta", {1, 4, 0}},
      {"1.4", {1, 4, 0}},
      {"V2.0.0", {2, 0, 0}},
      {"release-7", {0, 0, 0}},
      {"-1.2", {-1, 2, 0}},
      {"1.2.3.4", {1, 2, 3}},
      {"1.x.3", {1, 0, 3}},
      {"99999999999.2.1", {0, 2, 1}},
      {"1..3", {1, 0, 3}},
      {"1.2.3-rc-1", {1, 2, 3}},
  };
  for (const PartsCase& c : parts) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(VOUpdate::Parts(c.v), c.parts);
  }

  struct CompareCase {
    const char* a;
    const char* b;
    int result;
  };
  // Parts compare as numbers, not text: 1.10.0 is above 1.9.9 because 10 > 9. A tag without
  // numbers reads as 0.0.0, so it equals that and loses to 0.0.1.
  const CompareCase compares[] = {
      {"v1.4.0", "1.3.9", 1},  {"v1.4.0-beta", "1.4.0", 0}, {"1.4", "1.4.0", 0},   {"V2.0.0", "v2.0.0", 0},
      {"release-7", "0.0.1", -1}, {"release-7", "0.0.0", 0}, {"-1.2", "0.0.0", -1}, {"1.3.9", "v1.4.0", -1},
      {"1.10.0", "1.9.9", 1},  {"1.2.3.9", "1.2.3", 0},
  };
  for (const CompareCase& c : compares) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(VOUpdate::Compare(c.a, c.b), c.result);
  }
}

// Has no behaviour of its own; it gives a check an owner whose object can be destroyed.
class Host_A final : public engine::Component {};

// The release check against a loopback HTTPS server standing in for the service's API host.
class VOUpdateTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Needs the persistent folder, so it comes after the base set-up.
    server = std::make_unique<testsupport::LoopbackTlsServer>(PersistentFolder(), Http::kMaxBody);
    ASSERT_TRUE(server->Started());
    Http::SetCaFile(server->CertificateFile());
    VOUpdate::ApiHost = server->Url("");
    VOUpdate::WebHost = "https://web.example";
    // The expected results rest on this version: 1.4.0 is newer, 1.3 (read as 1.3.0) is not.
    engine::App::SetVersion("1.3.9");
    host = &engine::SceneObject::Create("Host_A").AddComponent<Host_A>();
  }
  void TearDown() override {
    Http::SetCaFile({});
    EngineTest::TearDown();
    // Goes last, so that the server is still there while the engine shuts down.
    server.reset();
  }

  std::string FeedPath() const { return "/repos/" + VOUpdate::Owner + "/pairwyn/releases/latest"; }

  // Frames of no engine time until the check is answered, bounded in count.
  void AwaitCheck() {
    // Frames of zero length keep the request's time limit from advancing. If the 400 rounds run
    // out, the status is still Checking and the caller's next expectation fails.
    for (int i = 0; i < 400 && VOUpdate::Status == State::Checking; ++i) {
      Http::WaitForActivity(50);
      Frames(1, 0.0);
    }
  }

  std::unique_ptr<testsupport::LoopbackTlsServer> server;
  Host_A* host = nullptr;
};

TEST_F(VOUpdateTest, TheFeedsAnswersEndInTheirStates) {
  const std::string fallback = "https://web.example/" + VOUpdate::Owner + "/pairwyn/releases/latest";
  const std::string noInfo = "No release information available.";
  const std::string noReach = "Could not reach GitHub — check your connection.";
  struct Case {
    const char* what;
    std::string status;
    std::string body;
    State state;
    std::string message;
    std::string tag;
    std::string url;
  };
  // Failures fall into two groups. An error status or a body one byte over the limit counts as not
  // reaching the service; a 200 answer without a usable string tag counts as no release
  // information. The message shows the trimmed version, while the stored tag keeps its "v".
  const std::vector<Case> cases = {
      {"newer", "200 OK",
       R"({"tag_name":"v1.4.0","html_url":"https://web.example/r/1.4.0","prerelease":false,"draft":false,"id":5})",
       State::Available, "Update available: 1.4.0", "v1.4.0", "https://web.example/r/1.4.0"},
      {"same after the dash", "200 OK", R"({"tag_name":"v1.3.9-beta","html_url":"https://web.example/r"})",
       State::UpToDate, "Up to date (1.3.9)", "v1.3.9-beta", "https://web.example/r"},
      {"no html_url", "200 OK", R"({"tag_name":"1.3"})", State::UpToDate, "Up to date (1.3.9)", "1.3", fallback},
      {"release-7 is never newer", "200 OK", R"({"tag_name":"release-7","html_url":""})", State::UpToDate,
       "Up to date (1.3.9)", "release-7", fallback},
      {"404: no release", "404 Not Found", R"({"message":"Not Found"})", State::Failed, noReach, "", ""},
      {"rate limit", "403 Forbidden", "{}", State::Failed, noReach, "", ""},
      {"oversized", "200 OK", std::string(Http::kMaxBody + 1, ' '), State::Failed, noReach, "", ""},
      {"not JSON", "200 OK", "<html>hello</html>", State::Failed, noInfo, "", ""},
      {"JSON null", "200 OK", "null", State::Failed, noInfo, "", ""},
      {"an array", "200 OK", "[1,2]", State::Failed, noInfo, "", ""},
      {"no tag", "200 OK", R"({"html_url":"https://web.example/r"})", State::Failed, noInfo, "", ""},
      {"tag of the wrong type", "200 OK", R"({"tag_name":7})", State::Failed, noInfo, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that the empty values expected of a failed case cannot be confused with what the
    // case before it left.
    VOUpdate::LatestTag.clear();
    VOUpdate::ReleaseUrl.clear();
    server->SetRoute(FeedPath(), c.status, c.body);
    // Forced, because an unforced check would be ignored after the first case.
    VOUpdate::Begin(host, true);
    EXPECT_EQ(VOUpdate::Status, State::Checking);
    EXPECT_EQ(VOUpdate::Message, "Checking for updates…");
    AwaitCheck();
    EXPECT_EQ(VOUpdate::Status, c.state);
    EXPECT_EQ(VOUpdate::Message, c.message);
    EXPECT_EQ(VOUpdate::LatestTag, c.tag);
    EXPECT_EQ(VOUpdate::ReleaseUrl, c.url);
    EXPECT_EQ(Http::InFlight(), 0);
  }
}

TEST_F(VOUpdateTest, TheRequestCarriesItsHeaders) {
  server->SetRoute(FeedPath(), "200 OK", R"({"tag_name":"v1.3.9"})");
  VOUpdate::Begin(host, false);
  AwaitCheck();
  EXPECT_EQ(VOUpdate::Status, State::UpToDate);
  const std::string request = server->LastRequest();
  EXPECT_TRUE(request.starts_with("GET " + FeedPath() + " HTTP/1.1\r\n")) << request;
  // The line breaks on both sides make the whole header line match, not just a part of it.
  EXPECT_NE(request.find("\r\nUser-Agent: pairwyn-updater\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\r\nAccept: application/vnd.github+json\r\n"), std::string::npos) << request;
}

TEST_F(VOUpdateTest, OnlyOneUnforcedCheckPerRun) {
  server->SetRoute(FeedPath(), "200 OK", R"({"tag_name":"v1.4.0"})");
  // Even a forced call without a host leaves the started flag unset, so the unforced check below
  // can still run.
  VOUpdate::Begin(nullptr, true);
  EXPECT_EQ(VOUpdate::Status, State::Idle) << "no host, no check";
  EXPECT_FALSE(VOUpdate::started);
  VOUpdate::Begin(host, false);
  AwaitCheck();
  ASSERT_EQ(VOUpdate::Status, State::Available);
  const int connections = server->Connections();
  VOUpdate::Begin(host, false);
  EXPECT_EQ(VOUpdate::Status, State::Available);
  // Gives a wrongly started request the chance to connect before the count is compared.
  Frames(3, 0.0);
  EXPECT_EQ(server->Connections(), connections);
  VOUpdate::Begin(host, true);
  EXPECT_EQ(VOUpdate::Status, State::Checking);
  AwaitCheck();
  EXPECT_EQ(server->Connections(), connections + 1);
}

TEST_F(VOUpdateTest, NoConnectionAndAStalledFeedFail) {
  VOUpdate::ApiHost = "https://127.0.0.1:1";
  // No engine time passes here, so the failure comes from the connection and not from the time
  // limit.
  VOUpdate::Begin(host, true);
  AwaitCheck();
  EXPECT_EQ(VOUpdate::Status, State::Failed);
  EXPECT_EQ(VOUpdate::Message, "Could not reach GitHub — check your connection.");

  // The silent route never answers: 12 s of real time end the request.
  VOUpdate::ApiHost = server->Url("/silent#");
  // The "#" turns the feed path appended to the host into a URL fragment, which is not sent, so
  // the server is asked for "/silent".
  VOUpdate::Begin(host, true);
  // Waits for the connection without spending engine time, so that the seconds below start from a
  // known point.
  for (int i = 0; i < 400 && server->Connections() == 0; ++i) {
    Http::WaitForActivity(20);
    Frames(1, 0.0);
  }
  Frames(5, 2.0);
  EXPECT_EQ(VOUpdate::Status, State::Checking) << "10 of 12 seconds";
  // Two more frames of 2 seconds bring the total to 14, past the limit of 12.
  Frames(2, 2.0);
  EXPECT_EQ(VOUpdate::Status, State::Failed);
  EXPECT_EQ(VOUpdate::Message, "Could not reach GitHub — check your connection.");
}

TEST_F(VOUpdateTest, DestroyingTheHostAbandonsTheRequest) {
  VOUpdate::ApiHost = server->Url("/silent#");
  VOUpdate::Begin(host, true);
  Frames(1, 0.0);
  EXPECT_EQ(Http::InFlight(), 1);
  // The request ends with its host, and the status stays Checking because no one is left to set
  // it.
  engine::Destroy(host->Object());
  Frames(2, 0.0);
  EXPECT_EQ(Http::InFlight(), 0);
  EXPECT_EQ(VOUpdate::Status, State::Checking);
  // 20 seconds would exceed the time limit if the request were still alive.
  Frames(10, 2.0);
  EXPECT_EQ(VOUpdate::Status, State::Checking) << "nothing is left to answer";
}

TEST_F(VOUpdateTest, TheReleasePageOpensOnlyAsAnAbsoluteHttpsAddress) {
  const std::string fallback = "https://web.example/" + VOUpdate::Owner + "/pairwyn/releases/latest";
  struct Case {
    std::string url;
    std::string opened;
  };
  // An address needs the https scheme, in either case, a host name and no spaces; otherwise the
  // fallback page opens.
  const Case cases[] = {
      {"https://web.example/r/1.4.0", "https://web.example/r/1.4.0"},
      {"HTTPS://web.example/r", "HTTPS://web.example/r"},
      {"", fallback},
      {"/r/1.4.0", fallback},
      {"http://web.example/r", fallback},
      {"file:///data/secret", fallback},
      {"intent://scan#Intent;end", fallback},
      {"https://", fallback},
      {"https:///path", fallback},
      {"https://web.example/a b", fallback},
      {"javascript:alert(1)", fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    VOUpdate::ReleaseUrl = c.url;
    const size_t before = engine::App::OpenedUrls().size();
    VOUpdate::OpenReleasePage();
    // Exactly one page opens per call, whichever address is chosen.
    ASSERT_EQ(engine::App::OpenedUrls().size(), before + 1);
    EXPECT_EQ(engine::App::OpenedUrls().back(), c.opened);
  }

  // An answer with a relative page keeps it as given, and the fallback opens.
  server->SetRoute(FeedPath(), "200 OK", R"({"tag_name":"v9.0.0","html_url":"../elsewhere"})");
  // The address is judged when the page is opened, not when the answer arrives, so the check still
  // ends as Available.
  VOUpdate::Begin(host, true);
  AwaitCheck();
  ASSERT_EQ(VOUpdate::Status, State::Available);
  VOUpdate::OpenReleasePage();
  EXPECT_EQ(engine::App::OpenedUrls().back(), fallback);
}

}  // namespace
