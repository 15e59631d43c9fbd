// User dialogue of the engine: message boxes, questions and file dialogs with
// the program's captions and texts. The GUI shows real dialogs; tests answer.
// Captions and texts are code page 850 bytes like every text of the engine
// (ResString, settings, received names); the GUI converts them for display.
#pragma once
#include <string>

namespace qv {

enum class UiAnswer { Ok, Yes, No, Cancel };
enum class UiButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class UiIcon { Error, Information, Question, Warning };
// The answers of the exists dialog (its button ids).
enum class ExistsChoice { Overwrite = 661, Append = 695, Cancel = 678 };

class IUi {
  public:
    virtual ~IUi() = default;
    virtual UiAnswer MessageBox(const std::string& caption, const std::string& text,
                                UiButtons buttons, UiIcon icon) = 0;
    // Closes itself after the given seconds.
    virtual void TimedInfoBox(const std::string& caption, const std::string& text, int seconds) = 0;
    // path in/out; false on Cancel.
    virtual bool FileOpenDialog(std::string& path, const std::string& title,
                                const std::string& initialDir, const std::string& mask) = 0;
    virtual bool FileSaveDialog(std::string& path, const std::string& title,
                                const std::string& initialDir) = 0;

    // A file is about to be written over: overwrite (asked once more), append
    // or cancel. The plain form asks with a three-button question.
    virtual ExistsChoice ExistsDialog(const std::string& path, const std::string& question) {
        switch (MessageBox(path, question, UiButtons::YesNoCancel, UiIcon::Question)) {
            case UiAnswer::Yes:
                return ExistsChoice::Overwrite;
            case UiAnswer::No:
                return ExistsChoice::Append;
            default:
                return ExistsChoice::Cancel;
        }
    }

    void ErrorBox(const std::string& caption, const std::string& text) {
        MessageBox(caption, text, UiButtons::Ok, UiIcon::Error);
    }
    void InfoBox(const std::string& caption, const std::string& text) {
        MessageBox(caption, text, UiButtons::Ok, UiIcon::Information);
    }
};

// While nobody may be there to answer (the automatic shutdown on SIGTERM or
// SIGHUP): message boxes close themselves after a bound with the answer that
// changes nothing (No, Cancel, Ok), and their text goes to the status log.
void SetUnattended(bool on);
bool Unattended();

}  // namespace qv
