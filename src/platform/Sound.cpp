#include "platform/Sound.h"

namespace qv {
namespace {

class Silent final : public ISound {
  public:
    void Melody(std::span<const Tone>, SoundUrgency) override {}
    bool PlayWave(const std::string&) override { return false; }
};

}  // namespace

ISound& SilentSound() {
    static Silent s;
    return s;
}

}  // namespace qv
