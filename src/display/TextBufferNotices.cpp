#include "display/TextBufferNotices.h"

#include "core/Env.h"

namespace qv::display {

// The core's status log and resource catalogue are not linked in yet; until
// they are, status messages are dropped and texts name their number.
void Status(std::string_view, int) {}

std::string ResText(int id) { return "#" + std::to_string(id); }

void FileErrorBox(const std::string& fileName, int resId) {
    Ui().ErrorBox(fileName, ResText(resId));
}

}  // namespace qv::display
