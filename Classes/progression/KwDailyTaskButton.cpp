/*
 * Builds a daily-task button in one pass: the two-state base first, then stars, title and tick
 * from the task's record. Nothing is refreshed later, so a change in progress needs a new button.
 */
#include "progression/KwDailyTaskButton.h"

#include "Engine.h"
#include "VxClippingNode.h"
#include "VxSizeTo.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwStaticRecords.h"

KwDailyTaskButton* KwDailyTaskButton::dailyTaskbutton(KwDailyTaskAttributes* task, int priority,
                                                      engine::Object* target, engine::SelMenuHandler handler,
                                                      bool animate)
{
    KwDailyTaskButton* button = new KwDailyTaskButton();
    button->init(task, priority, target, handler, animate);
    button->autorelease();
    return button;
}

bool KwDailyTaskButton::init(KwDailyTaskAttributes* task, int priority, engine::Object* target,
                             engine::SelMenuHandler handler, bool animate)
{
    if (!initWithFrameName(engine::Size(80, 40), priority, "MRRW_btn_renwu_sel.png", "MRRW_btn_renwu_nor.png", target,
                           handler))
        return false;
    const KwDailyTask* record = task ? task->task : nullptr;
    // A missing task or record still counts as success and leaves a plain button whose type id
    // stays 0.
    if (!record) return true;
    _taskTypeID = record->id;
    for (unsigned k = 0; k < record->star; ++k) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("main_star.png");
        // Stars stand 14 points apart from x = 15, so three of them sit at 15, 29 and 43.
        star->setPosition(15 + 14.0f * k, 32);
        addChild(star);
    }
    engine::LabelTTF* title = engine::LabelTTF::create(task->getTitle(), "Arial", 10);
    title->setColor(engine::Color3B(0, 0, 0));
    title->setPosition(45, 15);
    addChild(title, 0, TITLE_TAG);

    // Reaching the count is enough: with a count of 3, progress 3 already shows the tick.
    if (task->progress >= static_cast<int>(record->count)) {
        engine::Sprite* tick = engine::Sprite::createWithSpriteFrameName("main_icon_duigou.png");
        tick->setAnchorPoint(engine::Point(0, 0));
        if (animate) {
            const engine::Size full = tick->getContentSize();
            VxClippingNode* reveal = VxClippingNode::clippingNodeWithSize(full);
            reveal->setAnchorPoint(engine::Point(0, 0));
            reveal->setPosition(68, -3);
            tick->setPosition(0, 0);
            reveal->addChild(tick);
            // The clip starts with no width and grows to the full size in half a second. The tick
            // inside keeps its place at the left edge, so it is uncovered rather than stretched.
            reveal->setContentSize(engine::Size(0, full.height));
            reveal->runAction(VxSizeTo::create(0.5f, full));
            // When animated, TICK_TAG names the clipping node and the sprite is its child.
            // Otherwise it names the sprite itself.
            addChild(reveal, 1, TICK_TAG);
        } else {
            tick->setPosition(68, -3);
            addChild(tick, 1, TICK_TAG);
        }
    }
    return true;
}
