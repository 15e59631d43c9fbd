// The small dialogs of the channel windows' commands: colour (758), font,
// code table (392) and the mailbox read confirmation (940).
#pragma once
#include <QDialog>
#include <cstdint>
#include <string>

#include "control/SessionCommands.h"
#include "core/Ui.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace qv::gui {

// The 16 colours in four rows; a click sets the active one of the two.
class ColourDialog final : public QDialog {
  public:
    ColourDialog(const std::string& title, int32_t fore, int32_t back, bool foreChoosable,
                 bool backChoosable, QWidget* parent = nullptr);
    int32_t Fore() const { return fore_; }
    int32_t Back() const { return back_; }
    void Pick(int32_t colour);  // as a click on the palette cell

  private:
    void ShowPreview();
    int32_t fore_, back_;
    QRadioButton* foreButton_;
    QRadioButton* backButton_;
    QLabel* preview_;
};

class ReadConfirmDialog final : public QDialog {
  public:
    ReadConfirmDialog(int channel, const std::string& readList, bool echo,
                      QWidget* parent = nullptr);
    std::string Text() const;
    bool Echo() const;
    std::string Target() const;
    void SetMode(int mode);  // 0 read, 1 erase, 2 headers, 3 transfer

  private:
    void Expand();
    int channel_;
    std::string list_;
    int mode_ = 0;
    QPlainTextEdit* text_;
    QCheckBox* echo_;
    QLineEdit* target_;
    QButtonGroup* modes_;
};

class CodeTableDialog final : public QDialog {
  public:
    CodeTableDialog(int channel, int codeNr, QWidget* parent = nullptr);
    int Choice() const;

  private:
    QButtonGroup* group_;
};

// The connect dialog: the connect list, filtered by the port's node.
class ConnectDialog final : public QDialog {
  public:
    ConnectDialog(const ConnectDialogRequest& request, QWidget* parent = nullptr);
    // The request with the choice filled in.
    ConnectDialogRequest Result() const;
    QListWidget* List() const { return list_; }

  private:
    void Fill();
    int Port() const;
    ConnectDialogRequest request_;
    QListWidget* list_;
    QCheckBox* echo_;
    QCheckBox* filter_;
    QRadioButton* port2_;
    QPushButton* send_;
};

// The exists dialog: the file's size, lines and last 200 lines; append,
// overwrite (asked once more) or cancel.
class ExistsDialog final : public QDialog {
  public:
    ExistsDialog(const std::string& path, const std::string& question, QWidget* parent = nullptr);
    ExistsChoice Choice() const { return choice_; }

  private:
    ExistsChoice choice_ = ExistsChoice::Cancel;
};

// The platform's font dialog on a font text "N.Face"; true with a new text.
bool ChooseFont(QWidget* parent, const std::string& title, std::string& fontText);

}  // namespace qv::gui
