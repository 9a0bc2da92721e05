/*
 * Checks how a Sequence lays tweens, intervals and callbacks on one timeline and drives them as a
 * unit. Each test builds the whole sequence first, then advances frames with Run and reads
 * positions, a log and IsActive at chosen moments. The times used are multiples of the 0.25 s
 * frame, so the boundaries fall exactly on frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/tween/Sequence.h"

namespace bv::test {
namespace {

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, MembersPlayInTurnAndTheEndFollowsTheLast) {
  Transform* a = Make({}, "a");
  Transform* b = Make({}, "b");
  std::vector<std::string> log;
  Sequence seq;
  seq.Append(Tween::MoveX(a, 10, 1).SetEase(Ease::Linear))
      .Join(Tween::MoveY(a, 4, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("call@" + std::to_string(Time::time())); })
      .Append(Tween::MoveX(b, 10, 1).SetEase(Ease::Linear).SetDelay(0.25f))
      .OnComplete([&] { log.push_back("done@" + std::to_string(Time::time())); });
  // The first move takes 1 s, the interval 0.5 s, and b's delay and move 1.25 s. The joined 0.5 s
  // move runs inside the first second and adds nothing.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.75f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(a->position().x, 5);
  EXPECT_EQ(a->position().y, 4.0f);  // joined: started together
  Run(1);
  EXPECT_EQ(a->position().x, 10.0f);
  EXPECT_EQ(b->position().x, 0.0f);  // interval, then its own delay
  // This reaches 2.25 s. The delay of b ran from 1.5 to 1.75 s, so its linear move is half done.
  Run(0.75f);
  EXPECT_FLOAT_EQ(b->position().x, 5);
  EXPECT_TRUE(seq.IsActive());
  Run(0.5f);
  EXPECT_EQ(b->position().x, 10.0f);
  EXPECT_FALSE(seq.IsActive());
  const std::vector<std::string> expected = {"call@" + std::to_string(1.5f),
                                             "done@" + std::to_string(2.75f)};
  EXPECT_EQ(log, expected);
}

TEST_F(SequenceTest, KillStopsMembersThatHaveNotPlayedYet) {
  Transform* t = Make();
  int done = 0;
  Sequence seq;
  seq.Append(Tween::MoveX(t, 10, 0.5f)).Append(Tween::MoveY(t, 10, 0.5f));
  seq.OnComplete([&] { ++done; });
  Run(0.5f);
  // At 0.5 s the first member has just landed and the second has written nothing yet, so y must
  // stay exactly 0.
  seq.Kill();
  Run(1);
  EXPECT_EQ(t->position().x, 10.0f);
  EXPECT_EQ(t->position().y, 0.0f);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, RealTimeSequencePlaysWhileThePauseHolds) {
  Transform* t = Make();
  Sequence seq;
  seq.Append(Tween::MoveX(t, 10, 0.5f)).Append(Tween::MoveY(t, 10, 0.5f)).SetUpdate(true);
  Time::SetTimeScale(0);
  Run(1);
  EXPECT_EQ(t->position(), Vector3(10, 10, 0));
}

}  // namespace
}  // namespace bv::test
