// The layers' one-way rule, read from the sources: app → content → game → engine, and inside the
// engine core at the bottom; input, physics, animation, audio and render on core only; ui on core,
// input and render; platform (and the test world) on all of these. Third-party headers are the
// engine's own business.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each part of the engine may include besides itself.
const std::map<std::string, std::set<std::string>>& EngineRules() {
    // Each set is complete in itself, because the check does not follow it further: platform has
    // to name core even though ui already lists it. A new engine folder needs its own entry here
    // before its files may include other engine headers.
    static const std::map<std::string, std::set<std::string>> rules{
        {"core", {}},
        {"input", {"core"}},
        {"physics", {"core"}},
        {"animation", {"core"}},
        {"audio", {"core"}},
        {"render", {"core"}},
        {"ui", {"core", "input", "render"}},
        {"platform", {"core", "input", "physics", "animation", "audio", "render", "ui"}},
        {"testing", {"core", "input", "physics", "animation", "audio", "render", "ui", "platform"}},
    };
    return rules;
}

// Rank of a top-level folder: a file may include from its own rank or below.
int TopRank(const std::string& top) {
    static const std::map<std::string, int> ranks{{"engine", 0}, {"game", 1}, {"content", 2}, {"app", 3}};
    auto it = ranks.find(top);
    // The -1 marks a folder outside the layers. Violation reads it in two ways: a file there is
    // not checked at all, while a quoted include that starts there is reported.
    return it == ranks.end() ? -1 : it->second;
}

// Splits on path components, so "engine/core/Time.h" gives {"engine", "core", "Time.h"}; Violation
// relies on the folder being at index 0 and the engine part at index 1.
std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    for (const auto& p : fs::path(path))
        parts.push_back(p.string());
    return parts;
}

// Why `file` (a path from the repository root) may not include `include` ("..." or <...> form,
// without the delimiters); empty when the include is allowed.
std::string Violation(const std::string& file, const std::string& include, bool angled) {
    const std::vector<std::string> from = Parts(file);
    if (from.empty() || TopRank(from[0]) < 0) return {};
    if (angled) {
        // The standard library's headers have neither a folder nor an extension.
        const bool standard =
            include.find('/') == std::string::npos && include.find('.') == std::string::npos;
        // Engine files may use any angled header. Elsewhere the dot or slash decides, so <vector>
        // passes, while a C-style name such as <math.h> counts as third-party.
        if (standard || from[0] == "engine") return {};
        return file + ": includes the third-party header <" + include + ">; only engine/ uses libraries";
    }
    const std::vector<std::string> to = Parts(include);
    // A bare "Time.h" has one part and fails here, even if it lies beside the including file;
    // "audio/AnalyticsSdk.h" fails because audio has no rank of its own.
    if (to.size() < 2 || TopRank(to[0]) < 0)
        return file + ": includes \"" + include + "\", which is not spelled from the repository root";
    // Equal ranks pass. For game/ including content/ the test is 2 > 1, so it is reported; the
    // other way round it is 1 > 2, so it is allowed.
    if (TopRank(to[0]) > TopRank(from[0]))
        return file + ": " + from[0] + "/ may not include \"" + include + "\" (" + to[0] + "/ sits above it)";
    if (from[0] != "engine" || to[0] != "engine") return {};
    // A file directly in engine/ has just two parts and belongs to no engine layer, so it may
    // include any engine header.
    if (from.size() < 3) return {};
    const auto rule = EngineRules().find(from[1]);
    // Looked up before the same-folder test, so a folder without a rule is reported even when it
    // includes its own headers.
    if (rule == EngineRules().end())
        return file + ": engine/" + from[1] + "/ has no place in the engine's layers";
    if (to[1] == from[1] || rule->second.count(to[1])) return {};
    return file + ": engine/" + from[1] + "/ may not include \"" + include + "\" (engine/" + to[1] +
           "/ is not below it)";
}

struct Include {
    std::string name; // without the delimiters
    bool angled = false;
};

// Every #include "x" or #include <x> of a file, spaces allowed around the '#'.
std::vector<Include> IncludesOf(const fs::path& path) {
    // A file that cannot be opened gives an empty list, the same as a file without includes.
    std::vector<Include> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Works line by line without preprocessing: a directive inside an inactive #if still
        // counts, while one behind // does not, since the line then starts with a slash.
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        i = line.find_first_not_of(" \t", i + 7);
        // Also drops #include_next and includes spelled through a macro, as neither has a
        // delimiter at this point.
        if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) continue;
        const bool angled = line[i] == '<';
        const size_t end = line.find(angled ? '>' : '"', i + 1);
        if (end == std::string::npos) continue;
        // For `#  include "a/b.h"` the opening quote is at 11 and the closing one at 17, so 5
        // characters from 12 are taken: a/b.h.
        out.push_back({line.substr(i + 1, end - i - 1), angled});
    }
    return out;
}

// The relative path does two jobs: it locates the file under root, and its first folders decide
// which rules apply. It must therefore start at the repository root.
std::vector<std::string> ViolationsIn(const fs::path& root, const std::string& relative) {
    std::vector<std::string> out;
    for (const Include& include : IncludesOf(root / relative)) {
        std::string v = Violation(relative, include.name, include.angled);
        if (!v.empty()) out.push_back(v);
    }
    return out;
}

// A library header that engine headers may pass on to the game: GLM is the engine's vocabulary
// for vectors and rotations (`Vector3`, `Quaternion`), and <cxxabi.h> comes with the compiler.
bool PublicLibraryHeader(const std::string& include) {
    // rfind with position 0 tests for a prefix only. The compiler's header needs naming because
    // its dot would otherwise make it look third-party.
    return include.rfind("glm/", 0) == 0 || include == "cxxabi.h";
}

// For each engine header, the first library header it brings in, directly or through other engine
// headers ("" when none).
std::map<std::string, std::string> LibrariesBehindEngineHeaders(const fs::path& root) {
    // Keys are root-relative with forward slashes, the same spelling as a quoted include, so an
    // include's name can be looked up directly.
    std::map<std::string, std::vector<Include>> includes;
    for (const auto& entry : fs::recursive_directory_iterator(root / "engine"))
        if (entry.is_regular_file() && entry.path().extension() == ".h")
            includes[fs::relative(entry.path(), root).generic_string()] = IncludesOf(entry.path());
    std::map<std::string, std::string> library;
    // Resolve in passes until nothing changes; include cycles cannot loop forever.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& [header, list] : includes) {
            // The lookup also creates the empty entry, which is how headers without a library come
            // to be in the result.
            if (!library[header].empty()) continue;
            for (const Include& inc : list) {
                std::string found;
                if (inc.angled) {
                    const bool standard =
                        inc.name.find('/') == std::string::npos && inc.name.find('.') == std::string::npos;
                    if (!standard && !PublicLibraryHeader(inc.name)) found = "<" + inc.name + ">";
                } else if (auto it = library.find(inc.name); it != library.end() && !it->second.empty()) {
                    // Each hop appends its own name, so the text spells out the chain from the
                    // library outwards.
                    found = it->second + " (through " + inc.name + ")";
                }
                if (!found.empty()) {
                    library[header] = found;
                    changed = true;
                    break;
                }
            }
        }
    }
    return library;
}

TEST(Layering, ViolationNamesTheFileAndTheIncludeAgainstTheDirection) {
    struct Case {
        const char* file;
        const char* include;
        bool angled;
        bool allowed;
    };
    // Violation works on path strings alone, so these files need not exist; engine/gadgets stands
    // for a folder without a rule.
    const Case cases[] = {
        {"engine/core/Runtime.cpp", "engine/core/Time.h", false, true},
        {"engine/physics/Collider.h", "engine/core/Bounds.h", false, true},
        {"engine/physics/Collider.h", "engine/render/MeshRenderer.h", false, false},
        {"engine/render/Camera.cpp", "engine/platform/Screen.h", false, false},
        {"engine/core/Time.cpp", "engine/input/Input.h", false, false},
        {"engine/input/Input.cpp", "engine/platform/Platform.h", false, false},
        {"engine/ui/Canvas.cpp", "engine/render/Renderer.h", false, true},
        {"engine/ui/Canvas.cpp", "engine/physics/Physics.h", false, false},
        {"engine/platform/GameLoop.h", "engine/render/Renderer.h", false, true},
        {"engine/gadgets/Thing.cpp", "engine/core/Time.h", false, false},
        {"engine/core/Time.cpp", "game/level/BuildingManager.h", false, false},
        {"game/level/BuildingManager.cpp", "content/GameContent.h", false, false},
        {"game/level/BuildingManager.cpp", "engine/physics/Physics.h", false, true},
        {"content/GameContent.cpp", "game/level/ChapterData.h", false, true},
        {"content/GameContent.cpp", "app/Options.h", false, false},
        {"app/main.cpp", "content/GameContent.h", false, true},
        {"game/audio/AnalyticsSdk.cpp", "audio/AnalyticsSdk.h", false, false},
        {"engine/physics/PhysicsWorld.cpp", "btBulletDynamicsCommon.h", true, true},
        {"game/level/Floor.cpp", "SDL2/SDL.h", true, false},
        {"game/level/Floor.cpp", "glm/glm.hpp", true, false},
        {"game/level/Floor.cpp", "vector", true, true},
    };
    for (const Case& c : cases) {
        const std::string v = Violation(c.file, c.include, c.angled);
        EXPECT_EQ(v.empty(), c.allowed) << c.file << " -> " << c.include << ": " << v;
        if (!c.allowed) {
            EXPECT_EQ(v.rfind(std::string(c.file) + ": ", 0), 0u) << "names the file: " << v;
        }
    }
}

TEST(Layering, EveryIncludeOfTheProjectPointsDownTheLayers) {
    const fs::path root = HB_SOURCE_DIR;
    std::vector<std::string> violations;
    int files = 0;
    for (const char* top : {"engine", "game", "content", "app"}) {
        // Checked first because the directory iterator throws on a missing folder, which would
        // hide the reason.
        ASSERT_TRUE(fs::is_directory(root / top)) << (root / top);
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            for (std::string& v : ViolationsIn(root, relative))
                violations.push_back(std::move(v));
        }
    }
    // Finding no files would also mean finding no violations, so a floor on the count keeps an
    // empty scan from passing.
    EXPECT_GT(files, 100) << "the sources were not found under " << root;
    std::string all;
    // Violations are gathered and joined, so one failing run lists them all instead of stopping at
    // the first.
    for (const auto& v : violations)
        all += "\n  " + v;
    EXPECT_TRUE(violations.empty()) << violations.size() << " include(s) against the layers:" << all;
}

// Complements the test above, which sees only the direct includes of a file: here a game file is
// reported when an engine header it includes carries a library in with it.
TEST(Layering, LibrariesStayInsideTheEngine) {
    const fs::path root = HB_SOURCE_DIR;
    const auto library = LibrariesBehindEngineHeaders(root);
    ASSERT_FALSE(library.empty()) << "the engine's headers were not found under " << root;
    // A header known to use a library must show up as such, or an empty leak list would prove
    // nothing. If the header is moved or renamed, at() throws, and this path has to follow.
    EXPECT_NE(library.at("engine/core/JsonFields.h"), "") << "the check sees a header that uses a library";
    std::vector<std::string> leaks;
    for (const char* top : {"game", "content", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            // Only direct includes need looking at, since the map already accounts for everything
            // reached through other engine headers.
            for (const Include& inc : IncludesOf(entry.path()))
                if (auto it = library.find(inc.name);
                    !inc.angled && it != library.end() && !it->second.empty())
                    leaks.push_back(relative + ": includes \"" + inc.name + "\", which brings in " +
                                    it->second + "; the engine keeps its libraries to itself");
        }
    std::string all;
    for (const auto& leak : leaks)
        all += "\n  " + leak;
    EXPECT_TRUE(leaks.empty()) << leaks.size() << " engine header(s) pass a library on:" << all;
}

} // namespace
