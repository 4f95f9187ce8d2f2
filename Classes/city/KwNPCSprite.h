// A walker of the city street: a townsperson, the old woman who hands out the daily sign-in,
// an animal, or the lord of a visited city. It strolls out and back inside its band, turns by
// mirroring its figure, says a line in a bubble, reacts to a tap (speaks, opens the sign-in,
// or runs away in a visited city) and runs off the street when the city is raided.
#pragma once

#include "VxLayer.h"

namespace engine {
class Action;
class Node;
class Sprite;
}
class KwMainCityScene;
class KwPlayer;
class VxButton;

class KwNPCSprite : public VxLayer {
public:
    // NPC_TYPE: the walker's kind.
    enum Kind {
        NPC_MALE = 0,
        NPC_FEMALE = 1,
        NPC_OLD_MAN = 2,
        NPC_OLD_WOMAN = 3,
        NPC_LORD = 4,
        NPC_COCK = 5,
        NPC_CAT = 6,
    };
    static constexpr int SHADOW_TAG = 1234;

    // A walker placed by its lower-left corner at the position. Autoreleased.
    static KwNPCSprite* spriteWithAnimation(bool atHome, int kind, KwPlayer* player, const engine::Size& size,
                                            const engine::Point& position, int range, int speed, float left,
                                            KwMainCityScene* scene);
    ~KwNPCSprite() override;
    virtual bool initWithAnimation(bool atHome, int kind, KwPlayer* player, const engine::Size& size, int range,
                                   int speed, float left, KwMainCityScene* scene);
    // Mirrors the figure; true faces left.
    virtual void setFlipX(bool flip);

    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // One out-and-back stroll; it ends where it began and starts the next.
    void randomWalk();
    // Says a line now.
    void onTimeToSpeak();
    // Scares the walker and sends it off the street for good.
    void flee();
    void fleeWalk();
    void runActionOnInsideSprite(engine::Action* action);
    // The raid button over the head, and one exploit icon thrown out of the walker.
    void _showHeadBtn();
    void _hideHeadBtn();
    void emitExploit(float dt = 0);

    // The line this walker says now.
    const char* _getNpcNormalText() const;
    // Whether the walker has anything to say (a kind without lines stays silent).
    bool canSpeak() const;
    void _setLaopopoDialog(void* object);
    void _laopopoSpeak();

    int getKind() const { return _kind; }
    bool isFled() const { return _fled; }
    float getLeftBound() const { return _leftBound; }
    float getRightBound() const { return _rightBound; }
    float getSpeed() const { return _speed; }
    engine::Sprite* getInsideSprite() const { return _inside; }
    engine::Sprite* getSpeech() const { return _speech; }
    engine::Node* getSignInMark() const { return _signInMark; }
    engine::Sprite* getShadow() const { return _shadow; }
    // The length of the stroll randomWalk chose last, signed by its direction.
    float getLastStroll() const { return _lastStroll; }
    void setPendingExploits(int count) { _pendingExploits = count; }

    void _turnRight();
    void _turnLeft();
    void _playWalkAnim();
    void _playStandbyAnim();
    void _playFleeAnim();
    void _stopWalk();
    void _speak(const char* text, bool walkAfter, bool keep);
    void _hideSpeak();
    void _onTaoFa(engine::Object* sender);

protected:
    KwNPCSprite() = default;
    engine::Action* _animation(const char* name) const;
    void _speechEnd(engine::Node* node, void* walkAfter);
    void _removeExploit(engine::Node* node);
    void _afterScare();

    KwPlayer* _player = nullptr;
    engine::Sprite* _inside = nullptr;
    engine::Action* _walkAnim = nullptr;
    engine::Action* _idleAnim = nullptr;
    engine::Action* _scareAnim = nullptr;
    engine::Action* _fleeAnim = nullptr;
    engine::Sprite* _speech = nullptr;
    engine::Sprite* _shadow = nullptr;
    engine::Node* _signInMark = nullptr;
    float _rightBound = 0;
    float _speed = 1;
    float _leftBound = 0;
    VxButton* _headBtn = nullptr;
    bool _atHome = true;
    bool _hasPlayer = false;
    int _kind = 0;
    int _pendingExploits = 0;
    KwMainCityScene* _scene = nullptr;
    bool _fled = false;
    bool _keepSpeech = false;
    float _lastStroll = 0;
};
