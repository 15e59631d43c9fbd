// The sound settings dialog without its window: which radio button is
// checked, what is enabled, and what the buttons do.
#pragma once
#include <string>

#include "sound/SoundEvents.h"

namespace qv {

enum class SoundChoice { Off = 881, Beeps = 882, Multimedia = 883 };

class SoundDialog {
  public:
    // Opening: without the library the multimedia choice goes off at once.
    SoundDialog();

    SoundChoice Checked() const { return checked_; }
    bool MultimediaSelectable() const;  // radio 883
    // The event list, the file field and their labels: with multimedia only.
    bool ListEnabled() const { return checked_ == SoundChoice::Multimedia; }
    bool BrowseEnabled() const { return ListEnabled() && selected_ >= 0; }
    // Test: also only when the selected event's file exists.
    bool TestEnabled() const;
    int Selected() const { return selected_; }
    // The selected event's file name (field 551).
    std::string FileText() const;

    void Check(SoundChoice c);
    void Select(int event);
    // Plays the selected event's file when it exists.
    void Test();
    // The file dialog; a chosen file becomes the event's wave file at once,
    // whatever OK or Cancel does later.
    bool Browse();
    // OK stores the choice; Cancel leaves both flags.
    void Ok();

  private:
    SoundChoice checked_;
    int selected_ = -1;
};

}  // namespace qv
