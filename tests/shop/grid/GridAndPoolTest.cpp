#include <gtest/gtest.h>

#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/math/Quaternion.h"
#include "shop/grid/GridSystem.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/stack/StackableObject.h"
#include "tests/shop/fixtures/ShopScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;

namespace {

class GridAndPoolTest : public ShopTest {};

TEST_F(GridAndPoolTest, CellsAreLaidLayerByLayerRowByRowWithZFastest) {
    GridSystem& grid = world->CreateObject("Grid").AddComponent<GridSystem>();
    grid.cellSize = Vector3(2, 2, 2);
    grid.startPos = Vector3(1, 0, 0);
    grid.startRot = Vector3(0, 90, 0);
    grid.xSpacing = 0.5f;
    grid.ySpacing = 0.25f;
    grid.zSpacing = 2;
    grid.CreateGrid();
    const std::vector<Vector3> expected = {{1, 0, 0},     {1, 0, 2},     {1.5f, 0, 0},     {1.5f, 0, 2},
                                           {1, 0.25f, 0}, {1, 0.25f, 2}, {1.5f, 0.25f, 0}, {1.5f, 0.25f, 2}};
    ASSERT_EQ(grid.CellCount(), 8);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(grid.transformList[i]->transform().localPosition(), expected[i]) << i;
        EXPECT_NEAR(grid.transformList[i]->transform().localEulerAngles().y, 90, 1e-3f);
        EXPECT_EQ(grid.transformList[i]->transform().parent(), &grid.transform());
    }
}

TEST_F(GridAndPoolTest, FractionalCountsRoundUpAndNonPositiveOnesMakeNoCells) {
    struct Case {
        Vector3 size;
        int cells;
    };
    for (Case c : {Case{{2.5f, 1, 1}, 3}, Case{{0, 3, 3}, 0}, Case{{-1, 2, 2}, 0}, Case{{1, 0.1f, 4}, 4}}) {
        GridSystem& grid = world->CreateObject("Grid").AddComponent<GridSystem>();
        grid.cellSize = c.size;
        grid.Activate();
        EXPECT_EQ(grid.CellCount(), c.cells);
        grid.CreateGrid();
        EXPECT_EQ(grid.CellCount(), 2 * c.cells) << "cells of an earlier call stay";
        EXPECT_EQ(grid.index, 0);
    }
}

TEST_F(GridAndPoolTest, CellsAreHandedOutInTurnAndAFullGridHandsOutNone) {
    GridSystem& grid = world->CreateObject("Grid").AddComponent<GridSystem>();
    grid.cellSize = Vector3(2, 1, 1);
    grid.CreateGrid();
    EXPECT_EQ(grid.GetTransform(true), grid.transformList[0].get());
    EXPECT_TRUE(grid.CheckCapactiy());
    EXPECT_EQ(grid.GetTransform(true), grid.transformList[1].get());
    EXPECT_FALSE(grid.CheckCapactiy());
    EXPECT_EQ(grid.GetTransform(true), nullptr);
    EXPECT_EQ(grid.index, 2) << "a refused request must not give the last cell out twice";
    EXPECT_EQ(grid.GetTransform(false), nullptr);
    EXPECT_EQ(grid.index, 1);
    grid.StepBack();
    grid.StepBack();
    EXPECT_EQ(grid.index, 0);
}

TEST_F(GridAndPoolTest, ThePoolHandsOutItsOldestItemOfTheTypeBeforeMakingOne) {
    ShopScene scene(*world);
    PoolingSystem& pool = *scene.pool;
    StackableObject* a = pool.PopObject(StackType::WoolPack);
    StackableObject* b = pool.PopObject(StackType::WoolPack);
    StackableObject* shirt = pool.PopObject(StackType::TShirt);
    ASSERT_TRUE(a && b && shirt && a != b);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(shirt->stackType, StackType::TShirt);

    a->transform().SetRotation(platform::Quaternion::Euler(0, 45, 0));
    a->transform().SetPosition(Vector3(3, 0, 0));
    pool.PushObject(*a);
    pool.PushObject(*shirt);
    pool.PushObject(*b);
    pool.PushObject(*b);  // pooled once only
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), &pool.transform());
    EXPECT_EQ(a->transform().position(), Vector3(3, 0, 0));
    EXPECT_NEAR(platform::Quaternion::Angle(a->transform().rotation(), platform::Quaternion::identity), 0, 1e-3f);
    EXPECT_EQ(pool.poolStack.Count(), 3);

    EXPECT_EQ(pool.PopObject(StackType::WoolPack), a);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(pool.stackableObject.get(), a);
    EXPECT_EQ(pool.PopObject(StackType::WoolPack), b);
    EXPECT_EQ(pool.poolStack.Count(), 1);
    StackableObject* fresh = pool.PopObject(StackType::WoolPack);
    EXPECT_TRUE(fresh && fresh != a && fresh != b);
    EXPECT_EQ(pool.currentPrefab, pool.woolPackPrefab);
}

TEST_F(GridAndPoolTest, TypesWithoutTemplateAreRefused) {
    ShopScene scene(*world);
    platform::LogCapture log;
    EXPECT_EQ(scene.pool->PopObject(StackType::Grass), nullptr);
    EXPECT_EQ(scene.pool->PopObject(StackType::Sheep), nullptr);
    EXPECT_EQ(scene.pool->PopObject(static_cast<StackType>(42)), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3);
    EXPECT_FALSE(scene.pool->HasTemplate(StackType::Grass));
    EXPECT_TRUE(scene.pool->HasTemplate(StackType::Skirt));
}

}  // namespace
