/*
 * Checks that clips and controllers are read from JSON text, that bad text gives an error with the
 * path of the field at fault, and that loading a folder keeps its good files. Text cases go
 * through ClipFrom or ControllerFrom, which hand the parser a fixed file name for its messages.
 * The folder test writes real files through TempFolder and then queries the AnimationLibrary. Both
 * error tables search for a part of the message, so rewording a message or renaming a field breaks
 * the matching row.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// "Bad.clip" stands in for the file name, and the first rows of the clip error table expect it in
// front of the message.
Result<std::shared_ptr<AnimationClip>> ClipFrom(const std::string& text) {
    return AnimationClip::FromText(text, "Bad.clip");
}

// The lookup knows a single clip, "Idle". A state that asks for "Walk" therefore gets null, which
// is how the "no clip named" row is provoked.
Result<std::shared_ptr<AnimatorController>> ControllerFrom(const std::string& text) {
    auto clip = std::make_shared<AnimationClip>("Idle", WrapMode::Loop, 1.0f);
    // Captured by value, so the lookup shares ownership of the clip and can't outlive it.
    ClipLookup lookup = [clip](const std::string& n) { return n == "Idle" ? clip : nullptr; };
    return AnimatorController::FromText(text, "Bad.controller", lookup);
}

// A scratch folder that exists as long as the object does. Create it inside a running test: the
// constructor reads current_test_info(), which is null outside one.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        path = std::filesystem::temp_directory_path() /
               ("hb-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed can be the same from run to run, and then so is the path. Leftovers of an
        // interrupted run would be loaded along with the new files and spoil the counts.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the library reads the folder.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};

} // namespace

TEST(AnimationClipLoadTest, ReadsCurvesEventsAndInterpolation) {
    // The four curves cover the default interpolation, linear, constant and hand-written slopes.
    // The events are written latest first, to show that loading sorts them.
    auto r = ClipFrom(R"({
      "type": "AnimationClip", "name": "Wave", "wrapMode": "PingPong",
      "curves": [
        { "path": "Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 1], [1, 1]] },
        { "path": "Arm/Hand", "property": "localPosition.y", "interpolation": "linear", "keys": [[0, 0], [2, 4]] },
        { "path": "", "property": "active", "interpolation": "constant", "keys": [[0, 1], [1, 0]] },
        { "path": "Arm", "property": "localScale.x", "keys": [[0, 1, 0, 2], [1, 3]] }
      ],
      "events": [ { "time": 1.5, "function": "Late" }, { "time": 0.25, "function": "Early", "string": "go" } ]
    })");
    // Has to be an ASSERT, since the next line takes the value out of the result.
    ASSERT_TRUE(r.ok()) << r.error();
    const AnimationClip& clip = *r.value();
    EXPECT_EQ(clip.name, "Wave");
    EXPECT_EQ(clip.wrapMode, WrapMode::PingPong);
    // The curves end at 1, 2, 1 and 1 s, so the latest key of the whole clip counts, not that of
    // the first or last curve.
    EXPECT_FLOAT_EQ(clip.length(), 2.0f) << "no length given: the last key";
    ASSERT_EQ(clip.curves().size(), 4u);
    EXPECT_EQ(clip.curves()[0].channel, AnimatedChannel::EulerZ);
    EXPECT_EQ(clip.curves()[2].channel, AnimatedChannel::Active);
    ASSERT_EQ(clip.events().size(), 2u);
    // "Early" at 0.25 s is written second but comes first: events are kept in time order.
    EXPECT_EQ(clip.events()[0].functionName, "Early");
    EXPECT_EQ(clip.events()[0].stringParameter, "go");

    // The keys are (0, 0), (0.5, 1) and (1, 1). A slope averaged over the neighbours would still
    // be rising at the middle key and carry the curve above 1 on the flat stretch, so the loop
    // below samples that stretch.
    const AnimationCurve& smooth = clip.curves()[0].curve;
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 1.0f);
    for (float t = 0.5f; t <= 1.0f; t += 0.05f)
        EXPECT_LE(smooth.Evaluate(t), 1.0f + 1e-6f) << "no overshoot at " << t;
    // A straight line from (0, 0) to (0.5, 1) would give exactly 0.2 here, so a smaller value
    // proves the slow start.
    EXPECT_LT(smooth.Evaluate(0.1f), 0.2f) << "eases out of the first key";
    // Linear from 0 to 4 over 2 s: a quarter of the way is 1.
    EXPECT_FLOAT_EQ(clip.curves()[1].curve.Evaluate(0.5f), 1.0f);
    // A constant curve keeps the value of the earlier key, 1, right up to the next key at 1 s.
    EXPECT_FLOAT_EQ(clip.curves()[2].curve.Evaluate(0.99f), 1.0f);
    // A key may have four numbers instead of two; the fourth, 2, is the slope leaving the key.
    EXPECT_FLOAT_EQ(clip.curves()[3].curve.keys()[0].outTangent, 2.0f) << "explicit slopes are kept";
}

TEST(AnimationClipLoadTest, BadClipsNameTheFileAndField) {
    struct Case {
        const char* json;
        // A part of the expected message, so a row may leave out the file name or the end of the
        // text.
        const char* error;
    };
    // Indices in the field paths count from 0: 'curves[0].keys[1][1]' is the value of the second
    // key of the first curve. The first row lacks a name and also has an empty curve list, so it
    // fixes that the name is reported first. In the key-order row the times go 0.5, 0.2, and the
    // blame falls on the later entry, keys[1].
    const Case cases[] = {
        {R"({"curves": []})", "Bad.clip: missing required field 'name'"},
        {R"({"type": "AnimatorController", "name": "X"})",
         "Bad.clip: field 'type': expected \"AnimationClip\""},
        {R"({"name": "X", "wrapMode": "Forever", "length": 1})", "field 'wrapMode': expected Once, Loop"},
        {R"({"name": "X", "length": -1})", "field 'length': must be above 0"},
        {R"({"name": "X"})", "field 'curves': a clip needs curves, events or a length"},
        {R"({"name": "X", "curves": {}})", "field 'curves': expected a list"},
        {R"({"name": "X", "curves": [{"property": "localPostion.x", "keys": [[0, 1]]}]})",
         "field 'curves[0].property': unknown property \"localPostion.x\""},
        {R"({"name": "X", "curves": [{"path": "A", "keys": [[0, 1]]}]})",
         "missing required field 'curves[0].property'"},
        {R"({"name": "X", "curves": [{"property": "active", "keys": []}]})",
         "field 'curves[0].keys': expected a list of keys"},
        {R"({"name": "X", "curves": [{"property": "active", "keys": [[0, 1], [1]]}]})",
         "field 'curves[0].keys[1]': expected [time, value]"},
        {R"({"name": "X", "curves": [{"property": "active", "keys": [[0, 1], [0, "a"]]}]})",
         "field 'curves[0].keys[1][1]': expected a number, found the string"},
        {R"({"name": "X", "curves": [{"property": "active", "keys": [[0.5, 1], [0.2, 0]]}]})",
         "field 'curves[0].keys[1]': key times must increase"},
        {R"({"name": "X", "curves": [{"property": "active", "interpolation": "bouncy", "keys": [[0, 1]]}]})",
         "field 'curves[0].interpolation': expected smooth, linear, flat or constant"},
        {R"({"name": "X", "curves": [{"path": "A", "property": "active", "keys": [[0, 1]]},
                                      {"path": "A", "property": "active", "keys": [[0, 0]]}]})",
         "field 'curves[1]': a second curve"},
        {R"({"name": "X", "length": 1, "events": [{"time": 0.5}]})",
         "missing required field 'events[0].function'"},
        {R"({"name": "X", "length": 1, "events": [{"time": 2, "function": "F"}]})",
         "field 'events[0].time': after the end of the clip"},
        {R"({"name": "X", "length": 1, "events": [{"time": "soon", "function": "F"}]})",
         "field 'events[0].time': expected a number, found the string"},
    };
    for (const auto& c : cases) {
        auto r = ClipFrom(c.json);
        // EXPECT rather than ASSERT, so one failing row doesn't hide the rows after it; the JSON
        // is printed to tell which row it was.
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_NE(r.error().find(c.error), std::string::npos)
            << "got: " << r.error() << "\nwanted: " << c.error;
    }
}

TEST(AnimatorControllerLoadTest, BadControllersNameTheFileAndField) {
    // One trigger, one bool and one float, so a row can pair a condition or a blend with a
    // parameter of the wrong type. It is a bare member of a JSON object, without braces, to be
    // spliced in by layer().
    const std::string params =
        R"("parameters": [{"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"},
                                                  {"name": "Speed", "type": "float"}])";
    // Puts the body into the sole layer of an otherwise valid controller, which is why the paths
    // expected from these rows begin with 'layers[0]'.
    auto layer = [&](const std::string& body) {
        return "{\"name\": \"C\", " + params + ", \"layers\": [{\"name\": \"Base\", " + body + "}]}";
    };
    struct Case {
        // A std::string here, unlike in the clip table, because layer() returns a temporary that a
        // plain pointer would outlive.
        std::string json;
        const char* error;
    };
    // The parameter rows have an empty layer list or none at all, yet expect the parameter error,
    // so parameters must be checked before layers. A condition on "Speed" has to give a mode and
    // then a threshold, while the negative-duration row leaves the mode out for the trigger "Go"
    // and still gets as far as the duration.
    const std::vector<Case> cases = {
        {R"({"name": "C"})", "Bad.controller: field 'layers': expected a list of at least one layer"},
        {R"({"name": "C", "parameters": [{"name": "P", "type": "string"}], "layers": []})",
         "field 'parameters[0].type': expected float, int, bool or trigger"},
        {R"({"name": "C", "parameters": [{"name": "P", "type": "bool", "default": 2}], "layers": []})",
         "field 'parameters[0].default': does not fit a bool parameter"},
        {R"({"name": "C", "parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "float"}]})",
         "field 'parameters[1].name': a second parameter named \"P\""},
        {layer(R"("states": [])"), "field 'layers[0].states': expected a list of at least one state"},
        {layer(R"("states": [{"name": "A", "clip": "Walk"}])"),
         "field 'layers[0].states[0].clip': no clip named \"Walk\""},
        {layer(R"("states": [{"name": "A"}, {"name": "A"}])"),
         "field 'layers[0].states[1].name': a second state named"},
        {layer(R"("states": [{"name": "A"}], "defaultState": "B")"),
         "field 'layers[0].defaultState': no state named \"B\""},
        {layer(
             R"("states": [{"name": "A", "blend": {"parameter": "On", "children": [{"threshold": 0, "clip": "Idle"}]}}])"),
         "field 'layers[0].states[0].blend.parameter': \"On\" must be a float or int parameter"},
        {layer(
             R"("states": [{"name": "A", "blend": {"parameter": "Speed", "children": [{"clip": "Idle"}]}}])"),
         "missing required field 'layers[0].states[0].blend.children[0].threshold'"},
        {layer(R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}])"),
         "field 'layers[0].transitions[0].to': no state named \"B\""},
        {layer(R"("states": [{"name": "A"}], "transitions": [{"from": "Z", "to": "A", "exitTime": 1}])"),
         "field 'layers[0].transitions[0].from': no state named \"Z\""},
        {layer(R"("states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}])"),
         "field 'layers[0].transitions[0]': a transition needs conditions or an exit time"},
        {layer(R"("states": [{"name": "A"}], "anyState": [{"to": "A", "exitTime": 1}])"),
         "field 'layers[0].anyState[0].exitTime': any-state transitions have no exit time"},
        {layer(
             R"("states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [{"parameter": "Jump"}]}])"),
         "field 'layers[0].anyState[0].conditions[0].parameter': no parameter named \"Jump\""},
        {layer(
             R"("states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [{"parameter": "On", "mode": "greater", "threshold": 1}]}])"),
         "field 'layers[0].anyState[0].conditions[0].mode': \"greater\" does not fit the parameter \"On\""},
        {layer(
             R"("states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [{"parameter": "Speed"}]}])"),
         "missing required field 'layers[0].anyState[0].conditions[0].mode'"},
        {layer(
             R"("states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [{"parameter": "Speed", "mode": "less"}]}])"),
         "missing required field 'layers[0].anyState[0].conditions[0].threshold'"},
        {layer(
             R"("states": [{"name": "A"}], "anyState": [{"to": "A", "duration": -1, "conditions": [{"parameter": "Go"}]}])"),
         "field 'layers[0].anyState[0].duration': must not be negative"},
        {layer(R"("blending": "multiply", "states": [{"name": "A"}])"),
         "field 'layers[0].blending': expected override or additive"},
    };
    for (const auto& c : cases) {
        auto r = ControllerFrom(c.json);
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_NE(r.error().find(c.error), std::string::npos)
            << "got: " << r.error() << "\nwanted: " << c.error;
    }
}

TEST(AnimationLibraryTest, LoadsAFolderKeepsTheGoodFilesAndReportsEachBadOne) {
    TempFolder dir;
    dir.Write("Walk.clip", R"({"type": "AnimationClip", "name": "Walk", "wrapMode": "Loop",
        // comments are allowed
        "curves": [{"path": "Leg", "property": "localEulerAngles.x", "keys": [[0, -20], [0.5, 20], [1, -20]]}]})");
    // The curve list is never closed, so this file fails as JSON before any field is looked at.
    dir.Write("Broken.clip", R"({"type": "AnimationClip", "name": "Broken", "curves": [ )");
    // Names its clip by the clip's "name", which is resolved against the clips of the same folder.
    dir.Write("Walker.controller", R"({"type": "AnimatorController", "name": "Walker",
        "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}]})");
    // Well-formed, but no file here defines a clip "Run", so this fails at the lookup instead.
    dir.Write("Lost.controller", R"({"type": "AnimatorController", "name": "Lost",
        "layers": [{"name": "Base", "states": [{"name": "Run", "clip": "Run"}]}]})");
    // JSON of another type is passed over: it is neither counted as loaded nor listed among the
    // two errors below.
    dir.Write("Elsewhere.json", R"({"type": "SomethingElse", "name": "NotMine"})");

    AnimationLibrary library;
    auto report = library.LoadDirectory(dir.path.string());
    EXPECT_EQ(report.clips, 1);
    EXPECT_EQ(report.controllers, 1);
    ASSERT_EQ(report.errors.size(), 2u) << report.ErrorText();
    EXPECT_NE(report.ErrorText().find("Broken.clip: malformed JSON"), std::string::npos)
        << report.ErrorText();
    EXPECT_NE(
        report.ErrorText().find("Lost.controller: field 'layers[0].states[0].clip': no clip named \"Run\""),
        std::string::npos)
        << report.ErrorText();
    ASSERT_NE(library.FindController("Walker"), nullptr);
    // Compares pointers: the controller shares the library's clip rather than holding its own
    // copy.
    EXPECT_EQ(library.FindController("Walker")->clips.front(), library.FindClip("Walk"));
    // The controller text says nothing about looping; the state takes it from the clip's wrapMode
    // "Loop".
    EXPECT_TRUE(library.FindController("Walker")->layers[0].states[0].looping);
    // The folder counts as loaded although two of its files failed.
    EXPECT_TRUE(library.HasLoaded(dir.path.string()));

    // "nope" was never created, so the load must report an error instead of returning an empty
    // success.
    auto missing = library.LoadDirectory((dir.path / "nope").string());
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.ErrorText().find("nope: not a folder"), std::string::npos);
}
