/*
 * Keeps a tutorial's progress in the stored preferences: with four steps, a stored 3 is unfinished
 * and 4 is done.
 */
#include "game/gameplay/tutorial.h"

#include "engine/io/preferences.h"

namespace game {

bool Tutorial::IsTutorialDone() const {
    return engine::io::Preferences::shared().getInt(TutorialFinishKey, 0) >=
           static_cast<int>(tutorialAssets.size());
}

void Tutorial::SetTutorialStepFinished(int stepNumber) {
    engine::io::Preferences::shared().setInt(TutorialFinishKey, stepNumber);
}

}  // namespace game
