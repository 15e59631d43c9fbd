/*
 * Finds the mails in a channel's text buffer and turns one into a selection, a temporary file or a
 * saved file. A scan keeps line numbers together with the buffer's rotation count, and later calls
 * shift the numbers by the change in that count. Writing a mail out goes through the buffer's
 * selection, so the selection must be in place before the text is copied. The last save name and
 * the pending mails are statics that live as long as the program.
 */
#include "control/MailManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "config/Settings.h"
#include "control/BufferLines.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TempFiles.h"
#include "core/TextFormat.h"
#include "display/SaveText.h"
#include "display/Selection.h"
#include "display/TextBuffer.h"
#include "services/lists/MailSaveName.h"
#include "services/lists/OwnCall.h"

namespace qv {
namespace {

constexpr size_t kSaveTextMax = 1u << 21;  // a whole buffer of full lines fits

bool IsOwnCall(std::string_view text) {
    return ContainsOwnCall(text);
}

std::string TwoDigits(int n) {
    char t[8];
    // The width is a minimum: 7 gives "07", while 123 stays "123".
    std::snprintf(t, sizeof t, "%02d", n);
    return t;
}

std::string& LastSaveName() {
    static std::string name;
    return name;
}

}  // namespace

MailList ScanChannelMails(int channel) {
    MailList list;
    list.channel = channel;
    const TextBuffer& b = ChannelBuffer(channel);
    // The count must belong to the same buffer state as the lines scanned next, or every later
    // position is off by the difference.
    list.rotation = b.rotationCount;
    list.mails =
        ScanMails(BufferLines(b), HeaderWordsFromSettings(), Cfg().MmrScanBoxTypes, &IsOwnCall);
    return list;
}

bool MailLinesNow(const MailList& list, const MailEntry& mail, int& first, int& last) {
    const TextBuffer& b = ChannelBuffer(list.channel);
    const int shift = b.rotationCount - list.rotation;
    first = mail.firstLine + shift;
    last = mail.lastLine + shift;
    // The stored line is tested as well as the shifted one, because a positive shift could lift
    // the -1 of a mail marked as gone back into the valid range.
    if (!b.HasSlots() || mail.firstLine < 0 || first < 0 || first > b.lastLine) return false;
    // A mail whose end lies beyond the buffer's last line is cut there, not refused.
    last = std::clamp(last, first, b.lastLine);
    return true;
}

bool MarkGoneMails(MailList& list) {
    bool changed = false;
    for (MailEntry& m : list.mails) {
        int first = 0, last = 0;
        // Mails already marked are passed over, so a mail reports a change once and not at every
        // check.
        if (m.firstLine < 0 || MailLinesNow(list, m, first, last)) continue;
        m.subject = ResString(kResMailGone);
        m.from = m.to = "-";
        m.bytes = 0;
        m.firstLine = m.lastLine = -1;
        changed = true;
    }
    return changed;
}

bool SelectMail(const MailList& list, const MailEntry& mail) {
    int first = 0, last = 0;
    if (!MailLinesNow(list, mail, first, last)) return false;
    TextBuffer& b = ChannelBuffer(list.channel);
    b.anchorColumn = 0;
    b.anchorLine = first;
    b.endLine = last;
    b.endColumn = std::max(0, BufLineLen(b, last));
    b.selectionActive = 1;
    return true;
}

bool WriteMailToTemp(const MailList& list, const MailEntry& mail, std::string& path) {
    if (!SelectMail(list, mail)) return false;
    // By now the mail has replaced whatever was selected in the channel, and it stays selected
    // after the file is written.
    path = NextTempFile(Cfg().TempPath.str()).full;
    return WriteSelection(ChannelBuffer(list.channel), path, false);
}

std::string MailViewLine(const MailEntry& mail) {
    return "Fm " + mail.from + " to " + mail.to + ": " + mail.subject;
}

std::array<std::string, kMailColumns> MailRow(const MailEntry& m) {
    // Month 0 stands for a mail without a date; its date and time columns stay empty.
    const bool dated = m.month != 0;
    return {std::to_string(m.number),
            m.from,
            m.to,
            m.subject,
            std::to_string(m.bytes),
            dated ? TwoDigits(m.day) + "." + TwoDigits(m.month) + "." + TwoDigits(m.year) : "",
            dated ? TwoDigits(m.hour) + ":" + TwoDigits(m.minute) : "",
            m.bid};
}

std::string QuotePrefix(int channel) {
    const Settings& s = Cfg();
    std::string prefix;
    TextBuffer& b = ChannelBuffer(channel);
    if (s.QuoteCall && b.HasSlots())
        prefix =
            FindMailSender(BufferLines(b), HeaderWordsFromSettings(), NormSelection(b).startLine);
    // Text without a mail header above it is the partner's own.
    const ChannelSlot& slot = Channels().slot[channel];
    // In state 0 and from 16 up no call is used, so without a header sender the prefix is
    // QuotePrompt alone.
    const bool linked = slot.link.LinkState != 0 && slot.link.LinkState < 16;  // 16: not yet known
    if (s.QuoteCall && prefix.empty() && linked) prefix = slot.call.str();
    return prefix + s.QuotePrompt.str();
}

bool& MailManagerOpen() {
    static bool open = false;
    return open;
}

PendingMail& PendingMailSave(int channel) {
    static std::array<PendingMail, kBufferCount> pending;
    // A channel out of range shares the nearest end's record: -1 uses that of channel 0.
    return pending[static_cast<size_t>(std::clamp(channel, 0, kBufferCount - 1))];
}

bool SaveSelectionCommand(int channel, const MailEntry* mail) {
    TextBuffer& b = ChannelBuffer(channel);
    if (!b.HasSlots() || !SelectionActive(b)) return false;
    std::string name = LastSaveName();
    MailSaveName proposed;
    if (mail && ProposeMailSaveName(*mail, MailSaveSettingsFromConfig(), proposed)) {
        std::error_code ec;
        // The folder is made before the dialog opens on a name inside it, so it remains even if
        // the user cancels.
        if (!std::filesystem::is_directory(proposed.dir, ec) && !MakeDirectory(proposed.dir, false))
            return false;
        name = proposed.file;
    }
    if (!Ui().FileSaveDialog(name, FormatRes(kResSaveMailTitle, {long{channel}}), "")) return false;
    std::string text(kSaveTextMax, '\0');
    text.resize(CopySelection(b, text.data(), text.size(), false));
    if (!SaveTextToFile(text, name, false)) return false;
    // Remembered only after a successful save; a cancelled or failed one leaves the earlier name
    // as the next proposal.
    LastSaveName() = name;
    if (Cfg().InfFilSave)
        Ui().InfoBox(name, std::string(ResString(kResSelectionSaved)) + "\n" +
                               FormatRes(kResFileSizeLine, {long(GetFileSize(name))}));
    return true;
}

}  // namespace qv
