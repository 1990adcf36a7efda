#include "engine/serialize/Json.h"

#include "engine/core/Exceptions.h"

namespace Engine {

namespace {

/// The plain document builder with a depth count: the limit holds before the nesting is built, at the
/// cost of a counter (a parser callback, called for every value, made every load a fifth slower).
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    DepthLimitedBuilder(Json& root, const std::string& file) : Builder(root), file_(file) {}

    bool start_object(std::size_t count) {
        Enter();
        return Builder::start_object(count);
    }
    bool end_object() {
        --depth_;
        return Builder::end_object();
    }
    bool start_array(std::size_t count) {
        Enter();
        return Builder::start_array(count);
    }
    bool end_array() {
        --depth_;
        return Builder::end_array();
    }

private:
    void Enter() {
        if (++depth_ > MaxJsonDepth)
            throw ContentError(file_ + ": not valid JSON: nested deeper than " +
                               std::to_string(MaxJsonDepth) + " levels");
    }

    const std::string& file_;
    int depth_ = 0;
};

}  // namespace

Json ParseJson(std::string_view text, const std::string& file) {
    Json result;
    DepthLimitedBuilder builder(result, file);
    try {
        Json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& e) {
        // parse_error, and out_of_range for a literal such as 1e400.
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
    return result;
}

}  // namespace Engine
