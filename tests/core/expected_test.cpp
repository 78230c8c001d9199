// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/expected.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sunrise::core {
namespace {

// An error type of some other layer: more than an enum, with its own ==.
struct Problem {
  int line = 0;
  std::string why;
  // Compares line and then why, so two errors are equal only when both match; the assertions on
  // whole errors below need it.
  friend bool operator==(const Problem&, const Problem&) = default;
};

using Outcome = Expected<std::string, Problem>;

Outcome lineOf(int n) {
  if (n <= 0) return unexpected(Problem{n, "no such line"});
  return "line " + std::to_string(n);
}

TEST(Expected, HoldsTheValueOrTheErrorInItsPlace) {
  const struct {
    int n;
    bool hasValue;
    std::string value;
    Problem error;
  } cases[] = {
      {3, true, "line 3", {}},
      {0, false, {}, {0, "no such line"}},
      {-2, false, {}, {-2, "no such line"}},
  };
  for (const auto& c : cases) {
    const Outcome got = lineOf(c.n);
    EXPECT_EQ(got.has_value(), c.hasValue) << c.n;
    EXPECT_EQ(bool(got), c.hasValue) << c.n;
    if (c.hasValue) {
      EXPECT_EQ(*got, c.value);
      EXPECT_EQ(got->size(), c.value.size());
      EXPECT_EQ(got.value(), c.value);
    } else {
      EXPECT_EQ(got.error(), c.error) << c.n;
      // The cast discards the result on purpose, since only the throw matters here.
      EXPECT_THROW((void)got.value(), BadExpectedAccess) << c.n;
    }
    EXPECT_EQ(got.value_or("none"), c.hasValue ? c.value : "none") << c.n;
  }
}

// Every outcome assertion of the tests rests on this: a value equals only its
// own value, an error only its own error.
TEST(Expected, EqualsOnlyItsOwnKindAndValue) {
  const Outcome three = lineOf(3);
  const Outcome none = lineOf(0);
  const struct {
    const char* name;
    bool equal;
    bool expected;
  } cases[] = {
      {"a value and the same value", three == std::string("line 3"), true},
      {"a value and another value", three == std::string("line 4"), false},
      {"a value and an error", three == unexpected(Problem{3, "line 3"}), false},
      {"an error and its error", none == unexpected(Problem{0, "no such line"}), true},
      {"an error and another error", none == unexpected(Problem{1, "no such line"}), false},
      {"an error and a value", none == std::string("no such line"), false},
      {"two equal values", three == lineOf(3), true},
      {"two equal errors", none == lineOf(0), true},
      {"a value and an error outcome", three == none, false},
      {"different errors", none == lineOf(-1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.equal, c.expected) << c.name;
}

TEST(Expected, CarriesAMoveOnlyValueAndError) {
  using Owned = Expected<std::unique_ptr<int>, std::unique_ptr<Problem>>;
  Owned value = std::make_unique<int>(7);
  ASSERT_TRUE(value);
  // The move makes the dereference yield an rvalue; from an lvalue the unique_ptr would have to be
  // copied, which does not compile.
  const std::unique_ptr<int> taken = *std::move(value);
  EXPECT_EQ(*taken, 7);

  Owned error = unexpected(std::make_unique<Problem>(Problem{2, "moved"}));
  ASSERT_FALSE(error);
  const std::unique_ptr<Problem> why = std::move(error).error();
  EXPECT_EQ(why->why, "moved");

  std::vector<Owned> many;
  many.push_back(std::make_unique<int>(1));
  // Growing the vector here may relocate the first element, which can only be moved; the checks
  // below see that each element still has its kind.
  many.push_back(unexpected(std::make_unique<Problem>()));
  EXPECT_TRUE(many[0]);
  EXPECT_FALSE(many[1]);
}

TEST(Expected, AStepWithoutAValueTellsOnlyWhetherItFailed) {
  using Step = Expected<void, Problem>;
  // Default construction means success, as there is no value to supply.
  const Step done;
  const Step failed = unexpected(Problem{5, "refused"});
  EXPECT_TRUE(done.has_value());
  EXPECT_NO_THROW(done.value());
  EXPECT_FALSE(failed);
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(failed.error(), (Problem{5, "refused"}));
  EXPECT_THROW(failed.value(), BadExpectedAccess);
  EXPECT_EQ(done, Step());
  EXPECT_NE(done, failed);
  EXPECT_EQ(failed, unexpected(Problem{5, "refused"}));
  EXPECT_NE(failed, unexpected(Problem{5, "other"}));
  EXPECT_NE(done, unexpected(Problem{5, "refused"}));
}

}  // namespace
}  // namespace sunrise::core
