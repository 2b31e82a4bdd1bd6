/*
 * Tests loading of resources by path, with the kind chosen by the requested type. A load checks
 * the path, finds a file under the Resources folder, runs the loader of that kind and keeps the
 * result, so asking again gives the same object. The load calls are static, yet each test first
 * creates an Engine and installs content for them to work on. The last test ties resources to
 * component fields, which are written and read as paths.
 */
#include "engine/content/resources.h"

#include <gtest/gtest.h>

#include "engine/content/content_setup.h"
#include "engine/content/template_asset.h"
#include "engine/content/text_asset.h"
#include "engine/content/texture.h"
#include "engine/core/log.h"
#include "tests/engine/content/test_components.h"

using engine::Engine;
using engine::LogCapture;
using engine::LogLevel;
using engine::content::Resource;
using engine::content::Resources;
using engine::content::TemplateAsset;
using engine::content::TextAsset;
using engine::content::Texture;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(STILLSHOT_TEST_DATA) / "fixtures" / "assets";

class TestClip : public Resource {
public:
    // Joins the type to its loader: load<TestClip> finds the loader that was registered under this
    // same text.
    static constexpr std::string_view kKind = "test-clip";
    explicit TestClip(std::size_t size) : bytes(size) {}
    std::size_t bytes;
};

}  // namespace

TEST(Resources, loads_pictures_texts_and_templates_by_path_and_keeps_them) {
    content_test::testRegistry();
    Engine engine;
    engine::content::installContent(engine, kAssets);

    std::shared_ptr<Texture> dot = Resources::load<Texture>("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width(), 2);
    EXPECT_EQ(dot->height(), 1);
    // Four bytes a pixel in the order red, green, blue, alpha: 2 * 1 * 4 = 8 bytes, an opaque red
    // pixel and a blue one with alpha 128.
    EXPECT_EQ(dot->rgba(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    // With or without the extension the same object comes back, so the two spellings share one
    // copy.
    EXPECT_EQ(Resources::load<Texture>("Dot.png"), dot);

    std::shared_ptr<TextAsset> tiers = Resources::load<TextAsset>("CountryTiers");
    ASSERT_NE(tiers, nullptr);
    EXPECT_EQ(tiers->text(), R"([{"country": "NO", "tier": 1}])");
    EXPECT_EQ(Resources::load<TextAsset>("CountryTiers"), tiers);

    std::shared_ptr<TemplateAsset> laser = Resources::load<TemplateAsset>("LaserPointObject");
    ASSERT_NE(laser, nullptr);
    engine::GameObject& placed = laser->instantiate();
    EXPECT_EQ(placed.name(), "LaserPoint");
    ASSERT_NE(placed.getComponent<content_test::Button>(), nullptr);
    EXPECT_EQ(placed.getComponent<content_test::Button>()->label, "laser");
    // Placing makes a separate object, so changes to the placed one do not reach the template's
    // own root.
    EXPECT_NE(&placed, &laser->root());
}

TEST(Resources, a_registered_loader_reads_its_kind_once) {
    Engine engine;
    engine::content::installContent(engine, kAssets);
    int reads = 0;
    // The requested path has no extension, so the ones listed here are used to find the file,
    // which is Shot.wav. reads is captured by reference to count the loader's runs.
    Resources::registerLoader(std::string(TestClip::kKind), {".ogg", ".wav"},
                              [&](const engine::content::ResourceRequest& request, std::string&) {
                                  ++reads;
                                  EXPECT_EQ(request.label, "Resources/Sounds/Shot.wav");
                                  return std::make_shared<TestClip>(std::filesystem::file_size(request.file));
                              });
    std::shared_ptr<TestClip> shot = Resources::load<TestClip>("Sounds/Shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->bytes, 15u);
    EXPECT_EQ(Resources::load<TestClip>("Sounds/Shot"), shot);
    EXPECT_EQ(reads, 1);
}

TEST(Resources, refuses_unsafe_paths_and_reports_what_is_missing_or_unreadable) {
    Engine engine;
    engine::content::installContent(engine, kAssets);
    // Starts with the closing quote because the refused path is put in front of it.
    const std::string rule =
        "' refused: a resource path is names of letters, digits, '-', '_', '.' and spaces "
        "joined by '/'";
    // Characters alone do not decide it: a dot is allowed within a name, yet "." and ".." as whole
    // names are refused. So are empty names, which covers the double slash, the leading slash and
    // the empty path.
    for (std::string path :
         {"../scenes/build", "/etc/passwd", "Sounds//Shot", "./Dot", "Sounds/../Dot", "", "C:\\x"}) {
        // A new capture for each path, so a message logged for an earlier path cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(Resources::load<TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(log.has(LogLevel::Error, "Resource path '" + path + rule)) << path;
    }
    LogCapture log;
    EXPECT_EQ(Resources::load<TextAsset>("Nope"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "Resource 'Nope' (text) not found in Resources"));
    EXPECT_EQ(Resources::load<Texture>("Broken"), nullptr);
    EXPECT_TRUE(log.has(
        LogLevel::Error,
        "Resource 'Broken' not loaded: Resources/Broken.png: not a readable picture (unknown image type)"));
    // The test above loads this same sound path, so the missing loader, not a missing file, is the
    // reason for the failure.
    EXPECT_EQ(engine.findSystem<Resources>()->loadKind("clip-nobody-loads", "Sounds/Shot"), nullptr);
    EXPECT_TRUE(
        log.has(LogLevel::Error,
                "Resource 'Sounds/Shot' not loaded: no loader for resources of kind 'clip-nobody-loads'"));
}

namespace {

class Poster : public engine::Component {
public:
    std::shared_ptr<const Texture> picture;
    std::vector<std::shared_ptr<const TemplateAsset>> props;
};

}  // namespace

TEST(Resources, a_resource_field_is_written_as_its_path_and_read_back_as_the_path_it_was_loaded_by) {
    engine::content::ComponentRegistry& registry = content_test::testRegistry();
    registry.type<Poster>("Poster").fields(ENGINE_MEMBERS(Poster, picture, props));
    Engine engine;
    engine::content::installContent(engine, kAssets);
    Poster& poster = engine.createObject("Wall").addComponent<Poster>();

    EXPECT_EQ(registry.setField(poster, "picture", "Dot.png"), "");
    EXPECT_EQ(poster.picture, Resources::load<Texture>("Dot"));
    // The field gives back the spelling it was loaded by, and the load of "Dot" just above, which
    // returns the same object, does not change that.
    EXPECT_EQ(registry.getField(poster, "picture").value, "Dot.png");
    EXPECT_EQ(registry.setField(poster, "props", {"LaserPointObject", nullptr}), "");
    ASSERT_EQ(poster.props.size(), 2u);
    EXPECT_EQ(poster.props[0], Resources::load<TemplateAsset>("LaserPointObject"));
    EXPECT_EQ(poster.props[1], nullptr);
    EXPECT_EQ(registry.getField(poster, "props").value, nlohmann::json({"LaserPointObject", nullptr}));

    // A value of the wrong type is an error and keeps the old picture. Empty text is a valid way
    // to clear the field, which then reads as null.
    EXPECT_EQ(registry.setField(poster, "picture", 5), "Poster.picture: expected asset path, found 5");
    EXPECT_EQ(poster.picture, Resources::load<Texture>("Dot"));
    EXPECT_EQ(registry.setField(poster, "picture", ""), "");
    EXPECT_EQ(poster.picture, nullptr);
    EXPECT_EQ(registry.getField(poster, "picture").value, nullptr);

    // A path that loads nothing leaves the field empty and says why in the log.
    LogCapture log;
    EXPECT_EQ(registry.setField(poster, "picture", "Nope"), "");
    EXPECT_EQ(poster.picture, nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "Resource 'Nope' (texture) not found in Resources"));
}
