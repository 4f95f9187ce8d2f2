// Each scene of the picture program's table, drawn and held against its reference picture in
// tests/fixtures/pictures/. A picture that differs is written, with the reference and a
// difference image side by side, under the build tree's "picture-diffs" folder. After a
// deliberate change of the drawing, KW_UPDATE_PICTURES=1 writes the new references instead.
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "EngineFixture.h"
#include "PictureCompare.h"
#include "PictureRenderer.h"
#include "PictureScenes.h"

using namespace engine;

namespace {

// A channel may be this far from the reference (smoothing of edges and glyphs).
constexpr int TOLERANCE = 24;

std::string referencePath(const std::string& scene) { return kwtest::fixturesDir() + "pictures/" + scene + ".png"; }

kwtest::Picture drawn(const PictureRenderer& renderer)
{
    kwtest::Picture picture;
    picture.width = renderer.width();
    picture.height = renderer.height();
    picture.rgba = renderer.pixels();
    return picture;
}

} // namespace

// Scenes are named by their name in test output.
void PrintTo(const PictureScene& scene, std::ostream* os) { *os << scene.name; }

namespace {

class PictureSceneTest : public kwtest::EngineTest, public ::testing::WithParamInterface<PictureScene> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Director::shared()->setRenderer(&pictures);
    }
    PictureRenderer pictures;
};

TEST_P(PictureSceneTest, SceneLooksLikeItsReferencePicture)
{
    const PictureScene& scene = GetParam();
    ASSERT_TRUE(showPictureScene(scene.name, kwtest::fixturesDir()));
    kwtest::Picture actual = drawn(pictures);
    ASSERT_EQ(960, actual.width);
    ASSERT_EQ(640, actual.height);
    std::string reference = referencePath(scene.name);
    if (std::getenv("KW_UPDATE_PICTURES")) {
        ASSERT_TRUE(kwtest::writePicture(reference, actual));
        return;
    }
    kwtest::Picture expected;
    ASSERT_TRUE(kwtest::readPicture(reference, expected)) << reference << " is missing";
    kwtest::PictureDifference difference = kwtest::comparePictures(expected, actual, TOLERANCE);
    if (difference.sameSize && difference.differing == 0) return;
    std::string dir = KW_PICTURE_DIFF_DIR;
    mkdir(dir.c_str(), 0755);
    std::string out = dir + "/" + scene.name + ".png";
    kwtest::writePicture(out, kwtest::differenceImage(expected, actual, TOLERANCE));
    ADD_FAILURE() << scene.name << ": " << difference.differing << " pixels differ (worst channel by "
                  << difference.worst << "); reference, drawn picture and difference in " << out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PictureSceneTest, ::testing::ValuesIn(pictureScenes()),
                         [](const ::testing::TestParamInfo<PictureScene>& info) { return std::string(info.param.name); });

TEST(PictureCompare, ChangedPixelIsFoundAndMarkedInTheDifferenceImage)
{
    kwtest::Picture a;
    a.width = 4;
    a.height = 2;
    a.rgba.assign(4 * 2 * 4, 100);
    kwtest::Picture b = a;
    b.rgba[(1 * 4 + 2) * 4 + 1] = 100 + TOLERANCE + 1; // pixel (2, 1), green
    b.rgba[(0 * 4 + 1) * 4 + 0] = 100 + TOLERANCE;     // within the tolerance
    kwtest::PictureDifference d = kwtest::comparePictures(a, b, TOLERANCE);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(1, d.differing);
    EXPECT_EQ(TOLERANCE + 1, d.worst);
    kwtest::Picture image = kwtest::differenceImage(a, b, TOLERANCE);
    ASSERT_EQ(12, image.width);
    auto pixel = [&](int x, int y) { return &image.rgba[(std::size_t(y) * image.width + x) * 4]; };
    EXPECT_EQ(255, pixel(8 + 2, 1)[0]);
    EXPECT_EQ(0, pixel(8 + 2, 1)[1]);
    EXPECT_NE(255, pixel(8 + 1, 0)[0]);
    kwtest::Picture smaller = a;
    smaller.width = 2;
    EXPECT_FALSE(kwtest::comparePictures(a, smaller, TOLERANCE).sameSize);
}

} // namespace
