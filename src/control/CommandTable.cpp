#include "control/CommandTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qv {

namespace {

constexpr int kShowIds[10] = {126, 129, 131, 133, 135, 2107, 2110, 2113, 2116, 2119};
constexpr int kHideIds[10] = {127, 130, 132, 134, 136, 2108, 2111, 2114, 2117, 2120};

using A = CtrlAction;

std::vector<CtrlCommand> BuildTable() {
    std::vector<CtrlCommand> t = {
        {140, A::BringCurrent, 0, 0},
        {55, A::ShowMonitor, 0, 5207},
        {124, A::ShowMonitor, 0, 5207},
        {125, A::HideMonitor, 0, 5208},
        {160, A::RefreshMonitor, 0, 5209},
        {821, A::ShowMheard, 0, 5211},
        {2132, A::ClearMheard, 0, 5212},
        {56, A::ShowEditor, 0, 5214},
        {121, A::ShowEditor, 0, 5214},
        {122, A::HideEditor, 0, 5215},
        {440, A::Quit, 0, 5203},
        {223, A::Quit, 0, 5203},
        {102, A::SaveBuffers, 0, 5202},
        {113, A::SaveSettings, 0, 5201},
        {193, A::HostmodeCheck, 0, 0},
        {351, A::HostmodeStart, 0, 5226},
        {195, A::HostmodeResync, 0, 5266},
        {191, A::MonitorOn, 0, 5228},
        {192, A::MonitorOff, 0, 5229},
        {182, A::ReopenPort, 0, 5225},
        {181, A::PortSettings, 0, 5224},
        {436, A::Connect, 0, 5261},
        {570, A::GoAway, 0, 5369},
        {490, A::MonPipeToggle, 0, 5231},
        {491, A::MapPipeToggle, 0, 5230},
        {432, A::PostToCurrent, 225, 5263},
        {431, A::PostToCurrent, 107, 5262},
        {438, A::PostToCurrent, 292, 5264},
        {443, A::PostToCurrent, 145, 5357},
        {444, A::PostToCurrent, 496, 5358},
        {437, A::PostToCurrent, 826, 5265},
        {439, A::PostToCurrent, 826, 5265},
        {449, A::PostToCurrent, 314, 5249},
        {447, A::PostToCurrent, 945, 5389},
        {448, A::PostToCurrent, 944, 5390},
        {572, A::PostToCurrent, 572, 5393},
        {573, A::PostToCurrent, 573, 5394},
    };
    for (int ch = 1; ch <= 10; ++ch) {
        t.push_back({ChannelButtonCommand(ch), A::ShowSession, ch, 5217});
        t.push_back({kShowIds[ch - 1], A::ShowSession, ch, 5217});
        t.push_back({kHideIds[ch - 1], A::HideSession, ch, 5218});
        t.push_back({160 + ch, A::RefreshSession, ch, 5219});
    }
    // Dialogs of later parts of the program: known, with their help texts.
    const std::pair<int, int> later[] = {
        {110, 5195}, {111, 5196}, {430, 5196}, {445, 5364}, {549, 5364}, {114, 5200}, {446, 5200},
        {118, 5386}, {538, 5386}, {116, 5198}, {442, 5198}, {117, 5199}, {141, 5387}, {450, 5400},
        {451, 5407}, {119, 5220}, {369, 5205}, {199, 5237}, {187, 5222}, {352, 5227}, {921, 5234},
        {948, 5233}, {354, 0},    {186, 5236}, {218, 5397}, {575, 5397}, {435, 5254}, {922, 5254},
        {441, 5255}, {924, 5255}, {434, 5258}, {374, 5258}, {375, 5258}, {376, 5259}, {213, 5256},
        {574, 5395}, {535, 0},    {953, 0},    {188, 0},    {941, 0},    {644, 0},    {797, 0},
        {966, 0},    {175, 0},    {176, 0},    {226, 0},    {823, 0},    {951, 0},    {189, 0},
        {433, 0},    {212, 0},    {202, 0},    {211, 0},    {214, 0},    {174, 0},
    };
    for (auto [id, help] : later) t.push_back({id, A::NotBuiltYet, 0, help});
    const std::pair<int, int> helpOnly[] = {
        {486, 5194},  {115, 5197},  {487, 5204},  {2100, 5206}, {2130, 5210},
        {120, 5213},  {2101, 5216}, {2102, 5216}, {2103, 5216}, {2104, 5216},
        {2105, 5216}, {2106, 5216}, {2109, 5216}, {2112, 5216}, {2115, 5216},
        {2118, 5216}, {190, 5223},  {488, 5232},  {210, 5252},  {142, 5385},
    };
    for (auto [id, help] : helpOnly) t.push_back({id, A::None, 0, help});
    std::sort(t.begin(), t.end(),
              [](const CtrlCommand& a, const CtrlCommand& b) { return a.id < b.id; });
    return t;
}

const std::vector<CtrlCommand>& Table() {
    static const std::vector<CtrlCommand> t = BuildTable();
    return t;
}

}  // namespace

const CtrlCommand* FindCtrlCommand(int id) {
    const auto& t = Table();
    auto it = std::lower_bound(t.begin(), t.end(), id,
                               [](const CtrlCommand& c, int v) { return c.id < v; });
    return it != t.end() && it->id == id ? &*it : nullptr;
}

int ShowSessionCommand(int channel) {
    return channel >= 1 && channel <= 10 ? kShowIds[channel - 1] : 0;
}
int HideSessionCommand(int channel) {
    return channel >= 1 && channel <= 10 ? kHideIds[channel - 1] : 0;
}

}  // namespace qv
