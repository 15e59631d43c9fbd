/*
 * Writes a channel's selection or the editor's text to the next numbered temporary file, for a
 * drag that offers both text and file. Both functions return before a file name is taken when
 * there is nothing to drag, and both write without an exists question. After a failed write the
 * output arguments may already be filled, so the caller must go by the result.
 */
#include "control/DragOut.h"

#include "config/Settings.h"
#include "control/EditorCommands.h"
#include "control/MailManager.h"
#include "core/StatusMsg.h"
#include "core/TempFiles.h"
#include "display/CopyBuffer.h"
#include "display/SaveText.h"
#include "display/Selection.h"
#include "display/TextBuffer.h"

namespace qv {

bool SelectionDragFile(int channel, bool quote, std::string& text, std::string& path) {
    TextBuffer& b = ChannelBuffer(channel);
    if (!SelectionActive(b)) return false;
    {
        // This block ends the access to the copy buffer before the file is written; `text` keeps
        // its own copy.
        CopyBufferAccess copy;
        const Settings& s = Cfg();
        const size_t n = quote ? QuoteSelection(b, copy.data(), copy.size(), QuotePrefix(channel),
                                                s.QuoteLen, s.QuoteFloat != 0)
                               : CopySelection(b, copy.data(), copy.size(), false);
        text.assign(copy.data(), n);
    }
    path = NextTempFile(Cfg().TempPath.str()).full;
    if (!SaveTextToFile(text, path, true)) {
        StatusMsg("BeginDrag.SaveBlock failed.", 0);
        return false;
    }
    return true;
}

bool EditorDragFile(const std::string& text, std::string& path) {
    if (text.empty()) return false;
    path = NextTempFile(Cfg().TempPath.str()).full;
    if (!EditorSaveText(text, path, true, false)) {
        StatusMsg("BeginDrag.SaveMLE failed.", 0);
        return false;
    }
    return true;
}

}  // namespace qv
