#include <cstdio>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "PictureCompare.h"
#include "PictureRenderer.h"

using namespace engine;

namespace {

// The test sheet's picture is a gradient that names each of its pixels: the texel at column
// u, row v (from the top) is (4u, 8v, 128).
Color4B texel(int u, int v) { return Color4B(uint8_t(4 * u), uint8_t(8 * v), 128, 255); }

::testing::AssertionResult near(const Color4B& expected, const Color4B& actual, int tolerance = 2)
{
    int far = std::max({std::abs(expected.r - actual.r), std::abs(expected.g - actual.g),
                        std::abs(expected.b - actual.b), std::abs(expected.a - actual.a)});
    if (far <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << "," << int(expected.a) << ") got (" << int(actual.r)
                                         << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
                                         << ")";
}

// A node that clips its children to a rectangle, the way clipping nodes use the scissor.
class ClipBox : public Node {
public:
    static ClipBox* create(const Rect& rect)
    {
        auto* box = new ClipBox();
        box->init();
        box->_clip = rect;
        box->autorelease();
        return box;
    }
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override
    {
        ClipState::shared()->pushScissor(_clip);
        Node::visit(renderer, parentToWorld);
        ClipState::shared()->popScissor();
    }

private:
    Rect _clip;
};

class PictureRendererTest : public kwtest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Director::shared()->setRenderer(&pictures);
        scene = runScene();
        SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    }

    void draw() { Director::shared()->stepFrame(0); }
    // The pixel holding the world point (x, y), in points.
    Color4B at(float x, float y) const
    {
        float s = Director::shared()->getContentScaleFactor();
        return pictures.pixelAt(int(x * s), int(pictures.height() - y * s));
    }
    // A sheet frame with its picture's bottom-left corner at (100, 100).
    Sprite* frame(const char* name)
    {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setPosition(Point(100, 100) - sprite->getOffsetPosition());
        scene->addChild(sprite);
        return sprite;
    }

    PictureRenderer pictures;
    Scene* scene = nullptr;
};

TEST_F(PictureRendererTest, PictureIsTheWindowInPixelsAndYUpInTheWorldIsUpInThePicture)
{
    Director::shared()->setContentScaleFactor(2.0f);
    LayerColor* floor = LayerColor::create(Color4B(255, 0, 0, 255), 480, 10);
    scene->addChild(floor);
    LayerColor* block = LayerColor::create(Color4B(0, 255, 0, 255), 20, 20);
    block->setPosition(10, 290);
    scene->addChild(block);
    draw();
    ASSERT_EQ(960, pictures.width());
    ASSERT_EQ(640, pictures.height());
    // The floor fills the picture's bottom 20 rows, nothing above.
    EXPECT_TRUE(near(Color4B(255, 0, 0, 255), pictures.pixelAt(0, 639)));
    EXPECT_TRUE(near(Color4B(255, 0, 0, 255), pictures.pixelAt(959, 620)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), pictures.pixelAt(0, 619)));
    // The block near the top of the world is near the top of the picture: rows 20..59.
    EXPECT_TRUE(near(Color4B(0, 255, 0, 255), pictures.pixelAt(20, 20)));
    EXPECT_TRUE(near(Color4B(0, 255, 0, 255), pictures.pixelAt(59, 59)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), pictures.pixelAt(20, 19)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), pictures.pixelAt(60, 60)));
}

TEST_F(PictureRendererTest, ColourLayersFillTheirBoxAndBlendByTheirOpacity)
{
    scene->addChild(LayerColor::create(Color4B(200, 100, 50, 255), 100, 100));
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 255, 128), 50, 50);
    veil->setPosition(25, 25);
    scene->addChild(veil);
    draw();
    EXPECT_TRUE(near(Color4B(200, 100, 50, 255), at(10, 10)));
    // Half of the blue over the orange.
    EXPECT_TRUE(near(Color4B(100, 50, 153, 255), at(40, 40)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(110, 50)));
}

// Each picture pixel (x right, y up from the picture's bottom-left corner) and the texel of
// the sheet it must show.
struct FrameCase {
    const char* name;
    const char* frame;
    bool flipX;
    bool flipY;
    struct Sample {
        int x, y, u, v;
    } samples[3];
    bool wordsStayUnmirrored = false; // the sheet's picture keeps its words readable
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class PictureFrameTest : public PictureRendererTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PictureFrameTest, EachPixelShowsTheTexelOfTheFrame)
{
    const FrameCase& c = GetParam();
    Sprite* sprite = frame(c.frame);
    sprite->setFlipX(c.flipX);
    sprite->setFlipY(c.flipY);
    sprite->setPosition(Point(100, 100) - sprite->getOffsetPosition());
    sprite->getTexture()->setWordsStayUnmirrored(c.wordsStayUnmirrored);
    draw();
    sprite->getTexture()->setWordsStayUnmirrored(false);
    for (const auto& s : c.samples)
        EXPECT_TRUE(near(texel(s.u, s.v), at(100 + s.x + 0.5f, 100 + s.y + 0.5f)))
            << "picture pixel (" << s.x << ", " << s.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PictureFrameTest,
    ::testing::Values(
        // 20 x 30 at (0, 0) in the sheet.
        FrameCase{"Plain", "hero_idle.png", false, false, {{0, 0, 0, 29}, {19, 29, 19, 0}, {5, 10, 5, 19}}},
        FrameCase{"FlipX", "hero_idle.png", true, false, {{0, 0, 19, 29}, {19, 29, 0, 0}, {5, 10, 14, 19}}},
        FrameCase{"FlipY", "hero_idle.png", false, true, {{0, 0, 0, 0}, {19, 29, 19, 29}, {5, 10, 5, 10}}},
        // A picture whose words stay unmirrored (a stand-in box) is drawn as it is, flipped or not.
        FrameCase{"FlipsOfWordsThatStay", "hero_idle.png", true, true, {{0, 0, 0, 29}, {19, 29, 19, 0}, {5, 10, 5, 19}},
                  true},
        // 12 x 24 stored turned a quarter clockwise at (32, 0): 24 wide, 12 high in the sheet.
        FrameCase{"Rotated", "hero_walk2.png", false, false, {{0, 0, 32, 0}, {0, 23, 55, 0}, {11, 0, 32, 11}}},
        FrameCase{"RotatedFlipX", "hero_walk2.png", true, false, {{0, 0, 32, 11}, {11, 0, 32, 0}, {0, 23, 55, 11}}},
        FrameCase{"RotatedFlipY", "hero_walk2.png", false, true, {{0, 0, 55, 0}, {0, 23, 32, 0}, {11, 23, 32, 11}}},
        // Trimmed: 10 x 20 at (20, 0), drawn at its offset inside a 16 x 28 box.
        FrameCase{"Trimmed", "hero_walk1.png", false, false, {{0, 0, 20, 19}, {9, 19, 29, 0}, {3, 4, 23, 15}}}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(PictureRendererTest, TrimmedFrameSitsAtItsOffsetInsideItsUntrimmedBox)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_walk1.png");
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    draw();
    // The box is 16 x 28; the picture's bottom-left corner sits at (5, 1) in it.
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(100.5f, 100.5f)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(104.5f, 110.5f)));
    EXPECT_TRUE(near(texel(20, 19), at(105.5f, 101.5f)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(115.5f, 110.5f)));
}

TEST_F(PictureRendererTest, QuadFollowsTheNodeTransformAndTheContentScale)
{
    Director::shared()->setContentScaleFactor(2.0f);
    SpriteFrameCache::shared()->removeSpriteFrames();
    TextureCache::shared()->removeAllTextures();
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    // At scale 2.0 the 20 x 30 pixel frame is 10 x 15 points; scaled by 2 it covers 20 x 30
    // points, 40 x 60 pixels: each texel is 2 x 2 pixels.
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_idle.png");
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(100, 100);
    sprite->setScale(2);
    sprite->getTexture()->setAliasTexParameters();
    scene->addChild(sprite);
    // Turned a quarter clockwise about its corner: the picture's bottom edge runs down.
    Sprite* turned = Sprite::createWithSpriteFrameName("hero_idle.png");
    turned->setAnchorPoint(Point(0, 0));
    turned->setPosition(300, 200);
    turned->setRotation(90);
    scene->addChild(turned);
    draw();
    EXPECT_TRUE(near(texel(0, 29), at(100.25f, 100.25f)));
    EXPECT_TRUE(near(texel(19, 0), at(119.75f, 129.75f)));
    EXPECT_TRUE(near(texel(10, 15), at(110.25f, 114.75f)));
    // Bottom-left texel at the pivot; the picture's right goes down the world.
    EXPECT_TRUE(near(texel(0, 29), at(300.25f, 199.75f)));
    EXPECT_TRUE(near(texel(19, 29), at(300.25f, 190.25f)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(299.75f, 195.0f)));
}

// What the tint, opacity and grey of a sprite (and of its parent) make of a texel.
struct ColourCase {
    const char* name;
    std::function<void(Node* parent, Sprite* sprite)> setUp;
    std::function<Color4B(const Color4B& texel)> expected;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class PictureColourTest : public PictureRendererTest, public ::testing::WithParamInterface<ColourCase> {};

int mul(int a, int b) { return (a * b + 127) / 255; }
int grey(const Color4B& c) { return (299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000; }
// Over the opaque black of the clear colour.
Color4B faded(const Color4B& c, int opacity) { return Color4B(mul(c.r, opacity), mul(c.g, opacity), mul(c.b, opacity), 255); }

TEST_P(PictureColourTest, TexelIsTintedFadedAndGreyedAsAsked)
{
    const ColourCase& c = GetParam();
    Node* parent = Node::create();
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_idle.png");
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(100, 100);
    parent->addChild(sprite);
    c.setUp(parent, sprite);
    draw();
    for (auto [x, y] : {std::pair{0, 0}, std::pair{19, 29}, std::pair{12, 7}})
        EXPECT_TRUE(near(c.expected(texel(x, 29 - y)), at(100.5f + x, 100.5f + y), 3)) << "pixel " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Colours, PictureColourTest,
    ::testing::Values(
        ColourCase{"Tint", [](Node*, Sprite* s) { s->setColor(Color3B(255, 128, 0)); },
                   [](const Color4B& t) { return Color4B(t.r, mul(t.g, 128), 0, 255); }},
        ColourCase{"Opacity", [](Node*, Sprite* s) { s->setOpacity(128); },
                   [](const Color4B& t) { return faded(t, 128); }},
        ColourCase{"TintAndOpacity",
                   [](Node*, Sprite* s) {
                       s->setColor(Color3B(0, 255, 255));
                       s->setOpacity(64);
                   },
                   [](const Color4B& t) { return faded(Color4B(0, t.g, t.b, 255), 64); }},
        ColourCase{"OpacityPassedDown",
                   [](Node* p, Sprite* s) {
                       p->setCascadeOpacityEnabled(true);
                       p->setOpacity(128);
                       s->setOpacity(128);
                   },
                   [](const Color4B& t) { return faded(t, mul(128, 128)); }},
        ColourCase{"TintPassedDown",
                   [](Node* p, Sprite*) {
                       p->setCascadeColorEnabled(true);
                       p->setColor(Color3B(128, 255, 255));
                   },
                   [](const Color4B& t) { return Color4B(mul(t.r, 128), t.g, t.b, 255); }},
        ColourCase{"Grey", [](Node*, Sprite* s) { s->setGreyScale(true); },
                   [](const Color4B& t) {
                       uint8_t l = uint8_t(grey(t));
                       return Color4B(l, l, l, 255);
                   }},
        ColourCase{"GreyThenTint",
                   [](Node*, Sprite* s) {
                       s->setGreyScale(true);
                       s->setColor(Color3B(255, 0, 128));
                   },
                   [](const Color4B& t) { return Color4B(uint8_t(grey(t)), 0, uint8_t(mul(grey(t), 128)), 255); }},
        ColourCase{"GreyPassedToChildren",
                   [](Node* p, Sprite*) { p->setGreyScale(true, true); },
                   [](const Color4B& t) {
                       uint8_t l = uint8_t(grey(t));
                       return Color4B(l, l, l, 255);
                   }}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(PictureRendererTest, ScissorCropsTheChildAndIsLiftedAfterIt)
{
    ClipBox* clip = ClipBox::create(Rect(50, 50, 20, 20));
    LayerColor* inside = LayerColor::create(Color4B(255, 255, 0, 255), 100, 100);
    inside->setPosition(40, 40);
    clip->addChild(inside);
    scene->addChild(clip);
    LayerColor* after = LayerColor::create(Color4B(0, 0, 255, 255), 10, 10);
    after->setPosition(150, 150);
    scene->addChild(after);
    draw();
    EXPECT_TRUE(near(Color4B(255, 255, 0, 255), at(50.5f, 50.5f)));
    EXPECT_TRUE(near(Color4B(255, 255, 0, 255), at(69.5f, 69.5f)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(49.5f, 60)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(70.5f, 60)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(60, 70.5f)));
    EXPECT_TRUE(near(Color4B(0, 0, 255, 255), at(155, 155)));
}

TEST_F(PictureRendererTest, NestedScissorsDrawOnlyWhereBothBoxesOverlap)
{
    ClipBox* outer = ClipBox::create(Rect(0, 0, 60, 60));
    ClipBox* inner = ClipBox::create(Rect(40, 40, 60, 60));
    LayerColor* fill = LayerColor::create(Color4B(255, 255, 255, 255), 200, 200);
    inner->addChild(fill);
    outer->addChild(inner);
    scene->addChild(outer);
    draw();
    EXPECT_TRUE(near(Color4B(255, 255, 255, 255), at(50, 50)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(30, 30)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(80, 80)));
}

// A magenta pixel of a missing picture's outline.
bool outline(const Color4B& c) { return c.r > 200 && c.g < 60 && c.b > 200; }

TEST_F(PictureRendererTest, MissingFrameDrawsAnOutlinedBoxWithItsName)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("no_such_frame.png");
    sprite->setPosition(100, 100);
    sprite->setScale(3);
    scene->addChild(sprite);
    draw();
    // The stand-in box: 32 points around the node's origin, scaled by 3.
    EXPECT_TRUE(outline(at(52.5f, 100)));
    EXPECT_TRUE(outline(at(147.5f, 100)));
    EXPECT_TRUE(outline(at(120, 52.5f)));
    EXPECT_TRUE(outline(at(120, 147.5f)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(51.5f, 100)));
    // The name is written in the middle of the box, away from its edges.
    int ink = 0;
    for (int y = 90; y < 110; ++y)
        for (int x = 60; x < 140; ++x) {
            Color4B c = at(x + 0.5f, y + 0.5f);
            ink += c.r > 40 && c.b > 40;
        }
    EXPECT_GT(ink, 20);
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(100, 130)));
}

TEST_F(PictureRendererTest, PictureWithoutPixelsAndMissingImageDrawTheirBoxButAPlainBoxSpriteDrawsNothing)
{
    // A compressed texture has a size but no pixels: its box, 32 x 16 points.
    Sprite* compressed = Sprite::create("images/box.pvr.ccz");
    compressed->setAnchorPoint(Point(0, 0));
    compressed->setPosition(20, 20);
    scene->addChild(compressed);
    Sprite* missing = Sprite::create("images/no_such_image.png");
    missing->setPosition(200, 200);
    scene->addChild(missing);
    Sprite* plain = Sprite::create();
    plain->setContentSize(Size(40, 40));
    plain->setAnchorPoint(Point(0, 0));
    plain->setPosition(300, 20);
    scene->addChild(plain);
    draw();
    EXPECT_TRUE(outline(at(20.5f, 28)));
    EXPECT_TRUE(outline(at(51.5f, 28)));
    EXPECT_TRUE(outline(at(184.5f, 200)));
    for (int x = 300; x < 340; x += 3) EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(x + 0.5f, 20.5f))) << x;
}

TEST_F(PictureRendererTest, MissingPictureLeavesTheRecordingUnchanged)
{
    RecordingRenderer recorder;
    Director::shared()->setRenderer(&recorder);
    scene->addChild(Sprite::createWithSpriteFrameName("no_such_frame.png"));
    draw();
    EXPECT_TRUE(recorder.records().empty());
}

// A rectangle larger than its picture: repeat wrap tiles the picture, a clamp to the edge
// stretches its last row and column (a small dimming mask stretched over the whole screen).
TEST_F(PictureRendererTest, ARectangleLargerThanItsPictureTilesItOrStretchesItsEdgeByTheWrap)
{
    for (TextureWrap wrap : {TextureWrap::REPEAT, TextureWrap::CLAMP_TO_EDGE}) {
        SCOPED_TRACE(wrap == TextureWrap::REPEAT ? "repeat" : "clamp");
        scene->removeAllChildrenWithCleanup();
        Texture2D* tile = TextureCache::shared()->addImage("images/tile.png");
        TexParams params;
        params.minFilter = params.magFilter = TextureFilter::NEAREST;
        params.wrapS = params.wrapT = wrap;
        tile->setTexParameters(params);
        Sprite* floor = Sprite::create("images/tile.png", Rect(0, 0, 24, 12));
        floor->setAnchorPoint(Point(0, 0));
        floor->setPosition(10, 10);
        scene->addChild(floor);
        draw();
        // The 8 x 8 checker repeats every 8 points, or its edge goes on to the box's edge (the
        // picture's top row is at the top of the box, y 21.5).
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y) {
                Color4B first = at(10.5f + x, 14.5f + y);
                if (wrap == TextureWrap::REPEAT) {
                    EXPECT_EQ(first, at(18.5f + x, 14.5f + y));
                    EXPECT_EQ(first, at(26.5f + x, 14.5f + y));
                } else {
                    EXPECT_EQ(at(17.5f, 14.5f + y), at(18.5f + x, 14.5f + y));
                    EXPECT_EQ(at(17.5f, 14.5f + y), at(33.5f, 14.5f + y));
                    EXPECT_EQ(at(10.5f + x, 14.5f), at(10.5f + x, 10.5f));
                }
            }
        EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(34.5f, 12)));
    }
}

TEST_F(PictureRendererTest, ParticlesDrawTheirPictureAtEachParticle)
{
    ParticleSystem* trail = ParticleSystem::create("particles/sparkle.plist");
    trail->setPositionType(PositionType::FREE);
    trail->setEmissionRate(10);
    trail->setTotalParticles(10);
    trail->setDuration(ParticleSystem::DURATION_INFINITY);
    trail->setLife(10);
    trail->setPosition(100, 100);
    scene->addChild(trail);
    // A particle born at (104, 100) in the world; then the emitter moves on.
    kwtest::FrameStepper(0.11f).frames(1);
    trail->setPosition(200, 100);
    kwtest::FrameStepper(0.11f).frames(1);
    ASSERT_EQ(2u, trail->getParticleCount());
    draw();
    // The 4 x 4 yellow picture centred on each particle.
    EXPECT_TRUE(near(Color4B(255, 255, 0, 255), at(102.5f, 98.5f)));
    EXPECT_TRUE(near(Color4B(255, 255, 0, 255), at(205.5f, 101.5f)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(106.5f, 100)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(150, 100)));
}

TEST_F(PictureRendererTest, NodesAtPositionsThatAreNoNumbersDrawNothingAndSpoilNoLaterFrame)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Sprite* sprite = frame("hero_idle.png");
    sprite->setPosition(nan, 10);
    LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
    layer->setScale(inf);
    scene->addChild(layer);
    LabelTTF* label = LabelTTF::create("国", "Arial", 12);
    label->setPosition(20, nan);
    scene->addChild(label);
    ClipBox* clip = ClipBox::create(Rect(nan, 0, 10, 10));
    clip->addChild(LayerColor::create(Color4B(0, 255, 0, 255), 50, 50));
    scene->addChild(clip);
    draw();
    // Still drawing: the next frame shows what is sound.
    sprite->setPosition(Point(100, 100) - sprite->getOffsetPosition());
    layer->removeFromParentAndCleanup(true);
    label->removeFromParentAndCleanup(true);
    clip->removeFromParentAndCleanup(true);
    draw();
    EXPECT_TRUE(near(texel(0, 29), at(100.5f, 100.5f)));
    EXPECT_TRUE(near(Color4B(0, 0, 0, 255), at(5, 5)));
}

TEST_F(PictureRendererTest, SavedPictureOfTheNextFrameIsWrittenAsPNG)
{
    LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, 255));
    scene->addChild(layer);
    std::string path = writable.file("step.png");
    Director::shared()->savePicture(path);
    EXPECT_EQ(path, Director::shared()->getPendingPicture());
    draw();
    EXPECT_TRUE(Director::shared()->getPendingPicture().empty());
    kwtest::Picture saved;
    ASSERT_TRUE(kwtest::readPicture(path, saved));
    EXPECT_EQ(480, saved.width);
    EXPECT_EQ(320, saved.height);
    EXPECT_EQ(10, saved.rgba[0]);
    EXPECT_EQ(20, saved.rgba[1]);
    EXPECT_EQ(30, saved.rgba[2]);
    EXPECT_EQ(255, saved.rgba[3]);
}

TEST_F(PictureRendererTest, SavedPictureFailsLoudlyWithARendererThatDrawsNoneOrAPathThatCannotBeWritten)
{
    kwtest::LogCapture log;
    RecordingRenderer recorder;
    Director::shared()->setRenderer(&recorder);
    std::string path = writable.file("none.png");
    Director::shared()->savePicture(path);
    draw();
    EXPECT_TRUE(log.contains("no picture written to " + path));
    EXPECT_EQ(nullptr, std::fopen(path.c_str(), "rb"));

    Director::shared()->setRenderer(&pictures);
    log.clear();
    std::string bad = writable.file("no_such_dir/step.png");
    Director::shared()->savePicture(bad);
    draw();
    EXPECT_TRUE(log.contains("picture " + bad + " cannot be written"));
    EXPECT_TRUE(Director::shared()->getPendingPicture().empty());
}

TEST_F(PictureRendererTest, ConvertedTexturesAreReusedAcrossFramesAndDroppedOnceUnused)
{
    Sprite* sprite = frame("hero_idle.png");
    draw();
    draw();
    EXPECT_EQ(1u, pictures.cachedTextureCount());
    sprite->setColor(Color3B(255, 0, 0));
    draw();
    EXPECT_EQ(2u, pictures.cachedTextureCount());
    sprite->removeFromParentAndCleanup(true);
    kwtest::FrameStepper(0).frames(301);
    EXPECT_EQ(0u, pictures.cachedTextureCount());
}

// A cache with a bound keeps no more bytes of converted textures than it allows, frame after
// frame, also when one frame converts more than that, and draws the same picture as one
// without a bound.
TEST_F(PictureRendererTest, ABoundedCacheKeepsWithinItsBytesAndDrawsTheSamePicture)
{
    const Color3B tints[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    float x = 0;
    for (const Color3B& tint : tints) {
        Sprite* sprite = frame("hero_idle.png");
        sprite->setColor(tint); // each tint is a conversion of its own
        sprite->setPosition(sprite->getPosition() + Point(x, 0));
        x += 25;
    }
    draw();
    const std::vector<uint8_t> unbounded = pictures.pixels();
    const std::size_t all = pictures.cachedBytes();
    ASSERT_EQ(5u, pictures.cachedTextureCount());

    PictureRenderer bounded;
    bounded.setCacheLimit(all / 2);
    Director::shared()->setRenderer(&bounded);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        draw();
        EXPECT_TRUE(unbounded == bounded.pixels());
        EXPECT_LE(bounded.cachedBytes(), all / 2);
        EXPECT_GT(bounded.cachedTextureCount(), 0u);
    }
    Director::shared()->setRenderer(&pictures);
}

} // namespace
