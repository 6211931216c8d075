// The start of the JSON text of a value, for messages: over the bound it is the
// JSON library's own text (Json::writeString), whatever the shape and the size
// of the value, and it is written without writing the whole text first.

#include "orvel/config/JsonTextPrefix.h"

#include "units/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvel {
namespace {

Json::StreamWriterBuilder compactBuilder() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return builder;
}

// The library's whole text, cut at the bound (the text is ASCII: the library escapes every other byte).
std::string wanted(const Json::Value& value, const Json::StreamWriterBuilder& builder, std::size_t maxBytes) {
    const std::string full = Json::writeString(builder, value);
    return full.size() <= maxBytes ? full : full.substr(0, maxBytes) + "...";
}

Json::Value arrayOf(std::size_t count, const Json::Value& element) {
    Json::Value out(Json::arrayValue);
    for (std::size_t k = 0; k < count; ++k)
        out.append(element);
    return out;
}

Json::Value nested(int depth) {
    Json::Value out(1);
    for (int k = 0; k < depth; ++k)
        out = arrayOf(1, out);
    return out;
}

// Shapes at the edges of the library's layout: arrays written on one line or one element a line (by their
// count, the kinds of their elements, the length of their texts), empty containers, escapes of every kind,
// bytes that are not UTF-8, names and strings longer than any bound, deep nesting.
std::vector<Json::Value> shapes() {
    std::vector<Json::Value> out = {
        Json::Value(),
        true,
        3.5,
        -7,
        0.1,
        1e300,
        Json::Value(Json::UInt64(18446744073709551615u)),
        "",
        Json::Value(Json::stringValue),
        "a\"b\\c\n\t\r\b\f\x01\x1f/",
        std::string("a\0b", 3),
        "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E",
        "\xFF\xC3(\xED\xA0\x80\xF8\x88\x80\x80\x80\xC0\xAF\xE2\x82",
        std::string(1000, 'a'),
        std::string(1000, '\x01'),
        Json::Value(Json::arrayValue),
        Json::Value(Json::objectValue),
        arrayOf(2, 1),
        arrayOf(5, std::string(12, 'x')),
        arrayOf(5, std::string(13, 'x')),
        arrayOf(1, std::string(69, 'x')),
        arrayOf(1, std::string(70, 'x')),
        arrayOf(1, std::string(1000, 'x')),
        arrayOf(2, std::string(1000, '\xFF')),
        arrayOf(23, 0),
        arrayOf(24, 0),
        arrayOf(25, 0),
        arrayOf(26, 0),
        arrayOf(1000, "2000-01-01T00:00:00"),
        arrayOf(3, Json::Value(Json::arrayValue)),
        arrayOf(3, arrayOf(1, 1)),
        arrayOf(3, Json::Value(Json::objectValue)),
        arrayOf(30, arrayOf(30, "2000-01-01")),
        nested(300),
    };
    Json::Value object(Json::objectValue);
    object["b"] = arrayOf(2, 1);
    object["a"]["c"] = Json::Value();
    object[""] = 1;
    out.push_back(object);
    Json::Value names(Json::objectValue);
    names[std::string(500, 'n') + "1"] = 1;
    names[std::string(500, 'n') + "2"] = 2;
    names[std::string(300, '\xFF')] = "x";
    names[std::string(150, 'm')] = 1; // copied whole, then the cut of the next name starts with it
    names[std::string(150, 'm') + std::string(400, 'm')] = 2;
    names["short"] = arrayOf(3, names);
    out.push_back(names);
    Json::Value wide(Json::objectValue);
    for (int k = 0; k < 1000; ++k)
        wide["member" + std::to_string(k)] = arrayOf(static_cast<std::size_t>(k % 30), k);
    out.push_back(wide);
    return out;
}

// Random values: containers of up to 30 elements (4 below the second level), strings of random bytes,
// nesting up to 5 levels.
Json::Value randomValue(std::uint32_t& state, int depth) {
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    const std::uint32_t kind = next() % (depth >= 5 ? 4 : 6);
    const auto text = [&] {
        std::string s(next() % 120, ' ');
        for (char& c : s)
            c = static_cast<char>(next() % 3 == 0 ? next() : 'a' + next() % 26);
        return s;
    };
    switch (kind) {
    case 0:
        return Json::Value();
    case 1:
        return static_cast<double>(next()) / 7.0;
    case 2:
        return static_cast<int>(next() % 1000) - 500;
    case 3:
        return text();
    case 4: {
        Json::Value out(Json::arrayValue);
        for (std::uint32_t k = next() % (depth < 2 ? 31 : 4); k > 0; --k)
            out.append(randomValue(state, depth + 1));
        return out;
    }
    default: {
        Json::Value out(Json::objectValue);
        for (std::uint32_t k = next() % (depth < 2 ? 31 : 4); k > 0; --k)
            out[text()] = randomValue(state, depth + 1);
        return out;
    }
    }
}

const std::size_t kBounds[] = {0, 1, 2, 5, 40, 73, 74, 75, 76, 100, 255, 256, 257, 600, 5000, 100000};

TEST(JsonTextPrefix, IsTheLibrarysTextCutAtTheBound) {
    const Json::StreamWriterBuilder builders[] = {Json::StreamWriterBuilder(), compactBuilder()};
    const std::vector<Json::Value> values = shapes();
    for (const Json::StreamWriterBuilder& builder : builders)
        for (std::size_t v = 0; v < values.size(); ++v)
            for (std::size_t maxBytes : kBounds)
                EXPECT_EQ(jsonTextPrefix(values[v], builder, maxBytes), wanted(values[v], builder, maxBytes))
                    << "shape " << v << ", bound " << maxBytes;
    std::uint32_t state = 66;
    for (int v = 0; v < 400; ++v) {
        const Json::Value value = randomValue(state, 0);
        for (const Json::StreamWriterBuilder& builder : builders)
            for (std::size_t maxBytes : kBounds)
                ASSERT_EQ(jsonTextPrefix(value, builder, maxBytes), wanted(value, builder, maxBytes))
                    << "random value " << v << ", bound " << maxBytes << ":\n"
                    << Json::writeString(builder, value);
    }
}

// A refused value of hundreds of megabytes was written whole, to be quoted whole. Its start is now written
// from a copy of what shows in it: the largest block allocated stays small, whatever the size of the value.
TEST(JsonTextPrefix, WritesTheStartOfAHugeValueOnly) {
    Json::Value object(Json::objectValue);
    for (int k = 0; k < 100000; ++k)
        object["2000-01-01T00:00:" + std::to_string(k)] = "2000-01-01T00:00:00";
    const Json::Value values[] = {arrayOf(1000, arrayOf(1000, "2000-01-01T00:00:00")), object,
                                  std::string(1 << 24, '\x01'), arrayOf(3, std::string(1 << 24, 'x'))};
    const Json::StreamWriterBuilder builder;
    for (const Json::Value& value : values) {
        std::string text;
        const std::size_t largest = test::largestAllocationOf([&] { text = jsonTextPrefix(value, builder); });
        EXPECT_EQ(text, wanted(value, builder, kQuotedTextBytes));
        EXPECT_EQ(text.size(), kQuotedTextBytes + 3);
        EXPECT_LT(largest, 4096u) << "the text was written whole";
    }
}

} // namespace
} // namespace orvel
