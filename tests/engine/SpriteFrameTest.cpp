// Sprite sheets and the frame cache: frame rectangles of every sheet format, trimmed and
// rotated frames, lookup, removal, and the frames an animation keeps after its sheet is gone.
#include <functional>

#include "EngineFixture.h"
#include "LogCapture.h"
#include "ScreenRecorder.h"

using namespace engine;

namespace {

// The tests go through the shared frame, texture and animation caches and count on finding them
// empty: a frameCount() of 3, for instance, is expected right after one sheet has been loaded.
class SpriteFrameTest : public kwtest::EngineTest {};

struct FrameCase {
    const char* sheet;
    const char* frame;
    // A rotated frame keeps its unrotated measures: hero_walk2.png is 12 by 24 here, the same as
    // its original size, and not 24 by 12.
    Rect rect;
    bool rotated;
    Point offset;
    Size original;
    // The picture's name as the frame reports it, with its folder but without the root that a full
    // path would have.
    const char* texture;
};

const FrameCase kFrames[] = {
    {"images/hero.plist", "hero_idle.png", Rect(0, 0, 20, 30), false, Point(0, 0), Size(20, 30), "images/hero.png"},
    {"images/hero.plist", "hero_walk1.png", Rect(20, 0, 10, 20), false, Point(2, -3), Size(16, 28), "images/hero.png"},
    {"images/hero.plist", "hero_walk2.png", Rect(32, 0, 12, 24), true, Point(0, 0), Size(12, 24), "images/hero.png"},
    {"images/icons.plist", "icon_gold.png", Rect(1, 0, 6, 8), false, Point(1, 0), Size(8, 8), "images/tile.png"},
    {"images/icons.plist", "coin.png", Rect(1, 0, 6, 8), false, Point(1, 0), Size(8, 8), "images/tile.png"},
    {"images/legacy.plist", "legacy_box.png", Rect(2, 4, 6, 4), false, Point(-1, 1), Size(8, 6), "images/legacy.png"},
};

} // namespace

TEST_F(SpriteFrameTest, SheetsOfEveryFormatGiveRectanglesOffsetsUntrimmedSizesAndRotation)
{
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.frame);
        // Sheets with several rows are added again for each of them, so adding a sheet that is
        // already loaded has to return true as well.
        ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile(c.sheet));
        ASSERT_TRUE(SpriteFrameCache::shared()->hasSpriteFrame(c.frame));
        SpriteFrame* frame = SpriteFrameCache::shared()->spriteFrameByName(c.frame);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        EXPECT_EQ(frame->getTextureName(), c.texture);
    }
}

TEST_F(SpriteFrameTest, FrameSizesAreInPointsUnderTheContentScaleFactor)
{
    Director::shared()->setContentScaleFactor(2);
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    SpriteFrame* frame = SpriteFrameCache::shared()->spriteFrameByName("hero_walk1.png");
    // Half of the pixel values in kFrames: (20, 0, 10, 20) becomes (10, 0, 5, 10), and likewise
    // the offset (2, -3) becomes (1, -1.5) and the size (16, 28) becomes (8, 14).
    EXPECT_EQ(frame->getRect(), Rect(10, 0, 5, 10));
    EXPECT_EQ(frame->getOffset(), Point(1, -1.5f));
    EXPECT_EQ(frame->getOriginalSize(), Size(8, 14));
    // The picture is 64 pixels wide, which makes 32 points.
    EXPECT_EQ(frame->getTexture()->getContentSize(), Size(32, 16));
}

TEST_F(SpriteFrameTest, SheetByFullPathAndByNameIsTheSameSheetAndIsReadOnce)
{
    SpriteFrameCache* cache = SpriteFrameCache::shared();
    EXPECT_FALSE(cache->isSheetLoaded("images/hero.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(kwtest::fixturesDir() + "images/hero.plist"));
    // Loaded by its full path but asked for by its short name: both have to lead to the same
    // entry.
    EXPECT_TRUE(cache->isSheetLoaded("images/hero.plist"));
    EXPECT_EQ(cache->frameCount(), 3u);
    SpriteFrame* before = cache->spriteFrameByName("hero_idle.png");
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/hero.plist"));
    // Compares the objects and not their values: a frame handed out earlier must still be the one
    // in the cache after the sheet is added again.
    EXPECT_EQ(cache->spriteFrameByName("hero_idle.png"), before);
    EXPECT_EQ(TextureCache::shared()->count(), 1u);
}

TEST_F(SpriteFrameTest, RemovingASheetRemovesOnlyItsFrames)
{
    SpriteFrameCache* cache = SpriteFrameCache::shared();
    cache->addSpriteFramesWithFile("images/hero.plist");
    cache->addSpriteFramesWithFile("images/icons.plist");
    cache->removeSpriteFramesFromFile("images/hero.plist");
    EXPECT_FALSE(cache->isSheetLoaded("images/hero.plist"));
    EXPECT_FALSE(cache->hasSpriteFrame("hero_idle.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("icon_gold.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("coin.png"));
    // The pool's references count as uses, so it has to drain before removeUnusedTextures can find
    // the hero picture unused.
    AutoreleasePool::shared()->drain();
    TextureCache::shared()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::shared()->textureForKey("images/hero.png"), nullptr);
    // Stays because the frames of the icon sheet, which is still loaded, use it.
    EXPECT_NE(TextureCache::shared()->textureForKey("images/tile.png"), nullptr);

    cache->removeSpriteFramesFromFile("images/icons.plist");
    EXPECT_FALSE(cache->hasSpriteFrame("coin.png"));
    // A removed sheet can be loaded again.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("images/hero.plist"));
    EXPECT_TRUE(cache->hasSpriteFrame("hero_idle.png"));
}

TEST_F(SpriteFrameTest, AnAnimationKeepsItsFramesAndTexturesAfterTheSheetIsGivenBack)
{
    SpriteFrameCache* cache = SpriteFrameCache::shared();
    cache->addSpriteFramesWithFile("images/hero.plist");
    Animation* walk = Animation::createWithSpriteFrames(
        {cache->spriteFrameByName("hero_walk1.png"), cache->spriteFrameByName("hero_walk2.png")}, 0.1f);
    // From here the animation cache holds the animation, the animation its frames, and the frames
    // their texture. This has to happen before the pool drains, since the animation came from a
    // create call and the sheet is about to let go of its frames.
    AnimationCache::shared()->addAnimation(walk, "hero_walk");
    cache->removeSpriteFramesFromFile("images/hero.plist");
    AutoreleasePool::shared()->drain();
    cache->removeUnusedSpriteFrames();
    TextureCache::shared()->removeUnusedTextures();

    Animation* kept = AnimationCache::shared()->animationByName("hero_walk");
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->getFrames().size(), 2u);
    EXPECT_EQ(kept->getFrames()[1]->getName(), "hero_walk2.png");
    // The real width shows that the frame kept the loaded picture and not an empty one.
    EXPECT_EQ(kept->getFrames()[1]->getTexture()->getPixelsWide(), 64u);
    // The texture is still in the cache because the animation's frames hold it.
    EXPECT_NE(TextureCache::shared()->textureForKey("images/hero.png"), nullptr);

    Sprite* sprite = Sprite::create();
    runScene()->addChild(sprite);
    sprite->runAction(Animate::create(kept));
    // An update of zero seconds is enough to show the first frame, without moving on to the
    // second.
    Director::shared()->getActionManager()->update(0);
    EXPECT_EQ(sprite->getFrameName(), "hero_walk1.png");
    // The untrimmed size, not the 10 by 20 that the frame covers in the picture.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 28));
}

TEST_F(SpriteFrameTest, UnusedFramesGoWhileHeldOnesStay)
{
    SpriteFrameCache* cache = SpriteFrameCache::shared();
    cache->addSpriteFramesWithFile("images/hero.plist");
    SpriteFrame* held = cache->spriteFrameByName("hero_idle.png");
    // Without this reference the cache would be the last holder after the drain, and hero_idle.png
    // would go with the others.
    held->retain();
    AutoreleasePool::shared()->drain();
    cache->removeUnusedSpriteFrames();
    EXPECT_TRUE(cache->hasSpriteFrame("hero_idle.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("hero_walk1.png"));
    // One remaining frame is enough for the sheet to count as loaded.
    EXPECT_TRUE(cache->isSheetLoaded("images/hero.plist"));
    // The cache's reference is now the last, so the next call frees the frame and held must not be
    // used after it.
    held->release();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->frameCount(), 0u);
    // Once its last frame is gone the sheet is forgotten too, so that adding it again reads the
    // file instead of finding it already loaded.
    EXPECT_FALSE(cache->isSheetLoaded("images/hero.plist"));
}

TEST_F(SpriteFrameTest, AnUnreadableSheetAddsNothingAndIsLoggedOnce)
{
    kwtest::LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::shared()->addSpriteFramesWithFile("images/broken.plist"));
    // Fails again like the first time, but adds no second line to the log.
    EXPECT_FALSE(SpriteFrameCache::shared()->addSpriteFramesWithFile("images/broken.plist"));
    EXPECT_EQ(SpriteFrameCache::shared()->frameCount(), 0u);
    EXPECT_FALSE(SpriteFrameCache::shared()->isSheetLoaded("images/broken.plist"));
    EXPECT_EQ(log.count("unreadable sheet: images/broken.plist"), 1u);
}

namespace {

// A format-2 sheet of one frame whose texts are given whole.
std::string sheetText(const std::string& name, const std::string& frame, const std::string& format)
{
    // The format comes with its own tags, so a caller can pass an integer or a real. The folder
    // test further down cuts this text at its last two closing dict tags to add a key to the
    // metadata, so the ending must keep that shape.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict><key>" + name +
           "</key><dict><key>frame</key><string>" + frame + "</string></dict></dict><key>metadata</key><dict>" +
           "<key>format</key>" + format + "</dict></dict></plist>\n";
}

struct DamagedSheetCase {
    const char* what;
    // A std::string and not a plain pointer, because one of the texts has a NUL inside and would
    // be cut short there.
    std::string text;
    const char* frame; // the frame it still gives
    Rect rect;
};

} // namespace

TEST_F(SpriteFrameTest, DamagedTextsInASheetAreTakenAsFarAsTheyGo)
{
    // The first text needs its length of 14 spelled out for the same reason. Reading stops at the
    // NUL: 1, 2 and 3 have been taken by then, the 4 is lost, and the height stays 0.
    const DamagedSheetCase cases[] = {
        {"a NUL byte inside a frame rectangle", sheetText("a.png", std::string("{{1,2},{3\0,4}}", 14), "<integer>2</integer>"),
         "a.png", Rect(1, 2, 3, 0)},
        // A format that cannot be a whole number counts as none (0), whose numbers ("x", "width", ...)
        // the frame lacks.
        {"a format beyond int", sheetText("b.png", "{{1,2},{3,4}}", "<real>1e300</real>"), "b.png", Rect()},
        {"a format that is no number", sheetText("c.png", "{{1,2},{3,4}}", "<real>nan</real>"), "c.png", Rect()},
        {"a format below int", sheetText("d.png", "{{1,2},{3,4}}", "<real>-1e300</real>"), "d.png", Rect()},
    };
    for (const DamagedSheetCase& c : cases) {
        SCOPED_TRACE(c.what);
        writable.write("damaged.plist", c.text);
        // Damaged numbers do not make the sheet unreadable: it loads, and the frame exists with
        // whatever could be read.
        ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile(writable.file("damaged.plist")));
        ASSERT_TRUE(SpriteFrameCache::shared()->hasSpriteFrame(c.frame));
        EXPECT_EQ(SpriteFrameCache::shared()->spriteFrameByName(c.frame)->getRect(), c.rect);
        // Each case writes to the same path, so the sheet has to be removed or the next text would
        // be taken for one already loaded.
        SpriteFrameCache::shared()->removeSpriteFramesFromFile(writable.file("damaged.plist"));
    }
}

namespace {

std::string bigEndian(uint64_t value, int bytes)
{
    std::string out;
    // Highest byte first: 0x1234 in 4 bytes gives 00 00 12 34. A value too large for the width
    // loses its upper bytes without notice, and more than 8 bytes would shift by 64 or more, which
    // is undefined.
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// The width must match the reference size that binaryPlist writes into its trailer.
std::string ref(uint64_t index) { return bigEndian(index, 4); }

// A binary property list of the given objects, object 0 at the top, with 4-byte offsets and
// references.
std::string binaryPlist(const std::vector<std::string>& objects)
{
    std::string out = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        // Taken before the object is appended, so it is where the object starts. The first one is
        // at 8, right behind the header, and one of 9 bytes puts the next at 17.
        table += bigEndian(out.size(), 4);
        out += object;
    }
    uint64_t tableAt = out.size();
    // The trailer has a fixed length of 32 bytes: 6 of padding, one each for the sizes of offsets
    // and references, then three numbers of 8 bytes, namely the object count, the top object and
    // the position of the table. The zeros are built as a std::string because a literal would end
    // at the first one.
    return out + table + std::string(6, '\0') + "\x04\x04" + bigEndian(objects.size(), 8) + bigEndian(0, 8) +
           bigEndian(tableAt, 8);
}

// {"frames": object 2, ...}: the top dictionary and its key, then the objects given.
std::string binarySheet(std::vector<std::string> objects)
{
    // The two objects put in front shift the rest, so the first object a caller passes is number 2
    // and references have to count from there. The key's literal is split after its length byte
    // because "f" is a hex digit and would be read as part of the escape; "a" is set apart below
    // for the same reason.
    objects.insert(objects.begin(), {"\xd1" + ref(1) + ref(2), "\x56" "frames"});
    return binaryPlist(objects);
}

// The frames {"a": arrays each holding the next one (twice when doubled), so many levels down}.
std::vector<std::string> nestedFrame(int levels, bool doubled)
{
    std::vector<std::string> objects = {"\xd1" + ref(3) + ref(4), "\x51" "a"};
    for (int i = 0; i < levels; ++i) {
        // The dictionary and its key are objects 2 and 3, so array i is object 4 + i and points to
        // 5 + i. With two levels the arrays are 4 and 5, and the empty dictionary at the bottom is
        // 6.
        uint64_t next = 5 + i;
        // Doubling adds one reference per level to the file, but twice as many values once the
        // references are followed.
        objects.push_back(doubled ? "\xa2" + ref(next) + ref(next) : "\xa1" + ref(next));
    }
    objects.push_back("\xd0"); // an empty dictionary at the bottom
    return objects;
}

// The frames {"a": an array referring the given number of times to one string of 1 MiB}.
std::vector<std::string> sharedLongString(int copies)
{
    std::vector<std::string> objects = {"\xd1" + ref(3) + ref(4), "\x51" "a", "\xaf\x12" + bigEndian(copies, 4)};
    // Fills in the array, which is still the last object here, so this has to come before the
    // string is added as object 5.
    for (int i = 0; i < copies; ++i) objects.back() += ref(5);
    // The text is stored once, so the file stays near 1 MiB however many times the array refers to
    // it.
    objects.push_back("\x5f\x12" + bigEndian(1 << 20, 4) + std::string(1 << 20, 'x'));
    return objects;
}

} // namespace

TEST_F(SpriteFrameTest, ABinarySheetGivesTheFramesOfItsXmlForm)
{
    ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero_binary.plist"));
    EXPECT_EQ(SpriteFrameCache::shared()->frameCount(), 3u);
    for (const FrameCase& c : kFrames) {
        // The binary file holds the hero sheet alone, so the rows of the other sheets do not
        // apply.
        if (std::string(c.sheet) != "images/hero.plist") continue;
        SCOPED_TRACE(c.frame);
        SpriteFrame* frame = SpriteFrameCache::shared()->spriteFrameByName(c.frame);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        EXPECT_EQ(frame->getTextureName(), "images/hero.png");
    }
}

TEST_F(SpriteFrameTest, SheetsTheReaderCouldNotSurviveAreUnreadable)
{
    std::string deepXml = "<?xml version=\"1.0\"?><plist><dict><key>frames</key>";
    for (int i = 0; i < 200000; ++i) deepXml += "<array>";
    for (int i = 0; i < 200000; ++i) deepXml += "</array>";
    deepXml += "</dict></plist>";
    // The data are std::strings because the binary sheets are full of NULs. In the sheet that
    // refers to itself, object 2 is a dictionary whose value is object 2 again, so following it
    // would not end.
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"XML nested 200000 deep", deepXml},
        {"binary nested 100000 deep", binarySheet(nestedFrame(100000, false))},
        // 40 levels each referring twice to the one below: 2^40 values once read.
        {"binary referring to its objects 2^40 times", binarySheet(nestedFrame(40, true))},
        {"binary referring to itself", binarySheet({"\xd1" + ref(3) + ref(2), "\x51" "a"})},
        // 100 MiB of text once read, from a file of 1 MiB.
        {"binary referring to one long string 100 times", binarySheet(sharedLongString(100))},
        // The frame name is UTF-16 "\u4e2d\0b".
        {"binary with a NUL in a key",
         binarySheet({"\xd1" + ref(3) + ref(4), std::string("\x63\x4e\x2d\x00\x00\x00\x62", 7), "\xd0"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kwtest::LogCapture log;
        writable.write("overwhelming.plist", c.data);
        EXPECT_FALSE(SpriteFrameCache::shared()->addSpriteFramesWithFile(writable.file("overwhelming.plist")));
        EXPECT_EQ(SpriteFrameCache::shared()->frameCount(), 0u);
        EXPECT_TRUE(log.contains("unreadable sheet: " + writable.file("overwhelming.plist")));
        // The cases share one file name, and an unreadable sheet is logged once per name: without
        // the reset, later cases would miss the line they look for.
        resetAssetState();
    }
    // The same shapes within bounds are read.
    for (const std::string& data : {binarySheet(nestedFrame(200, false)), binarySheet(nestedFrame(16, true)),
                                    binarySheet(sharedLongString(16)),
                                    binarySheet({"\xd1" + ref(3) + ref(4), "\x51" "a", "\xd0"})}) {
        // Any limit in the reader has to lie between these sheets and the refused ones: nesting
        // between 200 and 100000 levels, doubling between 2^16 and 2^40 values, and text between
        // 16 and 100 MiB.
        writable.write("bounded.plist", data);
        EXPECT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile(writable.file("bounded.plist")));
        SpriteFrameCache::shared()->removeSpriteFramesFromFile(writable.file("bounded.plist"));
    }
}

namespace {

struct MissingCase {
    const char* kind;
    std::function<Size()> make; // the stand-in's size
    const char* line;
};

// Asked twice, the asset stands in empty both times and is logged once, with nothing else.
void expectEmptyAndLoggedOnce(const MissingCase& c)
{
    SCOPED_TRACE(c.line);
    kwtest::LogCapture log;
    // Every call asks for the asset anew, so the second one shows that the log remembers the name
    // and not the item that was made.
    EXPECT_EQ(c.make(), Size());
    EXPECT_EQ(c.make(), Size());
    EXPECT_EQ(log.count(c.line), 1u);
    // Together with the count above, this rules out a second message in other words from a deeper
    // layer.
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace

TEST_F(SpriteFrameTest, EachKindOfMissingOrUnreadableAssetGivesAnEmptyItemAndOneLogLine)
{
    // The three picture cases use different names on purpose: a name is logged once, so a shared
    // one would leave the later cases without their line.
    const MissingCase cases[] = {
        {"frame", [] { return Sprite::createWithSpriteFrameName("nope.png")->getContentSize(); },
         "missing sprite frame: nope.png"},
        {"image", [] { return Sprite::create("images/nope.png")->getContentSize(); }, "missing image: images/nope.png"},
        {"image rect", [] { return Sprite::create("images/nope2.png", Rect(0, 0, 30, 30))->getContentSize(); },
         "missing image: images/nope2.png"},
        {"texture", [] { return TextureCache::shared()->addImage("images/nope3.png")->getContentSize(); },
         "missing image: images/nope3.png"},
        {"sheet",
         [] {
             // There is no item to measure, so success is turned into a size that is not empty and
             // would fail the comparison.
             bool added = SpriteFrameCache::shared()->addSpriteFramesWithFile("images/nope.plist");
             return added ? Size(1, 1) : Size();
         },
         "missing sheet: images/nope.plist"},
        // (no text: a text in a missing font takes the room the system font gives it)
        {"font", [] { return LabelBMFont::create("", "fonts/nope.fnt")->getContentSize(); },
         "missing font: fonts/nope.fnt"},
        {"particles",
         [] {
             // The particle count stands in for the width, so a system that could hold even one
             // particle would not count as empty.
             ParticleSystem* p = ParticleSystem::create("particles/nope.plist");
             return Size(float(p->getTotalParticles()), p->getContentSize().height);
         },
         "missing particle file: particles/nope.plist"},
    };
    for (const MissingCase& c : cases) expectEmptyAndLoggedOnce(c);
    const MissingCase unreadable[] = {
        {"image", [] { return Sprite::create("images/broken.png")->getContentSize(); }, "unreadable image: images/broken.png"},
        {"font", [] { return LabelBMFont::create("", "fonts/broken.fnt")->getContentSize(); },
         "unreadable font: fonts/broken.fnt"},
        {"particles",
         [] {
             ParticleSystem* p = ParticleSystem::create("particles/broken.plist");
             // Here the height tells whether the system is finished: one still running would give
             // 1 and fail.
             return Size(float(p->getTotalParticles()), p->isFinished() ? 0.0f : 1.0f);
         },
         "unreadable particle file: particles/broken.plist"},
    };
    for (const MissingCase& c : unreadable) expectEmptyAndLoggedOnce(c);
    // A stand-in frame is not cached: the name stays unknown.
    EXPECT_FALSE(SpriteFrameCache::shared()->hasSpriteFrame("nope.png"));
    // Empty textures stay out of the cache too, for missing and unreadable pictures alike.
    EXPECT_EQ(TextureCache::shared()->count(), 0u);
    // Drawing the stand-ins emits nothing and does not crash; nor does a frame cut from a
    // missing picture (by hand, or by a sheet whose picture is missing).
    Scene* scene = runScene();
    scene->addChild(Sprite::createWithSpriteFrameName("nope.png"));
    scene->addChild(LabelBMFont::create("12", "fonts/nope.fnt"));
    scene->addChild(Sprite::createWithSpriteFrame(SpriteFrame::create("images/nope.png", Rect(0, 0, 10, 10))));
    // Loads although its picture is missing: the layout comes from the sheet alone.
    ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile("images/legacy.plist"));
    Sprite* unpictured = Sprite::createWithSpriteFrameName("legacy_box.png");
    EXPECT_EQ(unpictured->getContentSize(), Size(8, 6)); // the sheet's layout still holds
    scene->addChild(unpictured);
    scene->addChild(ParticleSystem::create("particles/nope.plist"));
    kwtest::ScreenRecorder screen;
    EXPECT_TRUE(screen.frame(0.5f).records().empty());
}

TEST_F(SpriteFrameTest, ASheetWhosePictureNameIsAFolderLoadsWithoutItsPicture)
{
    kwtest::TempDir update;
    const std::string sheet = sheetText("box.png", "{{0,0},{4,2}}", "<integer>2</integer>");
    // Cuts off the closing tags from the end of the metadata on, adds the picture's name as a
    // further key, and closes everything again. Searching from the back matters, since the frames
    // end in the same two tags.
    const std::string named = sheet.substr(0, sheet.rfind("</dict></dict>")) +
                              "<key>textureFileName</key><string>.</string></dict></dict></plist>\n";
    update.write("folder.plist", named);
    kwtest::LogCapture log;
    ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile(update.file("folder.plist")));
    SpriteFrame* box = SpriteFrameCache::shared()->spriteFrameByName("box.png");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(Size(4, 2), box->getOriginalSize());
    ASSERT_NE(nullptr, box->getTexture());
    // A missing picture gives an empty texture and not a null one, so code that uses the frame can
    // ask the texture about itself without a check.
    EXPECT_TRUE(box->getTexture()->isEmpty());
    // The picture's name is taken relative to the folder of the sheet, so "." names that folder
    // itself, which exists but is no image.
    EXPECT_EQ(log.count("missing image: " + update.file(".")), 1u);
    SpriteFrameCache::shared()->removeSpriteFramesFromFile(update.file("folder.plist"));
}

TEST_F(SpriteFrameTest, ASheetCanTakeAnotherPictureThanTheOneItNames)
{
    kwtest::LogCapture log;
    // The legacy sheet names no picture: its own name with ".png" is tried, and is missing.
    ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile("images/legacy.plist"));
    EXPECT_EQ(log.count("missing image: images/legacy.png"), 1u);
    // A sheet that is loaded is not read again, so without this the picture given in the next call
    // would have no effect.
    SpriteFrameCache::shared()->removeSpriteFramesFromFile("images/legacy.plist");

    ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile("images/legacy.plist", "images/tile.png"));
    EXPECT_EQ(SpriteFrameCache::shared()->spriteFrameByName("legacy_box.png")->getTextureName(), "images/tile.png");
    SpriteFrameCache::shared()->removeSpriteFramesFromFile("images/legacy.plist");

    Texture2D* hero = TextureCache::shared()->addImage("images/hero.png");
    ASSERT_TRUE(SpriteFrameCache::shared()->addSpriteFramesWithFile("images/legacy.plist", hero));
    // A texture passed in directly is used as the same object, not looked up or loaded again by
    // name.
    EXPECT_EQ(SpriteFrameCache::shared()->spriteFrameByName("legacy_box.png")->getTexture(), hero);
    // Still the one line from the first load: both pictures given in its place were found.
    EXPECT_EQ(log.lines().size(), 1u);
}
