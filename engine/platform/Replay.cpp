/*
 * Writes and reads recorded runs as text with one JSON object per line: a header first, then
 * entries in frame order, with an optional end entry last. ReplayHeaderLine and ReplayEntryLine
 * produce the lines; ParseReplay takes them back through ReadHeader and ReadEntry, which check
 * fields with a LineReader and report the first fault. AssetsHash fingerprints a data folder, and
 * FirstSaveDifference compares two saves. A field added to a writer has to be added to its reader
 * as well.
 */
#include "engine/platform/Replay.h"

#include "engine/core/Clock.h"
#include "engine/core/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

namespace {

using json = nlohmann::json;
using Save = std::vector<std::pair<std::string, PlayerPrefs::StoredValue>>;

struct KindName {
    InputEvent::Kind kind;
    const char* name;
};

// The names are part of the file format, and both directions look them up here: ReadEntry by name,
// ReplayEntryLine by kind. The writer uses its match unchecked, so each kind that can be written
// needs a row.
constexpr KindName kKinds[] = {
    {InputEvent::Kind::PointerDown, "pointerDown"},
    {InputEvent::Kind::PointerUp, "pointerUp"},
    {InputEvent::Kind::PointerMove, "pointerMove"},
    {InputEvent::Kind::KeyDown, "keyDown"},
    {InputEvent::Kind::KeyUp, "keyUp"},
    {InputEvent::Kind::FingerDown, "fingerDown"},
    {InputEvent::Kind::FingerUp, "fingerUp"},
    {InputEvent::Kind::FingerMove, "fingerMove"},
};

// With IsFinger, this decides which field goes with an event: a key, a finger, or otherwise a
// button, except for PointerMove, which has none. The reader and the writer branch in the same way
// and must stay in step.
bool IsKey(InputEvent::Kind k) {
    return k == InputEvent::Kind::KeyDown || k == InputEvent::Kind::KeyUp;
}
bool IsFinger(InputEvent::Kind k) {
    return k == InputEvent::Kind::FingerDown || k == InputEvent::Kind::FingerUp ||
           k == InputEvent::Kind::FingerMove;
}

// Names the type beside each value, as in ["coins","int",5], so that SaveList can restore the same
// alternative: a bare 5 could be an int or a float.
json SaveToJson(const Save& save) {
    json out = json::array();
    for (const auto& [key, value] : save) {
        if (const int* i = std::get_if<int>(&value))
            out.push_back({key, "int", *i});
        else if (const float* f = std::get_if<float>(&value))
            out.push_back({key, "float", *f});
        else
            out.push_back({key, "string", std::get<std::string>(value)});
    }
    return out;
}

// Reads the fields of one line; the first fault found is kept in `error` (a phrase without the line).
class LineReader {
public:
    // Keeps a reference only, so the JSON object must outlive the reader.
    explicit LineReader(const json& object) : object_(object) {}
    std::string error;

    // The pointer leads into the object being read and is null when the field is absent. Passing
    // false for `required` probes for an optional field without recording a fault.
    const json* Field(const char* name, bool required = true) {
        const auto it = object_.find(name);
        if (it == object_.end()) {
            if (required) Fail(std::string("the field \"") + name + "\" is missing");
            return nullptr;
        }
        return &*it;
    }
    // On a fault this returns `min`, a value within the range, so the caller can read on and check
    // `error` once at the end. A number written as 3.0 is refused, because the JSON library stores
    // it as floating point.
    long long Whole(const char* name, long long min, long long max) {
        const json* v = Field(name);
        if (!v) return min;
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
            Fail(std::string("\"") + name + "\" must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", got " + v->dump());
            return min;
        }
        return v->get<long long>();
    }
    // Whole numbers are accepted too. As in Whole, a fault yields `min` and is recorded in
    // `error`.
    double Number(const char* name, double min, double max) {
        const json* v = Field(name);
        if (!v) return min;
        if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min ||
            v->get<double>() > max) {
            Fail(std::string("\"") + name + "\" must be a number from " + Text(min) + " to " + Text(max) +
                 ", got " + v->dump());
            return min;
        }
        return v->get<double>();
    }
    std::string String(const char* name) {
        const json* v = Field(name);
        if (!v) return {};
        if (!v->is_string()) {
            Fail(std::string("\"") + name + "\" must be a string, got " + v->dump());
            return {};
        }
        return v->get<std::string>();
    }
    // Stops at the first bad element and returns those read so far, so the list counts only if
    // `error` is still empty.
    Save SaveList(const char* name) {
        Save save;
        const json* v = Field(name);
        if (!v) return save;
        if (!v->is_array()) {
            Fail(std::string("\"") + name + "\" must be a list of [key, type, value], got " + v->dump());
            return save;
        }
        for (std::size_t i = 0; i < v->size() && error.empty(); ++i) {
            const json& e = (*v)[i];
            const std::string where = std::string("\"") + name + "\"[" + std::to_string(i) + "]";
            if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string()) {
                Fail(where + " must be [key, \"int\"|\"float\"|\"string\", value], got " + e.dump());
                break;
            }
            const std::string type = e[1].get<std::string>();
            const json& value = e[2];
            // The range is checked in 64 bits before narrowing: 3000000000 is reported as a fault
            // instead of turning into another int.
            if (type == "int" && value.is_number_integer() && value.get<long long>() >= INT32_MIN &&
                value.get<long long>() <= INT32_MAX)
                save.emplace_back(e[0].get<std::string>(), static_cast<int>(value.get<long long>()));
            else if (type == "float" && value.is_number())
                save.emplace_back(e[0].get<std::string>(), static_cast<float>(value.get<double>()));
            else if (type == "string" && value.is_string())
                save.emplace_back(e[0].get<std::string>(), value.get<std::string>());
            else
                Fail(where + " holds a value that is not a stored " + type + ": " + value.dump());
        }
        return save;
    }
    void Fail(std::string what) {
        // Later faults are dropped, since they may only follow from the stand-by values returned
        // after the first.
        if (error.empty()) error = std::move(what);
    }

private:
    static std::string Text(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    const json& object_;
};

// Reads the fields in turn and checks the collected fault at the end. Only a wrong format version
// returns at once, because the other fields mean nothing to this reader if the format differs.
Result<ReplayHeader> ReadHeader(const json& line) {
    LineReader r(line);
    ReplayHeader h;
    if (const json* v = r.Field("formatVersion");
        v && (!v->is_number_integer() || *v != ReplayHeader::kFormatVersion))
        return Result<ReplayHeader>::Fail("the format version is " + v->dump() + ", this game reads " +
                                          std::to_string(ReplayHeader::kFormatVersion));
    h.gameVersion = r.String("gameVersion");
    h.assetsHash = r.String("assetsHash");
    if (const json* options = r.Field("options"); options) {
        if (!options->is_array() ||
            !std::all_of(options->begin(), options->end(), [](const json& o) { return o.is_string(); }))
            r.Fail("\"options\" must be a list of strings, got " + options->dump());
        else
            for (const json& o : *options)
                h.options.push_back(o.get<std::string>());
    }
    h.seed = static_cast<std::uint32_t>(r.Whole("seed", 0, std::numeric_limits<std::uint32_t>::max()));
    h.clockStart = r.String("clockStart");
    // Skipped after an earlier fault, when the text may be just the empty result of a failed
    // String.
    if (r.error.empty() && !DateTime::Parse(h.clockStart))
        r.Fail("\"clockStart\" is not a date and time: \"" + h.clockStart + "\"");
    h.screenWidth = static_cast<int>(r.Whole("screenWidth", 1, 16384));
    h.screenHeight = static_cast<int>(r.Whole("screenHeight", 1, 16384));
    if (const json* fixed = r.Field("fixedStep"); fixed && !fixed->is_boolean())
        r.Fail("\"fixedStep\" must be true or false, got " + fixed->dump());
    else if (fixed)
        h.fixedStep = fixed->get<bool>();
    h.save = r.SaveList("save");
    if (!r.error.empty()) return Result<ReplayHeader>::Fail(r.error);
    return Result<ReplayHeader>::Ok(std::move(h));
}

// Takes the frame first, then lets the first field found among "input", "dt", "clock" and "end"
// decide the kind. Nested objects get a LineReader of their own, whose faults are returned with
// the prefix "input: " or "end: ".
Result<ReplayEntry> ReadEntry(const json& line) {
    LineReader r(line);
    ReplayEntry e;
    e.frame = r.Whole("frame", 0, std::numeric_limits<long long>::max() / 2);
    if (!r.error.empty()) return Result<ReplayEntry>::Fail(r.error);
    if (const json* input = r.Field("input", false)) {
        e.kind = ReplayEntry::Kind::Input;
        if (!input->is_object())
            return Result<ReplayEntry>::Fail("\"input\" must be an object, got " + input->dump());
        LineReader in(*input);
        const std::string kind = in.String("kind");
        const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                        [&](const KindName& k) { return kind == k.name; });
        if (in.error.empty() && found == std::end(kKinds))
            in.Fail("\"kind\" is not an input event: \"" + kind + "\"");
        // Has to come before `found` is used, which is the end of the table for an unknown or
        // missing kind.
        if (!in.error.empty()) return Result<ReplayEntry>::Fail("input: " + in.error);
        e.input.kind = found->kind;
        if (IsKey(e.input.kind))
            e.input.code = static_cast<int>(in.Whole("key", 1, static_cast<int>(KeyCode::Count) - 1));
        else if (IsFinger(e.input.kind))
            e.input.finger = in.Whole("finger", std::numeric_limits<long long>::min() / 2,
                                      std::numeric_limits<long long>::max() / 2);
        else if (e.input.kind != InputEvent::Kind::PointerMove)
            e.input.code = static_cast<int>(in.Whole("button", 0, 2));
        // Keys and buttons may leave the position out, while pointer moves and fingers must have
        // it. Once either coordinate is present both are required: an x without a y fails because
        // "y" is missing.
        if (in.Field("x", false) || in.Field("y", false) || e.input.kind == InputEvent::Kind::PointerMove ||
            IsFinger(e.input.kind)) {
            e.input.hasPosition = true;
            e.input.position = {static_cast<float>(in.Number("x", -1e7, 1e7)),
                                static_cast<float>(in.Number("y", -1e7, 1e7))};
        }
        if (!in.error.empty()) return Result<ReplayEntry>::Fail("input: " + in.error);
    } else if (r.Field("dt", false)) {
        e.kind = ReplayEntry::Kind::FrameTime;
        e.frameTime = static_cast<float>(r.Number("dt", 0, 3600));
    } else if (r.Field("clock", false)) {
        e.kind = ReplayEntry::Kind::ClockJump;
        e.clockSeconds = r.Number("clock", 0, 1e12);
    } else if (r.Field("end", false)) {
        e.kind = ReplayEntry::Kind::End;
        const json* end = r.Field("end");
        if (!end->is_object())
            return Result<ReplayEntry>::Fail("\"end\" must be an object, got " + end->dump());
        LineReader in(*end);
        e.save = in.SaveList("save");
        if (!in.error.empty()) return Result<ReplayEntry>::Fail("end: " + in.error);
    } else {
        return Result<ReplayEntry>::Fail("the line is none of \"input\", \"dt\", \"clock\" or \"end\"");
    }
    // Catches faults in "dt" and "clock", which are read by the outer reader.
    if (!r.error.empty()) return Result<ReplayEntry>::Fail(r.error);
    return Result<ReplayEntry>::Ok(std::move(e));
}

std::string ValueText(const PlayerPrefs::StoredValue& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i) + " (int)";
    if (const float* f = std::get_if<float>(&v)) {
        char buf[48];
        // Nine significant digits tell any two different floats apart: 0.1f shows as 0.100000001,
        // so two values reported as different never print alike.
        std::snprintf(buf, sizeof buf, "%.9g (float)", static_cast<double>(*f));
        return buf;
    }
    // Dumping as JSON adds quotes and escapes control characters, which keeps the message on one
    // line.
    return json(std::get<std::string>(v)).dump() + " (string)";
}

} // namespace

// Looking at the last entry is enough, as ParseReplay accepts nothing after an end. The pointer is
// into `entries` and lasts only until that list changes.
const ReplayEntry* Replay::End() const {
    return !entries.empty() && entries.back().kind == ReplayEntry::Kind::End ? &entries.back() : nullptr;
}

// Returns the line without a line break, which the caller adds. Line breaks inside strings are
// escaped, so the result is a single line; the strings must be valid UTF-8, or dump throws.
std::string ReplayHeaderLine(const ReplayHeader& h) {
    json line = {{"formatVersion", h.formatVersion},
                 {"gameVersion", h.gameVersion},
                 {"assetsHash", h.assetsHash},
                 {"options", h.options},
                 {"seed", h.seed},
                 {"clockStart", h.clockStart},
                 {"screenWidth", h.screenWidth},
                 {"screenHeight", h.screenHeight},
                 {"fixedStep", h.fixedStep},
                 {"save", SaveToJson(h.save)}};
    return line.dump();
}

// Writes the frame and the one field that marks the kind, for instance {"dt":0.5,"frame":12}; the
// library sorts the names. Like the header, the line has no line break at its end.
std::string ReplayEntryLine(const ReplayEntry& e) {
    json line = {{"frame", e.frame}};
    switch (e.kind) {
    case ReplayEntry::Kind::Input: {
        const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                        [&](const KindName& k) { return k.kind == e.input.kind; });
        json input = {{"kind", found->name}};
        if (IsKey(e.input.kind))
            input["key"] = e.input.code;
        else if (IsFinger(e.input.kind))
            input["finger"] = e.input.finger;
        else if (e.input.kind != InputEvent::Kind::PointerMove)
            input["button"] = e.input.code;
        if (e.input.hasPosition) {
            input["x"] = e.input.position.x;
            input["y"] = e.input.position.y;
        }
        line["input"] = input;
        break;
    }
    case ReplayEntry::Kind::FrameTime:
        // The float is widened to a double and printed with enough digits to come back as the same
        // float: a step of 1/60 is written as 0.01666666753590107.
        line["dt"] = e.frameTime;
        break;
    case ReplayEntry::Kind::ClockJump:
        line["clock"] = e.clockSeconds;
        break;
    case ReplayEntry::Kind::End:
        line["end"] = json{{"save", SaveToJson(e.save)}};
        break;
    }
    return line.dump();
}

// Goes through the text line by line and gives up at the first fault, naming its line. Blank lines
// are skipped but counted, so the numbers match a text editor's. A replay without an "end" line is
// accepted, and Replay::End then returns null.
Result<Replay> ParseReplay(const std::string& text) {
    Replay replay;
    std::istringstream in(text);
    std::string line;
    long long number = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        // getline removes only the line feed, so a file with Windows line ends leaves a carriage
        // return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto fail = [&](const std::string& what) {
            return Result<Replay>::Fail("line " + std::to_string(number) + ": " + what);
        };
        if (line.find_first_not_of(" \t") == std::string::npos) {
            // The header must be on the very first line; a blank one there is not skipped.
            if (number == 1) return fail("the header is missing (the line is empty)");
            continue;
        }
        json value;
        std::string error;
        if (!ParseStrictJson(line, value, error)) return fail(error);
        if (!value.is_object()) return fail("a replay line is a JSON object, got " + value.dump());
        if (number == 1) {
            auto header = ReadHeader(value);
            if (!header) return fail(header.error());
            replay.header = std::move(header.value());
            continue;
        }
        // Blank lines have been skipped by now, so they may still follow the end.
        if (ended) return fail("nothing may follow the \"end\" line");
        auto entry = ReadEntry(value);
        if (!entry) return fail(entry.error());
        // Equal frames are fine, since one frame can hold several events: 5, 5, 7 passes, while 7
        // followed by 5 fails.
        if (!replay.entries.empty() && entry.value().frame < replay.entries.back().frame)
            return fail("frame " + std::to_string(entry.value().frame) + " comes after frame " +
                        std::to_string(replay.entries.back().frame));
        ended = entry.value().kind == ReplayEntry::Kind::End;
        replay.entries.push_back(std::move(entry.value()));
    }
    if (number == 0) return Result<Replay>::Fail("line 1: the header is missing (the file is empty)");
    return Result<Replay>::Ok(std::move(replay));
}

Result<Replay> ReadReplay(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Result<Replay>::Fail(path + ": cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    auto replay = ParseReplay(text.str());
    if (!replay) return Result<Replay>::Fail(path + " " + replay.error());
    return replay;
}

// Collects the relative paths, sorts them and hashes names and contents in that order, so renaming
// a file changes the result as surely as editing it is meant to.
std::string AssetsHash(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec).generic_string());
    // The order of a directory walk is unspecified, and the hash depends on order; without
    // sorting, equal folders could give different results.
    std::sort(files.begin(), files.end());
    // 64-bit FNV-1a over each file's relative path, a separator, and its bytes.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<unsigned char>(data[i]);
            hash *= 1099511628211ull;
        }
    };
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        // The extra byte is the name's terminating zero. It marks where the name stops, so a name
        // "ab" with content "c" is not mixed as the same bytes as "a" with "bc".
        mix(name.c_str(), name.size() + 1);
        std::ifstream file(fs::path(folder) / name, std::ios::binary);
        while (file) {
            file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read is usually short and ends the loop, so only the bytes it delivered are
            // mixed: a 70000-byte file gives 65536, then 4464.
            mix(buffer.data(), static_cast<std::size_t>(file.gcount()));
        }
        // Mixes in one zero byte to close the contents before the next name.
        mix("", 1);
    }
    // Room for 16 hexadecimal digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Walks both lists side by side, which works only if both are sorted by key. With keys a, c
// expected and a, b, c stored, the walk passes a, then finds b before c and reports b as one that
// should not be stored.
std::string FirstSaveDifference(const Save& expected, const Save& actual) {
    auto e = expected.begin();
    auto a = actual.begin();
    while (e != expected.end() || a != actual.end()) {
        if (a == actual.end() || (e != expected.end() && e->first < a->first))
            return "\"" + e->first + "\" should be " + ValueText(e->second) + " but is not stored";
        if (e == expected.end() || a->first < e->first)
            return "\"" + a->first + "\" is " + ValueText(a->second) + " but should not be stored";
        // The type counts as well as the value: the int 1 and the float 1 differ, which is why the
        // message names both types.
        if (e->second != a->second)
            return "\"" + e->first + "\" should be " + ValueText(e->second) + " but is " +
                   ValueText(a->second);
        ++e;
        ++a;
    }
    // An empty text means the saves are equal.
    return {};
}

} // namespace engine
