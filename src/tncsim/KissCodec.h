// KISS framing between a host and a KISS modem (Dire Wolf, a TNC in KISS
// mode): FEND frames, FESC escapes, a type byte whose high nibble is the
// modem's port and whose low nibble is the command (0 data, 1 TXDELAY,
// 2 persistence, 3 slot time, 5 full duplex).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tncsim {

constexpr uint8_t kFend = 0xC0, kFesc = 0xDB, kTfend = 0xDC, kTfesc = 0xDD;

enum class KissCommand : uint8_t {
    Data = 0,
    TxDelay = 1,
    Persistence = 2,
    SlotTime = 3,
    TxTail = 4,
    FullDuplex = 5,
};

// The largest frame a modem is expected to pass (Dire Wolf's limit); a longer
// one is dropped as broken.
constexpr size_t kKissMaxFrame = 2048;

// One frame with FEND on both sides and its bytes escaped.
std::string KissEncode(uint8_t port, KissCommand cmd, std::string_view payload);

struct KissFrame {
    uint8_t port = 0;
    uint8_t command = 0;
    std::string payload;
};

// Byte-wise decoder; a frame is handed on when its closing FEND arrives.
// Empty frames (FEND FEND, the usual idle fill) are skipped; a bad escape or an
// oversized frame drops that frame up to the next FEND and counts it.
class KissDecoder {
  public:
    using Sink = std::function<void(const KissFrame&)>;
    explicit KissDecoder(Sink sink) : sink_(std::move(sink)) {}
    void Feed(const uint8_t* data, size_t n);
    void Feed(std::string_view s) { Feed(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }
    // Forgets a partial frame (the line went down).
    void Reset();
    uint64_t Frames() const { return frames_; }
    uint64_t Broken() const { return broken_; }

  private:
    void Byte(uint8_t b);
    Sink sink_;
    std::string buf_;
    bool inFrame_ = false, escape_ = false, spoiled_ = false;
    uint64_t frames_ = 0, broken_ = 0;
};

}  // namespace tncsim
