/*
 * Collects the tool bar's stored look into one input record for the layout. A table of pointers to
 * members ties each slot to its two settings, so that one loop can copy them all; the remaining
 * fields are taken over singly. The record is built anew on each call and does not follow later
 * changes of the settings.
 */
#include "control/ToolBarSettings.h"

#include "config/Settings.h"

namespace qv {

namespace {
// kFlags must fill each of its kToolSlots entries: one left out would hold null member pointers,
// and reading a setting through them is undefined.
struct Flags {
    int32_t Settings::*shown;
    int32_t Settings::*gap;
};
// In the slot order of kToolBar.
constexpr Flags kFlags[kToolSlots] = {
    {&Settings::Tbact_EXIT, &Settings::Tbspc_EXIT},
    {&Settings::Tbact_LOGBOOK, &Settings::Tbspc_LOGBOOK},
    {&Settings::Tbact_CONNECT, &Settings::Tbspc_CONNECT},
    {&Settings::Tbact_RECON, &Settings::Tbspc_RECON},
    {&Settings::Tbact_USERLIST, &Settings::Tbspc_USERLIST},
    {&Settings::Tbact_BOXLIST, &Settings::Tbspc_BOXLIST},
    {&Settings::Tbact_QSPY, &Settings::Tbspc_QSPY},
    {&Settings::Tbact_QVMAP, &Settings::Tbspc_QVMAP},
    {&Settings::Tbact_SENDPWSYS, &Settings::Tbspc_SENDPWSYS},
    {&Settings::Tbact_SENDPWUSR, &Settings::Tbspc_SENDPWUSR},
    {&Settings::Tbact_SENDFILE, &Settings::Tbspc_SENDFILE},
    {&Settings::Tbact_LOGFILE, &Settings::Tbspc_LOGFILE},
    {&Settings::Tbact_COPYCLIP, &Settings::Tbspc_COPYCLIP},
    {&Settings::Tbact_COPYQUOTE, &Settings::Tbspc_COPYQUOTE},
    {&Settings::Tbact_COPYBLOCK, &Settings::Tbspc_COPYBLOCK},
    {&Settings::Tbact_FONT_M, &Settings::Tbspc_FONT_M},
    {&Settings::Tbact_FONT_P, &Settings::Tbspc_FONT_P},
    {&Settings::Tbact_BOXREAD, &Settings::Tbspc_BOXREAD},
    {&Settings::Tbact_GOAWAY, &Settings::Tbspc_GOAWAY},
    {&Settings::Tbact_7PLUSGEN, &Settings::Tbspc_7PLUSGEN},
    {&Settings::Tbact_MAILMGR, &Settings::Tbspc_MAILMGR},
    {&Settings::Tbact_7PLUSINFO, &Settings::Tbspc_7PLUSINFO},
    {&Settings::Tbact_FLOSKEL, &Settings::Tbspc_FLOSKEL},
    {&Settings::Tbact_MAININFO, &Settings::Tbspc_MAININFO},
    {&Settings::Tbact_HELPALL, &Settings::Tbspc_HELPALL},
};
}  // namespace

ToolBarIn ToolBarFromSettings() {
    const Settings& s = Cfg();
    ToolBarIn in;
    for (int i = 0; i < kToolSlots; ++i) {
        in.shown[i] = s.*kFlags[i].shown != 0;
        in.gap[i] = s.*kFlags[i].gap != 0;
    }
    // Here just the value 1 counts, unlike the flags above, where any non-zero value does.
    in.small = s.ToolButtonSmall == 1;
    in.border = s.ToolBarBorder;
    in.space = s.ToolBarSpace;
    return in;
}

}  // namespace qv
