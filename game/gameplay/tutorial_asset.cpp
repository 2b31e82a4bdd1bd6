/*
 * Runs one tutorial step: it stores the caller's callback, shows the object, and calls back either
 * from ExecuteEvent or when the reading timer ends.
 */
#include "game/gameplay/tutorial_asset.h"

#include "engine/core/game_object.h"
#include "game/gameplay/sound_manager.h"

namespace game {

std::string TutorialAsset::TutorialMessage() const {
    std::string text;
    text.reserve(tutorialMessage.size());
    for (std::size_t at = 0; at < tutorialMessage.size(); ++at) {
        // The pair is matched anywhere, even inside a word: "aNLb" gives a, a line break, b. At
        // the last character only one is left to compare, so it cannot match.
        if (tutorialMessage.compare(at, 2, "NL") == 0) {
            text += '\n';
            ++at;
        } else {
            text += tutorialMessage[at];
        }
    }
    return text;
}

int TutorialAsset::TotalWordsInText() const {
    int parts = 1;
    for (char c : tutorialMessage) {
        parts += c == ' ' ? 1 : 0;
    }
    return parts;
}

void TutorialAsset::StartTutorialStep(std::function<void()> stepFinished) {
    SoundManager* sounds = SoundManager::Instance();
    sounds->PlaySfx(sounds->tutorialTickSound);
    m_stepFinished = std::move(stepFinished);
    Show();
    if (stepType == TutorialStepType::TimeBased) {
        startRoutine(StepTimeout());
    }
}

void TutorialAsset::ExecuteEvent() {
    if (m_stepFinished) {
        m_stepFinished();
    }
}

void TutorialAsset::Show() {
    gameObject().setActive(true);
}

void TutorialAsset::Hide() {
    gameObject().setActive(false);
}

engine::Routine TutorialAsset::StepTimeout() {
    // The default text "Lets Start" has one space and so counts as 2 words: 2 / 4.1667 + 0.5 is
    // about 0.98 seconds.
    m_stepTime = static_cast<float>(TotalWordsInText()) / m_AverageReadingSpeed + 0.5f;
    co_await engine::WaitForSeconds{m_stepTime};
    if (m_stepFinished) {
        m_stepFinished();
    }
}

}  // namespace game
