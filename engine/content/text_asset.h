#pragma once

#include <string>
#include <string_view>

#include "engine/content/resource.h"

namespace engine::content {

/// A text file of assets/Resources (tables such as "CountryTiers" or "TreasureMetaData").
class TextAsset : public Resource {
public:
    static constexpr std::string_view kKind = "text";

    explicit TextAsset(std::string text) : m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace engine::content
