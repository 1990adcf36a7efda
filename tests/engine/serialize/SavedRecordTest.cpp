/*
 * Checks how records declared with AQ_RECORD are written as JSON text and read back in two ways.
 * Each test fills or reads a Bag and compares the text WriteRecordText gives for it, so one string
 * stands for the whole state. ReadRecordText keeps what it can and returns one message per
 * problem, while Read with a strict ReadContext throws a ContentError on the same JSON.
 */
#include "engine/serialize/SavedRecord.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"

namespace {

using Engine::Serial::ReadRecordText;
using Engine::Serial::WriteRecordText;

struct Part {
    int Id = -1;
    float Weight = 1;
    bool Flag = false;
    AQ_RECORD(Part, Id, Weight, Flag)
};

struct Bag {
    // A fixed array must keep its length, so an empty place is written as null. Items, a plain
    // list, drops a bad entry and closes up instead.
    std::array<std::shared_ptr<Part>, 2> Slots;
    std::vector<std::shared_ptr<Part>> Items;
    std::vector<int> Counts;
    AQ_RECORD(Bag, Slots, Items, Counts)
};

TEST(SavedRecord, ARecordRoundTripsAsCompactTextInFieldOrder) {
    Bag bag;
    bag.Slots[0] = std::make_shared<Part>(Part{3, 2.5f, true});
    bag.Items = {std::make_shared<Part>(Part{4, 1, false})};
    bag.Counts = {1, 2};
    const std::string text = WriteRecordText(bag);
    EXPECT_EQ(
        text,
        R"({"Slots":[{"Id":3,"Weight":2.5,"Flag":true},null],"Items":[{"Id":4,"Weight":1.0,"Flag":false}],)"
        R"("Counts":[1,2]})");
    // Writing the copy again compares all three fields, shared pointers included, without needing
    // an equality operator on Bag.
    Bag back;
    EXPECT_TRUE(ReadRecordText(text, back, "bag").empty());
    EXPECT_EQ(WriteRecordText(back), text);
}

// Saved text is repaired: what can be read is kept, each problem is named by its JSON path, and the
// same text read as content is refused.
TEST(SavedRecord, BadSavedTextIsRepairedNamingEachProblemWhileContentIsRefused) {
    // Spelled just as the writer prints a Part, 1.0 included, so the same string serves as input
    // and as expected output.
    const std::string part = R"({"Id":4,"Weight":1.0,"Flag":false})";
    struct Case {
        const char* name;
        std::string text;
        std::string repaired;
        std::vector<std::string> problems;
    };
    // Paths count entries in the text as read: the "x" is reported as /Items/2 although the
    // repaired list holds a single entry. Problems inside a nested record come before the outer
    // record's missing fields.
    const Case cases[] = {
        {"a value of the wrong type",
         R"({"Slots":[null,null],"Items":[{"Id":"four","Weight":1,"Flag":false}],"Counts":[]})",
         R"({"Slots":[null,null],"Items":[{"Id":-1,"Weight":1.0,"Flag":false}],"Counts":[]})",
         {"bag: /Items/0/Id: expected an integer, found a string"}},
        {"entries that are no record",
         R"({"Slots":[null,null],"Items":[5,)" + part + R"(,"x"],"Counts":[1,true,3]})",
         R"({"Slots":[null,null],"Items":[)" + part + R"(],"Counts":[1,3]})",
         {"bag: /Items/0: expected an object", "bag: /Items/2: expected an object",
          "bag: /Counts/1: expected an integer"}},
        {"a short and a long fixed array",
         R"({"Slots":[)" + part + R"(],"Items":[],"Counts":[]})",
         R"({"Slots":[)" + part + R"(,null],"Items":[],"Counts":[]})",
         {"bag: /Slots: expected an array of 2, found an array of 1"}},
        {"unknown and missing fields",
         R"({"Slots":[null,null],"Extra":1,"Items":[{"Id":4,"Weight":1,"Colour":2}]})",
         R"({"Slots":[null,null],"Items":[)" + part + R"(],"Counts":[]})",
         {"bag: /: unknown field 'Extra'", "bag: /Items/0: unknown field 'Colour'",
          "bag: /Items/0: missing field 'Flag'", "bag: /: missing field 'Counts'"}},
        {"not JSON",
         R"({"Slots":[)",
         R"({"Slots":[null,null],"Items":[],"Counts":[]})",
         {"bag: not valid JSON"}},
        {"nested too deep",
         R"({"Counts":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         R"({"Slots":[null,null],"Items":[],"Counts":[]})",
         {"bag: not valid JSON: nested deeper"}},
        {"not an object",
         "[1,2]",
         R"({"Slots":[null,null],"Items":[],"Counts":[]})",
         {"bag: the text is not a JSON object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Bag for each case, so a value that can't be read shows its field's default, such
        // as Id -1 for "four".
        Bag bag;
        std::vector<std::string> repairs = ReadRecordText(c.text, bag, "bag");
        EXPECT_EQ(WriteRecordText(bag), c.repaired);
        // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(repairs.size(), c.problems.size()) << testing::PrintToString(repairs);
        for (size_t i = 0; i < repairs.size(); ++i)
            EXPECT_TRUE(repairs[i].starts_with(c.problems[i])) << repairs[i];

        // Content parses strictly too; only a parsed object reaches the field reader.
        if (c.problems[0].starts_with("bag: not valid") || c.text[0] != '{') continue;
        // Four of the seven cases get this far: those whose text parses and starts with an object.
        Engine::Json j = Engine::Json::parse(c.text);
        Engine::Serial::ReadContext strict("bag");
        Bag content;
        EXPECT_THROW(Engine::Serial::Read(j, content, strict), Engine::ContentError);
    }
}

}  // namespace
