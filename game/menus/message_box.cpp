/*
 * Delivers character messages one at a time. ShowMessage only stores a message; messageLoop,
 * started in onEnable, later pops one and hands it to ShowPopup, which fills the widgets, arms the
 * optional hide timer and fades the panel in. When the fade ends, OnAnimationComplete plays the
 * voice. The panel's active flag is the shared state: while it is set, the loop holds the other
 * messages back, and a button press or the timer clears it.
 */
#include "game/menus/message_box.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/log.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/data/utilities.h"

namespace game {

namespace {

// Length of the fade-in in seconds; the voice starts only after it.
constexpr float kShowSeconds = 0.25f;

// File names without their folder; GetImageResourceName and GetSoundResourceName add it.
struct Character {
    std::string_view picture;
    std::string_view sound;
};

// Returns a pointer to a static constant, so it stays valid after the call. A value outside the
// enum, such as one cast from 3, gives null, which ShowPopup must handle.
const Character* characterOf(MessageType type) {
    static constexpr Character kCommander{MessageBox::RESOURCES_COMMANDER_IMAGE_NAME,
                                          MessageBox::RESOURCES_COMMANDER_SOUND_NAME};
    static constexpr Character kGirl{MessageBox::RESOURCES_SEXY_GIRL_IMAGE_NAME,
                                     MessageBox::RESOURCES_SEXY_GIRL_SOUND_NAME};
    static constexpr Character kWeaponsExpert{MessageBox::RESOURCES_WEAPONS_EXPERT_IMAGE_NAME,
                                              MessageBox::RESOURCES_WEAPONS_EXPERT_SOUND_NAME};
    switch (type) {
        case MessageType::COMMANDER:
            return &kCommander;
        case MessageType::GIRL:
            return &kGirl;
        case MessageType::WEAPONS_EXPERT:
            return &kWeaponsExpert;
    }
    return nullptr;
}

void setText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) {
        t->setText(value);
    }
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(active);
    }
}

}  // namespace

std::string MessageBox::GetImageResourceName(std::string_view fileName) {
    return fmt::format("{}/{}", IMAGE_RESOURCES_FOLDER_NAME, fileName);
}

std::string MessageBox::GetSoundResourceName(std::string_view fileName) {
    return fmt::format("{}/{}", SOUND_RESOURCES_FOLDER_NAME, fileName);
}

void MessageBox::awake() {
    const engine::Ref<MessageBox> self(this);
    // Both buttons share one handler and differ only in the answer they pass: true for OK, false
    // for close.
    for (const auto& [button, value] : {std::pair{okButton, true}, std::pair{closeButton, false}}) {
        if (engine::ui::Button* b = button.get()) {
            b->onClick.add([self, answer = value] {
                if (MessageBox* box = self.get()) {
                    box->ButtonPressed(answer);
                }
            });
        }
    }
}

void MessageBox::onEnable() {
    // The loop lives as long as the box is active; routines stop with their object.
    startRoutine(messageLoop());
}

void MessageBox::ShowMessage(MessageType mType, std::string boxTitle, std::string boxContent,
                             std::string itemHeading, std::string itemTextureName,
                             std::function<void(bool)> callback, bool autoHide) {
    m_allQueuedMessages.push_back(MessageBoxMessage{mType, std::move(boxTitle), std::move(boxContent),
                                                    std::move(itemHeading), std::move(itemTextureName),
                                                    std::move(callback), autoHide});
}

// The empty item heading is what makes ShowPopup hide the item panel.
void MessageBox::ShowMessage(MessageType mType, std::string boxTitle, std::string boxContent,
                             std::function<void(bool)> callback, bool autoHide) {
    ShowMessage(mType, std::move(boxTitle), std::move(boxContent), "", "", std::move(callback), autoHide);
}

// Without a panel this is false, so nothing holds the next message back.
bool MessageBox::isShowingMessage() const {
    const engine::GameObject* panel = MessagePanel.get();
    return panel != nullptr && panel->activeSelf();
}

engine::Routine MessageBox::messageLoop() {
    while (true) {
        // The wait comes first, so messages pushed close together can gather. If A and then B are
        // pushed before a look, B is shown at that look and A at the first look after B's panel
        // has closed.
        co_await engine::WaitForSeconds{LoopDelay};
        if (!m_allQueuedMessages.empty() && !isShowingMessage()) {
            // The message is moved out and popped before it is shown, so a push during ShowPopup
            // cannot invalidate the reference passed to it.
            MessageBoxMessage message = std::move(m_allQueuedMessages.back());
            m_allQueuedMessages.pop_back();
            ShowPopup(message);
        }
    }
}

void MessageBox::ShowPopup(const MessageBoxMessage& message) {
    const Character* character = characterOf(message.mType);
    if (character == nullptr) {
        // The message is dropped rather than ending the loop that delivers the others.
        engine::Log::error(
            fmt::format("MessageBox: message type {} is not a character", static_cast<int>(message.mType)));
        return;
    }
    // The callback is copied because the message need not outlive this call. It replaces the
    // callback of any earlier message, which is then not called.
    actionButtonPressed = message.callback;
    if (engine::ui::Image* picture = characterImage.get()) {
        picture->setSprite(GetImageResourceName(character->picture));
    }
    // The clip is loaded now but played in OnAnimationComplete, so it has to be kept in a member.
    m_clipToPlay = Utilities::LoadSoundFromResources(GetSoundResourceName(character->sound));
    setText(title, message.boxTitle);
    setText(content, message.boxContent);
    setText(itemText, message.itemHeading);
    // The heading alone decides whether the item panel shows. The picture is set only if it can be
    // loaded; otherwise the panel appears with the image unchanged.
    if (!message.itemHeading.empty()) {
        const std::string picturePath = GetImageResourceName(message.itemTextureName);
        if (engine::ui::Image* picture = itemImage.get();
            picture != nullptr && Utilities::LoadImageFromResources(picturePath) != nullptr) {
            picture->setSprite(picturePath);
        }
        setActive(itemPanel, true);
    } else {
        setActive(itemPanel, false);
    }

    // An earlier message's timer must not cut this one short.
    if (m_autoHide) {
        stopRoutine(m_autoHide);
        m_autoHide = {};
    }
    if (message.autoHide) {
        // The timer starts together with the fade, so with a delay of 4 seconds and a fade of 0.25
        // the message is fully visible for about 3.75 seconds.
        m_autoHide = startRoutine(hideAfterDelay());
    }

    setActive(MessagePanel, true);
    engine::GameObject* panel = MessagePanel.get();
    engine::ui::CanvasGroup* group =
        panel != nullptr ? panel->getComponent<engine::ui::CanvasGroup>() : nullptr;
    // With no canvas group there is nothing to fade, so the voice starts at once.
    if (group == nullptr) {
        OnAnimationComplete();
        return;
    }
    // An earlier fade leaves the alpha at 1, so it is reset for the panel to fade in again.
    group->setAlpha(0.0f);
    const engine::Ref<MessageBox> self(this);
    engine::tween::fade(*group, 1.0f, kShowSeconds).onComplete([self] {
        if (MessageBox* box = self.get()) {
            box->OnAnimationComplete();
        }
    });
}

engine::Routine MessageBox::hideAfterDelay() {
    co_await engine::WaitForSeconds{autoHideDelay};
    // The handle is cleared because this routine is about to end; the next ShowPopup then has no
    // old timer to stop. The timer only hides the panel and does not call the message's callback.
    m_autoHide = {};
    hidePanel();
}

void MessageBox::OnAnimationComplete() {
    if (engine::audio::AudioSource* source = audioSource.get(); source != nullptr && m_clipToPlay) {
        // The voice replaces whatever the previous message was still saying.
        source->setLoop(false);
        source->setClip(m_clipToPlay);
        source->play();
    }
}

void MessageBox::ButtonPressed(bool value) {
    // Taken first: the callback may queue or show another message.
    std::function<void(bool)> callback = std::move(actionButtonPressed);
    actionButtonPressed = {};
    // Hiding comes before the callback, so a callback that calls ShowPopup keeps its new panel on
    // screen.
    hidePanel();
    if (callback) {
        callback(value);
    }
}

// Voice, callback and timer are left alone. The panel should not be the object that carries this
// component: deactivating that would also stop messageLoop.
void MessageBox::hidePanel() {
    setActive(MessagePanel, false);
}

}  // namespace game
