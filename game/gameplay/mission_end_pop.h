#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class InfoPopUp;
class OtherUiController;

/// The end screen of a mission (one for success, one for failure): the score, the reward and the way
/// out. Leaving pays the total as money and, after a win, the gold and once the mission's experience,
/// then goes to the main menu 3 seconds later; meanwhile the buttons are greyed out and NEXT says so. A won
/// mission that is not the tutorial may first offer to double the money for a rewarded ad, once per screen.
class missionEndPop : public engine::Component {
public:
    /// The screen's wait before the main menu loads.
    static constexpr float kLeaveSeconds = 3.0f;
    /// What NEXT reads while the main menu loads.
    static constexpr const char* kLeavingLabel = "LOADING...";
    /// The doubled total counts up over this long.
    static constexpr float kDoubleCountSeconds = 2.0f;

    engine::Ref<engine::ui::Text> scores;
    engine::Ref<engine::ui::Text> totalScore;
    engine::Ref<engine::ui::Text> goldGiven;
    engine::Ref<engine::ui::Text> missionEndLine;
    engine::Ref<engine::ui::Button> nextButton;
    engine::Ref<engine::ui::Button> restartButton;
    /// The info popup of the double-reward offer; the mission screens' popup when not set.
    engine::Ref<InfoPopUp> pop;
    /// The double reward has been offered on this screen.
    bool doubleRewardTriedOnce = false;
    /// The mission's experience has been paid.
    bool xpGiven = false;

    /// Fills the screen: the three scores, their total, the gold reward and the mission's line.
    void InitTheseValues(const std::string& missionText, int objective, int headshot, int multiKill,
                         const std::string& goldReward);
    void nextButtonPressed();
    void restartButtonPressed();
    void GivePointsAndMoveToNextScene();
    /// Pays the money, and after a win the gold and the experience.
    void MissionPoints();
    /// Routine: the main menu after 3 seconds.
    engine::Routine ShiftToNextScene();
    /// The selected mission is the tutorial.
    static bool IsTutorialLevel();

    /// The total the screen pays: the sum of the scores, doubled after an accepted offer.
    long long payableTotal() const { return m_doubled ? 2 * m_total : m_total; }

    /// Thousands separated by commas, no decimals: 1150 reads "1,150".
    static std::string formatN0(long long value);

protected:
    void awake() override;

private:
    static bool isWon();
    InfoPopUp* infoPopUp() const;
    OtherUiController* screens() const;
    void acceptDoubleReward();
    /// Greys out the buttons and says the main menu is on its way.
    void showLeaving();

    long long m_total = 0;
    bool m_doubled = false;
    /// The player is on the way out; the screen pays once.
    bool m_leaving = false;
};

}  // namespace game
