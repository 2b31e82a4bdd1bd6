#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/value_codec.h"
#include "engine/physics/collider_shape.h"

// How a mesh collider's boxes and triangles are written in scene and template files.

namespace engine::content {

/// A mesh box is written {"center": [x, y, z], "size": [x, y, z], "rotation": [x, y, z]}; missing keys
/// keep their defaults.
template <>
struct ValueCodec<physics::MeshBox> {
    static std::string typeName(const ComponentRegistry&) {
        return "box {\"center\": [x, y, z], \"size\": [x, y, z], \"rotation\": [x, y, z]}";
    }
    static nlohmann::json read(const physics::MeshBox& box, const FieldContext& context) {
        return {{"center", ValueCodec<glm::vec3>::read(box.center, context)},
                {"size", ValueCodec<glm::vec3>::read(box.size, context)},
                {"rotation", ValueCodec<glm::quat>::read(box.rotation, context)}};
    }
    static void write(physics::MeshBox& out, const nlohmann::json& j, const FieldContext& context) {
        if (!j.is_object()) {
            throwExpected(typeName(context.registry), j);
        }
        physics::MeshBox box;
        if (j.contains("center")) {
            ValueCodec<glm::vec3>::write(box.center, j["center"], context);
        }
        if (j.contains("size")) {
            ValueCodec<glm::vec3>::write(box.size, j["size"], context);
        }
        if (j.contains("rotation")) {
            ValueCodec<glm::quat>::write(box.rotation, j["rotation"], context);
        }
        out = box;
    }
};

/// A mesh triangle is written [[x, y, z], [x, y, z], [x, y, z]].
template <>
struct ValueCodec<physics::MeshTriangle> {
    static std::string typeName(const ComponentRegistry&) {
        return "triangle [[x, y, z], [x, y, z], [x, y, z]]";
    }
    static nlohmann::json read(const physics::MeshTriangle& t, const FieldContext& context) {
        return {ValueCodec<glm::vec3>::read(t.a, context), ValueCodec<glm::vec3>::read(t.b, context),
                ValueCodec<glm::vec3>::read(t.c, context)};
    }
    static void write(physics::MeshTriangle& out, const nlohmann::json& j, const FieldContext& context) {
        if (!j.is_array() || j.size() != 3) {
            throwExpected(typeName(context.registry), j);
        }
        physics::MeshTriangle t;
        ValueCodec<glm::vec3>::write(t.a, j[0], context);
        ValueCodec<glm::vec3>::write(t.b, j[1], context);
        ValueCodec<glm::vec3>::write(t.c, j[2], context);
        out = t;
    }
};

}  // namespace engine::content
