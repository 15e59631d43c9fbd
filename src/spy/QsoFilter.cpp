#include "spy/QsoFilter.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/MonitorRecord.h"

namespace qv::spy {
namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

const uint8_t* Find(const uint8_t* data, size_t size, std::string_view pattern) {
    if (pattern.empty() || size < pattern.size()) return nullptr;
    auto* end = data + size;
    auto* hit = std::search(data, end, pattern.begin(), pattern.end(),
                            [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
    return hit == end ? nullptr : hit;
}

}  // namespace

int SequenceDigit(const uint8_t* message, size_t size) {
    const uint8_t* at = Find(message, size, "ctl I");
    if (!at) return -1;
    size_t pos = static_cast<size_t>(at - message) + 6;
    if (pos >= size) return -1;
    uint8_t c = message[pos];
    return (c >= '0' && c <= '7') ? c - '0' : -1;
}

void AppendWithLineFeeds(std::string& out, const uint8_t* text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        out += static_cast<char>(text[i]);
        if (text[i] == '\r') out += '\n';
    }
}

QsoFilter::QsoFilter(std::string_view callA, std::string_view callB) {
    const std::string a = Upper(callA), b = Upper(callB);
    patternAB_ = "fm " + a + " to " + b;
    patternBA_ = "fm " + b + " to " + a;
    out_.text.reserve(2 * 1024);
}

bool QsoFilter::IsNew(const Direction& d, int digit) {
    return digit >= 0 && (d.first || digit == (d.last + 1) % 8);
}

const QsoText& QsoFilter::Feed(const uint8_t* message, size_t size) {
    out_.show = false;
    out_.text.clear();
    if (size > 0) recordType_ = message[0];
    if (recordType_ == kMonCodeHeader || recordType_ == kMonCodeHeaderInfo) {
        matchAB_ = Find(message, size, patternAB_) != nullptr;
        matchBA_ = Find(message, size, patternBA_) != nullptr;
        const int digit = (matchAB_ || matchBA_) ? SequenceDigit(message, size) : -1;
        bool isNew = false;
        if (matchAB_) {
            isNew = IsNew(a_, digit);
            digitA_ = digit;
        }
        if (matchBA_) {
            isNew = IsNew(b_, digit);
            if (digit >= 0) {
                b_.last = digit;
                b_.first = false;
            }
        }
        show_ = isNew;
    } else if (recordType_ == kMonCodeInfo && show_ && size > 0) {
        out_.show = true;
        out_.fromA = matchAB_;
        out_.fromB = matchBA_;
        if (size > kMonHeadSize)
            AppendWithLineFeeds(out_.text, message + kMonHeadSize, size - kMonHeadSize);
        if (matchAB_ && digitA_ >= 0) {
            a_.last = digitA_;
            a_.first = false;
        }
    }
    return out_;
}

}  // namespace qv::spy
