#pragma once
// Records the game saves as JSON text (in the preferences store) and reads back at a later start. The
// text is outside input, so reading it repairs rather than refuses: the same field lists as content,
// read in the codec's tolerant mode (ReadContext::repairs).
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/serialize/Codec.h"
#include "engine/serialize/Json.h"

namespace Engine::Serial {

/// Compact JSON text of a record: its reflected fields in their listed order, no white space.
template <class T>
std::string WriteRecordText(const T& record) {
    WriteContext ctx;
    return Serial::Write(record, ctx).dump();
}

/// Reads saved text into `record`: what can be read is set, a value that cannot keeps what `record`
/// held (an array entry is dropped), unknown members are skipped. Returns what was wrong, each as
/// "<name>: <json path>: <message>", empty for sound text. Text that is not a JSON object changes
/// nothing. Never throws for bad text.
template <class T>
std::vector<std::string> ReadRecordText(const std::string& text, T& record, const std::string& name) {
    std::vector<std::string> repairs;
    ReadContext ctx(name);
    ctx.repairs = &repairs;
    Json j;
    try {
        j = ParseJson(text, name);
    } catch (const ContentError& e) {
        repairs.push_back(e.what());
        return repairs;
    }
    if (!j.is_object()) {
        repairs.push_back(name + ": the text is not a JSON object");
        return repairs;
    }
    ctx.Tolerate([&] { Serial::Read(j, record, ctx); });
    return repairs;
}

}  // namespace Engine::Serial
