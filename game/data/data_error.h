#pragma once

#include <stdexcept>
#include <string>

namespace game {

/// A game-data value that is missing where the data must hold it, of the wrong kind, or not in the
/// expected text form. The static data is trusted to follow its schema, so this stops the parse of
/// the record (and of its list) rather than being absorbed.
class DataError : public std::runtime_error {
public:
    enum class Kind { Missing, Type, Format };

    DataError(Kind kind, const std::string& message) : std::runtime_error(message), m_kind(kind) {}

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

}  // namespace game
