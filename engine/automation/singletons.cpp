/*
 * Maps type names to getters and runs the getter on each lookup, so the table itself holds no
 * component pointer that could go stale.
 */
#include "engine/automation/singletons.h"

#include <map>

namespace engine::automation {

namespace {

// The table is built on first use, so expose can already run while another file's static objects
// are being initialised.
std::map<std::string, Singletons::Getter, std::less<>>& table() {
    static std::map<std::string, Singletons::Getter, std::less<>> s_table;
    return s_table;
}

}  // namespace

void Singletons::expose(const std::string& typeName, Getter getter) {
    table().insert_or_assign(typeName, std::move(getter));
}

void Singletons::remove(std::string_view typeName) {
    auto it = table().find(typeName);
    if (it != table().end()) {
        table().erase(it);
    }
}

bool Singletons::isExposed(std::string_view typeName) {
    return table().find(typeName) != table().end();
}

Component* Singletons::instance(std::string_view typeName) {
    auto it = table().find(typeName);
    return it == table().end() ? nullptr : it->second();
}

}  // namespace engine::automation
