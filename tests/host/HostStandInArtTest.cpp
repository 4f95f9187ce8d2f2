// The stand-in art: reading the art file (and refusing a bad one whole, with the line named),
// the frames it gives the sprite frame cache at their sizes and looks, each drawn when first
// asked for, and the fallback
// boxes for frames it does not list, counted once each.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EngineFixture.h"
#include "HostStandInArt.h"
#include "Sprite.h"
#include "TempDir.h"
#include "TextureCache.h"

namespace {

using host::HostStandInArt;

TEST(HostStandInArt, ReadsFramesWithSizesKindsAndCaptionsPastCommentsAndBlankLines)
{
    std::vector<HostStandInArt::Frame> frames;
    std::string error;
    ASSERT_TRUE(HostStandInArt::parse("# the mail window\n"
                                      "\n"
                                      "XX_bg.png\t440\t290\tbackdrop\r\n"
                                      "  XX_btn_fasong.png  80 30.5  button  发送 邮件  # a caption of two words\n"
                                      "main_mask_01.png 480 320 mask\n",
                                      frames, error))
        << error;
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ("XX_bg.png", frames[0].name);
    EXPECT_FLOAT_EQ(440, frames[0].width);
    EXPECT_FLOAT_EQ(290, frames[0].height);
    EXPECT_EQ(HostStandInArt::BACKDROP, frames[0].kind);
    EXPECT_EQ("", frames[0].caption);
    EXPECT_FLOAT_EQ(30.5f, frames[1].height);
    EXPECT_EQ(HostStandInArt::BUTTON, frames[1].kind);
    EXPECT_EQ("发送 邮件", frames[1].caption);
    EXPECT_EQ(HostStandInArt::MASK, frames[2].kind);
}

TEST(HostStandInArt, RefusesTheWholeFileAtTheFirstBadLineWithItsReason)
{
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"a.png 40 40 icon", "line 2: frame a.png is listed twice (first on line 1)"},
        {"b.png 0 40 icon", "line 2: the width \"0\" is not a positive number"},
        {"b.png 40 -3 icon", "line 2: the height \"-3\" is not a positive number"},
        {"b.png 4x 40 icon", "line 2: the width \"4x\" is not a positive number"},
        {"b.png nan 40 icon", "line 2: the width \"nan\" is not a positive number"},
        {"b.png 40 inf icon", "line 2: the height \"inf\" is not a positive number"},
        {"b.png 40 40 sticker", "line 2: unknown kind \"sticker\""},
        {"b.png 40 40", "line 2: a frame needs its width, height and kind"},
    };
    for (const Case& c : cases) {
        std::vector<HostStandInArt::Frame> frames = {HostStandInArt::Frame()};
        std::string error;
        EXPECT_FALSE(HostStandInArt::parse(std::string("a.png 40 40 icon\n") + c.line + "\nz.png 1 1 icon\n", frames,
                                           error))
            << c.line;
        EXPECT_EQ(0u, error.find(c.reason)) << error;
        EXPECT_NE(std::string::npos, error.find(c.line)) << error; // the line itself, to find it
        EXPECT_EQ(1u, frames.size()) << c.line;                  // nothing of the bad file taken
    }
}

class HostStandInArtInstall : public kwtest::EngineTest {
protected:
    void TearDown() override
    {
        HostStandInArt::uninstall();
        kwtest::EngineTest::TearDown();
    }
};

TEST_F(HostStandInArtInstall, ListedFramesHaveTheirSizeAndLookAndOthersBecomeCountedFallbacks)
{
    kwtest::TempDir dir;
    dir.write("art.tsv", "panel_bg.png 200 100 backdrop\n"
                         "dim.png 480 320 mask\n"
                         "held.png 10 10 icon\n");
    engine::Director::shared()->setContentScaleFactor(2);
    std::string error;
    ASSERT_TRUE(HostStandInArt::load(dir.file("art.tsv"), error)) << error;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    // A frame a sheet already holds keeps the sheet's picture.
    engine::Texture2D* own = new engine::Texture2D();
    own->autorelease();
    ASSERT_TRUE(own->initWithPixels("sheet.png", 4, 4, std::vector<uint8_t>(64, 255)));
    cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(own, engine::Rect(0, 0, 2, 2)), "held.png");

    const std::size_t held = cache->frameCount();
    EXPECT_EQ(2u, HostStandInArt::install());
    // Nothing is drawn at install: a listed frame counts as held, and is drawn when the game
    // first asks for it; an unlisted one is not held.
    EXPECT_EQ(held, cache->frameCount());
    EXPECT_TRUE(cache->hasSpriteFrame("panel_bg.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("nobody_lists_me.png"));
    engine::SpriteFrame* backdrop = cache->spriteFrameByName("panel_bg.png");
    ASSERT_NE(nullptr, backdrop);
    EXPECT_EQ(held + 1, cache->frameCount());
    EXPECT_FLOAT_EQ(200, backdrop->getOriginalSize().width);
    EXPECT_FLOAT_EQ(100, backdrop->getOriginalSize().height);
    const engine::Texture2D* texture = backdrop->getTexture();
    ASSERT_EQ(400u, texture->getPixelsWide()); // drawn at the content scale
    auto alphaAt = [](const engine::Texture2D* t, unsigned x, unsigned y) {
        return t->getPixels()[(std::size_t(y) * t->getPixelsWide() + x) * 4 + 3];
    };
    // A backdrop covers what lies beneath; a mask only dims it.
    EXPECT_EQ(255, alphaAt(texture, 200, 150));
    const engine::Texture2D* mask = cache->spriteFrameByName("dim.png")->getTexture();
    EXPECT_GT(alphaAt(mask, 480, 320), 0);
    EXPECT_LT(alphaAt(mask, 480, 320), 255);
    EXPECT_EQ(own, cache->spriteFrameByName("held.png")->getTexture());

    std::size_t before = HostStandInArt::fallbackFrames().size();
    engine::SpriteFrame* unknown = cache->spriteFrameByName("nobody_lists_me.png");
    ASSERT_NE(nullptr, unknown);
    EXPECT_FLOAT_EQ(40, unknown->getOriginalSize().width);
    cache->removeSpriteFrameByName("nobody_lists_me.png");
    cache->spriteFrameByName("nobody_lists_me.png"); // asked again: still one fallback
    ASSERT_EQ(before + 1, HostStandInArt::fallbackFrames().size());
    EXPECT_EQ("nobody_lists_me.png", HostStandInArt::fallbackFrames().back());

    HostStandInArt::uninstall();
    EXPECT_FALSE(cache->hasSpriteFrame("panel_bg.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("held.png"));
}

// A stand-in that no sprite shows is let go, and drawn again alike when asked for again; one a
// sprite shows stays, and so does a frame of the game's own.
TEST_F(HostStandInArtInstall, StandInsNoSpriteShowsAreLetGoAndDrawnAgainWhenAsked)
{
    kwtest::TempDir dir;
    dir.write("art.tsv", "shown.png 30 20 button\nhidden.png 50 40 panel\n");
    std::string error;
    ASSERT_TRUE(HostStandInArt::load(dir.file("art.tsv"), error)) << error;
    HostStandInArt::install();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("shown.png");
    sprite->retain();
    const std::vector<uint8_t> pixels = cache->spriteFrameByName("hidden.png")->getTexture()->getPixels();
    engine::AutoreleasePool::shared()->drain();

    EXPECT_EQ(1u, HostStandInArt::dropUnused());
    EXPECT_EQ(nullptr, cache->cachedFrame("hidden.png"));
    EXPECT_NE(nullptr, cache->cachedFrame("shown.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("hidden.png")); // still listed
    EXPECT_EQ(pixels, cache->spriteFrameByName("hidden.png")->getTexture()->getPixels());
    sprite->release();
}

// Frames alike to the pixel (the many frames of an animation, boxes that show no name) share
// one picture, kept while a sprite shows any of them; a frame with a name of its own, or of
// another size, has its own.
TEST_F(HostStandInArtInstall, FramesThatLookAlikeShareOnePicture)
{
    kwtest::TempDir dir;
    dir.write("art.tsv", "walk_01.png 50 60 decoration\n"
                         "walk_02.png 50 60 decoration\n"
                         "walk_03.png 50 60 decoration\n"
                         "wide_walk.png 60 60 decoration\n"
                         "named_icon.png 50 60 icon\n"
                         "other_icon.png 50 60 icon\n");
    engine::Director::shared()->setContentScaleFactor(2);
    std::string error;
    ASSERT_TRUE(HostStandInArt::load(dir.file("art.tsv"), error)) << error;
    HostStandInArt::install();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::shared();
    auto picture = [&](const char* frame) { return cache->spriteFrameByName(frame)->getTexture(); };
    engine::Texture2D* walk = picture("walk_01.png");
    EXPECT_EQ(walk, picture("walk_02.png"));
    EXPECT_EQ(walk, picture("walk_03.png"));
    EXPECT_NE(walk, picture("wide_walk.png"));
    EXPECT_NE(picture("named_icon.png"), picture("other_icon.png"));
    EXPECT_NE(walk, picture("named_icon.png"));
    const std::vector<uint8_t> pixels = walk->getPixels();

    // A sprite shows one frame of the walk: the others keep their picture with it.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("walk_02.png");
    sprite->retain();
    engine::AutoreleasePool::shared()->drain();
    EXPECT_EQ(3u, HostStandInArt::dropUnused()); // the wide walk and the two icons
    EXPECT_NE(nullptr, cache->cachedFrame("walk_01.png"));
    EXPECT_EQ(walk, cache->cachedFrame("walk_03.png")->getTexture());
    sprite->release();
    EXPECT_EQ(3u, HostStandInArt::dropUnused());
    EXPECT_EQ(nullptr, cache->cachedFrame("walk_01.png"));
    EXPECT_EQ(pixels, picture("walk_03.png")->getPixels());
}

// A frame's name is a label for whoever reads the picture: it sits small in the box's top-left
// corner, clear of the middle where the screen writes its own texts and numbers, and cards and
// boxes too small for it show none; a button's caption stays in the middle. A box reads the same
// mirrored, so a flipped sprite keeps its name readable.
TEST_F(HostStandInArtInstall, AFramesNameStaysInACornerClearOfWhatTheScreenWrites)
{
    kwtest::TempDir dir;
    dir.write("art.tsv", "named_icon.png 60 60 icon\n"
                         "named_card.png 60 60 card\n"
                         "small_icon.png 12 12 icon\n"
                         "ok_button.png 60 60 button  确定\n");
    engine::Director::shared()->setContentScaleFactor(2);
    std::string error;
    ASSERT_TRUE(HostStandInArt::load(dir.file("art.tsv"), error)) << error;
    HostStandInArt::install();
    // Pixels of the box (x, y from its top-left, in pixels) that are neither its fill nor its
    // outline: its text.
    auto ink = [](const engine::Texture2D* t, unsigned x0, unsigned y0, unsigned x1, unsigned y1) {
        const std::vector<uint8_t>& p = t->getPixels();
        unsigned wide = t->getPixelsWide(), count = 0;
        const uint8_t* fill = &p[(std::size_t(t->getPixelsHigh() / 2) * wide + 4) * 4]; // beside any text
        for (unsigned y = y0; y < y1; ++y)
            for (unsigned x = x0; x < x1; ++x) {
                const uint8_t* px = &p[(std::size_t(y) * wide + x) * 4];
                if (std::abs(px[0] - fill[0]) + std::abs(px[1] - fill[1]) + std::abs(px[2] - fill[2]) > 90) ++count;
            }
        return count;
    };
    struct Case {
        const char* frame;
        bool cornerInk;
        bool middleInk;
    } cases[] = {
        {"named_icon.png", true, false},
        {"named_card.png", false, false},
        {"small_icon.png", false, false},
        {"ok_button.png", false, true},
    };
    for (const Case& c : cases) {
        const engine::Texture2D* t = engine::SpriteFrameCache::shared()->spriteFrameByName(c.frame)->getTexture();
        ASSERT_NE(nullptr, t) << c.frame;
        unsigned w = t->getPixelsWide(), h = t->getPixelsHigh();
        EXPECT_EQ(c.cornerInk, ink(t, 3, 3, w / 2, h / 5) > 0) << c.frame;
        EXPECT_EQ(c.middleInk, ink(t, 3, h / 4, w - 3, h - 3) > 0) << c.frame;
        EXPECT_TRUE(t->wordsStayUnmirrored()) << c.frame;
    }
}

// A picture read from a file of the game's own (a popup's dimming mask) that the repository
// lacks gets the stand-in listed under its name, also after the cache dropped it as unused; a
// file that is there keeps its picture and an unlisted missing one stays empty.
TEST_F(HostStandInArtInstall, MissingPictureFilesWithAListedNameGetTheirStandIn)
{
    kwtest::TempDir dir;
    dir.write("art.tsv", "dim_file.png 480 320 mask\n"
                         "images/hero.png 50 50 portrait\n");
    engine::Director::shared()->setContentScaleFactor(2);
    std::string error;
    ASSERT_TRUE(HostStandInArt::load(dir.file("art.tsv"), error)) << error;
    engine::TextureCache* textures = engine::TextureCache::shared();
    engine::Size hero = textures->addImage("images/hero.png")->getContentSize();
    textures->removeAllTextures();
    HostStandInArt::install();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::Sprite* mask = engine::Sprite::create("dim_file.png", engine::Rect(0, 0, 480, 300));
        ASSERT_NE(nullptr, mask->getTexture());
        EXPECT_EQ(engine::Size(480, 300), mask->getContentSize());
        const engine::Texture2D* texture = mask->getTexture();
        ASSERT_EQ(960u, texture->getPixelsWide());
        unsigned alpha = texture->getPixels()[(std::size_t(320) * texture->getPixelsWide() + 480) * 4 + 3];
        EXPECT_GT(alpha, 0u);
        EXPECT_LT(alpha, 255u);
        EXPECT_EQ(hero, engine::Sprite::create("images/hero.png")->getContentSize());
        EXPECT_EQ(engine::Size(), engine::Sprite::create("nobody_lists_me.png")->getContentSize());
        textures->removeUnusedTextures();
    }
    HostStandInArt::uninstall();
    EXPECT_EQ(engine::Size(), engine::Sprite::create("dim_file.png")->getContentSize());
}

} // namespace
