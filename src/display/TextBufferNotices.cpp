/*
 * Forwards status texts, resource lookups and error boxes to the core services and keeps no state
 * of its own.
 */
#include "display/TextBufferNotices.h"

#include "core/Env.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"

namespace qv::display {

void Status(std::string_view text, int code) {
    StatusMsg(text, code);
}

std::string ResText(int id) {
    return ResString(id);
}

void FileErrorBox(const std::string& fileName, int resId) {
    Ui().ErrorBox(fileName, ResText(resId));
}

}  // namespace qv::display
