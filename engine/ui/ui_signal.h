#pragma once

#include "engine/core/signal.h"

namespace engine::ui {

/// The signal of an interface control. Listeners are added at run time and capture the objects they
/// were added for, so a copy of the control (Instantiate) starts with no listeners.
template <class... Args>
class UiSignal : public Signal<Args...> {
public:
    UiSignal() = default;
    UiSignal(const UiSignal&) : Signal<Args...>() {}
    UiSignal& operator=(const UiSignal&) {
        this->clear();
        return *this;
    }
};

}  // namespace engine::ui
