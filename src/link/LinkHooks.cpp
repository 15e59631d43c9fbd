/*
 * Keeps the single hook table, which starts and resets with the two transfer text builders set and
 * other slots unset.
 */
#include "link/LinkHooks.h"

#include "link/TransferDisplay.h"

namespace qv {
namespace {

LinkHooks MakeDefaults() {
    LinkHooks h;
    h.transferBanner = DefaultTransferBanner;
    h.transferSummary = DefaultTransferSummary;
    return h;
}

LinkHooks gHooks = MakeDefaults();

}  // namespace

LinkHooks& TheLinkHooks() {
    return gHooks;
}

void ResetLinkHooks() {
    gHooks = MakeDefaults();
}

}  // namespace qv
