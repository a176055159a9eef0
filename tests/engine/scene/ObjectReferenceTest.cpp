// Reference fields between objects of one tree: read from data, resolved on instantiation,
// and carried through copies of live objects.

#include "engine/log/Log.h"
#include "engine/scene/ObjectDesc.h"
#include "engine/scene/ObjectPlan.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::Handle;
using engine::World;

struct Marker : Component {
    int id = 0;
};

// Holds one reference of each kind: an object, a component by handle, a component by pointer.
struct Link : Component {
    Handle<GameObject> target;
    Handle<Marker> marker;
    // The pointer is private, so the registry reaches it through this getter and setter instead of
    // a member pointer.
    [[nodiscard]] Marker* Raw() const { return raw_; }
    void SetRaw(Marker* m) { raw_ = m; }
    // Instantiate has already returned when a test can look, so Awake itself has to record whether
    // the handles were set by then.
    bool targetSetInAwake = false;
    bool markerSetInAwake = false;
    void Awake() override {
        targetSetInAwake = static_cast<bool>(target);
        markerSetInAwake = static_cast<bool>(marker);
    }

private:
    Marker* raw_ = nullptr;
};

class ObjectReferenceTest : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        world.CreateEmptyScene("Test");
        world.Registry().Register<Marker>("Marker").Field("id", &Marker::id);
        world.Registry()
            .Register<Link>("Link")
            .Reference("target", &Link::target)
            .Reference("marker", &Link::marker)
            .Reference("raw", &Link::Raw, &Link::SetRaw);
    }

    engine::ObjectDesc Parse(const nlohmann::json& j) {
        engine::ObjectDesc desc;
        engine::DescError error;
        // A failed expectation does not stop the test, so on bad data the caller gets whatever was
        // filled in. Use this only for data that should read; the malformed cases call
        // ParseObjectDesc themselves.
        EXPECT_TRUE(engine::ParseObjectDesc(j, world.Registry(), "Turret.json", desc, error))
            << error.message;
        return desc;
    }

    // A root whose link points down the tree (and at a component made after it), and a child
    // whose link points back up at the root.
    static nlohmann::json Turret(const nlohmann::json& rootLink) {
        // The tree is Turret (Link, Marker 1), Barrel (Link), Tip (Marker 3). An empty ref names
        // the root of the tree, not the object holding the link, so Barrel's target is Turret.
        // Link comes first among the root's components, which gives error paths their
        // components[0] and puts the root's Marker after the link that may refer to it.
        return {{"name", "Turret"},
                {"components",
                 {{{"type", "Link"}, {"fields", rootLink}}, {{"type", "Marker"}, {"fields", {{"id", 1}}}}}},
                {"children",
                 {{{"name", "Barrel"},
                   {"components", {{{"type", "Link"}, {"fields", {{"target", {{"ref", ""}}}}}}}},
                   {"children",
                    {{{"name", "Tip"}, {"components", {{{"type", "Marker"}, {"fields", {{"id", 3}}}}}}}}}}}}};
    }
};

TEST_F(ObjectReferenceTest, EachInstanceOfATemplatePointsIntoItsOwnTreeBeforeAwake) {
    // All three references name something that comes later in the data, so they can be resolved
    // only once the objects and components they name exist, yet still before Awake.
    const auto desc = Parse(Turret({{"target", {{"ref", "Barrel/Tip"}}},
                                    {"marker", {{"ref", ""}, {"component", "Marker"}}},
                                    {"raw", {{"ref", "Barrel/Tip"}, {"component", "Marker"}}}}));
    GameObject& a = world.Instantiate(desc);
    GameObject& b = world.Instantiate(desc);
    for (GameObject* copy : {&a, &b}) {
        auto* link = copy->GetComponent<Link>();
        ASSERT_NE(link, nullptr);
        GameObject* tip = copy->Find("Barrel/Tip");
        EXPECT_EQ(link->target.Get(), tip);
        EXPECT_EQ(link->marker.Get(), copy->GetComponent<Marker>());
        EXPECT_EQ(link->Raw(), tip->GetComponent<Marker>());
        EXPECT_TRUE(link->targetSetInAwake);
        EXPECT_TRUE(link->markerSetInAwake);
        EXPECT_EQ(copy->Find("Barrel")->GetComponent<Link>()->target.Get(), copy);
    }
    // Both instances come from one description, so equal targets would mean that a reference
    // leaked from one tree into the other.
    EXPECT_NE(a.GetComponent<Link>()->target.Get(), b.GetComponent<Link>()->target.Get());
}

TEST_F(ObjectReferenceTest, MalformedReferencesAreDataErrorsNamingFileAndField) {
    struct Case {
        nlohmann::json fields;
        const char* field;
    };
    // An object reference is an object with a string "ref" and no "component"; a component
    // reference needs both, with a registered type. The cases break this in turn: a bare string, a
    // number as ref, a wrong key, a component on an object field, a missing component, an unknown
    // type and an extra key.
    const std::vector<Case> cases = {
        {{{"target", "Barrel"}}, "target"},
        {{{"target", {{"ref", 3}}}}, "target"},
        {{{"target", {{"path", "Barrel"}}}}, "target"},
        {{{"target", {{"ref", "Barrel"}, {"component", "Marker"}}}}, "target"},
        {{{"marker", {{"ref", "Barrel"}}}}, "marker"},
        {{{"marker", {{"ref", "Barrel"}, {"component", "Nope"}}}}, "marker"},
        {{{"raw", {{"ref", "Barrel"}, {"component", "Marker"}, {"index", 1}}}}, "raw"},
    };
    for (const auto& c : cases) {
        engine::ObjectDesc desc;
        engine::DescError error;
        EXPECT_FALSE(engine::ParseObjectDesc(Turret(c.fields), world.Registry(), "Turret.json", desc, error))
            << c.fields.dump();
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to begin with the file, the path and the field.
        EXPECT_EQ(
            error.message.rfind(std::string("Turret.json: root.components[0].Link.") + c.field + ": ", 0), 0u)
            << error.message;
    }
    // null leaves the field as the component made it
    const auto desc = Parse(Turret({{"target", nullptr}}));
    EXPECT_FALSE(world.Instantiate(desc).GetComponent<Link>()->target);
}

TEST_F(ObjectReferenceTest, AnUnresolvedReferenceLogsTemplateAndFieldAndTheRestBuilds) {
    // Each reference is well formed and passes parsing; the failure shows only against the built
    // tree. The target's path leads nowhere, the marker's object exists but has no Marker, and raw
    // finds the root's Link where the field takes a Marker.
    const auto desc = Parse(Turret({{"target", {{"ref", "Barrel/Nope"}}},
                                    {"marker", {{"ref", "Barrel"}, {"component", "Marker"}}},
                                    {"raw", {{"ref", ""}, {"component", "Link"}}}}));
    // Opened before Instantiate so that the messages of the build are captured.
    engine::LogCapture log;
    GameObject& copy = world.Instantiate(desc);
    // The text after "on" is the path of the object holding the reference, and the empty path is
    // the root.
    EXPECT_TRUE(log.Contains(
        "Instantiate \"Turret\" (Turret.json): reference Link.target on \"\": no object at \"Barrel/Nope\"; "
        "left unset"));
    EXPECT_TRUE(
        log.Contains("Instantiate \"Turret\" (Turret.json): reference Link.marker on \"\": \"Barrel\" has no "
                     "Marker; left unset"));
    EXPECT_TRUE(
        log.Contains("Instantiate \"Turret\" (Turret.json): reference Link.raw on \"\": \"\" is not of the "
                     "field's type; left unset"));
    auto* link = copy.GetComponent<Link>();
    EXPECT_FALSE(link->target);
    EXPECT_FALSE(link->marker);
    EXPECT_EQ(link->Raw(), nullptr);
    // The failures stay with their own fields: Tip still has its data, and Barrel's link up to the
    // root is resolved.
    EXPECT_EQ(copy.Find("Barrel/Tip")->GetComponent<Marker>()->id, 3);
    EXPECT_EQ(copy.Find("Barrel")->GetComponent<Link>()->target.Get(), &copy);
    world.Step(1.0f / 30.0f);  // the game goes on
}

TEST_F(ObjectReferenceTest, ACopyKeepsInsideReferencesInsideAndOutsideOnesOutside) {
    GameObject& outside = world.CreateGameObject("Depot");
    Marker& outsideMarker = outside.AddComponent<Marker>();
    GameObject& rig = world.CreateGameObject("Rig");
    Link& link = rig.AddComponent<Link>();
    GameObject& arm = rig.CreateChild("Arm");
    Marker& armMarker = arm.AddComponent<Marker>();
    armMarker.id = 5;
    // The rig's link now has two references into its own tree, the arm and the arm's marker, and
    // one out of it, to the marker on Depot. The arm's link points back up at the rig.
    link.target = &arm;
    link.marker = &outsideMarker;
    link.SetRaw(&armMarker);
    Link& armLink = arm.AddComponent<Link>();
    armLink.target = &rig;

    GameObject& copy = world.Instantiate(rig);
    auto* copied = copy.GetComponent<Link>();
    GameObject* copiedArm = copy.Find("Arm");
    ASSERT_NE(copiedArm, nullptr);
    // References inside the tree are moved to the matching object of the copy, while the outside
    // marker keeps the address of the original.
    EXPECT_EQ(copied->target.Get(), copiedArm);
    EXPECT_EQ(copied->Raw(), copiedArm->GetComponent<Marker>());
    EXPECT_EQ(copied->Raw()->id, 5);
    EXPECT_EQ(copied->marker.Get(), &outsideMarker);
    EXPECT_EQ(copiedArm->GetComponent<Link>()->target.Get(), &copy);

    // The arm alone: its link to the rig now points out of the copied tree.
    GameObject& armCopy = world.Instantiate(arm);
    EXPECT_EQ(armCopy.GetComponent<Link>()->target.Get(), &rig);

    // The saved form writes inside references as paths and outside ones as null.
    const auto json = engine::ObjectDescToJson(engine::DescribeObject(rig, world.Registry()));
    // Link is the rig's only component, hence index 0.
    const auto& fields = json["components"][0]["fields"];
    EXPECT_EQ(fields["target"], nlohmann::ordered_json({{"ref", "Arm"}}));
    // Equality of ordered_json depends on the order of the keys. Parsing the text again as plain
    // json, which sorts them, leaves that order out of the comparison.
    EXPECT_EQ(nlohmann::json::parse(fields["raw"].dump()),
              nlohmann::json({{"ref", "Arm"}, {"component", "Marker"}}));
    EXPECT_TRUE(fields["marker"].is_null());

    // An outside target destroyed before the copy is made leaves the field unset.
    const auto desc = engine::DescribeObject(rig, world.Registry());
    // The description was taken while Depot still existed, so it was made with a live outside
    // reference. The Step lets the destruction go through before the copy is made.
    world.Destroy(outside);
    world.Step(1.0f / 30.0f);
    EXPECT_FALSE(world.Instantiate(desc).GetComponent<Link>()->marker);
}

}  // namespace

namespace {

TEST_F(ObjectReferenceTest, APlanOutlivesItsDataAndBuildsEachTreeWithItsOwnReferences) {
    // The description is local to the lambda and is destroyed when it returns, so a plan that kept
    // pointers into it would be left dangling before the first build.
    engine::ObjectPlan plan = [&] {
        const auto desc = Parse(Turret({{"target", {{"ref", "Barrel/Tip"}}},
                                        {"marker", {{"ref", "Barrel"}, {"component", "Marker"}}},
                                        {"raw", {{"ref", "Barrel/Tip"}, {"component", "Marker"}}}}));
        return engine::ObjectPlan::Compile(desc, world.Registry());
    }();
    engine::LogCapture log;
    GameObject& a = world.Instantiate(plan);
    GameObject& b = world.Instantiate(plan);
    // The instance gets "(Clone)" after its name, while the log messages below still use the
    // template's plain "Turret".
    EXPECT_EQ(a.Name(), "Turret(Clone)");
    for (GameObject* copy : {&a, &b}) {
        auto* link = copy->GetComponent<Link>();
        GameObject* tip = copy->Find("Barrel/Tip");
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(link->target.Get(), tip);
        EXPECT_EQ(link->Raw(), tip->GetComponent<Marker>());
        EXPECT_EQ(tip->GetComponent<Marker>()->id, 3);
        EXPECT_TRUE(link->targetSetInAwake);
    }
    // The unresolved one is reported by every build, as building from the data does.
    const std::string missing =
        "Instantiate \"Turret\" (Turret.json): reference Link.marker on \"\": \"Barrel\" has no Marker; left "
        "unset";
    // The capture starts after Compile, so the count covers the two builds alone, one message
    // each.
    EXPECT_EQ(log.Count(missing), 2u);
}

TEST_F(ObjectReferenceTest, ACopyPointsAtTheVeryObjectItsOriginalPointsAtAmongNamesakes) {
    // Both children have the same name, so the path "Soldier" cannot tell them apart. The copy has
    // to match objects by their place in the tree: the second child, with id 2, must map to
    // Child(1) and not to the first.
    GameObject& squad = world.CreateGameObject("Squad");
    GameObject& first = squad.CreateChild("Soldier");
    GameObject& second = squad.CreateChild("Soldier");
    first.AddComponent<Marker>().id = 1;
    Marker& secondMarker = second.AddComponent<Marker>();
    secondMarker.id = 2;
    Link& link = squad.AddComponent<Link>();
    link.target = &second;
    link.SetRaw(&secondMarker);

    GameObject& copy = world.Instantiate(squad);
    auto* copied = copy.GetComponent<Link>();
    ASSERT_EQ(copy.ChildCount(), 2u);
    EXPECT_EQ(copied->target.Get(), &copy.Child(1));
    // An assertion, not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(copied->Raw(), nullptr);
    EXPECT_EQ(copied->Raw()->id, 2);
}

TEST_F(ObjectReferenceTest, ACopyPlacedInsideItsOriginalCopiesTheOriginalAsItWas) {
    GameObject& rig = world.CreateGameObject("Rig");
    GameObject& arm = rig.CreateChild("Arm");
    arm.AddComponent<Marker>().id = 4;
    rig.AddComponent<Link>().target = &arm;
    engine::InstantiateOptions inside;
    // The copy is attached under an object that is itself being copied. If the children were read
    // after attaching, the copy would find itself among them.
    inside.parent = &arm;
    GameObject& copy = world.Instantiate(rig, inside);
    EXPECT_EQ(copy.Parent(), &arm);
    // The result is Rig, Arm, copy, copied Arm: the original arm gains just the copy, and the
    // copied arm has no children because the original had none when the copying began.
    EXPECT_EQ(arm.ChildCount(), 1u);
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_EQ(copy.Child(0).ChildCount(), 0u);  // no copy of the copy
    EXPECT_EQ(copy.Child(0).GetComponent<Marker>()->id, 4);
    EXPECT_EQ(copy.GetComponent<Link>()->target.Get(), &copy.Child(0));
}

}  // namespace
