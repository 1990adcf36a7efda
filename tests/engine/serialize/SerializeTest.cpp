/*
 * Checks the path from JSON content to live objects and back: enums, data assets, scenes,
 * templates and the registries that map a "$type" name to a class. The Sample namespace declares
 * and registers small asset and component classes, and the Serialize fixture points the content
 * folder at the fixture files they are loaded from. The success tests load or instantiate content
 * and inspect the objects; the failure tests build broken documents in place and compare the
 * ContentError text, which has to lead a content author to the file, the JSON path and the rule.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/behaviour/StockTasks.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Enum.h"
#include "engine/serialize/Instantiate.h"
#include "engine/serialize/SceneIO.h"
#include "engine/serialize/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace Sample {

// No name has the value 2, which leaves a gap for testing how an unnamed value prints.
AQ_ENUM(Kind, int, Alpha = 0, Beta = 1, Gamma = 3)

class SampleAsset : public Engine::DataAsset {
    AQ_ASSET(SampleAsset, Engine::DataAsset)
    float Hp_ = 0;
    std::vector<float> Speeds_;
    Kind Kind_ = Kind::Alpha;
    // The JSON keys drop the trailing underscore, so Hp_ is read from "Hp". A field without
    // AQ_OPTIONAL has to be present in each asset document, subclasses included.
    AQ_FIELDS(Hp_, AQ_OPTIONAL(Speeds_), AQ_OPTIONAL(Kind_))
public:
    float Hp() const { return Hp_; }
    const std::vector<float>& Speeds() const { return Speeds_; }
    void Validate(const Engine::AssetValidation& v) const override {
        // Zero passes. The "Hp" given here is printed as it stands in the error, after the file or
        // JSON path of the asset being read.
        v.Require(Hp_ >= 0, "Hp", "must not be negative");
    }
};

// Adds one required and one optional field to those inherited, so a valid document needs both "Hp"
// and "Extra".
class SpecialAsset : public SampleAsset {
    AQ_ASSET(SpecialAsset, SampleAsset)
    std::string Extra_;
    // Held as the base class, so it can also take an asset of a subclass.
    std::shared_ptr<const SampleAsset> Child_;
    AQ_FIELDS(Extra_, AQ_OPTIONAL(Child_))
public:
    const std::string& Extra() const { return Extra_; }
    const std::shared_ptr<const SampleAsset>& Child() const { return Child_; }
};

/// An asset of another branch: never accepted where a SampleAsset is asked for.
class UnrelatedAsset : public Engine::DataAsset {
    AQ_ASSET(UnrelatedAsset, Engine::DataAsset)
    int Size_ = 0;
    AQ_FIELDS(Size_)
};

// A record used as a list element inside a component, with no "$type" of its own.
struct Row {
    int Id = 0;
    std::string Label;
    AQ_RECORD(Row, Id, Label)
};

// Holds one field of each kind the reader and writer are tested with: plain values, an enum, a
// vector, an asset, a list of records, and references to objects and components. Its JSON keys
// keep the leading underscore, as in "_count".
class Sample : public Engine::Behaviour {
    AQ_COMPONENT(Sample, Engine::Behaviour)
public:
    int _count = 0;
    std::string _name;
    Engine::Color _color;
    Kind _kind = Kind::Alpha;
    Engine::Vector3 _offset{0.0f};
    std::shared_ptr<const SampleAsset> _asset;
    std::vector<Row> _rows;
    Engine::Ref<Engine::Transform> _target;
    // Refers to the component itself in the template tests, which shows whether a copy points at
    // its own component or still at the original's.
    Engine::Ref<Sample> _self;
    std::vector<Engine::Ref<Sample>> _others;
    Engine::AnimationCurve _curve;
    AQ_FIELDS(_count, _name, _color, _kind, _offset, _asset, _rows, _target, _self, _others, _curve)
public:
    // Left out of AQ_FIELDS, so it is neither read nor saved and counts only the Awake calls of
    // this instance.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

// These put the classes under their "$type" names. RegistryDeathTest builds the same registrars a
// second time and relies on these names being taken already.
AQ_REGISTER_ASSET(SampleAsset)
AQ_REGISTER_ASSET(SpecialAsset)
AQ_REGISTER_ASSET(UnrelatedAsset)
AQ_REGISTER_COMPONENT(Sample)

}  // namespace Sample

namespace {

using Engine::GameObject;
using Engine::Json;
using Sample::Kind;

class Serialize : public AqTest::EngineTest {
protected:
    // Paths such as "data/Special.json" in the tests below are relative to this folder.
    std::filesystem::path ContentRoot() const override { return AqTest::FixturesDir() / "serialize"; }
    Engine::AssetDatabase& db() { return Engine::AssetDatabase::Current(); }
};

TEST(EnumInfoTest, ValuesAscendNamesReadBackAndUnknownValuesPrintAsNumbers) {
    using Info = Engine::EnumInfo<Kind>;
    EXPECT_EQ(Info::Values(), (std::vector<Kind>{Kind::Alpha, Kind::Beta, Kind::Gamma}));
    EXPECT_EQ(Info::Names(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(Info::ToString(Kind::Gamma), "Gamma");
    // The value 2 falls in the gap between Beta and Gamma, so the number is printed instead of a
    // name.
    EXPECT_EQ(Info::ToString(Kind(2)), "2");
    EXPECT_EQ(Info::Parse("Beta"), Kind::Beta);
    // An unknown name gives an empty result and does not throw.
    EXPECT_FALSE(Info::Parse("Delta"));
}

TEST_F(Serialize, AssetsLoadWithSubclassesAndReferencesAndAreCached) {
    auto special = db().Load<Sample::SpecialAsset>("data/Special.json");
    EXPECT_EQ(special->Hp(), 20);
    EXPECT_EQ(special->Extra(), "yes");
    EXPECT_EQ(special->name(), "Special");
    ASSERT_TRUE(special->Child());
    EXPECT_EQ(special->Child()->Speeds(), (std::vector<float>{1, 2.5f}));
    // Compares addresses, not contents: loading the file by path has to give the very object that
    // Special.json already refers to.
    EXPECT_EQ(db().Load("data/Base.json"), special->Child());
    std::shared_ptr<const Sample::SampleAsset> asBase = special;
    // The cast goes by the class of the object, not of the pointer. The same pointer type succeeds
    // here for a SpecialAsset and throws below for a plain SampleAsset.
    EXPECT_TRUE(Engine::AssetCast<Sample::SpecialAsset>(asBase));
    std::shared_ptr<const Sample::SampleAsset> base = special->Child();
    EXPECT_THROW(Engine::AssetCast<Sample::SpecialAsset>(base), Engine::ContentError);
}

TEST_F(Serialize, SceneRoundTripsThroughJson) {
    Engine::Scene* scene = rt().scenes().LoadSceneNow("scenes/Round.json", Engine::LoadSceneMode::Single);
    GameObject* a = GameObject::Find("A");
    ASSERT_TRUE(a);
    auto* s = a->GetComponent<Sample::Sample>();
    EXPECT_FALSE(s->enabled());
    // Awake has run once although the component is disabled.
    EXPECT_EQ(s->awakeCount, 1);
    EXPECT_EQ(s->_kind, Kind::Gamma);
    EXPECT_EQ(s->_color.ToHex(), "FF8000");
    EXPECT_EQ(s->_rows.size(), 2u);
    EXPECT_EQ(s->_rows[1].Label, "two");
    EXPECT_EQ(s->_target->gameObject()->name(), "B");
    EXPECT_EQ(s->_others[0]->_count, 1);
    // The second reference in the list is empty and still keeps its place, so the list doesn't
    // shrink on loading.
    EXPECT_FALSE(s->_others[1]);
    EXPECT_FLOAT_EQ(s->_curve.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->layer(), 5);
    GameObject* b = a->transform()->Find("B")->gameObject();
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(b->isStatic());
    GameObject* u = a->transform()->Find("UnitCopy")->gameObject();
    auto* us = u->GetComponent<Sample::Sample>();
    EXPECT_EQ(us->_count, 9) << "template override";
    EXPECT_EQ(us->_self.Get(), us);
    // Muzzle is an object inside the template, so the reference has to lead into this copy.
    EXPECT_EQ(us->_target->gameObject()->name(), "Muzzle") << "references inside a template stay inside it";

    // The save is held as a value, so nothing below needs the first scene's objects once the
    // second load has replaced them.
    Json saved = Engine::SceneIO::WriteScene(*scene);
    // What differs from the defaults is written, and only that.
    const Json& savedA = saved["objects"][0];
    EXPECT_EQ(savedA["tag"], "Player");
    // The layer is 5 on the object but is saved by its name.
    EXPECT_EQ(savedA["layer"], "UI");
    EXPECT_FALSE(savedA.contains("active") || savedA.contains("static"));
    EXPECT_EQ(savedA["children"][0]["active"], false);
    EXPECT_EQ(savedA["children"][0]["static"], true);
    std::string text = saved.dump(2);
    // Load the saved text into a second scene and compare the two saves.
    auto path = AqTest::FixturesDir() / "serialize" / "scenes" / "Saved.tmp.json";
    {
        // The inner block closes the stream, so the whole text is on disk before the scene is
        // loaded from it.
        std::ofstream out(path);
        out << text;
    }
    Engine::Scene* again = rt().scenes().LoadSceneNow("scenes/Saved.tmp.json", Engine::LoadSceneMode::Single);
    std::filesystem::remove(path);
    Json resaved = Engine::SceneIO::WriteScene(*again);
    // The scene's name is taken out of the comparison by copying it over; the rest has to match
    // character for character.
    resaved["name"] = saved["name"];
    EXPECT_EQ(resaved.dump(2), text);
}

TEST_F(Serialize, TemplatesInstantiateWithWakeAndClonesKeepInnerReferencesInside) {
    auto t = db().LoadTemplate("templates/Unit.json");
    GameObject* g = Engine::Instantiate(*t, Engine::Vector3(1, 0, 0), Engine::Math::Identity());
    auto* s = g->GetComponent<Sample::Sample>();
    // No frame has run since Instantiate, so Awake was called inside it.
    EXPECT_EQ(s->awakeCount, 1);
    EXPECT_FLOAT_EQ(s->_target->position().z, 2.0f);
    GameObject* copy = Engine::Instantiate(*g);
    auto* cs = copy->GetComponent<Sample::Sample>();
    // The clone's reference to itself was redirected to the new component. Had it been copied as
    // it was, it would still point at s.
    EXPECT_EQ(cs->_self.Get(), cs);
    // The clone's target is a direct child of the clone, not the child of the same name under g.
    EXPECT_EQ(cs->_target->gameObject()->transform()->parent(), copy->transform());
    EXPECT_EQ(copy->transform()->position(), g->transform()->position());
    // A reference to an object outside the copied tree stays pointing at it.
    GameObject* outside = GameObject::Create("Outside");
    s->_target = outside->transform();
    GameObject* copy2 = Engine::Instantiate(*g);
    // Only references into the copied tree are redirected. This one leads out of it, so the
    // original and the copy share the target.
    EXPECT_EQ(copy2->GetComponent<Sample::Sample>()->_target.Get(), outside->transform());
}

// Each document breaks one rule, and the error has to name the place where it is broken. The
// Template is built outside the try block, so a bad document must be accepted there and fail only
// in Instantiate.
TEST_F(Serialize, BadDocumentsFailNamingFileJsonPathAndExpectation) {
    struct Case {
        const char* name;
        Json doc;
        const char* message;
    };
    // Some numbers are picked to look harmless if cut to 32 bits: 4294967297 is 2^32 + 1 and would
    // become 1, and the layer 4294967304 is 2^32 + 8 and would become 8. Both must be reported as
    // out of range. For a bad vector component the path ends in its index, so -1e39 in the second
    // place is reported at /_offset/1.
    std::vector<Case> cases = {
        {"unknown type", Json::parse(R"({"name":"X","components":[{"$type":"Nope"}]})"),
         "t.json: /components/0: unknown component type 'Nope'"},
        {"missing ref", Json::parse(R"({"components":[{"$type":"Sample","_target":{"$ref":"zz"}}]})"),
         "t.json: /components/0/_target: no object with id 'zz'"},
        {"wrong field type", Json::parse(R"({"components":[{"$type":"Sample","_count":"many"}]})"),
         "t.json: /components/0/_count: expected an integer, found a string"},
        {"unknown field", Json::parse(R"({"components":[{"$type":"Sample","_cuont":1}]})"),
         "t.json: /components/0: unknown field '_cuont' for Sample"},
        {"bad enum", Json::parse(R"({"components":[{"$type":"Sample","_kind":"Delta"}]})"),
         "t.json: /components/0/_kind: 'Delta' is not a Kind (Alpha, Beta, Gamma)"},
        {"subclass mismatch",
         Json::parse(R"({"components":[{"$type":"Sample","_asset":{"$type":"UnrelatedAsset","Size":1}}]})"),
         "t.json: /components/0/_asset: expected a SampleAsset, found a UnrelatedAsset"},
        {"asset rule",
         Json::parse(R"({"components":[{"$type":"Sample","_asset":{"$type":"SampleAsset","Hp":-1}}]})"),
         "t.json: /components/0/_asset: Hp: must not be negative"},
        {"ref to wrong component",
         Json::parse(
             R"({"id":"r","components":[{"$type":"Sample","_self":{"$ref":"r","component":"Transform"}}]})"),
         "t.json: /components/0/_self: object 'r' has no Transform"},
        {"bad vector", Json::parse(R"({"components":[{"$type":"Sample","_offset":[1,2]}]})"),
         "t.json: /components/0/_offset: expected an array of 3 numbers, found an array"},
        {"escaping path",
         Json::parse(R"({"components":[{"$type":"Sample","_asset":{"$asset":"../secret.json"}}]})"),
         "expected a path inside the content folder"},
        {"float out of a float's range",
         Json::parse(R"({"components":[{"$type":"Sample","_asset":{"$type":"SampleAsset","Hp":1e300}}]})"),
         "t.json: /components/0/_asset/Hp: expected a number from -3.40282e+38 to 3.40282e+38, found 1e+300"},
        {"vector component out of a float's range",
         Json::parse(R"({"components":[{"$type":"Sample","_offset":[0, -1e39, 0]}]})"),
         "t.json: /components/0/_offset/1: expected a number from -3.40282e+38 to 3.40282e+38, found -1e+39"},
        {"whole number too large for any integer",
         Json::parse(R"({"components":[{"$type":"Sample","_count":1e300}]})"),
         "t.json: /components/0/_count: integer out of range"},
        {"integer too large for an int",
         Json::parse(R"({"components":[{"$type":"Sample","_count":4294967297}]})"),
         "t.json: /components/0/_count: integer out of range"},
        {"layer number past 32 bits", Json::parse(R"({"layer": 4294967304})"),
         "t.json: /layer: integer out of range"},
        {"inline asset missing a field its class needs",
         Json::parse(R"({"components":[{"$type":"Sample","_asset":{"$type":"SampleAsset","Speeds":[1]}}]})"),
         "t.json: /components/0/_asset/Hp: missing: every SampleAsset names it"},
        {"key a template instance cannot hold",
         Json::parse(R"({"children":[{"$template":"templates/Unit.json","componets":[]}]})"),
         "t.json: /children/0/componets: unknown key of a template instance"},
        {"children in a template instance",
         Json::parse(R"({"children":[{"$template":"templates/Unit.json","children":[]}]})"),
         "t.json: /children/0/children: unknown key of a template instance"},
        {"unknown key of an object", Json::parse(R"({"name":"X","compnents":[]})"),
         "t.json: /compnents: unknown key of an object"},
        {"overrides on a plain object", Json::parse(R"({"set":{"Sample":{"_count":1}}})"),
         "t.json: /set: unknown key of an object"},
        {"unknown key of a transform", Json::parse(R"({"transform":{"positon":[0,0,0]}})"),
         "t.json: /transform/positon: unknown key of a transform"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Template t("t.json", c.doc);
        // Counted before each build, since a failure can come after some objects have been made,
        // as with a reference that finds no target.
        size_t before = rt().objectCount();
        try {
            Engine::Instantiate(t);
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            // Searches for the text anywhere in the message, because the case with the escaping
            // path gives only a part of it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(rt().objectCount(), before) << "a failed build leaves nothing behind";
    }
    // A subclass is accepted where its base is asked for.
    EXPECT_NO_THROW(Engine::Instantiate(Engine::Template(
        "t.json",
        Json::parse(
            R"({"components":[{"$type":"Sample","_asset":{"$type":"SpecialAsset","Hp":1,"Extra":""}}]})"))));
}

TEST(ParseJson, EveryParserErrorAndAnOverDeepNestingNameTheFile) {
    // Wraps a single 1 in the given number of arrays: nested(2) is "[[1]]".
    auto nested = [](int depth) {
        return std::string(size_t(depth), '[') + "1" + std::string(size_t(depth), ']');
    };
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The depth is tested far past the limit and exactly one level past it. 1e400 is beyond the
    // largest double, about 1.8e308, and the byte 0xff can't occur in UTF-8, so both come back as
    // parser errors with the file name in front.
    const std::vector<Case> cases = {
        {"100,000 deep", nested(100000), "data/X.json: not valid JSON: nested deeper than 256 levels"},
        {"one level past the limit", nested(Engine::MaxJsonDepth + 1),
         "data/X.json: not valid JSON: nested deeper than 256 levels"},
        {"a number no double holds", R"({"Hp": 1e400})",
         "data/X.json: not valid JSON: [json.exception.out_of_range"},
        {"cut short", R"({"Hp": )", "data/X.json: not valid JSON: [json.exception.parse_error"},
        {"not UTF-8", "\"\xff\"", "data/X.json: not valid JSON: [json.exception.parse_error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Engine::ParseJson(c.text, "data/X.json");
            ADD_FAILURE() << "no error";
        } catch (const Engine::ContentError& e) {
            // With 0 as the start position, rfind can match only at the beginning, so this is a
            // test for a prefix; the parser's own wording after it is left open.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // At the limit of 256 levels the text is 256 opening brackets, one digit and 256 closing ones,
    // 513 characters. Getting the same length back shows that no level was lost.
    EXPECT_EQ(Engine::ParseJson(nested(Engine::MaxJsonDepth), "data/X.json").dump().size(),
              size_t(2 * Engine::MaxJsonDepth + 1))
        << "a document at the limit reads";
}

// A data asset names every field of its class, inherited ones included, except those its list marks
// optional; components leave out what they like (their defaults stand).
TEST_F(Serialize, AnAssetMustNameEveryFieldThatIsNotOptional) {
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // Each document leaves out one required field. The message names the class of the document, so
    // a missing Hp in a SpecialAsset is blamed on SpecialAsset although SampleAsset declares it.
    const std::vector<Case> cases = {
        {"its own field", R"({"$type":"SampleAsset","Speeds":[1]})",
         "data/Bad.json: /Hp: missing: every SampleAsset names it"},
        {"a subclass's field", R"({"$type":"SpecialAsset","Hp":1})",
         "data/Bad.json: /Extra: missing: every SpecialAsset names it"},
        {"an inherited field", R"({"$type":"SpecialAsset","Extra":"x"})",
         "data/Bad.json: /Hp: missing: every SpecialAsset names it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            db().FromJson(Json::parse(c.json), "data/Bad.json");
            ADD_FAILURE() << "accepted";
        } catch (const Engine::ContentError& e) {
            // The whole message is compared here, so the missing field has to be the only thing
            // reported.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // An empty string counts as given: "Extra" only has to be present, not filled.
    auto sparse =
        db().FromJson<Sample::SpecialAsset>(Json::parse(R"({"$type":"SpecialAsset","Hp":1,"Extra":""})"));
    EXPECT_TRUE(sparse->Speeds().empty()) << "optional fields keep their defaults";
    EXPECT_FALSE(sparse->Child());
    // A component with no fields at all is accepted, which is the difference from assets.
    EXPECT_NO_THROW(Engine::Instantiate(
        Engine::Template("t.json", Json::parse(R"({"components":[{"$type":"Sample"}]})"))));
}

TEST_F(Serialize, AssetValidationNamesFileFieldAndRule) {
    try {
        // All required fields are present, so reading succeeds and it is Validate that refuses the
        // value.
        db().FromJson(Json::parse(R"({"$type":"SampleAsset","Hp":-3})"), "data/Bad.json");
        ADD_FAILURE();
    } catch (const Engine::ContentError& e) {
        // The file part is the name passed to FromJson; the field and the rule are the words given
        // to Require in SampleAsset::Validate.
        EXPECT_STREQ(e.what(), "data/Bad.json: Hp: must not be negative");
    }
}

// Content names classes by registry name, so a second class under a taken name must stop the program
// at start-up; components and tasks keep separate tables, so a task may share a component's name.
TEST(RegistryDeathTest, ASecondClassUnderATakenNameAbortsAtStartUp) {
    // In this style the child process starts the test program afresh, so the registrations at
    // start-up run there before the statement under test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The registrar is built in the child process, so the tables of the running test program stay
    // as they were.
    EXPECT_DEATH(Engine::ComponentRegistrar<Sample::Sample>(),
                 "fatal: two classes are registered as 'Sample'");
    EXPECT_DEATH(Engine::AssetRegistrar<Sample::SampleAsset>(),
                 "fatal: two classes are registered as 'SampleAsset'");
    EXPECT_DEATH(Engine::TaskRegistrar<Engine::Wait>(), "fatal: two task classes are registered as 'Wait'");
    // Here the process must survive. The child registers Wait a second time under the free task
    // name "Sample" and exits with 0 only if both tables then find that name.
    EXPECT_EXIT(
        {
            Engine::TaskRegistrar<Engine::Wait>("Sample");
            std::exit(Engine::TaskRegistry::Find("Sample") && Engine::TypeRegistry::Find("Sample") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
