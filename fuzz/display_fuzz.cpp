// Arbitrary bytes as a save file, a code table and a mailbox listing format.
// Whatever a save file holds, the buffer it gives must save and restore to
// the very same lines and colours; the read commands built with whatever
// templates the file gave stay within the read list's size.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "QuietUi.h"
#include "core/Env.h"
#include "display/BoxRead.h"
#include "display/BoxTemplates.h"
#include "display/BufferSave.h"
#include "display/CodeTable.h"
#include "display/Selection.h"
#include "display/TextBuffer.h"

namespace {

using qv::fuzz::QuietUi;

QuietUi gUi;

std::string MakeDir() {
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/qv-fuzz-display-%d", static_cast<int>(getpid()));
    mkdir(path, 0700);  // one left by an earlier run of the same pid is reused
    return path;
}

void WriteAll(const std::string& file, const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

bool SameLines(const qv::TextBuffer& a, const qv::TextBuffer& b) {
    if (a.lastLine != b.lastLine || a.cursorColumn != b.cursorColumn) return false;
    qv::BufLine x, y;
    for (int i = 0; i <= a.lastLine; ++i) {
        if (!qv::GetRawBufLine(a, i, x) || !qv::GetRawBufLine(b, i, y)) return false;
        if (x.view() != y.view() || x.colours.colour1 != y.colours.colour1 ||
            x.colours.colour2 != y.colours.colour2 ||
            x.colours.switchColumn != y.colours.switchColumn)
            return false;
        if (x.colours.switchColumn > x.length) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = MakeDir();
    static const std::string save = qv::SaveFileName(1, dir);
    static const std::string table = dir + "/QVLK.CV1";
    static const std::string box = dir + "/QVLK.BOX";
    static const bool cleanup = [] {
        std::atexit([] {
            std::remove(save.c_str());
            std::remove(table.c_str());
            std::remove(box.c_str());
            rmdir(dir.c_str());
        });
        return true;
    }();
    (void)cleanup;
    qv::TheEnv().ui = &gUi;

    // Save file: restore, then save and restore again.
    WriteAll(save, data, size);
    static qv::TextBuffer b, again;
    qv::InitBuffer(b, 7);
    qv::InitBuffer(again, 7);
    if (qv::RestoreBuffer(b, 1, dir) != 1) std::abort();
    if (b.lastLine < 0 || b.lastLine >= b.capacity || b.cursorLine != b.lastLine) std::abort();
    if (qv::SaveBuffer(b, 1, dir) != 1 || qv::RestoreBuffer(again, 1, dir) != 1) std::abort();
    if (!SameLines(b, again)) std::abort();

    // Code table over the restored text.
    WriteAll(table, data, size);
    qv::CodeTable& t = qv::CodeTables()[0];
    const bool loaded = qv::LoadCodeTable(t, table);
    if (loaded != (size > 0 && data[0] == '#')) std::abort();
    qv::UseCodeTable(b, 1);

    // Listing formats and read commands over the (converted) restored text.
    WriteAll(box, data, size);
    qv::BoxTemplates& tpl = qv::TheBoxTemplates();
    qv::ReadBoxTemplates(box, tpl);
    b.anchorLine = 0;
    b.anchorColumn = 0;
    b.endLine = b.lastLine;
    b.endColumn = qv::kLineTextMax;
    std::string list;
    int counter = 0;
    qv::BuildReadCommand(list, b, qv::kReadListMax, counter, tpl, 10);
    if (list.size() > qv::kReadListMax) std::abort();
    qv::ExpandForMode(list, qv::BoxReadMode::Transfer, {}, "DB0XYZ");
    qv::ExpandReadTemplate(list, "R", "", true);

    char out[512];
    qv::QuoteSelection(b, out, sizeof out, ">", 40, true);
    qv::CopySelection(b, out, sizeof out, true);
    qv::UseCodeTable(b, 0);
    return 0;
}
