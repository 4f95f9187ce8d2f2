// Textures, sprites and what they draw: image sizes, trimmed and flipped frames, texture
// rectangles, the origin scale, colour, opacity and grey scale in the drawing records.
#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScreenRecorder.h"

using namespace engine;

namespace {

// Adds nothing to the shared fixture and serves to group the tests under one name; writable,
// runScene and resetAssetState come from the base class.
class SpriteTest : public kwtest::EngineTest {};

// Checks the four corners in the order they are recorded: from the minimum corner along x, then y,
// then back along x. The order counts as well as the positions, so a quad with the right area but
// swapped corners fails. The comparison suits upright boxes only, since a Rect cannot describe a
// turned quad.
void expectCorners(const DrawRecord& r, const Rect& box)
{
    EXPECT_EQ(r.corners[0], Point(box.getMinX(), box.getMinY()));
    EXPECT_EQ(r.corners[1], Point(box.getMaxX(), box.getMinY()));
    EXPECT_EQ(r.corners[2], Point(box.getMaxX(), box.getMaxY()));
    EXPECT_EQ(r.corners[3], Point(box.getMinX(), box.getMaxY()));
}

} // namespace

TEST_F(SpriteTest, PngTexturesHaveTheirSizeAndPixels)
{
    Texture2D* tile = TextureCache::shared()->addImage("images/tile.png");
    EXPECT_EQ(tile->getPixelsWide(), 8u);
    EXPECT_EQ(tile->getPixelsHigh(), 8u);
    // 8 x 8 pixels at four bytes each make 256 bytes. This has to be an ASSERT, because the reads
    // by index below would run past the end of a shorter buffer.
    ASSERT_EQ(tile->getPixels().size(), 8u * 8u * 4u);
    // The checker starts blue at the top-left corner, red next to it.
    EXPECT_EQ(tile->getPixels()[2], 255);
    // Byte 4 is the first channel of the second pixel, while byte 2 above is the third channel of
    // the first.
    EXPECT_EQ(tile->getPixels()[4], 255);
    // Asking again under the same name must return the very same object, so pointers are compared
    // and not contents.
    EXPECT_EQ(TextureCache::shared()->addImage("images/tile.png"), tile);
    // The texture was loaded before the factor changed, yet its size in points follows: 8 pixels /
    // 2 = 4. The size therefore cannot be fixed at load time.
    Director::shared()->setContentScaleFactor(2);
    EXPECT_EQ(tile->getContentSize(), Size(4, 4));
}

TEST_F(SpriteTest, CompressedPvrTexturesGiveTheirSize)
{
    Texture2D* box = TextureCache::shared()->addImage("images/box.pvr.ccz");
    EXPECT_EQ(box->getPixelsWide(), 32u);
    EXPECT_EQ(box->getPixelsHigh(), 16u);
    // For this format the size is known but no pixel bytes are kept, so code that reads pixels has
    // to expect an empty buffer even when the texture has a size.
    EXPECT_TRUE(box->getPixels().empty());
    EXPECT_EQ(Sprite::create("images/box.pvr.ccz")->getContentSize(), Size(32, 16));
}

TEST_F(SpriteTest, DamagedPngFilesGiveEmptyTextures)
{
    std::string hero, huge;
    ASSERT_TRUE(FileUtils::shared()->getFileData("images/hero.png", hero));
    ASSERT_TRUE(FileUtils::shared()->getFileData("images/huge_header.png", huge));
    std::string flipped = hero;
    // XOR with a single set bit is sure to change the byte, whatever it held, and leaves the
    // length as it was, so the damage cannot be noticed from the file size.
    flipped[flipped.size() / 2] ^= 0x10;
    struct Case {
        const char* what;
        std::string data;
        // Null where only the general "unreadable image" line is expected.
        const char* line; // logged besides the unreadable image
    } cases[] = {
        // A header claiming 65535 x 16384 pixels over 11 bytes of image data: refused before
        // 4 GB are set aside, however long the file is.
        {"a header claiming more than the file holds", huge, "claims 65535 x 16384 pixels"},
        {"the same with junk after it", huge + std::string(200000, 'x'), "claims 65535 x 16384 pixels"},
        {"cut in half", hero.substr(0, hero.size() / 2), nullptr},
        {"a bit flipped in the image data", flipped, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture in each round keeps a line logged for an earlier case from satisfying
        // this one.
        kwtest::LogCapture log;
        writable.write("damaged.png", c.data);
        // A failed load still gives an object: the texture is used below without a null check, and
        // failure shows in isEmpty().
        Texture2D* texture = TextureCache::shared()->addImage(writable.file("damaged.png"));
        EXPECT_TRUE(texture->isEmpty());
        EXPECT_TRUE(texture->getPixels().empty());
        EXPECT_TRUE(log.contains("unreadable image: " + writable.file("damaged.png")));
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line));
        }
        // Every round writes other bytes under the same file name. A texture still cached from the
        // last round would be handed back in place of a new read.
        resetAssetState();
    }
}

TEST_F(SpriteTest, AnUpdatedCopyInASearchPathWinsOverThePackagedImage)
{
    std::string data;
    ASSERT_TRUE(FileUtils::shared()->getFileData("images/hero.png", data));
    // The hero picture is stored under the tile's name, so the width tells which file was read: 64
    // for this copy, 8 for the packaged tile.
    writable.write("images/tile.png", data);
    FileUtils::shared()->addSearchPath(writable.path(), true);
    EXPECT_EQ(TextureCache::shared()->addImage("images/tile.png")->getPixelsWide(), 64u);
}

TEST_F(SpriteTest, UnusedTexturesAreRemovedAndHeldOnesKept)
{
    Sprite* held = Sprite::create("images/tile.png");
    // Keeps this sprite, and through it its texture, alive past the drain below; the hero sprite
    // gets no such reference.
    held->retain();
    Sprite::create("images/hero.png");
    // Has to come before the removal: until the pool lets go of the hero sprite, that sprite still
    // holds its texture, which would then count as used.
    AutoreleasePool::shared()->drain();
    TextureCache::shared()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared()->count(), 1u);
    EXPECT_NE(TextureCache::shared()->textureForKey("images/tile.png"), nullptr);
    kwtest::LogCapture log;
    TextureCache::shared()->dumpCachedTextureInfo();
    // The two references are the cache's own and that of the held sprite.
    EXPECT_TRUE(log.contains("\"images/tile.png\" rc=2 8 x 8"));
    EXPECT_TRUE(log.contains("TextureCache: 1 textures"));
    // Gives up the last reference to the sprite, so only the cache still holds the tile and the
    // next removal takes it.
    held->release();
    TextureCache::shared()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared()->count(), 0u);
}

TEST_F(SpriteTest, TextureParametersAreRecorded)
{
    Texture2D* tile = TextureCache::shared()->addImage("images/tile.png");
    EXPECT_EQ(tile->getTexParameters(), TexParams());
    tile->setTexParameters({TextureFilter::LINEAR, TextureFilter::LINEAR, TextureWrap::REPEAT, TextureWrap::REPEAT});
    EXPECT_EQ(tile->getTexParameters().wrapS, TextureWrap::REPEAT);
    // Changes the filters only; the REPEAT wrap set just before has to survive.
    tile->setAliasTexParameters();
    EXPECT_EQ(tile->getTexParameters().minFilter, TextureFilter::NEAREST);
    EXPECT_EQ(tile->getTexParameters().wrapT, TextureWrap::REPEAT);
}

TEST_F(SpriteTest, ARectangleLargerThanTheImageIsKeptForTiling)
{
    // The rectangle is far larger than the 8 x 8 image and must not be clipped to it: the width
    // spans 12.5 tiles and the height 40.
    Sprite* ground = Sprite::create("images/tile.png", Rect(0, 0, 100, 320));
    EXPECT_EQ(ground->getContentSize(), Size(100, 320));
    EXPECT_EQ(ground->getTextureRect(), Rect(0, 0, 100, 320));
}

TEST_F(SpriteTest, TrimmedFramesSitAtTheirOffsetAndFlipMirrorsIt)
{
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_walk1.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 28));
    // Only the trimmed 10 x 20 part lies in the texture, while the content size above stays at the
    // untrimmed 16 x 28.
    EXPECT_EQ(sprite->getTextureRect(), Rect(20, 0, 10, 20));
    // Centred in 16 x 28, moved by (2, -3).
    EXPECT_EQ(sprite->getOffsetPosition(), Point(5, 1));
    sprite->setFlipX(true);
    // Centring leaves (16 - 10) / 2 = 3 on the x axis. The frame's own shift of 2 is added
    // unflipped, giving 5, and subtracted when flipped, giving 1.
    EXPECT_EQ(sprite->getOffsetPosition(), Point(1, 1));
    sprite->setFlipY(true);
    // The same on the y axis: centring gives (28 - 20) / 2 = 4, the shift of -3 makes it 1, and
    // mirrored it becomes 7. The x offset stays as the first flip left it.
    EXPECT_EQ(sprite->getOffsetPosition(), Point(1, 7));

    sprite->setDisplayFrame(SpriteFrameCache::shared()->spriteFrameByName("hero_walk2.png"));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getContentSize(), Size(12, 24));
    EXPECT_EQ(sprite->getFrameName(), "hero_walk2.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::shared()->spriteFrameByName("hero_walk2.png")));
}

TEST_F(SpriteTest, SettingTheTextureRectKeepsRotationAndUntrimmedSizeAsGiven)
{
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    Sprite* fill = Sprite::createWithSpriteFrameName("hero_walk2.png");
    // The rectangle is 6 wide while the content size passed along is 12 wide. The two are kept
    // apart, so showing a narrower part of the picture does not shrink the node.
    fill->setTextureRect(Rect(32, 0, 6, 24), fill->isTextureRectRotated(), fill->getContentSize());
    EXPECT_TRUE(fill->isTextureRectRotated());
    EXPECT_EQ(fill->getTextureRect().size, Size(6, 24));
    EXPECT_EQ(fill->getContentSize(), Size(12, 24));
    fill->setContentSize(Size(12, 24));
    EXPECT_EQ(fill->getContentSize(), Size(12, 24));
}

TEST_F(SpriteTest, TheOriginScaleEnlargesTheReportedAndTheDrawnSize)
{
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    Scene* scene = runScene();
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_idle.png"); // 20 x 30
    sprite->setOriginScale(1.5f);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    // 20 x 1.5 = 30 and 30 x 1.5 = 45; the anchor point in points is half of each, so it follows
    // the scaled size.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 45));
    EXPECT_EQ(sprite->getAnchorPointInPoints(), Point(15, 22.5f));
    kwtest::ScreenRecorder screen;
    const DrawRecord* r = screen.frame().findByFrame("hero_idle.png");
    ASSERT_NE(r, nullptr);
    // The centre sits at (100, 100), so the box starts at 100 - 15 = 85 and 100 - 22.5 = 77.5. The
    // bounding box below has to agree with what was drawn.
    expectCorners(*r, Rect(85, 77.5f, 30, 45));
    EXPECT_EQ(sprite->boundingBox(), Rect(85, 77.5f, 30, 45));
}

TEST_F(SpriteTest, TheRecordOfASmallSceneHoldsWhatIsOnScreen)
{
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    Scene* scene = runScene();
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 128), 200, 100);
    scene->addChild(dim, -1);
    Node* group = Node::create();
    group->setPosition(50, 40);
    // The group draws nothing itself; its opacity reaches the hero only through this switch.
    group->setCascadeOpacityEnabled(true);
    group->setOpacity(128);
    scene->addChild(group);
    Sprite* hero = Sprite::createWithSpriteFrameName("hero_walk1.png"); // 16 x 28, picture 10 x 20 at (5, 1)
    // With the anchor in its lower corner the hero's content box starts right at the group's
    // position, which keeps the expected corners easy to work out.
    hero->setAnchorPoint(Point(0, 0));
    hero->setColor(Color3B(255, 0, 0));
    group->addChild(hero);
    Sprite* locked = Sprite::create("images/tile.png");
    locked->setPosition(200, 200);
    locked->setGreyScale(true);
    scene->addChild(locked, 5);
    Sprite* hidden = Sprite::create("images/hero.png");
    hidden->setVisible(false);
    scene->addChild(hidden);
    LabelTTF* title = LabelTTF::create("Hi", "Arial", 10); // 10 x 12.5
    title->setPosition(240, 300);
    scene->addChild(title, 2);

    kwtest::ScreenRecorder screen;
    const RecordingRenderer& drawn = screen.frame();
    // Five leaf nodes are added but the hidden one leaves no record, and neither does the group.
    // The ASSERT guards the indexing below.
    ASSERT_EQ(drawn.records().size(), 4u);
    // Drawn in z order: the dimmer below, then the hero, the title and the grey tile.
    const auto& rs = drawn.records();
    EXPECT_EQ(rs[0].kind, DrawRecord::Kind::COLOR_RECT);
    EXPECT_EQ(rs[0].node, dim);
    EXPECT_EQ(rs[0].opacity, 128);
    expectCorners(rs[0], Rect(0, 0, 200, 100));

    EXPECT_EQ(rs[1].frameName, "hero_walk1.png");
    EXPECT_EQ(rs[1].textureName, "images/hero.png");
    // Group position plus trim offset: 50 + 5 = 55 and 40 + 1 = 41, with the trimmed size of 10 x
    // 20 and not the content size.
    expectCorners(rs[1], Rect(55, 41, 10, 20));
    EXPECT_EQ(rs[1].color, Color3B(255, 0, 0));
    EXPECT_EQ(rs[1].opacity, 128);
    EXPECT_FALSE(rs[1].greyScale);

    EXPECT_EQ(rs[2].kind, DrawRecord::Kind::TEXT);
    EXPECT_EQ(rs[2].text, "Hi");
    // Centred on (240, 300): 240 - 5 = 235 and 300 - 6.25 = 293.75.
    expectCorners(rs[2], Rect(235, 293.75f, 10, 12.5f));

    // A sprite made straight from an image has no frame of its own, so its record carries the
    // image path as frame name.
    EXPECT_EQ(rs[3].frameName, "images/tile.png");
    EXPECT_TRUE(rs[3].greyScale);
    expectCorners(rs[3], Rect(196, 196, 8, 8));
    EXPECT_FALSE(rs[3].scissorEnabled);

    // Compared by address: the finder points into the record list itself.
    EXPECT_EQ(drawn.findByText("Hi"), &rs[2]);
    EXPECT_EQ(drawn.findByNode(hidden), nullptr);
    EXPECT_EQ(drawn.countFrame("hero_walk1.png"), 1u);
    // A new frame starts a new record.
    hero->removeFromParentAndCleanup(true);
    EXPECT_EQ(screen.frame().records().size(), 3u);
}

TEST_F(SpriteTest, ABatchNodeHoldsItsTextureAndGrowsItsCapacity)
{
    SpriteBatchNode* batch = SpriteBatchNode::create("images/tile.png", 2);
    EXPECT_EQ(batch->getTexture()->getName(), "images/tile.png");
    // Five children go into a batch made for two, so it has to grow while they are added. The
    // check on the capacity is a lower bound and leaves the growth step open.
    for (int i = 0; i < 5; ++i) batch->addChild(Sprite::createWithTexture(batch->getTexture()), i);
    EXPECT_EQ(batch->getChildrenCount(), 5u);
    EXPECT_GE(batch->getCapacity(), 5u);
    Scene* scene = runScene();
    scene->addChild(batch);
    kwtest::ScreenRecorder screen;
    // Batched children are still recorded one by one, under the name of the shared image.
    EXPECT_EQ(screen.frame().countFrame("images/tile.png"), 5u);
}
