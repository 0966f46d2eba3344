/*
 * Checks the meshes built for a rectangular field and a round patch of grass: how many vertices
 * and indices come out of given sizes, where the vertices sit, and how they are joined into
 * triangles. Most tests call CreateMesh on a bare object without any world. The last one adds the
 * components to scene objects, where the mesh lands in the MeshFilter next to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tillora/world/effects/GrassCircle.h"
#include "tillora/world/effects/GrassMesh.h"

namespace Tillora {
namespace {

using platform::Mesh;
using platform::Vector2;
using platform::Vector3;

// With nx columns and nz rows the counts are (nx + 1) * (nz + 1) vertices and 6 * nx * nz indices.
// Three by two gives 4 * 3 = 12 and 6 * 6 = 36; a field of no columns keeps one line of vertices
// and has no triangles.
struct GridCase {
    std::string name;
    float width, height, spacing;
    size_t vertices;
    size_t indices;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GrassGridSize : public testing::TestWithParam<GridCase> {};

TEST_P(GrassGridSize, CountsFollowTheSizesRoundedHalfToEven) {
    const GridCase& c = GetParam();
    GrassMesh grass;
    grass.width = c.width;
    grass.height = c.height;
    grass.spacing = c.spacing;
    std::shared_ptr<Mesh> m = grass.CreateMesh();
    EXPECT_EQ(m->name, "GrassMesh");
    EXPECT_EQ(m->vertexCount(), c.vertices);
    EXPECT_EQ(m->triangles.size(), c.indices);
    EXPECT_EQ(m->normals.size(), c.vertices);
    EXPECT_EQ(m->tangents.size(), c.vertices);
    EXPECT_EQ(m->uv.size(), c.vertices);
    EXPECT_TRUE(m->IsValid());
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GrassGridSize,
    testing::Values(GridCase{"ThreeByTwo", 3, 2, 1, 12, 36},
                    GridCase{"HalfColumnRoundsDownToEven", 2.5f, 1, 1, 6, 12},    // 2 columns
                    GridCase{"HalfColumnRoundsUpToEven", 3.5f, 1, 1, 10, 24},     // 4 columns
                    GridCase{"NarrowerThanHalfASpacingIsALine", 0.4f, 1, 1, 2, 0},
                    GridCase{"WidthBelowMinimumIsEmpty", 0.009f, 1, 1, 0, 0},
                    GridCase{"SpacingBelowMinimumIsEmpty", 1, 1, 0.005f, 0, 0},
                    // 301 x 301 vertices: far past what 16-bit indices could name.
                    GridCase{"BigFieldPastSixteenBits", 300, 300, 1, 90601, 540000}),
    [](const testing::TestParamInfo<GridCase>& i) { return i.param.name; });

TEST(GrassGrid, VerticesSitRowByRowCentredWithTextureAcrossTheField) {
    GrassMesh grass;
    grass.width = 3;
    grass.height = 2;
    std::shared_ptr<Mesh> m = grass.CreateMesh();
    ASSERT_EQ(m->vertexCount(), 12u);
    EXPECT_EQ(m->vertices[0], Vector3(-1.5f, 0, -1));
    EXPECT_EQ(m->vertices[3], Vector3(1.5f, 0, -1)) << "row 0 ends at column 3";
    EXPECT_EQ(m->vertices[4], Vector3(-1.5f, 0, 0)) << "row 1 starts after nx + 1 vertices";
    EXPECT_EQ(m->vertices[11], Vector3(1.5f, 0, 1));
    EXPECT_EQ(m->uv[0], Vector2(0, 0));
    EXPECT_EQ(m->uv[11], Vector2(1, 1));
    // Vertex 5 is row 1, column 1, so it lies a third of the way across and halfway up.
    EXPECT_EQ(m->uv[5], Vector2(1.0f / 3, 0.5f));
    EXPECT_EQ(m->normals[7], Vector3::up);
    EXPECT_EQ(m->tangents[7], platform::Vector4(-1, 0, 0, -1));
    // The first cell has corners 0, 1, 4 and 5, split along the diagonal 0-5. In both triangles
    // the cross product of the first two edges points up, as the normals do; swapping two indices
    // would turn a face over.
    const std::vector<std::uint32_t> first_cell{0, 5, 1, 0, 4, 5};
    EXPECT_TRUE(std::equal(first_cell.begin(), first_cell.end(), m->triangles.begin()));
    // The last cell starts at row 1, column 2, which is vertex 1 * 4 + 2 = 6.
    const std::vector<std::uint32_t> last_cell{6, 11, 7, 6, 10, 11};
    EXPECT_TRUE(std::equal(last_cell.begin(), last_cell.end(), m->triangles.end() - 6));
}

TEST(GrassGrid, BigFieldIndicesReachItsLastVertex) {
    GrassMesh grass;
    grass.width = 300;
    grass.height = 300;
    std::shared_ptr<Mesh> m = grass.CreateMesh();
    // The highest index should be 301 * 301 - 1 = 90600, which 16 bits cannot hold.
    const std::uint32_t top = *std::max_element(m->triangles.begin(), m->triangles.end());
    EXPECT_EQ(top, m->vertexCount() - 1) << "no index wrapped round at 65536";
    EXPECT_EQ(m->vertices.back(), Vector3(150, 0, 150));
}

// A disc has rings * (precision + 1) + 1 vertices: one spoke more than precision to close the
// seam, plus the centre. Each segment takes 3 indices at the centre and 6 for each further ring.
// Radius 3 with ten spokes gives 3 * 11 + 1 = 34 vertices and 10 * (3 + 2 * 6) = 150 indices.
struct DiscCase {
    std::string name;
    float radius, spacing;
    int precision;
    size_t vertices;
    size_t indices;
};

void PrintTo(const DiscCase& c, std::ostream* os) { *os << c.name; }

class GrassDiscSize : public testing::TestWithParam<DiscCase> {};

TEST_P(GrassDiscSize, CountsFollowRingsAndSpokes) {
    const DiscCase& c = GetParam();
    GrassCircle grass;
    grass.radius = c.radius;
    grass.spacing = c.spacing;
    grass.precision = c.precision;
    std::shared_ptr<Mesh> m = grass.CreateMesh();
    EXPECT_EQ(m->name, "GrassMesh");
    EXPECT_EQ(m->vertexCount(), c.vertices);
    EXPECT_EQ(m->triangles.size(), c.indices);
    EXPECT_EQ(m->uv.size(), c.vertices);
    EXPECT_TRUE(m->IsValid());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrassDiscSize,
    testing::Values(DiscCase{"RadiusThreeTenSpokes", 3, 1, 10, 34, 150},
                    DiscCase{"UnderHalfASpacingStillOneRing", 0.5f, 1, 10, 12, 30},
                    DiscCase{"OneSpoke", 2, 1, 1, 5, 9},
                    DiscCase{"NoSpokesIsEmpty", 3, 1, 0, 0, 0},
                    DiscCase{"RadiusBelowMinimumIsEmpty", 0.009f, 1, 10, 0, 0},
                    // 200 rings of 400 spokes: past 16-bit indices.
                    DiscCase{"BigDiscPastSixteenBits", 200, 1, 400, 80201, 478800}),
    [](const testing::TestParamInfo<DiscCase>& i) { return i.param.name; });

TEST(GrassDisc, SpokesRunOutFromTheCentreAndTheLastRepeatsTheFirst) {
    GrassCircle grass;
    grass.radius = 2;
    grass.spacing = 1;
    grass.precision = 4;
    std::shared_ptr<Mesh> m = grass.CreateMesh();
    ASSERT_EQ(m->vertexCount(), 11u);   // 2 rings x 5 spokes + the centre
    EXPECT_EQ(m->vertices[0], Vector3::zero);
    EXPECT_EQ(m->uv[0], Vector2(0.5f, 0.5f));
    EXPECT_EQ(m->vertices[1], Vector3(1, 0, 0));
    EXPECT_EQ(m->vertices[2], Vector3(2, 0, 0));
    // Vertices run spoke by spoke from the inside out, so ring r of spoke s, with r counted from
    // 1, is vertex s * 2 + r. Spoke 1, ring 2 is 4, and spoke 4, ring 2 is 10.
    EXPECT_NEAR(m->vertices[4].z, 2, 1e-5f) << "spoke 1 at 90 degrees, outer ring";
    EXPECT_NEAR(m->vertices[4].x, 0, 1e-5f);
    EXPECT_NEAR(m->vertices[10].x, 2, 1e-5f) << "spoke 4 closes the circle on spoke 0";
    EXPECT_NEAR(m->vertices[10].z, 0, 1e-5f);
    // The texture spans the disc's bounding square, so x = 2 maps to 1, the centre to 0.5 and x =
    // -2 to 0.
    EXPECT_NEAR(m->uv[2].x, 1, 1e-6f);
    EXPECT_NEAR(m->uv[6].x, 0, 1e-6f) << "spoke 2 at 180 degrees, outer ring";
    // One triangle joins the centre to the inner ring, then two fill the strip between the rings,
    // all facing up like the grid's.
    const std::vector<std::uint32_t> first_segment{0, 3, 1, 1, 3, 2, 3, 4, 2};
    EXPECT_TRUE(std::equal(first_segment.begin(), first_segment.end(), m->triangles.begin()));
}

TEST(GrassMeshes, CreationFillsTheMeshHolderAndRefreshBuildsAgain) {
    platform::World world;
    platform::SceneObject& field = world.CreateObject("Field");
    // The filter has to be there before the grass component, because the mesh is built while that
    // component is added; no frame runs before the check.
    auto& filter = field.AddComponent<platform::MeshFilter>();
    field.AddComponent<platform::MeshRenderer>();
    GrassMesh& grid = field.AddComponent<GrassMesh>();
    ASSERT_TRUE(filter.sharedMesh());
    EXPECT_EQ(filter.sharedMesh()->vertexCount(), 4u);
    EXPECT_TRUE(grid.render);
    grid.width = 3;
    grid.height = 2;
    // The sizes are set first, since the rebuild reads them: 4 * 3 = 12 vertices.
    grid.RefreshMesh();
    EXPECT_EQ(filter.sharedMesh()->vertexCount(), 12u);

    platform::SceneObject& patch = world.CreateObject("Patch");
    auto& patch_filter = patch.AddComponent<platform::MeshFilter>();
    patch.AddComponent<GrassCircle>();
    ASSERT_TRUE(patch_filter.sharedMesh());
    EXPECT_EQ(patch_filter.sharedMesh()->vertexCount(), 12u);   // one ring of 10 spokes and the seam

    // The mesh goes with its object.
    std::weak_ptr<Mesh> built = filter.sharedMesh();
    // The test holds only a weak pointer, so it does not keep the mesh alive itself. It looks
    // after a further frame and so does not ask that Destroy frees at once.
    world.Destroy(field);
    world.Step(0.02f);
    EXPECT_TRUE(built.expired());
}

}  // namespace
}  // namespace Tillora
