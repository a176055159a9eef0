/*
 * Feeds JSON object descriptions to ParseObjectDesc and checks that excessive nesting and
 * out-of-range values come back as errors naming the file and the place in the data. The fixture
 * registers one component type, and its Read helper turns a parse into a string that is empty on
 * success, so the tests only compare or search text. No object is instantiated.
 */
#include "engine/scene/ObjectDesc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sized : engine::Component {
    int count = 0;
    float size = 1.0f;
};

class ObjectDescLimitsTest : public ::testing::Test {
protected:
    engine::ComponentRegistry registry;
    void SetUp() override {
        // Range applies to the field registered just before it, size. The count field has no range
        // of its own and is bounded only by what an int can hold, which the 1e12 case exceeds.
        registry.Register<Sized>("Sized")
            .Field("count", &Sized::count)
            .Field("size", &Sized::size)
            .Range(0, 1000);
    }
    // The error message, empty when the data reads.
    std::string Read(const nlohmann::json& json) {
        engine::ObjectDesc desc;
        engine::DescError error;
        return engine::ParseObjectDesc(json, registry, "Prefabs/Deep.prefab.json", desc, error)
                   ? std::string()
                   : error.message;
    }
};

// Parsed, not built: copying a deep value recurses.
nlohmann::json Nested(int depth) {
    std::string text;
    // Wraps the leaf in depth parents, so the longest path has depth + 1 objects: Nested(2) is n,
    // n, leaf.
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return nlohmann::json::parse(text);
}

TEST_F(ObjectDescLimitsTest, NestingIsBoundedWithAnErrorNamingTheFile) {
    // One wrapper below the limit puts exactly kMaxObjectDepth objects on the path, the most that
    // still reads. One more is refused, and so is a far deeper input.
    EXPECT_EQ(Read(Nested(engine::kMaxObjectDepth - 1)), "");
    for (int depth : {engine::kMaxObjectDepth, 20000}) {
        const nlohmann::json deep = Nested(depth);
        const std::string error = Read(deep);
        EXPECT_NE(error.find("Prefabs/Deep.prefab.json: root"), std::string::npos) << error;
        EXPECT_NE(error.find("nest deeper than 100 levels"), std::string::npos) << error;
    }
}

TEST_F(ObjectDescLimitsTest, ValuesOutOfRangeAreRefusedWithFileFieldAndValue) {
    struct Case {
        nlohmann::json object;
        std::string expected;  // a part of the message; empty: reads
    };
    auto with = [](const char* field, nlohmann::json value) {
        return nlohmann::json{{"name", "o"},
                              {"components", {{{"type", "Sized"}, {"fields", {{field, std::move(value)}}}}}}};
    };
    // Layers 0 and 31 are both inside the range. A value stored as floating point is echoed that
    // way, hence 1000000000000.0 for 1e12, while whole numbers such as -1 keep their plain form.
    const Case cases[] = {
        {{{"name", "o"}, {"layer", 31}}, ""},
        {{{"name", "o"}, {"layer", 99}}, "root.layer: layer 99 is out of range 0..31"},
        {{{"name", "o"}, {"layer", -1}}, "root.layer: layer -1 is out of range 0..31"},
        {{{"name", "o"}, {"layer", 1e12}}, "root.layer: layer 1000000000000.0 is out of range 0..31"},
        {{{"name", "o"}, {"layer", 2.5}}, "root.layer: layer 2.5 is not a whole number"},
        {{{"name", "o"}, {"layer", "UI"}}, "root.layer: a layer must be a number"},
        {with("size", 1000), ""},
        {with("size", -3), "root.components[0].Sized.size: -3 is out of range 0..1000"},
        {with("size", 20000), "root.components[0].Sized.size: 20000 is out of range 0..1000"},
        {with("count", 1e12), "root.components[0].Sized.count: 1000000000000.0 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.dump());
        const std::string error = Read(c.object);
        if (c.expected.empty()) {
            EXPECT_EQ(error, "");
        } else {
            // Searching for file and location as one string also checks that the location follows
            // the file name directly.
            EXPECT_NE(error.find("Prefabs/Deep.prefab.json: " + c.expected), std::string::npos) << error;
        }
    }
}

}  // namespace
