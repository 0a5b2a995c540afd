/*
 * Parses JSON text into a document while refusing repeated keys, out-of-range numbers and
 * excessive nesting. The parser sends events to a builder, which keeps a stack of the open
 * containers and puts each value into the innermost one. The first problem stops the parse with a
 * message, usually naming the field's path, and the caller gets either the whole document or that
 * message.
 */
#include "engine/core/StrictJson.h"

#include <exception>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Deeper nesting than any data file needs; it stops hostile input before it costs memory.
constexpr std::size_t kMaxDepth = 200;

// Builds the document from nlohmann's SAX events, checking keys and numbers on the way.
class StrictBuilder : public nlohmann::json_sax<json> {
public:
    explicit StrictBuilder(json& root) : root_(root) {}

    bool null() override { return Add(json(nullptr)); }
    bool boolean(bool value) override { return Add(json(value)); }
    bool number_integer(number_integer_t value) override { return Add(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Add(json(value)); }
    bool string(string_t& value) override { return Add(json(std::move(value))); }
    bool binary(binary_t& value) override { return Add(json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Frame& top = stack_.back();
        if (top.node->contains(name)) {
            // Path reads the key from the frame, so it is stored first to make the message end at
            // the repeated field.
            top.key = name;
            error_ = "field '" + Path(false) + "': the key '" + name +
                     "' is given twice in the same object (remove one of them)";
            return false;
        }
        top.key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& ex) override {
        // An error already recorded by the builder is more specific, so it is kept.
        if (!error_.empty()) return false;
        if (ex.id == 406) { // number overflow
            const std::string at =
                stack_.empty() ? std::string("the top level") : "field '" + Path(true) + "'";
            error_ = at + ": the number " + token + " is out of range";
            return false;
        }
        std::string text = ex.what();
        const std::string marker = "parse error ";
        if (auto pos = text.find(marker); pos != std::string::npos) text = text.substr(pos + marker.size());
        error_ = "malformed JSON " + text;
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    struct Frame {
        // Points into the tree under root_. It stays valid because an array can grow only while it
        // is the innermost open container, so no open child is moved.
        json* node;
        std::string key; // in an object: the key of the member being read
    };

    json* Place(json&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& top = *stack_.back().node;
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        // Creates the member; key() has already refused duplicates, so nothing is overwritten.
        json& slot = top[stack_.back().key];
        slot = std::move(value);
        return &slot;
    }

    bool Add(json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(json&& container) {
        // Checked before the container is placed: 200 open levels are accepted and the 201st is
        // refused.
        if (stack_.size() >= kMaxDepth) {
            error_ =
                "field '" + Path(true) + "': nested more than " + std::to_string(kMaxDepth) + " levels deep";
            return false;
        }
        json* node = Place(std::move(container));
        stack_.push_back(Frame{node, {}});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    // The path of the value being read ("rewards[2].amount"); `pending` when that value is not in
    // its container yet.
    std::string Path(bool pending) const {
        std::string path;
        for (std::size_t i = 0; i < stack_.size(); ++i) {
            const Frame& frame = stack_[i];
            if (frame.node->is_array()) {
                std::size_t index = frame.node->size();
                // An open child is already its array's last element, so outer arrays use size
                // minus one. Only the innermost array with a pending value uses its size: with two
                // elements stored, the pending third is [2].
                if ((i + 1 < stack_.size() || !pending) && index > 0) --index;
                path += "[" + std::to_string(index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    json& root_;
    std::vector<Frame> stack_;
    std::string error_;
};

} // namespace

Result<json> ParseStrictJson(std::string_view text) {
    json root;
    StrictBuilder builder(root);
    bool ok = false;
    try {
        // The true argument asks for strict parsing, so text left after the document's end is an
        // error.
        ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true,
                             /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        return Result<json>::Fail(std::string("malformed JSON: ") + e.what());
    }
    if (!ok)
        return Result<json>::Fail(builder.Error().empty() ? std::string("malformed JSON") : builder.Error());
    // Reached only after a full parse; a failure discards the partly built root.
    return Result<json>::Ok(std::move(root));
}

} // namespace engine
