/*
 * Builds the consent dialog in code, then stores and reports the player's answer. create() makes
 * the whole object tree and adds the handler last; awake() then connects the buttons by their
 * object names. An answer goes to the preferences first, then to actionBtnPressed, and only then
 * is the dialog hidden. Showing and hiding switch the whole object on and off, so the dialog can
 * be used again.
 */
#include "game/services/gdpr_canvas_handler.h"

#include <string>

#include "engine/core/color.h"
#include "engine/core/transform.h"
#include "engine/io/preferences.h"
#include "engine/sdk/browser.h"
#include "engine/sdk/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_anchor.h"
#include "game/services/game_factory.h"

namespace game::QuorvanePackage {

namespace {

constexpr const char* kQuestion =
    "We show ads to keep this game free. May our ad partners use data about your device to show you "
    "ads that suit you? You can learn more in our privacy policy.";

// Places the object by fractions of its parent. With a zero size delta and zero offset the
// rectangle fills exactly the area between its anchors: the panel, from 0.15 to 0.85 across and
// 0.2 to 0.8 up, takes 70% of the dialog's width and 60% of its height.
engine::GameObject& child(engine::GameObject& parent, const char* name, glm::vec2 anchorMin,
                          glm::vec2 anchorMax) {
    engine::GameObject& object = engine::Engine::current().createObject(name);
    object.transform().setParent(&parent.transform(), false);
    engine::ui::RectTransform& rect = engine::ui::RectTransform::require(object);
    rect.setAnchors(anchorMin, anchorMax);
    rect.setSizeDelta({0.0f, 0.0f});
    rect.setAnchoredPosition({0.0f, 0.0f});
    return object;
}

void label(engine::GameObject& object, const std::string& text, int size) {
    engine::GameObject& holder = child(object, "Text", {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::ui::Text& t = holder.addComponent<engine::ui::Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setAlignment(engine::ui::TextAnchor::MiddleCenter);
    t.setColor(engine::Color::white());
    t.setRaycastTarget(false);
}

// The name serves three times: as the object's name, as the visible caption and as the key awake()
// matches. Changing a caption here without changing awake() leaves that button without an action.
void button(engine::GameObject& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
            engine::Color colour) {
    engine::GameObject& object = child(parent, name, anchorMin, anchorMax);
    object.addComponent<engine::ui::Image>().setColor(colour);
    object.addComponent<engine::ui::Button>();
    label(object, name, 30);
}

}  // namespace

GDPRCanvasHandler& GDPRCanvasHandler::create(engine::GameObject& parent) {
    engine::GameObject& dialog = engine::Engine::current().createObject(kObjectName);
    dialog.transform().setParent(&parent.transform(), false);
    dialog.setActive(false);
    auto& canvas = dialog.addComponent<engine::ui::Canvas>();
    canvas.setSortingOrder(100);

    engine::GameObject& shade = child(dialog, "Shade", {0.0f, 0.0f}, {1.0f, 1.0f});
    shade.addComponent<engine::ui::Image>().setColor({0.0f, 0.0f, 0.0f, 0.75f});
    engine::GameObject& panel = child(dialog, "Panel", {0.15f, 0.2f}, {0.85f, 0.8f});
    panel.addComponent<engine::ui::Image>().setColor({0.12f, 0.14f, 0.18f, 1.0f});
    engine::GameObject& question = child(panel, "Question", {0.06f, 0.38f}, {0.94f, 0.94f});
    label(question, kQuestion, 28);
    button(panel, "Yes", {0.06f, 0.08f}, {0.34f, 0.28f}, {0.2f, 0.6f, 0.3f, 1.0f});
    button(panel, "No", {0.38f, 0.08f}, {0.62f, 0.28f}, {0.55f, 0.25f, 0.25f, 1.0f});
    button(panel, "Learn More", {0.66f, 0.08f}, {0.94f, 0.28f}, {0.3f, 0.35f, 0.45f, 1.0f});

    // Added after the buttons, so they already exist whenever awake() looks for them.
    return dialog.addComponent<GDPRCanvasHandler>();
}

void GDPRCanvasHandler::awake() {
    // The click handlers hold this reference and test it before use, so a click after the dialog
    // is gone does nothing.
    engine::Ref<GDPRCanvasHandler> self(this);
    for (engine::ui::Button* b : getComponentsInChildren<engine::ui::Button>(true)) {
        const std::string& name = b->gameObject().name();
        if (name == "Yes" || name == "No") {
            // Settled now and captured by value, so the click handler does not depend on the name
            // reference, which ends with this loop pass.
            const bool isYes = name == "Yes";
            b->onClick.add([self, isYes] {
                if (self) {
                    self->ButtonPressed(isYes);
                }
            });
        } else if (name == "Learn More") {
            b->onClick.add([self] {
                if (self) {
                    self->LearnMorePressed();
                }
            });
        }
    }
}

void GDPRCanvasHandler::ButtonPressed(bool isYes) {
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    preferences.setString(GameFactory::GDPR_SAVE_KEY, isYes ? "True" : "False");
    // Written out before the callback runs, so code called from there already finds the answer
    // stored.
    preferences.save();
    if (actionBtnPressed) {
        actionBtnPressed(isYes);
    }
    // Still uses this object after the callback, so the callback must not delete the dialog on the
    // spot.
    hide();
}

void GDPRCanvasHandler::LearnMorePressed() {
    engine::sdk::Services::browser().open(engine::sdk::Services::settings().link("privacyPolicy"));
}

void GDPRCanvasHandler::show() {
    gameObject().setActive(true);
}

void GDPRCanvasHandler::hide() {
    gameObject().setActive(false);
}

bool GDPRCanvasHandler::isShown() const {
    return gameObject().activeInHierarchy();
}

}  // namespace game::QuorvanePackage
