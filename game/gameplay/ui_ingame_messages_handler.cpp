/*
 * Shows the in-mission messages: yellow and red warnings, the head-shot text, the reload hint and
 * the blood effect. The warnings and the reload hint each start a separate routine on the handler
 * that takes them away, while the calling routine only waits out the same time. A counter per
 * message ties each timer to the showing that started it, so raising the counter cancels older
 * timers. The head-shot text is driven by a tween sequence instead.
 */
#include "game/gameplay/ui_ingame_messages_handler.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/ui_tweens.h"
#include "game/characters/global_npc_holder.h"
#include "game/gameplay/sound_manager.h"

namespace game {

namespace {

constexpr float kHeadShotFadeIn = 1.5f;
constexpr float kHeadShotHold = 3.0f;
constexpr float kHeadShotFadeOut = 1.5f;
constexpr float kReloadFade = 1.0f;
constexpr float kReloadShown = 3.0f;
constexpr float kBloodFade = 0.8f;

bool isActive(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o != nullptr && o->activeSelf();
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(active);
    }
}

void setText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) {
        t->setText(std::move(value));
    }
}

}  // namespace

void UIIngameMessagesHandler::start() {
    setActive(reloadMessage, true);
}

bool UIIngameMessagesHandler::allCriminalsDead() {
    const GlobalNPCHolder* registry = GlobalNPCHolder::Instance();
    // Without a registry the answer is false, so warnings are still shown.
    return registry != nullptr && registry->areAllCriminalsAreDead();
}

bool UIIngameMessagesHandler::isYellowShowing() const {
    return isActive(yellowMessage);
}

bool UIIngameMessagesHandler::isRedShowing() const {
    return isActive(redMessage);
}

engine::Routine UIIngameMessagesHandler::showYellowMessageForTime(std::string heading, std::string content,
                                                                  float time) {
    // Yellow never replaces a warning that is up: the new text is dropped, not queued, and the
    // caller's routine ends at once without waiting.
    if (allCriminalsDead() || isRedShowing() || isYellowShowing()) {
        co_return;
    }
    setText(yellowMessageHeading, std::move(heading));
    setText(yellowMessageContent, std::move(content));
    setActive(yellowMessage, true);
    const int showing = ++m_yellowShowing;
    // The timer gets the counter by reference and this showing's number by value, so it can
    // compare them when it wakes. The counter must therefore be a member that outlives the
    // routine.
    startRoutine(hideAfter(yellowMessage, time, m_yellowShowing, showing));
    co_await engine::WaitForSeconds{time};
}

engine::Routine UIIngameMessagesHandler::showRedMessageForTime(std::string heading, std::string content,
                                                               float time) {
    if (allCriminalsDead()) {
        co_return;
    }
    // Danger outranks caution: the yellow message goes even when this one is refused.
    if (isYellowShowing()) {
        setActive(yellowMessage, false);
        // Makes the hidden message's timer out of date. Otherwise it could hide a newer yellow
        // message too early.
        ++m_yellowShowing;
    }
    if (isRedShowing()) {
        co_return;
    }
    setText(redMessageHeading, std::move(heading));
    setText(redMessageContent, std::move(content));
    setActive(redMessage, true);
    const int showing = ++m_redShowing;
    startRoutine(hideAfter(redMessage, time, m_redShowing, showing));
    co_await engine::WaitForSeconds{time};
}

// The hiding runs on the handler, not on the caller, so a warning still goes when the character that
// raised it is gone; a later showing of the same warning makes the timer stand down.
engine::Routine UIIngameMessagesHandler::hideAfter(engine::Ref<engine::GameObject> message, float time,
                                                   const int& showings, int showing) {
    co_await engine::WaitForSeconds{time};
    // If yellow number 1 was cut short by a red one, the counter is already 2 when its timer
    // wakes, and the timer does nothing.
    if (showing == showings) {
        setActive(message, false);
    }
}

engine::Routine UIIngameMessagesHandler::showHeadShotMessage() {
    engine::ui::Text* text = headShotMessage.get();
    if (text == nullptr) {
        co_return;
    }
    text->gameObject().setActive(true);
    SoundManager::Instance()->PlayHeadShot();
    // A new head shot starts the message over instead of fighting the previous fades.
    engine::tween::killTweensOf(*text);
    // The message comes in over 1.5 s and stays until 3 s after it began, then goes over 1.5 s.
    engine::tween::sequence()
        .append(engine::tween::fade(*text, 0.0f, 0.01f))
        .append(engine::tween::fade(*text, 1.0f, kHeadShotFadeIn))
        .appendInterval(kHeadShotHold - kHeadShotFadeIn)
        .append(engine::tween::fade(*text, 0.0f, kHeadShotFadeOut))
        .setTarget(*text);
    // The routine ends as soon as the sequence is set up; a caller that awaits it does not wait
    // for the fades.
    co_return;
}

// Looks up the label through a child named "Text", so renaming that child makes the reload message
// lose its fades. Gives null when the message, the child or its Text component is missing.
engine::ui::Text* UIIngameMessagesHandler::reloadText() const {
    engine::GameObject* message = reloadMessage.get();
    engine::Transform* child = message != nullptr ? message->transform().find("Text") : nullptr;
    return child != nullptr ? child->gameObject().getComponent<engine::ui::Text>() : nullptr;
}

engine::Routine UIIngameMessagesHandler::showReloadMessage() {
    setActive(reloadMessage, true);
    engine::ui::Text* text = reloadText();
    if (text == nullptr) {
        co_return;
    }
    // Running fades are removed before the alpha is reset, since an old fade-out would work
    // against the new fade-in.
    engine::tween::killTweensOf(*text);
    text->setAlpha(0.0f);
    engine::tween::fade(*text, 1.0f, kReloadFade);
    // With reloads at 0 s and 2 s, the first timer wakes at 3 s, finds the counter at 2 and leaves
    // the text alone; the second fades it at 5 s.
    const int showing = ++m_reloadShowing;
    startRoutine(fadeReloadAfter(text, showing));
    co_await engine::WaitForSeconds{kReloadShown};
}

engine::Routine UIIngameMessagesHandler::fadeReloadAfter(engine::Ref<engine::ui::Text> label, int showing) {
    co_await engine::WaitForSeconds{kReloadShown};
    if (engine::ui::Text* text = label.get(); text != nullptr && showing == m_reloadShowing) {
        engine::tween::fade(*text, 0.0f, kReloadFade);
    }
}

void UIIngameMessagesHandler::showBloodEffect() {
    engine::ui::Image* blood = bloodFx.get();
    if (blood == nullptr) {
        return;
    }
    blood->gameObject().setActive(true);
    // The fade starts from the image's present alpha, which is not reset here.
    engine::tween::fade(*blood, 1.0f, kBloodFade);
}

}  // namespace game
