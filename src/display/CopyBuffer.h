// The copy buffer shared by every window: one block, allocated at start-up,
// large enough for the biggest text buffer with CR LF after every line. Each
// user holds the copy-buffer lock from composing the text until it has been
// handed on (clipboard, file, drag file, editor).
#pragma once
#include <cstddef>

#include "display/TextBuffer.h"

namespace qv {

inline constexpr size_t kCopyBytesPerLine = kLineTextMax + 2;  // text and CR LF

// Allocates the block for `maxLines` lines (the largest buffer capacity).
// False when it cannot be had; the block is then empty.
bool InitCopyBuffer(int maxLines);
void FreeCopyBuffer();

// The block under the lock, for the lifetime of the object. When the lock
// cannot be had within 5000 ms a status message is written and the work goes
// on without it.
class CopyBufferAccess {
  public:
    CopyBufferAccess();
    ~CopyBufferAccess();
    CopyBufferAccess(const CopyBufferAccess&) = delete;
    CopyBufferAccess& operator=(const CopyBufferAccess&) = delete;

    char* data() const;
    size_t size() const;
    bool locked() const { return locked_; }

  private:
    bool locked_;
};

}  // namespace qv
