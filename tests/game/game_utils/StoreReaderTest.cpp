#include "game_utils/StoreReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/store/StoreLimits.h"

namespace quakemor {
namespace {

using nlohmann::json;

// The record with one unknown key holding arrays nested so that the whole text nests depth
// deep (the record itself is 1).
std::string nestedTo(int depth)
{
    const auto arrays = static_cast<std::size_t>(depth - 1);
    return R"({"init":true,"deep":)" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

TEST(StoreReaderTest, NestingBeyondTheLimitIsRefusedAsAWhole)
{
    constexpr int LIMIT = platform::StoreLimits::MAX_DEPTH;
    struct Case {
        int depth;
        bool read;
    };
    const Case cases[] = {{2, true}, {LIMIT, true}, {LIMIT + 1, false}, {100000, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE("depth " + std::to_string(row.depth));
        const std::optional<json> record = StoreReader::Read(nestedTo(row.depth));
        ASSERT_EQ(record.has_value(), row.read);
        if (record) {
            EXPECT_EQ(*record, json({{"init", true}})) << "what nests there is not ours and is dropped";
        }
    }
}

TEST(StoreReaderTest, WhatIsNotAStoreRecordIsRefused)
{
    for (const char* text : {"", "[]", "[{\"init\":true}]", "1", "\"init\"", "null", "{\"init\":true", "{\"init\":true} x",
                             "{\"init\":tru}", "{\"init\":true,\"slot\":1e400}", "{\"init\":NaN}"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(StoreReader::Read(text), std::nullopt);
    }
}

// Only the store's own shape is read: its four keys, three slots, the fields of a slot with
// no more elements than each has, a date's one key. A value that should be a number or a
// switch but holds an object or array becomes null in its place, so the elements after it
// keep their indices. Scalars stay of whatever type they are; repairing them is not the
// reader's job.
TEST(StoreReaderTest, OnlyTheStoresOwnShapeIsRead)
{
    json input = {
        {"init", "yes"},
        {"MusicOn", json::array({false})},
        {"SoundOn", false},
        {"later", {{"a", 1}}},
        {"slot",
         {
             {{"gameVariables", json::array({3, json::array({7}), "x", json::object()})},
              {"gameDate1", {{"date", 5}, {"zone", "UTC"}}},
              {"gameDate2", json::array({1})},
              {"notAField", 1}},
             "second",
             nullptr,
             {{"gameVariables", json::array({9})}},
         }},
    };
    json& inventory = input["slot"][0]["playerInventory"];
    for (int i = 0; i < 70; ++i) {
        inventory.push_back(i);
    }

    json expectedInventory = json::array();
    for (int i = 0; i < 64; ++i) {
        expectedInventory.push_back(i);
    }
    const json expected = {
        {"init", "yes"},
        {"MusicOn", nullptr},
        {"SoundOn", false},
        {"slot",
         {
             {{"gameVariables", json::array({3, nullptr, "x", nullptr})},
              {"gameDate1", {{"date", 5}}},
              {"gameDate2", nullptr},
              {"playerInventory", expectedInventory}},
             "second",
             nullptr,
         }},
    };
    EXPECT_EQ(StoreReader::Read(input.dump()), expected);
    EXPECT_EQ(StoreReader::Read(R"({"slot":{"0":{}}})"), json({{"slot", nullptr}}));
}

} // namespace
} // namespace quakemor
