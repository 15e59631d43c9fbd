/*
 * Checks, case by case, which connect text a station gets from its list entry, the mode and the
 * files present. No file is touched, because the existence test is passed in.
 */
#include <gtest/gtest.h>

#include "services/connecttext/ConnectText.h"

namespace qv {
namespace {

TEST(ConnectText, PlanByLineAndMode) {
    // Only OWN.CTX exists, so GONE.CTX falls back to HERE.CTX. So does "//DX": only the exact
    // "//d", in either case, disconnects, and it does so even with connect texts off.
    auto exists = [](const std::string& f) { return f == "OWN.CTX"; };
    struct Case {
        const char* line;
        int mode;
        ConnectTextAction action;
        const char* file;
    } cases[] = {
        {"//d", kCtxPresent, ConnectTextAction::Disconnect, ""},
        {"//D", kCtxOff, ConnectTextAction::Disconnect, ""},
        {"//DX", kCtxPresent, ConnectTextAction::SendFile, "HERE.CTX"},
        {"OWN.CTX", kCtxPresent, ConnectTextAction::SendFile, "OWN.CTX"},
        {"GONE.CTX", kCtxPresent, ConnectTextAction::SendFile, "HERE.CTX"},
        {"", kCtxPresent, ConnectTextAction::SendFile, "HERE.CTX"},
        {"OWN.CTX", kCtxAway, ConnectTextAction::SendFile, "AWAY.CTX"},  // away wins
        {"", kCtxAway, ConnectTextAction::SendFile, "AWAY.CTX"},
        {"OWN.CTX", kCtxOff, ConnectTextAction::Nothing, ""},
    };
    for (const Case& c : cases) {
        StationRecord r;
        r.SetText('-', c.line);
        ConnectTextPlan p = PlanConnectText(r, c.mode, "HERE.CTX", "AWAY.CTX", exists);
        EXPECT_EQ(p.action, c.action) << c.line << " " << c.mode;
        EXPECT_EQ(p.file, c.file) << c.line << " " << c.mode;
    }
}

}  // namespace
}  // namespace qv
