#include <gtest/gtest.h>

#include "app/Config.h"
#include "app/ConfigDefaults.h"
#include "app/LaunchWiring.h"

namespace {

struct FreshConfig : Config {};

TEST(LaunchWiring, ProductIdsInOrderWithHeroesFromTheCount) {
    FreshConfig config;
    applyConfiguration(config, "desktop");
    const std::vector<std::string> plain{"fuel1", "gear1", "gear2",     "gear3",
                                         "",      "gold1", "gold2",     "gold3",
                                         "gold4", "gold5", "allheroes", "packhero1"};
    EXPECT_EQ(launchProductIds(config), plain);

    FreshConfig heroes;
    heroes.setDefaultValue("heroesCount", "3");
    heroes.setDefaultValue("inappPackage", "p.");
    applyConfiguration(heroes, "desktop");
    const std::vector<std::string> ids = launchProductIds(heroes);
    ASSERT_EQ(ids.size(), 15u);
    EXPECT_EQ(ids[9], "gold5");
    EXPECT_EQ((std::vector<std::string>{ids[10], ids[11], ids[12], ids[13]}),
              (std::vector<std::string>{"p.hero1", "p.hero2", "p.hero3", "allheroes"}));
}

}  // namespace
