#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Identity of an engine object: a slot in the object table and the generation it was given.
/// Ids start at slot one so that a zero id can mean "nothing".
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return slot != 0; }
};

/// Base of everything a Ref can point at (game objects and components). Registers itself in the
/// object table on construction and frees its slot on destruction, so handles to it go empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&);
    Object& operator=(const Object&);

    ObjectId id() const { return m_id; }
    /// Looks up a live object; nullptr when the id is stale or empty.
    static Object* resolve(ObjectId id);

private:
    ObjectId m_id;
};

}  // namespace engine
