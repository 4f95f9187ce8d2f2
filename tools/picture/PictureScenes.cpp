/*
 * Draws a handful of fixed scenes for pictures that must come out the same on each run. A builder
 * function per scene fills it with nodes, and a static table ties each builder to its name,
 * description and settling time. showPictureScene finds the entry, brings the director, asset
 * state and random generator to a known start, runs the scene, calls the builder and steps the
 * frames. Builders place nodes in the 480 x 320 design space and load the sheets they need
 * themselves.
 */
#include "PictureScenes.h"

#include "Engine.h"
#include "VxScrollLayer.h"

using namespace engine;

namespace {

// A sprite of a sheet frame, scaled up so its pixels can be told apart, at a point.
Sprite* frameAt(Scene* scene, const char* frame, float x, float y, float scale = 4)
{
    // The sheet scene passes an unknown frame name too, and the result is used at once, so this
    // call has to yield a sprite even then.
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    scene->addChild(sprite);
    return sprite;
}

LabelTTF* caption(Node* parent, const std::string& text, float x, float y, float size = 10)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", size);
    label->setPosition(x, y);
    parent->addChild(label);
    return label;
}

void colorLayers(Scene* scene)
{
    scene->addChild(LayerColor::create(Color4B(24, 40, 72, 255)));
    // Reaches from y 260 to 320, the top edge of the screen.
    LayerColor* band = LayerColor::create(Color4B(200, 160, 40, 255), 480, 60);
    band->setPosition(0, 260);
    scene->addChild(band);
    // Alpha 128 lets about half of the background show through; the veil ends at y 160, so it does
    // not touch the band.
    LayerColor* veil = LayerColor::create(Color4B(255, 0, 0, 128), 200, 120);
    veil->setPosition(40, 40);
    scene->addChild(veil);
    LayerColor* turned = LayerColor::create(Color4B(40, 200, 90, 255), 80, 80);
    // A layer is normally placed by its bottom-left corner. With this off the anchor counts, so
    // (360, 120) is the centre of the square and it turns about that point.
    turned->ignoreAnchorPointForPosition(false);
    turned->setAnchorPoint(Point(0.5f, 0.5f));
    turned->setPosition(360, 120);
    turned->setRotation(30);
    scene->addChild(turned);
    // Opacity passed down: a child of a half-faded parent is faded too.
    LayerColor* parent = LayerColor::create(Color4B(255, 255, 255, 255), 60, 60);
    parent->setPosition(280, 180);
    // Without the cascade the child would keep its full blue; with it, the child's 255 is drawn at
    // about 128.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    LayerColor* child = LayerColor::create(Color4B(0, 0, 255, 255), 30, 30);
    child->setPosition(15, 15);
    parent->addChild(child);
    scene->addChild(parent);
}

void spriteSheet(Scene* scene)
{
    scene->addChild(LayerColor::create(Color4B(60, 60, 60, 255)));
    // Both sheets must be in the cache before frameAt looks frames up by name, and they are loaded
    // on each run because showPictureScene resets the asset state first.
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/icons.plist");
    frameAt(scene, "hero_idle.png", 50, 240);
    frameAt(scene, "hero_walk1.png", 130, 240);  // trimmed
    frameAt(scene, "hero_walk2.png", 210, 240);  // stored turned in the sheet
    frameAt(scene, "hero_idle.png", 290, 240)->setFlipX(true);
    frameAt(scene, "hero_idle.png", 370, 240)->setFlipY(true);
    // Flips the frame that is stored turned, so the turn and the flip have to combine correctly.
    frameAt(scene, "hero_walk2.png", 440, 240)->setFlipX(true);
    frameAt(scene, "hero_idle.png", 50, 100)->setColor(Color3B(255, 128, 0));
    frameAt(scene, "hero_idle.png", 130, 100)->setOpacity(96);
    frameAt(scene, "hero_idle.png", 210, 100)->setGreyScale(true);
    Sprite* turned = frameAt(scene, "icon_gold.png", 290, 100, 6);
    turned->setRotation(45);
    frameAt(scene, "no_such_frame.png", 380, 100, 1.5f);
    caption(scene, "trim", 130, 180);
    caption(scene, "rotated", 210, 180);
    caption(scene, "flipX", 290, 180);
    caption(scene, "flipY", 370, 180);
    caption(scene, "tint", 50, 30);
    caption(scene, "opacity", 130, 30);
    caption(scene, "grey", 210, 30);
    caption(scene, "missing", 380, 30);
}

void labels(Scene* scene)
{
    scene->addChild(LayerColor::create(Color4B(250, 244, 230, 255)));
    LabelTTF* title = LabelTTF::create("欢迎来到三国", "Arial", 32);
    title->setColor(Color3B(160, 30, 30));
    title->setPosition(240, 280);
    scene->addChild(title);
    LabelTTF* ascii = LabelTTF::create("Level 12  Gold 3,450", "Arial", 20);
    ascii->setColor(Color3B(20, 20, 20));
    ascii->setPosition(240, 230);
    scene->addChild(ascii);
    LayerColor* box = LayerColor::create(Color4B(210, 200, 180, 255), 200, 90);
    box->setPosition(20, 90);
    scene->addChild(box);
    // The text area has the size of the box, and with its anchor at the bottom-left corner the
    // same position makes the two coincide, so centring and wrapping can be judged against the
    // box.
    LabelTTF* wrapped = LabelTTF::create("城池等级提升后可以招募更多武将 and train them", "Arial", 14, Size(200, 90),
                                         TextAlignment::CENTER, VerticalTextAlignment::CENTER);
    wrapped->setColor(Color3B(0, 0, 0));
    wrapped->setAnchorPoint(Point(0, 0));
    wrapped->setPosition(20, 90);
    scene->addChild(wrapped);
    LabelBMFont* digits = LabelBMFont::create("0123456789", "pictures/pixel_digits.fnt");
    digits->setPosition(360, 160);
    digits->setScale(3);
    scene->addChild(digits);
    LabelBMFont* tinted = LabelBMFont::create("2048", "pictures/pixel_digits.fnt");
    tinted->setColor(Color3B(0, 120, 255));
    tinted->setPosition(360, 110);
    tinted->setScale(3);
    scene->addChild(tinted);
    // A bitmap font whose page picture is missing shows its text in the system font.
    LabelBMFont* fallback = LabelBMFont::create("4096", "pictures/no_page.fnt");
    fallback->setColor(Color3B(0, 0, 0));
    fallback->setPosition(360, 55);
    fallback->setScale(3);
    scene->addChild(fallback);
}

void scrollList(Scene* scene)
{
    scene->addChild(LayerColor::create(Color4B(30, 30, 30, 255)));
    VxScrollLayer* list = VxScrollLayer::verticalScrollLayerWithSize(Size(200, 200), 0, nullptr, false);
    list->setAnchorPoint(Point(0, 0));
    list->setPosition(140, 60);
    // Rows go into the inner node, which moves when the list scrolls, while the list itself stays
    // in place and clips.
    Node* content = list->_internalNode;
    const int rows = 8;
    // Eight rows of 40 make 320 points in a box 200 high, so there is always something to cut off.
    content->setContentSize(Size(200, rows * 40.0f));
    for (int i = 0; i < rows; ++i) {
        LayerColor* row = LayerColor::create(i % 2 ? Color4B(70, 110, 160, 255) : Color4B(110, 150, 200, 255), 200, 38);
        // GL's y grows upwards, so the first row gets the highest place: row 0 at 7 * 40 + 1 =
        // 281, row 7 at 1. A row is 38 high in a slot of 40, which leaves a point free above and
        // below.
        row->setPosition(0, float(rows - 1 - i) * 40 + 1);
        content->addChild(row);
        caption(row, "第" + std::to_string(i + 1) + "行 row " + std::to_string(i + 1), 100, 19, 14);
    }
    // Scrolled by half a row, so rows are cut at both edges of the list.
    content->setPositionY(content->getPositionY() + 20);
    // A pale frame around the list shows where its box ends.
    LayerColor* frame = LayerColor::create(Color4B(255, 255, 255, 60), 220, 220);
    // The frame stands out 10 points on each side of the list, and it is added first so that the
    // list is drawn over it.
    frame->setPosition(130, 50);
    scene->addChild(frame);
    scene->addChild(list);
}

void particles(Scene* scene)
{
    scene->addChild(LayerColor::create(Color4B(0, 0, 40, 255)));
    // Free particles stay where they were born: an emitter gliding across leaves a trail.
    ParticleSystem* trail = ParticleSystem::create("particles/sparkle.plist");
    trail->setPositionType(PositionType::FREE);
    trail->setDuration(ParticleSystem::DURATION_INFINITY);
    // At 30 a second about 30 particles are born in the one second of settling, below the cap of
    // 40, and the life of 5 seconds is well beyond that, so the trail is not thinned out.
    trail->setTotalParticles(40);
    trail->setEmissionRate(30);
    trail->setLife(5);
    trail->setPosition(60, 80);
    trail->setScale(3);
    // The move lasts as long as the scene's settling time, so the emitter has reached (420, 240)
    // when the picture is drawn. Change the two together.
    trail->runAction(MoveBy::create(1.0f, Point(360, 160)));
    scene->addChild(trail);
    // Grouped particles follow the emitter, scaled and tinted with it.
    ParticleSystem* grouped = ParticleSystem::create("particles/sparkle.plist");
    grouped->setPosition(120, 240);
    grouped->setScale(8);
    grouped->setColor(Color3B(255, 80, 80));
    scene->addChild(grouped);
}

} // namespace

const std::vector<PictureScene>& pictureScenes()
{
    // Built once and never changed, so the pointers that findPictureScene gives out stay valid. A
    // settle of 0 means no frames run before the one that is drawn.
    static const std::vector<PictureScene> scenes = {
        {"color_layer", "colour layers: full screen, a band, a half-transparent veil, a turned square, faded parent",
         colorLayers, 0},
        {"sprite_sheet", "sheet frames: plain, trimmed, turned, flipped, tinted, faded, grey, a missing one",
         spriteSheet, 0},
        {"labels", "system-font labels in Chinese and ASCII, a wrapped box, bitmap-font digits", labels, 0},
        {"scroll_list", "a vertical scroll list clipped to its box, scrolled half a row", scrollList, 0},
        {"particles", "a gliding emitter's trail of free particles, a scaled, tinted grouped emitter", particles, 1.0f},
    };
    return scenes;
}

const PictureScene* findPictureScene(const std::string& name)
{
    for (const PictureScene& scene : pictureScenes())
        if (name == scene.name) return &scene;
    return nullptr;
}

bool showPictureScene(const std::string& name, const std::string& resourceRoot)
{
    const PictureScene* entry = findPictureScene(name);
    // An unknown name returns before anything is reset, so the director keeps its current state.
    if (!entry) return false;
    Director* director = Director::shared();
    // Remembered before the reset and installed again after it, so the caller's renderer is the
    // one that draws.
    Renderer* renderer = director->getRenderer();
    director->reset();
    // Keeps art cached by an earlier scene, perhaps from another resource root, out of this
    // picture.
    resetAssetState();
    FileUtils::shared()->setResourceRoot(resourceRoot);
    // A fixed seed, set before the scene is built, makes whatever draws on the shared generator
    // repeat from run to run.
    Random::shared()->seed(1234);
    director->setDesignResolutionSize(480, 320, ResolutionPolicy::EXACT_FIT);
    director->setContentScaleFactor(2.0f);
    director->setRenderer(renderer);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    entry->build(scene);
    const float dt = 1.0f / 30;
    // The small slack absorbs rounding: thirty sums of 1/30 can end just below 1.0, and without it
    // a settle of 1.0 could run 31 frames instead of 30.
    for (float passed = 0; passed + 1e-4f < entry->settle; passed += dt) director->stepFrame(dt);
    // Draws without moving time on; for a scene with settle 0 this is the only frame.
    director->stepFrame(0);
    return true;
}
