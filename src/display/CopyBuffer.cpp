/*
 * Owns one shared character block and the timed lock that guards it. InitCopyBuffer has to succeed
 * first; before that, and after FreeCopyBuffer, the block is null and its size 0.
 */
#include "display/CopyBuffer.h"

#include <memory>
#include <new>

#include "display/TextBufferNotices.h"
#include "platform/TimedLock.h"

namespace qv {
namespace {

TimedLock gLock;
std::unique_ptr<char[]> gBlock;
size_t gSize = 0;

}  // namespace

bool InitCopyBuffer(int maxLines) {
    size_t lines = maxLines > 0 ? static_cast<size_t>(maxLines) : 1;
    // The extra byte leaves room for a terminating NUL behind the last line.
    size_t bytes = lines * kCopyBytesPerLine + 1;
    TimedLockGuard guard(gLock);
    gBlock.reset(new (std::nothrow) char[bytes]);
    gSize = gBlock ? bytes : 0;
    if (gBlock) gBlock[0] = '\0';
    return gBlock != nullptr;
}

void FreeCopyBuffer() {
    TimedLockGuard guard(gLock);
    gBlock.reset();
    gSize = 0;
}

CopyBufferAccess::CopyBufferAccess() : locked_(gLock.Request(kLockTimeoutMs)) {
    if (!locked_) display::Status("CopyBuffer.Request failed", kLockTimeoutMs);
}

CopyBufferAccess::~CopyBufferAccess() {
    // After a timeout another holder may still own the lock, so it is released only if this object
    // obtained it.
    if (locked_) gLock.Release();
}

char* CopyBufferAccess::data() const {
    return gBlock.get();
}
size_t CopyBufferAccess::size() const {
    return gSize;
}

}  // namespace qv
