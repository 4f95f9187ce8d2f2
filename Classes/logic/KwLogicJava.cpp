// The queue of commands from the Java side: the Java side's threads append, a drain on the
// main thread every 0.1 seconds handles them in arrival order, across game restarts.
#include <cstdlib>

#include "Log.h"
#include "VxPlatform.h"
#include "VxStatistic.h"
#include "VxText.h"
#include "data/KwMessageManager.h"
#include "logic/KwLogic.h"

namespace {

// Gives null when there is no platform and otherwise passes on what getPlatformDelegate() returns,
// so a caller has a single pointer to test before it calls the delegate.
VxPlatformDelegate* platformDelegate()
{
    VxPlatformImpl* platform = VxPlatform::shared();
    return platform ? platform->getPlatformDelegate() : nullptr;
}

// The argument of a command read as a decimal integer; anything else reads 0 (logged).
int decimalArgument(const std::string& argument)
{
    char* end = nullptr;
    long value = std::strtol(argument.c_str(), &end, 10);
    // No digits leave end at the start, and trailing characters leave *end non-zero: "12x" stops
    // at the x and reads 0, not 12. strtol() skips leading blanks, so " 12" reads 12 while "12 "
    // reads 0. The range test comes before the cast to int, which could otherwise change the
    // value.
    if (argument.empty() || end == argument.c_str() || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        engine::log("PerformJavaCommand(): argument \"%s\" is no number, 0 taken", argument.c_str());
        return 0;
    }
    return static_cast<int>(value);
}

} // namespace

// Runs on the caller's thread: it copies both strings into the queue under the lock and returns an
// empty string at once. The command's outcome can't be returned here, because it is handled in a
// later drain.
std::string KwLogic::CallInMainThread(const std::string& command, const std::string& argument)
{
    std::lock_guard<std::mutex> lock(_javaMutex);
    _javaCommands.emplace_back(command, argument);
    return std::string();
}

std::size_t KwLogic::pendingJavaCommands()
{
    std::lock_guard<std::mutex> lock(_javaMutex);
    return _javaCommands.size();
}

void KwLogic::_onJavaDrainTimer(float) { PerformJavaCommand(); }

void KwLogic::PerformJavaCommand()
{
    std::vector<std::pair<std::string, std::string>> commands;
    {
        // The lock covers only the test and the swap. The handlers run without it, so other
        // threads can append meanwhile, and a handler that reaches CallInMainThread() doesn't
        // block on a mutex its own thread holds. What is appended during the loop waits for the
        // next drain.
        std::lock_guard<std::mutex> lock(_javaMutex);
        if (_javaCommands.empty()) return;
        commands.swap(_javaCommands);
    }
    for (const auto& pair : commands) {
        const std::string& command = pair.first;
        const std::string& argument = pair.second;
        engine::log("PerformJavaCommand():%s", command.c_str());
        engine::log("%s,%d", __FILE__, __LINE__);
        if (command == "LoginSuccess") {
            engine::log("%s,%d", __FILE__, __LINE__);
            int result = decimalArgument(argument);
            engine::log("%s,%d", __FILE__, __LINE__);
            if (VxPlatformDelegate* delegate = platformDelegate()) delegate->onPlatformLoginSuccess(result);
            engine::log("%s,%d", __FILE__, __LINE__);
        } else if (command == "SelectBuyWay") {
        } else if (command == "exitGame") {
            engine::log("exitGame");
            for (int n = 0; n < 3; ++n) {
                engine::log("exitGame_pop:%d", n);
                _closeTopUIForExit();
            }
            exitGame();
        } else if (command == "HamiDoChargeEnd") {
        } else if (command == "rechargeGoldGash") {
            _startGashPurchase(argument);
        } else if (command == "PurchasedResult") {
            if (VxPlatformDelegate* delegate = platformDelegate()) {
                // Only the exact text "success" counts as bought; every other argument, an empty
                // one included, is reported as a failure.
                if (argument == "success") delegate->onPlatformBuyGoodSuccess(nullptr, nullptr, nullptr, nullptr);
                else delegate->onPlatformBuyGoodFail();
            }
        } else if (command == "googleplayPurchasedResult") {
        } else if (command == "getPayGash") {
        } else if (command == "CheckUpdate") {
            // An empty argument reports 0 and any other reports 2. "CheckUpdateResult" below
            // reports 3 for "yes" and 0 for "no", and nothing for other texts.
            if (VxPlatformDelegate* delegate = platformDelegate())
                delegate->onPlatformUpdateVersion(argument.empty() ? 0 : 2);
        } else if (command == "UpdateConfigSuccess") {
            if (VxStatistic::shared()->hasConfigCallback()) VxStatistic::shared()->callConfigCallback();
        } else if (command == "CheckUpdateResult") {
            VxPlatformDelegate* delegate = platformDelegate();
            if (delegate && argument == "yes") delegate->onPlatformUpdateVersion(3);
            else if (delegate && argument == "no") delegate->onPlatformUpdateVersion(0);
        } else if (command == "CancelLogin") {
        } else if (command == "Relogin") {
            KwMessageManager::shared()->postMessage(MESSAGE_RELOGIN, nullptr);
        }
    }
}

// A purchase through the GASH channel: goods###price###label, the goods id being the first two
// fields joined.
void KwLogic::_startGashPurchase(const std::string& argument)
{
    std::vector<std::string> fields = VxStringSplit(argument, "###");
    if (fields.size() < 3) {
        engine::log("rechargeGoldGash: %zu fields, 3 needed; ignored", fields.size());
        return;
    }
    // Set only after the field check, so a rejected argument leaves the earlier buy way in place.
    VxPlatform::selectBuyWay = 11;
    // "gold###100###Pack" gives the goods id "gold100", the price 100 and the label "Pack". The
    // join uses the text of the second field, not the parsed number, so "0100" would keep its zero
    // in the id.
    std::string goodsId = fields[0] + fields[1];
    int price = decimalArgument(fields[1]);
    // A negative price becomes 0, since a plain cast would turn -1 into 4294967295.
    rechargeGoldStart(goodsId.c_str(), price < 0 ? 0u : static_cast<unsigned>(price), fields[2].c_str(), "GASH");
}
