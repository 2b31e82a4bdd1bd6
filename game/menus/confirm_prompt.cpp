/*
 * Keeps one provider for the whole program and asks it again on every call to current().
 */
#include "game/menus/confirm_prompt.h"

#include <utility>

namespace game {

namespace {

// Created on first use, so it does not depend on initialization order between files.
ConfirmPrompt::Provider& provider() {
    static ConfirmPrompt::Provider s_provider;
    return s_provider;
}

}  // namespace

void ConfirmPrompt::install(Provider p) {
    provider() = std::move(p);
}

ConfirmPrompt* ConfirmPrompt::current() {
    return provider() ? provider()() : nullptr;
}

}  // namespace game
