/*
 * Tests the typed calls from engine code into Java, with tables of C++ lambdas playing the Java
 * classes, so no Java machine is needed. A call goes by name from a JavaClass or JavaObject to a
 * table entry, and the type of the JavaValue it returns must match the result type the caller
 * asked for. Mismatches, missing members and exceptions on the Java side come back as JavaError
 * with a message. The fixture compares the number of live handles before and after each test, so a
 * test has to release what it opens.
 */
#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/platform/JavaTablePeer.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::JavaArgs;
using engine::JavaBridge;
using engine::JavaClass;
using engine::JavaError;
using engine::JavaObject;
using engine::JavaValue;

// A Java class "test.Shop" with one member of every result type and an object factory.
class JavaBridgeTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The bridge finds classes on Android only, so without this the registered class could not be
    // reached.
    engine::App::SetPlatform(engine::PlatformId::Android);
    // The count covers the whole bridge, so it is kept as a baseline instead of being taken to be
    // 0.
    handlesAtStart_ = JavaBridge::LiveHandles();
    auto shop = std::make_shared<engine::JavaTablePeer>("test.Shop");
    // As<>() states that the method takes no arguments; As with types unpacks them and fails if
    // number or types differ, which the caller sees as NoSuchMethodError. Naming the type in
    // JavaValue fixes the Java type of the result, which a bare 7 would leave to conversion rules.
    shop->AddMethod("count", [](const JavaArgs& a) {
      a.As<>();
      return JavaValue(std::in_place_type<int32_t>, 7);
    });
    // 2 to the power of 40 does not fit 32 bits, so a result cut to int would be noticed.
    shop->AddMethod("size", [](const JavaArgs& a) {
      a.As<>();
      return JavaValue(std::in_place_type<int64_t>, int64_t(1) << 40);
    });
    shop->AddMethod("name", [](const JavaArgs& a) {
      a.As<>();
      return JavaValue(std::in_place_type<std::string>, "Shop_A");
    });
    // A JavaValue made without a type stands for Java's null.
    shop->AddMethod("nothing", [](const JavaArgs& a) {
      a.As<>();
      return JavaValue();
    });
    shop->AddMethod("add", [](const JavaArgs& a) {
      auto [x, y] = a.As<int32_t, int32_t>();
      return JavaValue(std::in_place_type<int32_t>, x + y);
    });
    shop->AddMethod("join", [](const JavaArgs& a) {
      auto [parts, separator] = a.As<std::vector<std::string>, std::string>();
      std::string out;
      // The separator goes in front of each part once there is text: "a", then "a/b", then
      // "a/b/c". Empty parts at the front therefore add no separator.
      for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
      return JavaValue(std::in_place_type<std::string>, out);
    });
    // The exception's text becomes the JavaError message. The return type is spelled out because a
    // body that only throws would be deduced as void.
    shop->AddMethod("fails", [](const JavaArgs&) -> JavaValue { throw std::runtime_error("disk on fire"); });
    // Each call makes a new till. The label is copied into the field's lambda because the till
    // outlives this call.
    shop->AddMethod("open", [](const JavaArgs& a) {
      auto [label] = a.As<std::string>();
      auto till = std::make_shared<engine::JavaTablePeer>("test.Till");
      till->AddField("label", [text = label] { return JavaValue(std::in_place_type<std::string>, text); });
      till->AddMethod("ring", [](const JavaArgs& b) {
        b.As<>();
        return JavaValue(std::in_place_type<bool>, true);
      });
      return JavaValue(std::in_place_type<engine::JavaPeerPtr>, till);
    });
    shop->AddField("open_hours", [] { return JavaValue(std::in_place_type<double>, 9.5); });
    JavaBridge::RegisterClass(shop);
  }
  void TearDown() override {
    // By now the test's local handles are gone, so a surplus is a leak; the class names in the
    // message tell which kind of object was kept.
    EXPECT_EQ(JavaBridge::LiveHandles(), handlesAtStart_)
        << testing::PrintToString(JavaBridge::LiveHandleClasses());
    EngineTest::TearDown();
  }

  // The message of the JavaError `call` raises, or "<none>".
  template <class F>
  static std::string ErrorOf(F&& call) {
    // Other exception types pass through and fail the test instead of being taken for an error of
    // the bridge.
    try {
      call();
    } catch (const JavaError& e) {
      return e.what();
    }
    return "<none>";
  }

  int handlesAtStart_ = 0;
};

TEST_F(JavaBridgeTest, OffAndroidNoClassIsFound) {
  for (const auto id : {engine::PlatformId::LinuxPlayer, engine::PlatformId::WindowsPlayer}) {
    engine::App::SetPlatform(id);
    // The list includes a class that is registered: off Android, the platform decides before the
    // table does.
    for (const char* name : {"test.Shop", "org.emberwake.engine.Player", "no.Such"}) {
      SCOPED_TRACE(name);
      // The message is bare here, while on Android the name of the class follows it.
      EXPECT_EQ(ErrorOf([&] { JavaClass c(name); }), "class not found");
    }
  }
  EXPECT_EQ(JavaBridge::LiveHandles(), handlesAtStart_) << "a class that failed holds no handle";
}

TEST_F(JavaBridgeTest, CallsAreTypedByTheirResult) {
  JavaClass shop("test.Shop");
  EXPECT_EQ(shop.CallStatic<int32_t>("count"), 7);
  EXPECT_EQ(shop.CallStatic<int64_t>("size"), int64_t(1) << 40);
  EXPECT_EQ(shop.CallStatic<std::string>("name"), "Shop_A");
  EXPECT_EQ(shop.CallStatic<int32_t>("add", 2, 40), 42);
  const std::vector<std::string> parts = {"a", "b", "c"};
  EXPECT_EQ(shop.CallStatic<std::string>("join", std::span<const std::string>(parts), "/"), "a/b/c");
  EXPECT_DOUBLE_EQ(shop.GetStatic<double>("open_hours"), 9.5);
  // Null reads as an empty text, or none where the caller asks for the difference.
  EXPECT_EQ(shop.CallStatic<std::string>("nothing"), "");
  EXPECT_EQ(shop.CallStatic<std::optional<std::string>>("nothing"), std::nullopt);
  // Asked for as an object, null gives a JavaObject that says so, not an error.
  EXPECT_TRUE(shop.CallStatic<JavaObject>("nothing").IsNull());
  shop.CallStatic("count");  // a result nobody wants is dropped

  // The calls are stored and run later inside ErrorOf. They hold shop by reference, so it has to
  // outlive the table.
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string error;
  };
  // Nothing is widened or narrowed: an int is not read as a long, nor the other way round.
  // Argument types are part of the lookup, so passing a long where add takes an int reports a
  // missing method add(int, long).
  const std::vector<Case> cases = {
      {"int read as long", [&] { (void)shop.CallStatic<int64_t>("count"); }, "test.Shop.count gives int, not long"},
      {"long read as int", [&] { (void)shop.CallStatic<int32_t>("size"); }, "test.Shop.size gives long, not int"},
      {"text read as bool", [&] { (void)shop.CallStatic<bool>("name"); }, "test.Shop.name gives String, not boolean"},
      {"null read as int", [&] { (void)shop.CallStatic<int32_t>("nothing"); }, "test.Shop.nothing gives null, not int"},
      {"a long where an int is taken", [&] { (void)shop.CallStatic<int32_t>("add", 2, int64_t(40)); },
       "java.lang.NoSuchMethodError: no method add(int, long) in test.Shop"},
      {"too few arguments", [&] { (void)shop.CallStatic<int32_t>("add", 2); },
       "java.lang.NoSuchMethodError: no method add(int) in test.Shop"},
      {"no such method", [&] { shop.CallStatic("close"); }, "java.lang.NoSuchMethodError: no method close() in test.Shop"},
      {"no such field", [&] { (void)shop.GetStatic<int32_t>("staff"); },
       "java.lang.NoSuchFieldError: no field staff in test.Shop"},
      {"the Java side throws", [&] { shop.CallStatic("fails"); }, "disk on fire"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf(c.call), c.error);
  }
}

TEST_F(JavaBridgeTest, EveryHandleIsCountedUntilDisposed) {
  const int base = handlesAtStart_;
  // A lookup that fails must not leave a handle behind.
  EXPECT_EQ(ErrorOf([] { JavaClass c("no.Such"); }), "class not found: no.Such");
  EXPECT_EQ(JavaBridge::LiveHandles(), base);
  {
    JavaClass shop("test.Shop");
    EXPECT_EQ(JavaBridge::LiveHandles(), base + 1);
    JavaObject till = shop.CallStatic<JavaObject>("open", "Till_1");
    EXPECT_EQ(JavaBridge::LiveHandles(), base + 2);
    EXPECT_EQ(till.Get<std::string>("label"), "Till_1");
    EXPECT_TRUE(till.Call<bool>("ring"));

    JavaObject copy = till;  // a global reference of its own
    EXPECT_EQ(JavaBridge::LiveHandles(), base + 3);
    // A move hands the reference over, so the count stays at 3 where the copy raised it.
    JavaObject moved = std::move(copy);
    EXPECT_EQ(JavaBridge::LiveHandles(), base + 3);
    // Lists one entry per handle, not per object: the single till appears twice.
    EXPECT_EQ(JavaBridge::LiveHandleClasses(),
              (std::vector<std::string>{"test.Shop", "test.Till", "test.Till"}));

    till.Dispose();
    till.Dispose();  // again is harmless
    // Two calls to Dispose take off one handle, from 3 to 2.
    EXPECT_EQ(JavaBridge::LiveHandles(), base + 2);
    EXPECT_EQ(ErrorOf([&] { (void)till.Call<bool>("ring"); }), "ring called through a disposed handle");
    EXPECT_TRUE(moved.Call<bool>("ring")) << "the other handle still reaches the object";

    // A null object is a different state from a disposed one and has its own message.
    JavaObject none;
    EXPECT_EQ(ErrorOf([&] { (void)none.Call<bool>("ring"); }),
              "java.lang.NullPointerException: ring on a null object");
    shop.Dispose();
    EXPECT_EQ(ErrorOf([&] { (void)shop.CallStatic<int32_t>("count"); }),
              "count called through a disposed handle of test.Shop");
    // Only "moved" still counts; the null object and the moved-from copy hold nothing.
    EXPECT_EQ(JavaBridge::LiveHandles(), base + 1);
  }
  EXPECT_EQ(JavaBridge::LiveHandles(), base) << "handles that leave scope are released";
}

TEST_F(JavaBridgeTest, ScriptedFailuresRaiseTheGivenMessage) {
  // Failures are looked up by class and member name, so they can be set before any handle exists,
  // and for fields as well as methods. The last argument limits how often one strikes; without it
  // the failure stays until cleared.
  JavaBridge::ScriptFailure("test.Shop", "count", "scripted once", 1);
  JavaBridge::ScriptFailure("test.Till", "ring", "till jammed");
  JavaBridge::ScriptFailure("test.Shop", "open_hours", "closed");
  JavaClass shop("test.Shop");
  EXPECT_EQ(ErrorOf([&] { (void)shop.CallStatic<int32_t>("count"); }), "scripted once");
  EXPECT_EQ(shop.CallStatic<int32_t>("count"), 7) << "a failure scripted once is used up";
  EXPECT_EQ(ErrorOf([&] { (void)shop.GetStatic<double>("open_hours"); }), "closed");
  JavaObject till = shop.CallStatic<JavaObject>("open", "Till_2");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ErrorOf([&] { (void)till.Call<bool>("ring"); }), "till jammed");

  // Here the failure strikes the making of a handle, although the class is registered.
  JavaBridge::ScriptFailure("test.Shop", "", "class not found: test.Shop", 1);
  EXPECT_EQ(ErrorOf([] { JavaClass again("test.Shop"); }), "class not found: test.Shop");
  // The lasting failure on "ring" goes away too, so the same till works again.
  JavaBridge::ClearScriptedFailures();
  EXPECT_TRUE(till.Call<bool>("ring"));
  till.Dispose();
  shop.Dispose();
}

TEST_F(JavaBridgeTest, UiThreadTasksRunAtTheNextFrame) {
  std::vector<std::string> ran;
  // The lambdas refer to ran, and the nested one runs a frame later still, so ran has to live
  // until the second frame is over.
  JavaBridge::RunOnUiThread([&] { ran.push_back("first"); });
  JavaBridge::RunOnUiThread([&]() { throw std::runtime_error("task broke"); });
  JavaBridge::RunOnUiThread([&] {
    ran.push_back("third");
    // Posted while the tasks run: waits for the frame after.
    JavaBridge::RunOnUiThread([&] { ran.push_back("later"); });
  });
  EXPECT_TRUE(ran.empty()) << "never inside the call";
  EXPECT_EQ(JavaBridge::PendingUiTasks(), 3);
  Frames(1);
  // The task that throws stands between the two that report, which shows that the queue goes on
  // past it. "later" is missing because it was posted during this frame's run.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1) << "a throwing task is logged and the next one runs";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "task broke"));
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "third", "later"}));
  EXPECT_EQ(JavaBridge::PendingUiTasks(), 0);
}

}  // namespace
