// The mail manager without Qt: the mails found in a channel's buffer, the
// one-second check for mails whose text has scrolled out, and the commands
// on one mail (select it, write it to a temporary file, save it under the
// proposed name). The window is the GUI's; one is open at a time.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/lists/MailHeader.h"

namespace qv {

struct MailList {
    int channel = 0;
    int32_t rotation = 0;  // the buffer's rotation count at the scan
    std::vector<MailEntry> mails;
};

// Scans the channel's buffer with the header forms of MmrScanBoxTypes.
MailList ScanChannelMails(int channel);

// Where the mail's lines are now (the buffer may have dropped lines since
// the scan); false when its first line has left the buffer.
bool MailLinesNow(const MailList& list, const MailEntry& mail, int& first, int& last);

// Marks every mail whose first line has left the buffer: subject "gone",
// from and to "-", 0 bytes. True when one changed.
bool MarkGoneMails(MailList& list);

// The mail's lines become the buffer's selection; false when it is gone.
bool SelectMail(const MailList& list, const MailEntry& mail);

// Selects the mail and writes its lines to the next numbered temporary
// file (its full name in `path`); false when gone or not written.
bool WriteMailToTemp(const MailList& list, const MailEntry& mail, std::string& path);

// The heading line of the mail's view.
std::string MailViewLine(const MailEntry& mail);

// The row of the list: number, from, to, subject, bytes, date, time, bid.
inline constexpr int kMailColumns = 8;
std::array<std::string, kMailColumns> MailRow(const MailEntry& mail);

// The prefix of a quote of the channel's selection: with QuoteCall the
// sender of the nearest mail header above the selection (without one, the
// connected station's call), then QuotePrompt.
std::string QuotePrefix(int channel);

// Set while the window is open (session command 924 is offered only without).
bool& MailManagerOpen();

// The record that travels with command 177 to the session window.
struct PendingMail {
    bool set = false;
    MailEntry mail;
};
PendingMail& PendingMailSave(int channel);

// Session commands 292 (mail == nullptr) and 177: the selection saved to a
// file the user confirms, proposed from the mail when one comes with it.
// An existing file goes to the exists dialog first (overwrite, append, cancel).
bool SaveSelectionCommand(int channel, const MailEntry* mail);

}  // namespace qv
