#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// The character who speaks in a message box.
enum class MessageType { COMMANDER = 0, GIRL = 1, WEAPONS_EXPERT = 2 };

/// One message waiting for the message box.
struct MessageBoxMessage {
    MessageType mType = MessageType::COMMANDER;
    std::string boxTitle;
    std::string boxContent;
    /// May be empty: the message then shows no item.
    std::string itemHeading;
    /// The item's picture under "Popup_Pictures"; may be empty.
    std::string itemTextureName;
    /// Hears the player's answer; may be empty.
    std::function<void(bool)> callback;
    bool autoHide = false;
};

/// The character message box that delivers story and unlock notices one at a time. Messages are kept
/// on a stack: once a second, when nothing is on screen, the most recently pushed message is shown, so
/// messages pushed together appear newest first. A message's character picture and voice come from
/// "Popup_Pictures" and "Popup_Sounds"; an auto-hiding message goes away by itself after 4 seconds.
class MessageBox : public engine::Component {
public:
    static constexpr std::string_view IMAGE_RESOURCES_FOLDER_NAME = "Popup_Pictures";
    static constexpr std::string_view SOUND_RESOURCES_FOLDER_NAME = "Popup_Sounds";
    static constexpr std::string_view RESOURCES_COMMANDER_IMAGE_NAME = "Commander_Message_Pic";
    static constexpr std::string_view RESOURCES_SEXY_GIRL_IMAGE_NAME = "Girl_Message_Pic";
    static constexpr std::string_view RESOURCES_WEAPONS_EXPERT_IMAGE_NAME = "Weapons_Master_Message_Pic";
    static constexpr std::string_view RESOURCES_WEAPONS_EXPERT_SOUND_NAME = "Weapons_Master_Message_Sound";
    static constexpr std::string_view RESOURCES_COMMANDER_SOUND_NAME = "Commander_Message_Sound";
    static constexpr std::string_view RESOURCES_SEXY_GIRL_SOUND_NAME = "Girl_Message_Sound";

    /// Seconds an auto-hiding message stays.
    float autoHideDelay = 4.0f;
    /// Seconds between two looks at the stack.
    float LoopDelay = 1.0f;

    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> content;
    engine::Ref<engine::ui::Text> itemText;
    engine::Ref<engine::ui::Image> itemImage;
    engine::Ref<engine::ui::Image> characterImage;
    engine::Ref<engine::GameObject> itemPanel;
    /// The panel a message is shown on; a message is on screen while it is active.
    engine::Ref<engine::GameObject> MessagePanel;
    engine::Ref<engine::audio::AudioSource> audioSource;
    /// Answers the message with true.
    engine::Ref<engine::ui::Button> okButton;
    /// Answers the message with false.
    engine::Ref<engine::ui::Button> closeButton;

    /// The callback of the message on screen.
    std::function<void(bool)> actionButtonPressed;

    /// Queues a message and returns at once.
    void ShowMessage(MessageType mType, std::string boxTitle, std::string boxContent, std::string itemHeading,
                     std::string itemTextureName, std::function<void(bool)> callback, bool autoHide);
    /// Queues a message without an item.
    void ShowMessage(MessageType mType, std::string boxTitle, std::string boxContent,
                     std::function<void(bool)> callback, bool autoHide);
    /// The player answered the message on screen: its callback hears the value and the panel goes.
    void ButtonPressed(bool value);
    /// Puts a message on screen at once. A character outside the three is refused with a logged error.
    void ShowPopup(const MessageBoxMessage& message);
    /// The panel's show animation ended: the character speaks.
    void OnAnimationComplete();

    /// "Popup_Pictures/" + the file name.
    static std::string GetImageResourceName(std::string_view fileName);
    /// "Popup_Sounds/" + the file name.
    static std::string GetSoundResourceName(std::string_view fileName);

    /// A message is on screen.
    bool isShowingMessage() const;
    /// Messages waiting on the stack.
    std::size_t queuedMessages() const { return m_allQueuedMessages.size(); }

protected:
    void awake() override;
    void onEnable() override;

private:
    engine::Routine messageLoop();
    engine::Routine hideAfterDelay();
    void hidePanel();

    /// Last in, first out.
    std::vector<MessageBoxMessage> m_allQueuedMessages;
    std::shared_ptr<const engine::audio::AudioClip> m_clipToPlay;
    engine::RoutineHandle m_autoHide;
};

}  // namespace game
