#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/text.h"

namespace game::menu_objects {

/// Shows or hides a menu element: a menu screen through its own show and hide, anything else by its
/// active flag.
inline void setShown(engine::GameObject* object, bool shown) {
    if (object == nullptr) {
        return;
    }
    if (auto* screen = object->getComponent<engine::ui::MenuScreen>()) {
        if (shown) {
            screen->show();
        } else if (object->activeSelf()) {
            screen->hide();
        }
        return;
    }
    object->setActive(shown);
}

inline void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    setShown(object.get(), shown);
}

inline bool isShown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

/// A whole number with group separators, as "N0" shows it: 12,345.
inline std::string groupedWhole(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

inline void setText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) {
        t->setText(std::move(value));
    }
}

}  // namespace game::menu_objects
