/*
 * Runs the text through nlohmann's SAX parser with a handler that keeps only a stack of the open
 * containers, so the path is at hand the moment an error is reported. Push adds a frame for an
 * object or array, Value marks a finished value in the top frame, and Pop drops a frame and counts
 * the closed container as a value of its parent. On failure the frames left on the stack become
 * the path, which Dotted joins into text.
 */
#include "engine/resources/JsonLocation.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
using json = nlohmann::json;

// Keeps the path of the value being read; builds nothing.
class PathReader final : public json::json_sax_t {
public:
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Push(false); }
    bool key(string_t& k) override {
        frames_.back().key = k;
        return true;
    }
    bool end_object() override { return Pop(); }
    bool start_array(std::size_t) override { return Push(true); }
    bool end_array() override { return Pop(); }
    bool parse_error(std::size_t, const std::string&, const json::exception& e) override {
        result.failed = true;
        result.message = e.what();
        for (const Frame& f : frames_) {
            // An empty key means that the object is between members, so it adds nothing to the
            // path.
            if (f.array) result.path.push_back("[" + std::to_string(f.index) + "]");
            else if (!f.key.empty()) result.path.push_back(f.key);
        }
        // Returning false ends the parse at the first error.
        return false;
    }

    JsonLocation result;

private:
    struct Frame {
        bool array;
        std::size_t index = 0;
        std::string key;
    };
    // A finished value moves an array on to its next index and leaves an object between members.
    bool Value() {
        // A value at the root, such as a lone number, has no container to update.
        if (frames_.empty()) return true;
        // In [1, 2, x] the two numbers raise the index from 0 to 2, so the error is placed at [2].
        if (frames_.back().array) ++frames_.back().index;
        else frames_.back().key.clear();
        return true;
    }
    bool Push(bool array) {
        frames_.push_back({array, 0, {}});
        return true;
    }
    bool Pop() {
        frames_.pop_back();
        return Value();
    }
    std::vector<Frame> frames_;
};

} // namespace

std::string JsonLocation::Dotted() const {
    std::string s;
    for (const std::string& p : path) {
        if (!s.empty() && p[0] != '[') s += '.';
        s += p;
    }
    return s;
}

JsonLocation LocateJsonError(const std::string& text) {
    PathReader reader;
    json::sax_parse(text, &reader);
    return reader.result;
}

} // namespace engine
