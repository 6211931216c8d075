#include "orvel/config/JsonTextPrefix.h"

#include <algorithm>
#include <string_view>

namespace orvel {

namespace {

// The library writes an array of this many elements one element a line whatever they are (three bytes an
// element against its right margin of 74 bytes); a shorter array of scalars goes on one line when the
// texts of its elements fit in the margin, and an array holding an array or an object that is not empty
// never does.
constexpr Json::ArrayIndex kAlwaysOneALine = 25;

// A string cut past the bound keeps this many bytes, so that its text still overflows the margin as the
// whole string's does, and the array holding it is laid out the same.
constexpr std::size_t kBeyondMargin = 80;

// A copy of a value that the writer writes as it writes the value over the first maxBytes bytes of the
// text, holding no more than can show there. The copy walks the value in the order of its text and keeps
// a lower bound of the bytes written before the next part: every value writes at least a byte, a string
// its bytes and two quotes, a member its name, two quotes and a colon. A part that starts at or past
// maxBytes does not show, so it is left out or stands in small for what decides the layout of what holds
// it: whether an object or an array is empty, whether an array holds 25 elements, the kinds of the
// elements of a short array and whether their texts overflow the margin.
class Pruner {
public:
    explicit Pruner(std::size_t maxBytes) : maxBytes_(maxBytes) {}

    Json::Value copy(const Json::Value& value) {
        if (past())
            return standIn(value);
        switch (value.type()) {
        case Json::stringValue:
            return copyString(value, room());
        case Json::arrayValue:
            return copyArray(value);
        case Json::objectValue:
            return copyObject(value);
        default:
            ++written_;
            return value;
        }
    }

private:
    bool past() const { return written_ >= maxBytes_; }

    // The bytes of a string or a name that can show from here on, and a few more: cut there, the escapes
    // of its last character may differ, never those of the characters before.
    std::size_t room() const { return std::max(maxBytes_ - written_ + 8, kBeyondMargin); }

    // The bytes of a string value, without copying them.
    static std::string_view bytesOf(const Json::Value& value) {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (!value.getString(&begin, &end))
            return {};
        return std::string_view(begin, static_cast<std::size_t>(end - begin));
    }

    Json::Value copyString(const Json::Value& value, std::size_t keep) {
        const std::string_view start = bytesOf(value).substr(0, keep);
        written_ += start.size() + 2;
        return Json::Value(std::string(start));
    }

    Json::Value copyArray(const Json::Value& value) {
        ++written_;
        Json::Value out(Json::arrayValue);
        const Json::ArrayIndex size = value.size();
        for (Json::ArrayIndex k = 0; k < size; ++k) {
            if (past() && k >= kAlwaysOneALine)
                break;
            out.append(copy(value[k]));
        }
        return out;
    }

    Json::Value copyObject(const Json::Value& value) {
        ++written_;
        Json::Value out(Json::objectValue);
        std::string last; // the last name copied
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (past()) {
                if (out.empty()) // not written as {}
                    out[""] = Json::Value();
                break;
            }
            const char* end = nullptr;
            const char* begin = it.memberName(&end);
            const std::size_t bytes = static_cast<std::size_t>(end - begin);
            const std::size_t keep = room();
            if (bytes > keep) { // its value shows past the name, past the bound
                // Members are written in the order of their names: the cut name goes last. A name copied
                // before it that starts with it (a long name copied while there was more room) is followed,
                // past the bound, by a byte that puts the cut name after it.
                std::string name(begin, keep);
                if (!out.empty() && !(last < name))
                    name = last + '\0';
                out[name] = Json::Value();
                break;
            }
            written_ += bytes + 3;
            last.assign(begin, bytes);
            out[last] = copy(*it);
        }
        return out;
    }

    static Json::Value standIn(const Json::Value& value) {
        switch (value.type()) {
        case Json::stringValue:
            return Json::Value(std::string(bytesOf(value).substr(0, kBeyondMargin)));
        case Json::arrayValue: {
            Json::Value out(Json::arrayValue);
            if (!value.empty())
                out.append(Json::Value());
            return out;
        }
        case Json::objectValue: {
            Json::Value out(Json::objectValue);
            if (!value.empty())
                out[""] = Json::Value();
            return out;
        }
        default:
            return value;
        }
    }

    std::size_t maxBytes_;
    std::size_t written_ = 0;
};

} // namespace

std::string jsonTextPrefix(const Json::Value& value, const Json::StreamWriterBuilder& builder,
                           std::size_t maxBytes) {
    // A part left out or cut starts past maxBytes bytes of text, so the copy's text is then longer than
    // maxBytes too and is cut; otherwise it is the value's whole text.
    return utf8Quoted(Json::writeString(builder, Pruner(maxBytes).copy(value)), maxBytes);
}

} // namespace orvel
