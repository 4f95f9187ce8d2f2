/*
 * Shows the player's daily tasks as a column of buttons with the details of the selected one, and
 * lets the player refresh the list or finish a task for gold. Entering the screen registers the
 * message handlers and then requests the tasks; the handlers redraw from KwPlayer, which owns the
 * data. Drawing the buttons also selects one, and that selection draws the details. The selection
 * is kept as a task id and looked up again at each use, because the list can be replaced at any
 * moment. Both paid actions go through a confirmation dialog before KwLogic is called.
 */
#include "progression/KwTasksPopup.h"

#include <algorithm>
#include <string>

#include "Engine.h"
#include "VxButton.h"
#include "VxComplexLabel.h"
#include "VxText.h"
#include "VxTimer.h"
#include "VxTouchableSpriteWithAnimation.h"
#include "city/KwMainUI.h"
#include "data/KwDailyTaskAttributes.h"
#include "data/KwMessageManager.h"
#include "data/KwPlayer.h"
#include "data/KwStaticInfo.h"
#include "data/KwStaticRecords.h"
#include "logic/KwLogic.h"
#include "progression/KwDailyTaskButton.h"
#include "shell/KwDialog.h"
#include "shell/KwUIFactory.h"
#include "shell/KwUIManager.h"

namespace {

// Where the task buttons stand, by index; the sixth and later stand off the screen.
struct ButtonPlace {
    float x, y, rotation;
};
// The number of places is repeated as the limit 5 in _drawButtons; change the two together.
const ButtonPlace kButtonPlaces[] = {{27, 208, -1}, {39, 168, 5}, {20, 128, 1}, {45, 88, -3}, {27, 48, 0}};
const ButtonPlace kHiddenPlace = {1250, 200, 0};

// Keeps a dialog's target alive for as long as the dialog lives: a confirmation may be
// answered after its popup has left the screen.
class TargetKeeper : public engine::Node {
public:
    // The keeper is meant to be added as a child of the dialog. The dialog then holds the last
    // reference to it, so destroying the dialog destroys the keeper, whose destructor gives the
    // target back.
    static TargetKeeper* keeping(engine::Object* target)
    {
        TargetKeeper* keeper = new TargetKeeper(target);
        keeper->autorelease();
        return keeper;
    }
    ~TargetKeeper() override { _target->release(); }

private:
    // Paired with the release in the destructor: one keeper holds exactly one reference.
    explicit TargetKeeper(engine::Object* target) : _target(target) { _target->retain(); }
    engine::Object* _target;
};

// A null text is drawn as an empty one.
VxComplexLabel* blackText(const char* text)
{
    return VxComplexLabel::labelTTFWithText(text ? text : "", "Arial", 10, 200, engine::Color3B(0, 0, 0), "normal",
                                            0, 3, nullptr);
}

} // namespace

KwTasksPopup* KwTasksPopup::popup()
{
    KwTasksPopup* popup = new KwTasksPopup();
    popup->init();
    popup->autorelease();
    return popup;
}

// The list is copied, so the caller's vector need not outlive the call. It can be set after init
// because init draws no task buttons; they are drawn by the message handlers, which find the list
// in place. A null pointer still switches the popup to its completed mode, with nothing listed.
KwTasksPopup* KwTasksPopup::popupWithCompletedTasks(const std::vector<unsigned>* taskTypeIDs)
{
    KwTasksPopup* made = popup();
    made->_hasCompleted = true;
    if (taskTypeIDs) made->_completed = *taskTypeIDs;
    return made;
}

KwTasksPopup::~KwTasksPopup() = default;

bool KwTasksPopup::init()
{
    use("TP/MRRW.plist");
    if (!initWithStyle(POPUP_WINDOW_STYLE_NO_FRAME, KwUIManager::shared()->allocateTouchPriority())) return false;
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("MRRW_bg.png");
    background->setPosition(240, 144);
    addChild(background, 2);

    // Must follow initWithStyle, since the button made here takes the popup's touch priority.
    _drawRefreshButtons();
    if (engine::Node* close = getChildByTag(CLOSE_BUTTON_TAG)) close->setPosition(_autoAdjustPositionX(415), 239);
    _drawLimitTipsLbl();
    KwStaticInfo* tables = KwStaticInfo::shared();
    engine::LabelBMFont* left = engine::LabelBMFont::create(tables->getTextByID(10010705), "Font/white_information.fnt");
    left->setPosition(135, 24);
    addChild(left, 10);
    engine::LabelBMFont* right = engine::LabelBMFont::create(tables->getTextByID(10010706), "Font/white_information.fnt");
    right->setPosition(307, 24);
    addChild(right, 10);
    return true;
}

void KwTasksPopup::onEnter()
{
    KwPopupWindow::onEnter();
    KwMessageManager* bus = KwMessageManager::shared();
    bus->registerObserver(MESSAGE_REFRESH_TASK_SUCCESS, this, KW_MESSAGE_SELECTOR(KwTasksPopup::_onRefreshTaskSuccess));
    bus->registerObserver(MESSAGE_REFRESH_TASK_TOO_MANY_TIMES, this,
                          KW_MESSAGE_SELECTOR(KwTasksPopup::_onRefreshTaskTooManyTimes));
    bus->registerObserver(MESSAGE_DAILY_TASK_UPDATE, this, KW_MESSAGE_SELECTOR(KwTasksPopup::_onDailyTaskUpdate));
    bus->registerObserver(MESSAGE_COUNTDOWN_TICK, this, KW_MESSAGE_SELECTOR(KwTasksPopup::_onTimerTick));
    // Requested only once the observers are in place, so that even an immediate answer reaches
    // them.
    KwLogic::shared()->getDailyTaskStart();
}

void KwTasksPopup::onExit()
{
    // Mirrors onEnter registration by registration; an observer added there has to be removed here
    // too, or messages would go on reaching a popup that has left the screen.
    KwMessageManager* bus = KwMessageManager::shared();
    bus->unregisterObserver(MESSAGE_REFRESH_TASK_SUCCESS, this,
                            KW_MESSAGE_SELECTOR(KwTasksPopup::_onRefreshTaskSuccess));
    bus->unregisterObserver(MESSAGE_REFRESH_TASK_TOO_MANY_TIMES, this,
                            KW_MESSAGE_SELECTOR(KwTasksPopup::_onRefreshTaskTooManyTimes));
    bus->unregisterObserver(MESSAGE_DAILY_TASK_UPDATE, this, KW_MESSAGE_SELECTOR(KwTasksPopup::_onDailyTaskUpdate));
    bus->unregisterObserver(MESSAGE_COUNTDOWN_TICK, this, KW_MESSAGE_SELECTOR(KwTasksPopup::_onTimerTick));
    KwPopupWindow::onExit();
}

// Finds the task in the player's current list, skipping entries that are null or have no record.
// Id 0 means no task and finds nothing. The result belongs to the player's list, so use it at once
// and store the id instead.
KwDailyTaskAttributes* KwTasksPopup::_findTask(unsigned typeID)
{
    if (typeID == 0) return nullptr;
    for (KwDailyTaskAttributes* task : KwPlayer::shared()->dailyTasks)
        if (task && task->task && task->task->id == typeID) return task;
    return nullptr;
}

bool KwTasksPopup::_isCompleted(unsigned typeID) const
{
    return _hasCompleted && std::find(_completed.begin(), _completed.end(), typeID) != _completed.end();
}

// The price in gold is the configured rate times the task's stars: a rate of 10 and 3 stars give
// 30. A missing task or record counts as 0 stars. The question and the later gold check both use
// this, so they agree on the formula.
unsigned KwTasksPopup::completeCost(const KwDailyTaskAttributes* task)
{
    const unsigned stars = task && task->task ? task->task->star : 0;
    return KwStaticInfo::shared()->getConfig("task_complete_cost_rate") * stars;
}

// Rebuilds the whole column from the player's list. Old buttons leave the scene before the vector
// is cleared, so no pointer to a removed button stays behind.
void KwTasksPopup::_drawButtons()
{
    for (KwDailyTaskButton* button : _buttons) button->removeFromParentAndCleanup(true);
    _buttons.clear();
    const std::vector<KwDailyTaskAttributes*>& tasks = KwPlayer::shared()->dailyTasks;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // An entry without a record still gets a button, under id 0, which _findTask does not
        // accept; touching it selects nothing.
        const unsigned typeID = tasks[i] && tasks[i]->task ? tasks[i]->task->id : 0;
        const bool done = _isCompleted(typeID);
        KwDailyTaskButton* button = KwDailyTaskButton::dailyTaskbutton(
            tasks[i], getTouchPriority(), this, KW_MENU_SELECTOR(KwTasksPopup::_buttonTouched), done);
        button->setAnchorPoint(engine::Point(0, 0));
        button->setTag(static_cast<int>(i));
        const ButtonPlace& place = i < 5 ? kButtonPlaces[i] : kHiddenPlace;
        button->setPosition(place.x, place.y);
        button->setRotation(place.rotation);
        addChild(button, 3);
        // Normally the first button is selected on each redraw. In completed mode each completed
        // task is selected in turn, so the last one stays open: with tasks 1 and 3 completed, 1 is
        // drawn and then replaced by 3. The button is not yet in _buttons here, but the earlier
        // ones are, and those are the ones to switch off.
        if (_hasCompleted ? done : i == 0) _buttonTouched(button);
        _buttons.push_back(button);
    }
}

void KwTasksPopup::_buttonTouched(engine::Object* sender)
{
    KwDailyTaskButton* button = dynamic_cast<KwDailyTaskButton*>(sender);
    if (!button) return;
    // A button drawn before the player's list was replaced may name a task that is gone.
    if (!_findTask(button->getTaskTypeID())) return;
    for (KwDailyTaskButton* other : _buttons)
        if (other != button) other->switchOff();
    button->switchOn();
    _selectedTaskID = button->getTaskTypeID();
    _drawTaskDetail();
}

// Replaces the detail node as a whole, which takes its old children along. If the selected task is
// gone, the previous details stay on screen.
void KwTasksPopup::_drawTaskDetail()
{
    KwDailyTaskAttributes* task = _findTask(_selectedTaskID);
    if (!task) return;
    if (_detail) _detail->removeFromParentAndCleanup(true);
    _detail = engine::Node::create();
    addChild(_detail, 4);
    const KwDailyTask* record = task->task;

    VxComplexLabel* description = blackText(task->getDesc());
    description->setPosition(280, 145);
    _detail->addChild(description, 0, DESCRIPTION_TAG);
    engine::LabelBMFont* heading =
        engine::LabelBMFont::create(KwStaticInfo::shared()->getTextByID(DETAIL_HEADING_TEXT), "Font/white_information.fnt");
    heading->setScale(0.9f);
    heading->setPosition(205, 117);
    _detail->addChild(heading);
    VxComplexLabel* target = blackText(task->getTargetWithProgress());
    target->setAnchorPoint(engine::Point(0, 0.5f));
    target->setPosition(235, 115);
    _detail->addChild(target, 0, TARGET_TAG);

    // x is the place of the next reward; a reward of 0 is not drawn and takes no room. With gold,
    // silver and experience they stand at 197, 244 and 306 and the card at 370; without gold,
    // silver moves to 191, experience to 253 and the card to 264.
    float x = 200;
    if (record->gold >= 1) {
        engine::Node* gold = KwUIFactory::makeGoldByValue(static_cast<int>(record->gold), true);
        gold->setPosition(197, 90);
        _detail->addChild(gold, 0, GOLD_TAG);
        x = 253;
    }
    if (record->silver >= 1) {
        engine::Node* silver = KwUIFactory::makeSilverByValue(static_cast<int>(record->silver));
        silver->setPosition(x - 9, 90);
        _detail->addChild(silver, 0, SILVER_TAG);
        x += 53;
    }
    if (record->exp >= 1) {
        engine::Node* exp = KwUIFactory::makeExpByValue(static_cast<int>(record->exp));
        exp->setPosition(x, 90);
        _detail->addChild(exp, 0, EXP_TAG);
        x += 53;
    }
    std::pair<engine::Node*, unsigned> card = KwUIFactory::makeDailyTaskCardRewards(task);
    if (card.first && card.second > 0) {
        card.first->setPosition(x + 11, 90);
        card.first->setScale(0.8f);
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("main_number_small_bg.png");
        badge->setPosition(12, 12);
        // A child of the card, so the badge and its number shrink with the card's 0.8 scale.
        card.first->addChild(badge, 100);
        char text[16];
        snprintf(text, sizeof text, "%u", card.second);
        engine::LabelBMFont* amount = engine::LabelBMFont::create(text, "Font/yellow_24.fnt");
        amount->setPosition(12, 12);
        card.first->addChild(amount, 100);
        _detail->addChild(card.first, 0, CARD_TAG);
    }

    // The cast keeps the comparison signed; otherwise a negative progress would turn into a huge
    // number and pass as finished. At 3 of 5 the pay-to-finish button is shown, at 5 of 5 the done
    // mark.
    if (task->progress < static_cast<int>(record->count)) {
        VxButton* complete = VxButton::buttonWithSpriteFrameName(
            "MRRW_btn_lijiwangcheng.png", getTouchPriority(), this, KW_MENU_SELECTOR(KwTasksPopup::_completeBtnClicked),
            1.2f);
        complete->setPosition(270, 50);
        _detail->addChild(complete, 0, COMPLETE_BUTTON_TAG);
    } else {
        engine::Sprite* done = engine::Sprite::createWithSpriteFrameName("MRRW_icon_renwuwancheng.png");
        done->setPosition(270, 50);
        _detail->addChild(done, 0, DONE_MARK_TAG);
        auto listed = _hasCompleted ? std::find(_completed.begin(), _completed.end(), record->id) : _completed.end();
        if (listed != _completed.end()) {
            // Taken off the list so that the stamp effect plays once per completed task and not on
            // each later selection. _drawButtons may be looping at this moment, but over the tasks
            // and not over this list.
            _completed.erase(listed);
            done->setScale(2.0f);
            done->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2f, 0.8f), engine::ScaleTo::create(0.05f, 1.0f)));
        }
    }
}

// Runs from init, when the three pointers are still null, and again after a refresh. Making the
// nodes anew also brings back the price and timer that _onRefreshTaskAvailable has hidden.
void KwTasksPopup::_drawRefreshButtons()
{
    if (_refreshButton) _refreshButton->removeFromParentAndCleanup(true);
    if (_cost) _cost->removeFromParentAndCleanup(true);
    if (_timer) _timer->removeFromParentAndCleanup(true);
    _refreshButton = VxTouchableSpriteWithAnimation::spriteWithFrameName(
        engine::Size(52, 81), getTouchPriority(), "MRRW_btn_shuaxin_nor.png", "MRRW_btn_shuaxin_sel.png", this,
        KW_MENU_SELECTOR(KwTasksPopup::_refreshTasks));
    _refreshButton->setPosition(402, 121);
    addChild(_refreshButton, 5);

    _cost = engine::Sprite::createWithSpriteFrameName("MRRW_lbl_xiaohao.png");
    _cost->setPosition(429, 100);
    engine::LabelTTF* price =
        engine::LabelTTF::create(std::to_string(KwStaticInfo::shared()->getConfig("task_refresh_cost")), "Arial", 10);
    price->setColor(engine::Color3B(255, 255, 0));
    price->setPosition(13, 28);
    _cost->addChild(price);
    addChild(_cost, 5);

    _timer = VxTimer::timerWithValue(static_cast<int>(KwPlayer::shared()->taskRefreshRemainSec), "Font/yellow_24.fnt");
    _timer->setPosition(430, 180);
    addChild(_timer, 5);
    // Applies the current countdown at once, so that with 0 seconds left the price and timer are
    // hidden without waiting for the next tick.
    _onTimerTick(nullptr);
}

// Only displays the countdown: the remaining seconds are read from KwPlayer and not counted here.
// The message argument is unused, which is why a null can be passed.
void KwTasksPopup::_onTimerTick(void*)
{
    const unsigned left = KwPlayer::shared()->taskRefreshRemainSec;
    if (_timer) _timer->setTime(static_cast<int>(left));
    if (left == 0) _onRefreshTaskAvailable();
}

void KwTasksPopup::_onRefreshTaskAvailable()
{
    if (_timer) _timer->setVisible(false);
    if (_cost) _cost->setVisible(false);
}

void KwTasksPopup::_drawLimitTipsLbl()
{
    if (_limitLabel) _limitLabel->removeFromParentAndCleanup(true);
    char text[32];
    snprintf(text, sizeof text, "%u/%u", KwPlayer::shared()->taskTimes, KwStaticInfo::shared()->getConfig("task_limit"));
    _limitLabel = engine::LabelBMFont::create(text, "Font/yellow_24.fnt");
    _limitLabel->setPosition(370, 23);
    addChild(_limitLabel, 10);
}

// Free once the countdown has reached 0; before that the player is asked to pay, and the request
// is sent from _refreshByGold on a yes.
void KwTasksPopup::_refreshTasks(engine::Object*)
{
    if (KwPlayer::shared()->taskRefreshRemainSec == 0) {
        KwLogic::shared()->refreshDailyTaskStart();
        return;
    }
    char text[128];
    snprintf(text, sizeof text, "主公，咱们要花费%u元宝刷新任务么？", KwStaticInfo::shared()->getConfig("task_refresh_cost"));
    KwDialog* dialog = KwDialog::dialogWithText(text, KwDialog::YES_FRAME, this,
                                                KW_MENU_SELECTOR(KwTasksPopup::_refreshByGold), KwDialog::NO_FRAME,
                                                this, KW_MENU_SELECTOR(VxLayer::doNothing));
    dialog->addChild(TargetKeeper::keeping(this));
    KwUIManager::shared()->pushDialog(dialog);
}

void KwTasksPopup::_refreshByGold(engine::Object*) { KwLogic::shared()->refreshDailyTaskByGoldStart(); }

void KwTasksPopup::_completeBtnClicked(engine::Object*)
{
    KwDailyTaskAttributes* task = _findTask(_selectedTaskID);
    if (!task) return;
    std::string text = KwStaticInfo::shared()->getTextByID(COMPLETE_QUESTION_TEXT);
    const std::string cost = std::to_string(completeCost(task));
    // The configured sentence carries the mark @1 where the price belongs.
    VxStringReplace(text, "@1", cost);
    KwDialog* dialog = KwDialog::dialogWithText(text.c_str(), KwDialog::YES_FRAME, this,
                                                KW_MENU_SELECTOR(KwTasksPopup::_completeAtOnce), KwDialog::NO_FRAME,
                                                this, KW_MENU_SELECTOR(VxLayer::doNothing));
    dialog->addChild(TargetKeeper::keeping(this));
    KwUIManager::shared()->pushDialog(dialog);
}

void KwTasksPopup::_completeAtOnce(engine::Object*)
{
    // The list may have been replaced while the question waited: the task is found again.
    KwDailyTaskAttributes* task = _findTask(_selectedTaskID);
    if (!task) return;
    // The price is worked out again for the task just found. Having exactly the price is enough:
    // with a cost of 30, 30 gold goes through and 29 only posts the lack-of-gold message.
    if (KwPlayer::shared()->gold < completeCost(task)) {
        KwMessageManager::shared()->postMessage(MESSAGE_LACK_MONEY_GOLD, nullptr);
        return;
    }
    KwLogic::shared()->imdCompleteTask(task->task->id);
}

void KwTasksPopup::_onRefreshTaskSuccess(void*)
{
    // The completed list belongs to the tasks just replaced. It has to be dropped before the
    // buttons are drawn, so that the first new task is selected in the normal way.
    _hasCompleted = false;
    _completed.clear();
    _drawButtons();
    _drawRefreshButtons();
}

void KwTasksPopup::_onRefreshTaskTooManyTimes(void*)
{
    KwMainUI::shared()->showNotice(REFRESHES_USED_UP_TEXT, true, false);
}

// Leaves the completed list alone, so the first update after popupWithCompletedTasks can open the
// completed task and play its stamp.
void KwTasksPopup::_onDailyTaskUpdate(void*)
{
    _drawLimitTipsLbl();
    _drawButtons();
}
