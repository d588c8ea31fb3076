#include "ui/Singlton.h"

#include <gtest/gtest.h>

#include "ui/Factory.h"

namespace {

class Counter : public Singlton<Counter> {
public:
    void onCreate() override {
        ++created;
        // A service may reach itself from onCreate without running it again.
        Counter::shared().touched = true;
    }
    int created = 0;
    bool touched = false;
};

TEST(Singlton, OneInstanceAndOnCreateRunsOnce) {
    Counter& first = Counter::shared();
    Counter& second = Counter::shared();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.created, 1);
    EXPECT_TRUE(first.touched);
}

TEST(Factory, UnknownNamesBuildNothing) {
    for (const char* name : {"", "Sprite", "unknown", "node "})
        EXPECT_FALSE(Factory::shared().build(name)) << name;
}

}  // namespace
