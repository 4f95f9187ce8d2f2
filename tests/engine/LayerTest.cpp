// Colour layers, parallax ratios and the clipping state (nested scissor rectangles, the
// scissor recorded with each draw, matrix push and pop).
#include "EngineFixture.h"
#include "ScreenRecorder.h"

using namespace engine;

namespace {

class LayerTest : public kwtest::EngineTest {};

// Clips its children to its own box on screen, the way the game's clipping node does.
class ClipBox : public Node {
public:
    // The node is born with one reference and autorelease hands that to the pool, so a parent has
    // to take it before the frame ends.
    static ClipBox* create(const Rect& box)
    {
        auto* node = new ClipBox();
        node->init();
        node->setPosition(box.origin);
        node->setContentSize(box.size);
        node->autorelease();
        return node;
    }
    // Wraps the normal visit, so that everything drawn below this node is recorded with its
    // scissor. The pops mirror the pushes in reverse order; a missing one would leave the clip or
    // the matrix depth in force for the nodes drawn afterwards.
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override
    {
        ClipState* clip = ClipState::shared();
        clip->pushMatrix();
        // Maps the node's own corner to the screen through its ancestors: a box at (150, 50)
        // inside one at (10, 10) starts at (160, 60).
        Point origin = parentToWorld.concat(nodeToParentTransform()).apply(Point());
        clip->pushScissor(Rect(origin, _contentSize));
        Node::visit(renderer, parentToWorld);
        clip->popScissor();
        clip->popMatrix();
    }
};

} // namespace

TEST_F(LayerTest, NestedScissorRectanglesIntersectAndPopRestores)
{
    ClipState* clip = ClipState::shared();
    EXPECT_FALSE(clip->isScissorEnabled());
    clip->pushScissor(Rect(0, 0, 100, 100));
    EXPECT_TRUE(clip->isScissorEnabled());
    // Pushing intersects with the rectangle in force: x runs from 50 to 100 and y from 60 to 100,
    // which leaves 50 by 40.
    clip->pushScissor(Rect(50, 60, 100, 100));
    EXPECT_EQ(clip->getScissorRect(), Rect(50, 60, 50, 40));
    // Without any overlap the result is an empty rectangle, not one of negative size, and nothing
    // would be drawn through it.
    clip->pushScissor(Rect(200, 200, 10, 10));
    EXPECT_EQ(clip->getScissorRect().size, Size(0, 0));
    clip->popScissor();
    EXPECT_EQ(clip->getScissorRect(), Rect(50, 60, 50, 40));
    clip->popScissor();
    // This pop matches the first push and so turns the scissor off; the one after it finds an
    // empty stack and must leave the depth at 0 rather than wrap below it.
    clip->popScissor();
    EXPECT_FALSE(clip->isScissorEnabled());
    clip->popScissor(); // nothing pending
    EXPECT_EQ(clip->scissorDepth(), 0u);

    // Remember, set and restore, as a clipping node does by hand.
    clip->setScissorEnabled(true);
    clip->setScissorInPoints(Rect(1, 2, 3, 4));
    bool wasOn = clip->isScissorEnabled();
    Rect saved = clip->getScissorRect();
    clip->setScissorInPoints(Rect(0, 0, 1, 1));
    if (wasOn) clip->setScissorInPoints(saved);
    EXPECT_EQ(clip->getScissorRect(), Rect(1, 2, 3, 4));

    clip->pushMatrix();
    clip->pushMatrix();
    clip->popMatrix();
    EXPECT_EQ(clip->matrixDepth(), 1);
}

TEST_F(LayerTest, EachDrawRecordsTheScissorInForce)
{
    // The frames have to be in the cache before a sprite can be created by frame name.
    SpriteFrameCache::shared()->addSpriteFramesWithFile("images/hero.plist");
    Scene* scene = runScene();
    ClipBox* outer = ClipBox::create(Rect(10, 10, 200, 100));
    ClipBox* inner = ClipBox::create(Rect(150, 50, 100, 100)); // (160, 60) on screen
    Sprite* inside = Sprite::createWithSpriteFrameName("hero_idle.png");
    Sprite* deeper = Sprite::createWithSpriteFrameName("hero_walk1.png");
    Sprite* outside = Sprite::createWithSpriteFrameName("hero_walk2.png");
    scene->addChild(outer);
    outer->addChild(inside);
    outer->addChild(inner);
    inner->addChild(deeper);
    // Added after the outer box, so it is drawn once both boxes have popped their scissors and
    // shows that none is left over.
    scene->addChild(outside);

    kwtest::ScreenRecorder screen;
    const RecordingRenderer& drawn = screen.frame();
    const DrawRecord* a = drawn.findByFrame("hero_idle.png");
    const DrawRecord* b = drawn.findByFrame("hero_walk1.png");
    const DrawRecord* c = drawn.findByFrame("hero_walk2.png");
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->scissorEnabled);
    EXPECT_EQ(a->scissor, Rect(10, 10, 200, 100));
    // The inner box covers 160 to 260 by 60 to 160, but the outer one ends at 210 and 110, which
    // leaves 50 by 50.
    EXPECT_EQ(b->scissor, Rect(160, 60, 50, 50));
    EXPECT_FALSE(c->scissorEnabled);
    // One change for each push and each pop of the two boxes.
    EXPECT_EQ(drawn.scissorChanges().size(), 4u);
    EXPECT_EQ(ClipState::shared()->matrixDepth(), 0);
}

TEST_F(LayerTest, ParallaxChildrenMoveByTheirRatio)
{
    Scene* scene = runScene();
    ParallaxNode* parallax = ParallaxNode::create();
    scene->addChild(parallax);
    struct Case {
        Point ratio;
        Point offset;
        Node* child;
    } cases[] = {{Point(0.5f, 0), Point(10, 20), Node::create()},
                 {Point(1, 1), Point(0, 0), Node::create()},
                 {Point(0, 0), Point(5, 5), Node::create()}};
    for (Case& c : cases) parallax->addChild(c.child, 1, c.ratio, c.offset);
    Node* plain = Node::create();
    plain->setPosition(3, 4);
    parallax->addChild(plain, 2);

    for (Point at : {Point(0, 0), Point(-100, 40), Point(-1190, 0)}) {
        // No frame runs between this call and the checks, so the children's places have to be
        // right as soon as the node has moved.
        parallax->setPosition(at);
        for (const Case& c : cases) {
            Point world = parallax->convertToWorldSpace(c.child->getPosition());
            // The parallax node itself moves by the full amount, so a child's local position has
            // to make up the difference. At (-100, 40), ratio (0.5, 0) and offset (10, 20) call
            // for (-40, 20) in the world, which is a local position of (60, -20).
            EXPECT_EQ(world, Point(at.x * c.ratio.x + c.offset.x, at.y * c.ratio.y + c.offset.y));
        }
        // A child added without a ratio moves along in full, like a child of any other node.
        EXPECT_EQ(parallax->convertToWorldSpace(plain->getPosition()), at + Point(3, 4));
    }
    EXPECT_EQ(parallax->getRatio(cases[0].child), Point(0.5f, 0));
    // Once removed, the child must no longer be placed by the move that follows; two children with
    // ratios and the plain one remain.
    parallax->removeChild(cases[0].child);
    parallax->setPosition(0, 0);
    EXPECT_EQ(parallax->getChildrenCount(), 3u);
}

TEST_F(LayerTest, ColourLayersFillTheirSizeWithTheirColour)
{
    Scene* scene = runScene();
    LayerColor* full = LayerColor::create(Color4B(10, 20, 30, 200));
    // Created without a size, a colour layer covers the window.
    EXPECT_EQ(full->getContentSize(), Director::shared()->getWinSize());
    LayerColor* bar = LayerColor::create(Color4B(255, 0, 0, 255), 40, 10);
    bar->setPosition(5, 5);
    // Replaces the width of 40 and leaves the height of 10 as it was.
    bar->changeWidth(80);
    scene->addChild(full);
    scene->addChild(bar);
    kwtest::ScreenRecorder screen;
    const RecordingRenderer& drawn = screen.frame();
    const DrawRecord* f = drawn.findByNode(full);
    const DrawRecord* b = drawn.findByNode(bar);
    ASSERT_TRUE(f && b);
    EXPECT_EQ(f->color, Color3B(10, 20, 30));
    EXPECT_EQ(f->opacity, 200);
    EXPECT_EQ(b->bounds(), Rect(5, 5, 80, 10));
    bar->setOpacity(0);
    // A new frame is needed, as the earlier one was recorded before the change. The result is used
    // without a null check, so this relies on a fully transparent layer still being recorded.
    EXPECT_EQ(screen.frame().findByNode(bar)->opacity, 0);
}
