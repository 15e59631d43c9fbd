// Any bytes as a tncsim scenario, then each line again as a control-socket
// command: neither may crash, and a refused scenario names its reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tncsim/Sim.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        tncsim::Sim sim;
        std::string error;
        if (!sim.LoadScenario(text, error) && error.empty()) std::abort();
    }
    tncsim::Sim sim;
    std::istringstream lines(text);
    std::string line;
    for (int n = 0; n < 64 && std::getline(lines, line); ++n) {
        const tncsim::Reply r = sim.Execute(line);
        if (!r.ok && r.text.empty()) std::abort();
    }
    return 0;
}
