// The monitor socket's records. QVLK serves them, QSPY reads them; this header
// stands alone (no engine) so that both can use it.
//
// Socket: SOCK_SEQPACKET, Unix domain (default name "\PIPE\MON"), one message
// per record, one reader at a time. The server writes, the reader only reads;
// the server ends the conversation by closing.
//
//   greeting        "*** Quorvalink/2 Monitorpipe\r\n", 30 bytes, no
//                   terminator: the first message after the connect.
//   MonPipeFormat 2 byte 0   the frame's hostmode answer code, 1..7
//                   byte 1   the body size modulo 256 (a 256-byte body: 0)
//                   byte 2.. the body
//   other formats   the body alone
//
// One record per channel-0 frame with a non-empty body. The body is the frame
// as received: codes 1..5 the text with its terminating 0 byte (a text of n
// characters gives n + 1 bytes, at most 256), codes 6 and 7 the data bytes
// (1..256). Codes: 1 answer, 2 error answer, 3 link status, 4 monitor header
// without information, 5 monitor header with information following, 6 monitor
// information, 7 connected data. A header reads "fm SRC to DST [via ...] ctl
// NAME [pid F0]"; an information frame's control field is "ctl I" with N(R)
// and N(S) as two digits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qv {

inline constexpr std::string_view kMonGreeting = "*** Quorvalink/2 Monitorpipe\r\n";
inline constexpr int kMonFormatWithHead = 2;
inline constexpr size_t kMonMaxBody = 256;
inline constexpr size_t kMonHeadSize = 2;
inline constexpr size_t kMonMaxRecord = kMonMaxBody + kMonHeadSize;

inline constexpr uint8_t kMonCodeHeader = 4;
inline constexpr uint8_t kMonCodeHeaderInfo = 5;
inline constexpr uint8_t kMonCodeInfo = 6;

// Builds the record of one frame into out (kMonMaxRecord bytes). Returns its
// size, or 0 for a frame that is never sent: code outside 1..7, an empty body
// or one longer than 256 bytes.
inline size_t BuildMonitorRecord(int format, int code, const uint8_t* body, size_t size,
                                 uint8_t* out) {
    if (code < 1 || code > 7 || size == 0 || size > kMonMaxBody || body == nullptr) return 0;
    size_t head = 0;
    if (format == kMonFormatWithHead) {
        out[0] = static_cast<uint8_t>(code);
        out[1] = static_cast<uint8_t>(size & 0xFF);
        head = kMonHeadSize;
    }
    std::memcpy(out + head, body, size);
    return head + size;
}

}  // namespace qv
