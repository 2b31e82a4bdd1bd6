#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"

namespace game {

/// How a tutorial step ends.
enum class TutorialStepType { TimeBased = 0, EventBased = 1 };
/// Whether the menu tutorial must show the step's object itself.
enum class TutorialShowType { ShowHasToBeCalled = 0, AlreadyShowing = 1 };

/// One step of a tutorial, placed on the screen object it explains. An event-based step ends when the
/// screen reports the event; a timed step ends after the time needed to read its text.
class TutorialAsset : public engine::Component {
public:
    /// Words read per second.
    static constexpr float m_AverageReadingSpeed = 4.1666665f;

    /// The step's text; "NL" stands for a line break.
    std::string tutorialMessage = "Lets Start";
    /// The area the menu tutorial highlights.
    engine::Ref<engine::ui::RectTransform> rectToMask;
    /// Where the menu tutorial puts the text.
    engine::Ref<engine::ui::RectTransform> textRect;
    /// Called when the step is done.
    std::function<void()> m_stepFinished;
    TutorialStepType stepType = TutorialStepType::EventBased;
    TutorialShowType showType = TutorialShowType::AlreadyShowing;
    /// The timed step's duration, set when it starts.
    float m_stepTime = 1.0f;

    /// The text with its line breaks.
    std::string TutorialMessage() const;
    /// Ticks, shows the step's object and, for a timed step, starts its timer.
    void StartTutorialStep(std::function<void()> stepFinished);
    /// The step's event happened: the step is done.
    void ExecuteEvent();
    void Show();
    void Hide();
    /// The parts of the text between single spaces.
    int TotalWordsInText() const;

private:
    engine::Routine StepTimeout();
};

}  // namespace game
