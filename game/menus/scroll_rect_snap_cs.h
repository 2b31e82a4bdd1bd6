#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace game {

/// A horizontal list that snaps to the button nearest its snap point (the garage's car list). The
/// nearest button is selected and clicked as the list moves; between drags the content glides until
/// that button sits on the snap point. Sits on the scroll view's object to hear its drags.
class ScrollRectSnap_CS : public engine::Component,
                          public engine::ui::BeginDragHandler,
                          public engine::ui::EndDragHandler {
public:
    /// Glide speed towards the nearest button, per second.
    static constexpr float kSnapSpeed = 5.0f;
    /// Glide speed towards a clicked button, per second.
    static constexpr float kClickedSpeed = 7.0f;
    /// Seconds the list moves towards a clicked button.
    static constexpr float kClickedSeconds = 0.4f;

    /// The moving content.
    engine::Ref<engine::ui::RectTransform> panel;
    /// The buttons, in order.
    std::vector<engine::Ref<engine::ui::Button>> bttn;
    /// The snap point.
    engine::Ref<engine::ui::RectTransform> center;
    /// The button nearest the snap point.
    int minButtonNum = 0;
    /// The list moves towards a clicked button (set by the caller of MoveToClicked).
    bool clickedToMove = false;
    /// Each button's distance to the snap point, and the signed one.
    std::vector<float> distance;
    std::vector<float> distReposition;
    bool dragging = false;
    /// The x gap between the first two buttons, measured when the list starts.
    int bttnDistance = 0;
    int bttnLength = 0;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    /// Routine: moves the list for 0.4 s towards the first button labelled `clickedWPText` (in any case),
    /// then clears clickedToMove.
    engine::Routine MoveToClicked(std::string clickedWPText);
    /// Selects a button and runs its click action.
    void triggerButton(int number);
    /// Moves the content's x a step towards `position`.
    void LerpToBttn(float position);

    void onBeginDrag(const engine::ui::PointerEventData& event) override;
    void onEndDrag(const engine::ui::PointerEventData& event) override;

protected:
    void start() override;
    void update() override;

private:
    engine::ui::Button* button(int index) const;
    /// A button's x in the content.
    float buttonX(int index) const;
};

}  // namespace game
