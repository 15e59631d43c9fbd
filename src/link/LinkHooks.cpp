#include "link/LinkHooks.h"

#include "core/Env.h"
#include "link/TransferDisplay.h"

namespace qv {
namespace {

void Melody(std::initializer_list<Tone> notes) {
    Sound().Melody({notes.begin(), notes.size()}, SoundUrgency::Queue);
}

LinkHooks MakeDefaults() {
    LinkHooks h;
    h.transferBanner = DefaultTransferBanner;
    h.transferSummary = DefaultTransferSummary;
    h.playNewMailSound = [] { Melody({{400, 50}, {488, 50}, {596, 50}, {800, 150}}); };
    h.playHostmodeSound = [] { Melody({{400, 50}, {800, 50}, {1200, 50}, {1600, 50}}); };
    h.beepQrvAlarm = [] { Melody({{1200, 40}, {2400, 40}}); };
    h.beepTncNoSync = [] { Melody({{400, 50}, {200, 50}}); };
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
