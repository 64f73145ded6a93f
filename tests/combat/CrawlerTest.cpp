/*
 * Checks how a crawler chooses its surface and direction from its rotation and scale, when it
 * turns back, and how recoil and absent parts affect it. The fixture assembles a crawler on a
 * kinematic body with child transforms as its wall and ground checks, and the tests put blocks of
 * terrain around it. They then step frames of 0.02 s and compare the crawler's own `velocity`, the
 * body's speed, the playing clip and the x scale, whose sign flips at the end of a turn.
 */
#include "combat/Crawler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DirectionUtils.h"
#include "combat/Recoil.h"
#include "tests/combat/MoverWorld.h"

namespace {

using movertest::TurnSeconds;

// Plain pointers into the scene; this struct owns none of them. They are valid until the object is
// destroyed, and `recoil` and `anim` stay null when the options leave those parts out.
struct CrawlerParts {
  engine::SceneObject* object = nullptr;
  Crawler* crawler = nullptr;
  Recoil* recoil = nullptr;
  SpriteAnimator* anim = nullptr;
  engine::Body2D* body = nullptr;
};

// Switches for building an incomplete crawler. The default is a complete one; a part set to false
// is not added, which leaves the crawler without that reference.
struct Options {
  bool recoil = true;
  bool anim = true;
  bool checks = true;
};

class CrawlerTest : public movertest::MoverTest {
 protected:
  // A 1 x 1 crawler with its wall check at its front edge and its ground check 0.4 below its
  // centre, at the same front edge. An unturned crawler faces -x.
  CrawlerParts MakeCrawler(engine::Vec3 position, float rotation, engine::Vec2 scale, Options options = {}) {
    CrawlerParts parts;
    // Built inactive and activated as the last step, so the crawler starts with its transform,
    // recoil, animator and checks in place. Activated earlier, it would report the parts not yet
    // assigned.
    engine::SceneObject& o = Inactive("Crawler_1");
    o.SetLayer(11);
    o.Transform().SetPosition(position);
    o.Transform().SetEuler(engine::Vec3(0.0f, 0.0f, rotation));
    o.Transform().SetLocalScale(engine::Vec3(scale.x, scale.y, 1.0f));
    parts.body = &AddKinematicBody(o);
    o.AddComponent<engine::BoxShape>();
    if (options.recoil) parts.recoil = &o.AddComponent<Recoil>();
    if (options.anim) parts.anim = &AddAnimator(o);
    parts.crawler = &o.AddComponent<Crawler>();
    // The checks are children, so they turn and flip with the crawler. With an x scale of -1 the
    // local x of -0.5 lands 0.5 to the right of the centre, which is then the front.
    if (options.checks) {
      parts.crawler->wallCheck = &Child(o, "Wall Check", engine::Vec3(-0.5f, 0.0f, 0.0f));
      parts.crawler->groundCheck = &Child(o, "Ground Check", engine::Vec3(-0.5f, -0.4f, 0.0f));
    }
    o.SetActive(true);
    parts.object = &o;
    return parts;
  }

  static engine::Transform& Child(engine::SceneObject& parent, const char* name, engine::Vec3 local) {
    engine::SceneObject& child = engine::SceneObject::Create(name);
    child.Transform().SetParent(&parent.Transform(), false);
    // Set after parenting, so the offset is measured from the parent and follows its rotation and
    // scale.
    child.Transform().SetLocalPosition(local);
    return child.Transform();
  }

  // Frames until the crawler starts a turn; the count, or -1 after `limit` frames.
  int UntilTurning(const Crawler& crawler, int limit = 200) {
    // Steps before it looks, so the result is at least 1 even if the crawler is already turning.
    // Callers assert a result above 0, which makes the -1 of a crawler that never turns fail the
    // test.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (crawler.IsTurning()) return i;
    }
    return -1;
  }
};

TEST_F(CrawlerTest, RotationAndScaleDecideTypeVelocityAndRecoil) {
  struct Row {
    float rotation;
    engine::Vec2 scale;
    Crawler::CrawlerType type;
    engine::Vec2 velocity;
  };
  // The velocity points where the front points, snapped to the axis of the surface. Unturned, the
  // front is -x: rotated by 270 it points along +y, which gives (0, 2); rotated by 45 it is
  // diagonal, and the wall type keeps just the vertical part at full speed, (0, -2). A negative y
  // scale swaps floor and roof.
  const Row rows[] = {
      {0.0f, {1.0f, 1.0f}, Crawler::CrawlerType::Floor, {-2.0f, 0.0f}},
      {0.0f, {-1.0f, 1.0f}, Crawler::CrawlerType::Floor, {2.0f, 0.0f}},
      {0.0f, {1.0f, -1.0f}, Crawler::CrawlerType::Roof, {-2.0f, 0.0f}},
      {45.0f, {1.0f, 1.0f}, Crawler::CrawlerType::Wall, {0.0f, -2.0f}},
      {90.0f, {-1.0f, 1.0f}, Crawler::CrawlerType::Wall, {0.0f, 2.0f}},
      // The wall range is tested first, so 135 is a wall...
      {135.0f, {1.0f, 1.0f}, Crawler::CrawlerType::Wall, {0.0f, -2.0f}},
      // ...and upside down with a positive y scale is a roof crawler.
      {180.0f, {1.0f, 1.0f}, Crawler::CrawlerType::Roof, {2.0f, 0.0f}},
      {180.0f, {-1.0f, -1.0f}, Crawler::CrawlerType::Floor, {-2.0f, 0.0f}},
      // The roof range comes before the second wall range.
      {225.0f, {1.0f, 1.0f}, Crawler::CrawlerType::Roof, {2.0f, 0.0f}},
      {225.0f, {1.0f, -1.0f}, Crawler::CrawlerType::Floor, {2.0f, 0.0f}},
      {270.0f, {1.0f, 1.0f}, Crawler::CrawlerType::Wall, {0.0f, 2.0f}},
      {315.0f, {-1.0f, 1.0f}, Crawler::CrawlerType::Wall, {0.0f, -2.0f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("rotation " + std::to_string(row.rotation) + " scale " + std::to_string(row.scale.x) + "," +
                 std::to_string(row.scale.y));
    CrawlerParts c = MakeCrawler(engine::Vec3(0.0f, 0.0f, 0.0f), row.rotation, row.scale);
    Frames(1);
    // No terrain is built here, so there is no ground to crawl on. The crawler's own `velocity` is
    // compared because it holds the intended crawl, while the body's speed drops to zero during a
    // turn.
    EXPECT_EQ(c.crawler->type, row.type);
    EXPECT_FLOAT_EQ(c.crawler->velocity.x, row.velocity.x);
    EXPECT_FLOAT_EQ(c.crawler->velocity.y, row.velocity.y);
    const bool floor = row.type == Crawler::CrawlerType::Floor;
    // Off the floor, gravity has to be zero or the crawler would drop from its wall or ceiling.
    EXPECT_FLOAT_EQ(c.body->GravityScale(), floor ? 1.0f : 0.0f);
    EXPECT_EQ(c.recoil->freezeInPlace, !floor) << "only floor crawlers are left to move when hit";
    EXPECT_FLOAT_EQ(c.recoil->recoilSpeedBase, 0.0f) << "hits never push a crawler";
    engine::DestroyNow(*c.object);
  }
}

TEST_F(CrawlerTest, ReversesAfterTheTurnClipAtAWallOrALedge) {
  struct Row {
    const char* name;
    bool wall;
  };
  for (const Row& row : {Row{"wall ahead", true}, Row{"ledge ahead", false}}) {
    SCOPED_TRACE(row.name);
    // A floor with its top at y 0; either a wall whose face is at x -3, or a floor that ends
    // at x -2. Both are first noticed with the crawler's centre at x -1.5.
    engine::SceneObject& floor = Block(row.wall ? -10.0f : -2.0f, -1.0f, 10.0f, 0.0f);
    // At x -1.5 the front edge, where both checks sit, is at x -2. That is 1 unit from the wall's
    // face in the first case and right at the end of the floor in the second, so both rows expect
    // the turn at the same place.
    engine::SceneObject* wall = row.wall ? &Block(-4.0f, 0.0f, -3.0f, 3.0f) : nullptr;
    CrawlerParts c = MakeCrawler(engine::Vec3(0.0f, 0.5f, 0.0f), 0.0f, engine::Vec2(1.0f, 1.0f));

    Frames(1);
    EXPECT_FLOAT_EQ(c.body->Velocity().x, -2.0f);
    EXPECT_TRUE(c.anim->IsPlaying("Walk"));
    ASSERT_GT(UntilTurning(*c.crawler), 0);
    // One frame moves the crawler 2 x 0.02 = 0.04, so the margin of 0.05 allows it to notice the
    // obstacle one frame late but not two.
    EXPECT_NEAR(c.object->Transform().Position().x, -1.5f, 0.05f);
    EXPECT_TRUE(c.anim->IsPlaying("Turn"));
    EXPECT_FLOAT_EQ(c.body->Velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(c.object->Transform().LocalScale().x, 1.0f) << "the flip waits for the clip";

    int turnFrames = 0;
    while (c.crawler->IsTurning() && turnFrames < 100) {
      Frames(1);
      ++turnFrames;
    }
    // The turn may not end before the clip does, and may run at most two frames, 0.04 s, past it.
    EXPECT_GE(turnFrames * 0.02f, TurnSeconds - 1e-4f);
    EXPECT_LE(turnFrames * 0.02f, TurnSeconds + 0.04f);
    EXPECT_FLOAT_EQ(c.object->Transform().LocalScale().x, -1.0f);
    EXPECT_FLOAT_EQ(c.crawler->velocity.x, 2.0f);
    const float turnedAt = c.object->Transform().Position().x;
    // Ten frames at speed 2 cover 0.4 units. Asking for more than 0.2 proves the direction and
    // leaves room for a frame or two before the crawl resumes.
    Frames(10);
    EXPECT_TRUE(c.anim->IsPlaying("Walk"));
    EXPECT_FLOAT_EQ(c.body->Velocity().x, 2.0f);
    EXPECT_GT(c.object->Transform().Position().x, turnedAt + 0.2f) << "walks back the other way";
    EXPECT_FALSE(c.crawler->IsTurning());

    // The next row builds different terrain in the same place, so the crawler, floor and wall of
    // this one must go first.
    engine::DestroyNow(*c.object);
    engine::DestroyNow(floor);
    if (wall != nullptr) engine::DestroyNow(*wall);
  }
}

TEST_F(CrawlerTest, BetweenTwoWallsEachTurnEndsBeforeTheNextBegins) {
  Block(-10.0f, -1.0f, 10.0f, 0.0f);
  Block(-2.0f, 0.0f, -1.0f, 3.0f);
  Block(1.0f, 0.0f, 2.0f, 3.0f);
  CrawlerParts c = MakeCrawler(engine::Vec3(0.0f, 0.5f, 0.0f), 0.0f, engine::Vec2(1.0f, 1.0f));

  // Both wall rays always hit, so the crawler turns again and again; every turn must end
  // (and flip it) before the next one starts.
  int turnsStarted = 0;
  int turnsEnded = 0;
  int flips = 0;
  bool wasTurning = false;
  float scaleX = 1.0f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    // Turns are seen only as a change between two frames. If one ended and the next began within a
    // single frame, this would read true both times: the flip would be counted but the end would
    // not, and the two totals would differ.
    const bool turning = c.crawler->IsTurning();
    if (turning && !wasTurning) ++turnsStarted;
    if (!turning && wasTurning) ++turnsEnded;
    const float nowScale = c.object->Transform().LocalScale().x;
    if (nowScale != scaleX) ++flips;
    scaleX = nowScale;
    wasTurning = turning;
  }
  EXPECT_GE(turnsEnded, 3);
  EXPECT_EQ(flips, turnsEnded) << "a turn that started and ended unseen would hide a flip";
  EXPECT_GE(turnsStarted, turnsEnded);
  // The run stops after a fixed 120 frames, so one last turn may have started without ending.
  EXPECT_LE(turnsStarted, turnsEnded + 1);
}

TEST_F(CrawlerTest, RecoilEndingDuringATurnRestoresTheCrawlVelocityAtOnce) {
  Block(-10.0f, -1.0f, 10.0f, 0.0f);
  Block(-4.0f, 0.0f, -3.0f, 3.0f);
  CrawlerParts c = MakeCrawler(engine::Vec3(0.0f, 0.5f, 0.0f), 0.0f, engine::Vec2(1.0f, 1.0f));
  // The recoil has to end inside the turn: 0.1 s is five frames, so after eight it is over while
  // the clip still plays. The assertions on both conditions guard this, as a shorter turn clip
  // would leave nothing to test.
  c.recoil->recoilDuration = 0.1f;
  ASSERT_GT(UntilTurning(*c.crawler), 0);
  c.recoil->RecoilByDirection(DirectionUtils::Right, 1.0f);
  ASSERT_TRUE(c.recoil->IsRecoiling());
  Frames(8);
  ASSERT_FALSE(c.recoil->IsRecoiling());
  ASSERT_TRUE(c.crawler->IsTurning());
  EXPECT_TRUE(c.anim->IsPlaying("Turn"));
  EXPECT_FLOAT_EQ(c.body->Velocity().x, -2.0f) << "the velocity from before the turn, while the clip plays";
  while (c.crawler->IsTurning()) Frames(1);
  // One more frame lets the crawl velocity, now flipped from -2 to 2, reach the body after the
  // turn has ended.
  Frames(1);
  EXPECT_FLOAT_EQ(c.body->Velocity().x, 2.0f);
}

TEST_F(CrawlerTest, RoofCrawlerIsHeldInPlaceByAHitAndCrawlsOnAfterwards) {
  // A ceiling with its underside at y 0; the crawler hangs below it, upside down.
  Block(-10.0f, 0.0f, 10.0f, 1.0f);
  // Rotated by 180, the ground check's local offset (-0.5, -0.4) becomes (0.5, 0.4). It therefore
  // sits at y -0.1, just under the ceiling, and at the leading edge for a crawl along +x.
  CrawlerParts c = MakeCrawler(engine::Vec3(0.0f, -0.5f, 0.0f), 180.0f, engine::Vec2(1.0f, 1.0f));
  Frames(2);
  ASSERT_EQ(c.crawler->type, Crawler::CrawlerType::Roof);
  EXPECT_FALSE(c.crawler->IsTurning()) << "its ground ray points up into the ceiling";
  EXPECT_FLOAT_EQ(c.body->Velocity().x, 2.0f);
  c.recoil->recoilDuration = 0.1f;
  c.recoil->RecoilByDirection(DirectionUtils::Left, 1.0f);
  // Frozen, and not pushed along, because a crawler off the floor has `freezeInPlace` set. A roof
  // crawler that was pushed could leave its ceiling.
  EXPECT_EQ(c.recoil->State(), Recoil::States::Frozen);
  Frames(2);
  EXPECT_FLOAT_EQ(c.body->Velocity().x, 0.0f);
  Frames(6);
  EXPECT_FLOAT_EQ(c.body->Velocity().x, 2.0f);
}

TEST_F(CrawlerTest, EachMissingReferenceIsLoggedOnceAndItsStepSkipped) {
  Block(-10.0f, -1.0f, 10.0f, 0.0f);
  CrawlerParts c = MakeCrawler(engine::Vec3(0.0f, 0.5f, 0.0f), 0.0f, engine::Vec2(1.0f, 1.0f),
                               Options{.recoil = false, .anim = false, .checks = false});
  // The steps that need the absent parts would come up again and again over 30 frames. Comparing
  // the whole list then proves that each error was logged a single time, in this order, and that
  // no other error appeared.
  Frames(30);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  const std::vector<std::string> expected = {
      "Crawler on \"Crawler_1\" has no recoil; what needs it is skipped",
      "Crawler on \"Crawler_1\" has no anim; what needs it is skipped",
      "Crawler on \"Crawler_1\" has no wallCheck; what needs it is skipped",
      "Crawler on \"Crawler_1\" has no groundCheck; what needs it is skipped",
  };
  EXPECT_EQ(errors, expected);
  // Without its rays it never sees a reason to turn; the body still crawls.
  EXPECT_FALSE(c.crawler->IsTurning());
  EXPECT_FLOAT_EQ(c.body->Velocity().x, -2.0f);
}

}  // namespace
