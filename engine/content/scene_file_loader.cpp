/*
 * Turns JSON scene and template files into live objects of a Scene, collecting what is wrong as
 * lines of text with the place in the file. The work runs in two passes: the first reads files,
 * creates objects and components and queues component fields, and the second writes the queued
 * fields. A field can therefore refer to an object that comes later in the file. One Build carries
 * the state of a single call: parsed templates, path scopes, the queue and the problems. A placed
 * template is built from its own file first, and the placing entry's properties then go on top of
 * it.
 */
#include "engine/content/scene_file_loader.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/content/asset_names.h"
#include "engine/core/layers.h"

namespace engine::content {

namespace {

using nlohmann::json;

/// The objects of one file by their paths in that file; references in the file resolve here.
class Scope : public RefResolver {
public:
    // An object inside a placed template is added to more than one scope: "/Gun" in the template's
    // own scope can be "/Player/Gun" in the placing file's. The scope holds plain pointers, so the
    // objects must stay alive until the fields are written.
    void add(GameObject& object, const std::string& path) {
        // With two siblings of one name, the first one built is the one its path names.
        m_byPath.emplace(path, &object);
        // Both siblings of one name get an entry here, so pathOf gives the second one a path that
        // findObject resolves to the first.
        m_paths.emplace(&object, path);
    }
    // The match is exact, against keys that start with '/', such as "/Player/Gun"; an unknown path
    // gives nullptr.
    GameObject* findObject(std::string_view path) const override {
        auto it = m_byPath.find(path);
        return it == m_byPath.end() ? nullptr : it->second;
    }
    // An object that was not added to this scope gives an empty string.
    std::string pathOf(const GameObject& object) const override {
        auto it = m_paths.find(&object);
        return it == m_paths.end() ? std::string() : it->second;
    }

private:
    // std::less<> lets findObject look up a string_view without building a string first.
    std::map<std::string, GameObject*, std::less<>> m_byPath;
    std::unordered_map<const GameObject*, std::string> m_paths;
};

// One field value kept for the second pass. The value is a copy, but the component, type, field
// and scope are addresses that must stay valid until writeFields has run.
struct PendingField {
    Component* component;
    const ComponentType* type;
    const FieldInfo* field;
    json value;
    const Scope* scope;
    std::string where;
};

// Far deeper than any scene or template needs; the builders recurse along objects, children and values,
// so a file nested without bound would run them out of stack.
constexpr int kMaxJsonDepth = 128;

// The deepest nesting of objects and lists in a JSON text, counted without building anything.
int jsonNesting(std::string_view text) {
    // For [{"a":[1]}] the depth goes 1, 2, 3 and back to 0, and the result is 3. Unbalanced text
    // still gives a number here, and the parser reports it afterwards.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets inside a string are text and do not count as nesting.
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string early.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

std::string expectedFound(std::string_view expected, const json& found) {
    return "expected " + std::string(expected) + ", found " + describeJson(found);
}

/// One build: every file it reads, the fields waiting for the second pass and the problems found.
class Build {
public:
    // Keeps references to both arguments, so a Build must not outlive the loader or the registry.
    Build(const SceneFileLoader& loader, const ComponentRegistry& registry)
        : m_loader(loader), m_registry(registry) {}

    // The list also serves as a signal: buildInstance compares its size before and after building
    // a template, so a problem added in between marks that template as broken.
    std::vector<std::string> problems;

    // Returns the parsed document, or nullopt after adding one problem. Messages use the label and
    // not the path on disk.
    std::optional<json> readFile(const std::filesystem::path& file, const std::string& label) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            // The error_code form of exists does not throw; if the check itself fails it returns
            // false, and the message says the file was not found.
            std::error_code ec;
            problems.push_back(label +
                               (std::filesystem::exists(file, ec) ? ": cannot be read" : ": file not found"));
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Must come before the document reaches the recursive builders. Nesting of exactly 128
        // levels is accepted, and 129 is refused.
        if (jsonNesting(text.str()) > kMaxJsonDepth) {
            problems.push_back(label + ": objects and lists nest deeper than " +
                               std::to_string(kMaxJsonDepth) + " levels");
            return std::nullopt;
        }
        try {
            return json::parse(text.str());
        } catch (const json::exception& e) {
            // A number beyond a double's range ("1e999") is an out_of_range error rather than a parse
            // error, and a problem of the file all the same.
            // nlohmann prefixes its messages with "[json.exception.parse_error.N] ". Its "last read" part
            // shows raw bytes, which in a file that is not UTF-8 would carry bytes of no character into
            // the log: that part is left out when it holds anything but ASCII.
            std::string what = e.what();
            std::size_t bracket = what.find("] ");
            if (bracket != std::string::npos) {
                what = what.substr(bracket + 2);
            }
            const std::size_t lastRead = what.find("; last read:");
            // The cast matters where char is signed: a byte such as 0xC3 would be negative there
            // and never compare as at least 0x80.
            if (lastRead != std::string::npos &&
                std::any_of(what.begin() + static_cast<std::ptrdiff_t>(lastRead), what.end(),
                            [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
                what.resize(lastRead);
            }
            problems.push_back(label + ": " + what);
            return std::nullopt;
        }
    }

    /// Marks a template as being built, so that it cannot include itself.
    void enterTemplate(const std::string& name) { m_templateStack.push_back(name); }

    /// Builds a file holding one object (a template) as a root of the scene or a child of `parent`.
    GameObject* buildTemplateRoot(const json& document, const std::string& label, Scene& scene,
                                  GameObject* parent) {
        // Each copy of a template gets a scope of its own, so two copies can use the same inner
        // paths without their references mixing.
        Scope& scope = m_scopes.emplace_back();
        // The empty parent path makes paths start at the template's own root even when the copy
        // hangs under a parent, so references in the file do not depend on where it is placed.
        return buildObject(document, scene, parent, scope, "", label, label);
    }

    // Builds one entry together with its children, which come back here through applyProperties.
    // An entry that cannot become an object adds a problem and gives nullptr.
    GameObject* buildObject(const json& entry, Scene& scene, GameObject* parent, Scope& scope,
                            const std::string& parentPath, const std::string& label,
                            const std::string& entryWhere) {
        if (!entry.is_object()) {
            problems.push_back(entryWhere + ": " + expectedFound("object", entry));
            return nullptr;
        }
        std::optional<std::string> name;
        // The name is checked before anything is created. A '/' is refused because paths join
        // names with it: an object called "A/B" could not be told from a B under A.
        if (auto it = entry.find("name"); it != entry.end()) {
            if (!it->is_string() || it->get_ref<const std::string&>().empty() ||
                it->get_ref<const std::string&>().find('/') != std::string::npos) {
                problems.push_back(entryWhere + ": name: " + expectedFound("object name without '/'", *it));
                return nullptr;
            }
            name = it->get<std::string>();
        }
        GameObject* object;
        if (auto it = entry.find("template"); it != entry.end()) {
            object = buildInstance(*it, scene, parent, entryWhere);
            if (object == nullptr) {
                return nullptr;
            }
            if (name) {
                // A name beside "template" renames the copy. This has to precede the path below,
                // so that the placing file knows the copy by its new name, while the template's
                // own scope keeps the path with the old one.
                object->setName(*name);
            }
        } else {
            if (!name) {
                // The nullptr becomes a JSON null, which stands for the absent name in the
                // message.
                problems.push_back(entryWhere + ": name: " + expectedFound("object name", nullptr));
                return nullptr;
            }
            object = &scene.createObject(*name);
            if (parent != nullptr) {
                object->transform().setParent(&parent->transform(), false);
            }
        }
        std::string path = parentPath + "/" + object->name();
        // A copy already has the children its template gave it, and this makes them reachable from
        // the placing file. Children listed in the entry itself are added later, so where the
        // paths are equal the template's child keeps the path.
        addSubtree(scope, *object, path);
        applyProperties(entry, *object, scene, scope, path, label);
        return object;
    }

    // Second pass, to be run once the objects are built. Values are written in the order they were
    // queued: a template's own fields come before the edits of the entry that placed it, so the
    // edit is the value that stays.
    void writeFields() {
        for (PendingField& p : m_pending) {
            // The try sits inside the loop, so a bad value costs one field and the others are
            // still written.
            try {
                p.field->write(*p.component, p.value, FieldContext{m_registry, *p.scope});
            } catch (const ValueError& e) {
                std::string problem =
                    p.where + ": " + p.type->name() + "." + p.field->name + e.where + ": " + e.message;
                // A broken template placed twice says so once.
                if (std::find(problems.begin(), problems.end(), problem) == problems.end()) {
                    problems.push_back(std::move(problem));
                }
            }
        }
        m_pending.clear();
    }

private:
    // Builds a copy of a named template. A nullptr result means that a problem was recorded,
    // either now or at an earlier placement of the same template.
    GameObject* buildInstance(const json& templateName, Scene& scene, GameObject* parent,
                              const std::string& entryWhere) {
        if (!templateName.is_string() ||
            !AssetNames::isPlainName(templateName.get_ref<const std::string&>())) {
            problems.push_back(entryWhere + ": template: " + expectedFound("template name", templateName));
            return nullptr;
        }
        const std::string& name = templateName.get_ref<const std::string&>();
        // The stack holds the templates open at this moment, so placing one twice side by side is
        // allowed. If A places B and B places A, the stack is A, B and the message shows "A -> B
        // -> A".
        for (const std::string& open : m_templateStack) {
            if (open == name) {
                std::string chain;
                for (const std::string& t : m_templateStack) {
                    chain += t + " -> ";
                }
                problems.push_back(entryWhere + ": template: \"" + name + "\" includes itself (" + chain +
                                   name + ")");
                return nullptr;
            }
        }
        std::filesystem::path file = m_loader.templateFile(name);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            problems.push_back(entryWhere + ": template: no template named \"" + name + "\"");
            return nullptr;
        }
        // Silent, because the problems were recorded at the first placement. A template with no
        // file never gets this far, so each place that names it is reported.
        if (m_broken.count(name) != 0) {
            return nullptr;
        }
        std::string templateLabel = "templates/" + name + ".json";
        auto cached = m_documents.find(name);
        // A failed read is stored too, as nullopt. Nested templates add entries to this map while
        // the document is in use, which works because std::map does not move its elements on
        // insertion.
        if (cached == m_documents.end()) {
            cached = m_documents.emplace(name, readFile(file, templateLabel)).first;
        }
        // Taken after the read, so the count covers building alone. A failed read has to be
        // recognised by the empty document instead, which is why the condition below tests both.
        std::size_t before = problems.size();
        GameObject* root = nullptr;
        if (cached->second) {
            // The name must be on the stack while the template's content is built and off again
            // afterwards, or a later placement of it would be taken for a self-inclusion.
            m_templateStack.push_back(name);
            root = buildTemplateRoot(*cached->second, templateLabel, scene, parent);
            m_templateStack.pop_back();
        }
        if (problems.size() != before || !cached->second) {
            // Reported once per build, however often the template is placed.
            m_broken.insert(name);
            return nullptr;
        }
        return root;
    }

    // Walks parents before children and siblings in order, which decides which of two equal paths
    // is kept by the scope.
    void addSubtree(Scope& scope, GameObject& object, const std::string& path) {
        scope.add(object, path);
        for (const auto& child : object.children()) {
            addSubtree(scope, *child, path + "/" + child->name());
        }
    }

    // Applies the keys of an entry to an object that already exists. nlohmann's json keeps object
    // keys sorted, so "children" come before "components", "edits" and "transform" whatever their
    // order in the file.
    void applyProperties(const json& entry, GameObject& object, Scene& scene, Scope& scope,
                         const std::string& path, const std::string& label) {
        const std::string where = label + ": " + path;
        FieldContext context{m_registry, scope};
        for (const auto& [key, value] : entry.items()) {
            // buildObject has already used these two; they are passed over here so that they are
            // not reported as unknown.
            if (key == "name" || key == "template") {
                continue;
            }
            if (key == "tag") {
                if (!value.is_string()) {
                    problems.push_back(where + ": tag: " + expectedFound("text", value));
                } else {
                    object.setTag(value.get<std::string>());
                }
            } else if (key == "layer") {
                // A value that is not text becomes -1 and so shares the message with a name that
                // gives a negative layer.
                int layer = value.is_string() ? Layers::nameToLayer(value.get_ref<const std::string&>()) : -1;
                if (layer < 0) {
                    problems.push_back(where + ": layer: " + expectedFound("layer name", value));
                } else {
                    object.setLayer(layer);
                }
            } else if (key == "active") {
                if (!value.is_boolean()) {
                    problems.push_back(where + ": active: " + expectedFound("bool", value));
                } else {
                    object.setActive(value.get<bool>());
                }
            } else if (key == "transform") {
                applyTransform(value, object, context, where);
            } else if (key == "components") {
                applyComponents(value, object, scope, where);
            } else if (key == "edits") {
                if (!entry.contains("template")) {
                    problems.push_back(where + ": edits: only a placed template has components to edit");
                    continue;
                }
                applyEdits(value, object, scope, where);
            } else if (key == "children") {
                if (!value.is_array()) {
                    problems.push_back(where + ": children: " + expectedFound("list", value));
                    continue;
                }
                for (std::size_t i = 0; i < value.size(); ++i) {
                    // The result is not needed: a refused child has recorded its problem, and its
                    // siblings are still built.
                    buildObject(value[i], scene, &object, scope, path, label,
                                where + ": children[" + std::to_string(i) + "]");
                }
            } else {
                // Unknown keys count as problems, so a misspelt key is reported and does not just
                // have no effect.
                problems.push_back(where + ": unknown key '" + key + "'");
            }
        }
    }

    void applyTransform(const json& value, GameObject& object, const FieldContext& context,
                        const std::string& where) {
        if (!value.is_object()) {
            problems.push_back(where + ": transform: " + expectedFound("object", value));
            return;
        }
        // Parts that are absent from the file are left alone: a placed template with only
        // "position" keeps the rotation and scale its template gave it.
        Transform& t = object.transform();
        for (const auto& [key, v] : value.items()) {
            glm::vec3 vector{0.0f};
            if (key != "position" && key != "rotation" && key != "scale") {
                problems.push_back(where + ": transform: unknown key '" + key + "'");
                continue;
            }
            try {
                // Written at once and not queued, since three numbers refer to no other object. On
                // a bad value the loop moves on and that part keeps what it had.
                ValueCodec<glm::vec3>::write(vector, v, context);
            } catch (const ValueError& e) {
                problems.push_back(where + ": transform." + key + ": " + e.message);
                continue;
            }
            if (key == "position") {
                t.setLocalPosition(vector);
            } else if (key == "rotation") {
                t.setLocalEulerAngles(vector);
            } else {
                t.setLocalScale(vector);
            }
        }
    }

    // Adds new components in list order. On a placed template they join the ones the template
    // brought; changing those is the work of applyEdits.
    void applyComponents(const json& list, GameObject& object, const Scope& scope, const std::string& where) {
        if (!list.is_array()) {
            problems.push_back(where + ": components: " + expectedFound("list", list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            std::string entryWhere = where + ": components[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                problems.push_back(entryWhere + ": " + expectedFound("object", entry));
                continue;
            }
            // A missing type is shown as JSON null in the message, and a type that is not text is
            // shown as what was found.
            auto typeIt = entry.find("type");
            if (typeIt == entry.end() || !typeIt->is_string()) {
                problems.push_back(
                    entryWhere + ": type: " +
                    expectedFound("component type name", typeIt == entry.end() ? json() : *typeIt));
                continue;
            }
            const std::string& typeName = typeIt->get_ref<const std::string&>();
            const ComponentType* type = m_registry.find(typeName);
            if (type == nullptr) {
                problems.push_back(where + ": unknown component type '" + typeName + "'");
                continue;
            }
            std::unique_ptr<Component> made = type->create();
            if (!made) {
                problems.push_back(where + ": component type '" + typeName +
                                   "' cannot be created from a file (it has no default constructor)");
                continue;
            }
            // Ownership moves to the object here, which leaves `made` empty, so the code below
            // works through the returned reference. The queued fields keep that component's
            // address until the second pass.
            Component& component = object.addComponent(std::move(made));
            for (const auto& [key, value] : entry.items()) {
                if (key == "type") {
                    continue;
                }
                // Takes effect during the first pass, before the component's fields have their
                // values from the file.
                if (key == "enabled") {
                    if (!value.is_boolean()) {
                        problems.push_back(where + ": " + typeName +
                                           ".enabled: " + expectedFound("bool", value));
                    } else {
                        component.setEnabled(value.get<bool>());
                    }
                } else if (key == "fields") {
                    queueFields(value, component, *type, scope, where);
                } else {
                    problems.push_back(where + ": " + typeName + ": unknown key '" + key + "'");
                }
            }
        }
    }

    /// Changes components a placed template brought: each edit names the object by its path inside
    /// the copy ("" or absent: the copy itself), the component by its registered type (the object's
    /// first component of that type or one derived from it), and the fields to write over the
    /// template's values, or whether it is enabled.
    void applyEdits(const json& list, GameObject& object, const Scope& scope, const std::string& where) {
        if (!list.is_array()) {
            problems.push_back(where + ": edits: " + expectedFound("list", list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& edit = list[i];
            std::string editWhere = where + ": edits[" + std::to_string(i) + "]";
            if (!edit.is_object()) {
                problems.push_back(editWhere + ": " + expectedFound("object", edit));
                continue;
            }
            GameObject* target = &object;
            if (auto it = edit.find("path"); it != edit.end()) {
                if (!it->is_string()) {
                    problems.push_back(editWhere + ": path: " + expectedFound("child path", *it));
                    continue;
                }
                const std::string& path = it->get_ref<const std::string&>();
                if (!path.empty()) {
                    // The path is followed from the copy through the live hierarchy and not looked
                    // up in the scope, so it is relative and does not include the copy's own name.
                    Transform* found = object.transform().find(path);
                    if (found == nullptr) {
                        problems.push_back(editWhere + ": path: the copy has no object at '" + path + "'");
                        continue;
                    }
                    target = &found->gameObject();
                }
            }
            auto typeIt = edit.find("type");
            if (typeIt == edit.end() || !typeIt->is_string()) {
                problems.push_back(
                    editWhere + ": type: " +
                    expectedFound("component type name", typeIt == edit.end() ? json() : *typeIt));
                continue;
            }
            const std::string& typeName = typeIt->get_ref<const std::string&>();
            const ComponentType* type = m_registry.find(typeName);
            if (type == nullptr) {
                problems.push_back(editWhere + ": unknown component type '" + typeName + "'");
                continue;
            }
            Component* component = nullptr;
            for (const auto& c : target->components()) {
                // A component whose type is not registered gives nullptr and is passed over; the
                // search ends at the first match.
                const ComponentType* own = m_registry.typeOf(*c);
                if (own != nullptr && own->isA(*type)) {
                    component = c.get();
                    break;
                }
            }
            if (component == nullptr) {
                problems.push_back(editWhere + ": " + target->name() + " has no " + typeName + " to edit");
                continue;
            }
            for (const auto& [key, value] : edit.items()) {
                if (key == "path" || key == "type") {
                    continue;
                }
                if (key == "enabled") {
                    if (!value.is_boolean()) {
                        problems.push_back(editWhere + ": " + typeName +
                                           ".enabled: " + expectedFound("bool", value));
                    } else {
                        component->setEnabled(value.get<bool>());
                    }
                } else if (key == "fields") {
                    // Field names are looked up on the type the edit names, even when the
                    // component found is of a type derived from it.
                    queueFields(value, *component, *type, scope, editWhere);
                } else {
                    problems.push_back(editWhere + ": unknown key '" + key + "'");
                }
            }
        }
    }

    // Checks field names now and leaves values for writeFields. An unknown name inside a template
    // therefore marks the template as broken, while a value that cannot be written shows up only
    // in the second pass.
    void queueFields(const json& fields, Component& component, const ComponentType& type, const Scope& scope,
                     const std::string& where) {
        if (!fields.is_object()) {
            problems.push_back(where + ": " + type.name() + ".fields: " + expectedFound("object", fields));
            return;
        }
        for (const auto& [name, value] : fields.items()) {
            const FieldInfo* field = type.findField(name);
            if (field == nullptr) {
                problems.push_back(where + ": " + type.name() + " has no field '" + name + "'");
                continue;
            }
            m_pending.push_back({&component, &type, field, value, &scope, where});
        }
    }

    const SceneFileLoader& m_loader;
    const ComponentRegistry& m_registry;
    // A deque, because adding at its end leaves earlier elements where they are. Queued fields and
    // the builders of outer templates hold addresses of scopes while nested templates add more; a
    // vector could move them.
    std::deque<Scope> m_scopes;
    // The order matters, since a later value for the same field replaces an earlier one.
    std::vector<PendingField> m_pending;
    // Names from the outermost open template to the innermost. It is empty while a scene's own
    // entries are read.
    std::vector<std::string> m_templateStack;
    // Templates whose reading or building recorded a problem; they are not built again in this
    // Build.
    std::set<std::string> m_broken;
    // Each template file is parsed once per build, however many copies are placed; nullopt marks
    // one that could not be read.
    std::map<std::string, std::optional<json>> m_documents;
};

}  // namespace

// Keeps the address of the registry, which must outlive the loader.
SceneFileLoader::SceneFileLoader(std::filesystem::path assetsDir, const ComponentRegistry& registry)
    : m_assetsDir(std::move(assetsDir)), m_registry(&registry) {}

// A scene folder that has been set replaces the whole "scenes" folder: "Main" is then <scene
// folder>/Main.scene.json, and otherwise scenes/Main.scene.json under the assets folder.
std::filesystem::path SceneFileLoader::sceneFile(const std::string& name) const {
    return (m_sceneFolder.empty() ? m_assetsDir / "scenes" : m_sceneFolder) / (name + ".scene.json");
}

std::filesystem::path SceneFileLoader::templateFile(const std::string& name) const {
    return m_assetsDir / "templates" / (name + ".json");
}

// An empty list means that the scene was built without problems. A bad entry does not stop the
// rest, so one call can report several.
std::vector<std::string> SceneFileLoader::buildScene(const std::string& name, Scene& scene) const {
    if (!AssetNames::isPlainName(name)) {
        return {AssetNames::refusedSceneName(name)};
    }
    Build build(*this, *m_registry);
    std::string label = name + ".scene.json";
    std::optional<json> document = build.readFile(sceneFile(name), label);
    if (!document) {
        // The move is spelled out because a member of a local object is not moved on return by
        // itself.
        return std::move(build.problems);
    }
    if (!document->is_object()) {
        return {label + ": " + expectedFound("object with \"objects\"", *document)};
    }
    // Shared by the objects of the scene file, so one can refer to another in a different tree.
    // Queued fields point to it, so it has to live until writeFields below.
    Scope scope;
    for (const auto& [key, value] : document->items()) {
        if (key != "objects") {
            build.problems.push_back(label + ": unknown key '" + key + "'");
            continue;
        }
        if (!value.is_array()) {
            build.problems.push_back(label + ": objects: " + expectedFound("list", value));
            continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            build.buildObject(value[i], scene, nullptr, scope, "", label,
                              label + ": objects[" + std::to_string(i) + "]");
        }
    }
    // Runs after the whole list is built, so the first object can refer to the last.
    build.writeFields();
    return std::move(build.problems);
}

// The name is checked before it becomes part of a file path, and it is passed on so that the
// template cannot place itself.
GameObject* SceneFileLoader::buildTemplate(const std::string& name, Scene& scene,
                                           std::vector<std::string>& problems) const {
    if (!AssetNames::isPlainName(name)) {
        problems.push_back("Template name '" + name +
                           "' refused: a template name has only letters, digits, '-', '_' and spaces");
        return nullptr;
    }
    return buildTemplateFile(templateFile(name), "templates/" + name + ".json", scene, problems, name);
}

GameObject* SceneFileLoader::buildTemplateFile(const std::filesystem::path& file, const std::string& label,
                                               Scene& scene, std::vector<std::string>& problems) const {
    // With no template name the stack starts empty. If the file is itself a named template that
    // places itself, this is noticed one level further in, when the placed copy names it again.
    return buildTemplateFile(file, label, scene, problems, {});
}

GameObject* SceneFileLoader::buildTemplateFile(const std::filesystem::path& file, const std::string& label,
                                               Scene& scene, std::vector<std::string>& problems,
                                               const std::string& templateName) const {
    Build build(*this, *m_registry);
    if (!templateName.empty()) {
        build.enterTemplate(templateName);
    }
    std::optional<json> document = build.readFile(file, label);
    GameObject* root = nullptr;
    if (document) {
        root = build.buildTemplateRoot(*document, label, scene, nullptr);
        build.writeFields();
    }
    // Adds to the caller's list and keeps what was already in it.
    problems.insert(problems.end(), build.problems.begin(), build.problems.end());
    // Decided by this build's own problems, so entries already in the caller's list do not turn a
    // good result into nullptr.
    return build.problems.empty() ? root : nullptr;
}

}  // namespace engine::content
