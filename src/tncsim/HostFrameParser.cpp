/*
 * Turns the host's byte stream into frames and builds the TNC's answers. Feed gathers a frame in
 * partial_ and copies it to frame_ on the last byte. Frame() therefore keeps the previous frame
 * while the next one arrives.
 */
#include "tncsim/HostFrameParser.h"

namespace tncsim {

bool HostFrameParser::Feed(uint8_t b) {
    switch (state_) {
        case kChannel:
            partial_.channel = b;
            partial_.body.clear();
            state_ = kCode;
            return false;
        case kCode:
            // Only 1 marks a command: any other code byte is taken as data.
            partial_.command = b == 1;
            state_ = kCount;
            return false;
        case kCount:
            // Count 0 means one byte and 255 means 256, so a completed body is never empty.
            want_ = b + 1;
            state_ = kBody;
            return false;
        case kBody:
            partial_.body += static_cast<char>(b);
            if (static_cast<int>(partial_.body.size()) < want_) return false;
            frame_ = partial_;
            state_ = kChannel;
            return true;
    }
    return false;
}

std::string AnswerCode0(uint8_t channel) {
    // The list form keeps the NUL as a second content byte.
    return std::string{static_cast<char>(channel), '\0'};
}

std::string AnswerText(uint8_t channel, uint8_t code, const std::string& text) {
    std::string out{static_cast<char>(channel), static_cast<char>(code)};
    // A text never carries a NUL: it would end the answer early.
    for (char c : text)
        if (c != '\0') out += c;
    out += '\0';
    return out;
}

std::string AnswerInfo(uint8_t channel, uint8_t code, const std::string& bytes) {
    // Empty input becomes one blank, as the count byte cannot express zero; bytes past 256 are cut
    // off.
    std::string body = bytes.empty() ? std::string(1, ' ') : bytes.substr(0, 256);
    std::string out{static_cast<char>(channel), static_cast<char>(code),
                    static_cast<char>(body.size() - 1)};
    return out + body;
}

}  // namespace tncsim
