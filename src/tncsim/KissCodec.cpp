/*
 * Builds KISS frames and takes them apart again one byte at a time. The decoder keeps its state
 * between Feed calls, so a frame may arrive in pieces of any size. Each FEND settles what was
 * collected since the last one: it goes to the sink, counts as broken or, when empty, is skipped.
 */
#include "tncsim/KissCodec.h"

namespace tncsim {

namespace {

void PutEscaped(std::string& out, uint8_t b) {
    if (b == kFend) {
        out += static_cast<char>(kFesc);
        out += static_cast<char>(kTfend);
    } else if (b == kFesc) {
        out += static_cast<char>(kFesc);
        out += static_cast<char>(kTfesc);
    } else {
        out += static_cast<char>(b);
    }
}

}  // namespace

std::string KissEncode(uint8_t port, KissCommand cmd, std::string_view payload) {
    std::string out;
    out.reserve(payload.size() + payload.size() / 8 + 4);
    out += static_cast<char>(kFend);
    // The type byte is escaped too: port 12's data frames begin with the value of FEND.
    PutEscaped(out,
               static_cast<uint8_t>(((port & 0x0F) << 4) | (static_cast<uint8_t>(cmd) & 0x0F)));
    for (char c : payload) PutEscaped(out, static_cast<uint8_t>(c));
    out += static_cast<char>(kFend);
    return out;
}

void KissDecoder::Reset() {
    buf_.clear();
    inFrame_ = escape_ = spoiled_ = false;
}

void KissDecoder::Feed(const uint8_t* data, size_t n) {
    for (size_t i = 0; i < n; ++i) Byte(data[i]);
}

void KissDecoder::Byte(uint8_t b) {
    if (b == kFend) {
        // A frame ends here (an escape cut off by FEND spoils it).
        if (inFrame_ && !buf_.empty()) {
            if (spoiled_ || escape_) {
                ++broken_;
            } else {
                KissFrame f;
                // A type byte of 0x10 gives port 1 and command 0.
                f.port = static_cast<uint8_t>(static_cast<uint8_t>(buf_[0]) >> 4);
                f.command = static_cast<uint8_t>(buf_[0]) & 0x0F;
                f.payload = buf_.substr(1);
                ++frames_;
                sink_(f);
            }
        } else if (inFrame_ && (spoiled_ || escape_)) {
            // Spoiling a frame empties its buffer at once, so such a frame is counted here, once,
            // at its closing FEND.
            ++broken_;
        }
        buf_.clear();
        // The FEND that closes one frame also opens the next, so a single FEND between two frames
        // is enough.
        inFrame_ = true;
        escape_ = spoiled_ = false;
        return;
    }
    // Bytes before the first FEND are line noise from before we listened.
    if (!inFrame_ || spoiled_) return;
    if (escape_) {
        escape_ = false;
        if (b == kTfend)
            b = kFend;
        else if (b == kTfesc)
            b = kFesc;
        else {
            spoiled_ = true;
            buf_.clear();
            return;
        }
    } else if (b == kFesc) {
        escape_ = true;
        return;
    }
    // The limit applies to unescaped bytes; the one extra is the type byte, which shares the
    // buffer with the payload.
    if (buf_.size() >= kKissMaxFrame + 1) {
        spoiled_ = true;
        buf_.clear();
        return;
    }
    buf_ += static_cast<char>(b);
}

}  // namespace tncsim
